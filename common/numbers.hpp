// The text of numbers: which tokens scanf would read whole as a "%d", "%f"
// or "%lf" field, and the value it would give them. Nothing here knows
// where a token came from, or how an error is told.
#pragma once

#include <cstdint>
#include <string_view>

// The white space that scanf skips between numbers.
inline bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

enum class Parsed { ok, notNumber, outOfRange, tooFine };

// Accepts exactly the tokens that scanf's "%d" reads whole.
Parsed parseInt(std::string_view token, std::int32_t& value);

// Most whole numbers are a sign and a few digits; nine cannot leave the
// 32-bit range.
inline bool shortInt(const char* p, const char* end, std::int32_t& value) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    if (p == end || end - p > 9) return false;
    std::int32_t magnitude = 0;
    for (; p < end; ++p) {
        if (!isDigit(*p)) return false;
        magnitude = magnitude * 10 + (*p - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// A whole number whose value gives every kind of field its number: not
// "-0", which is 0 as a whole number but -0 as a real one. A whole number
// of up to 32 bits converts to a float or a double with the one rounding
// that its text gets.
inline bool wholeToken(std::string_view token, std::int32_t& value) {
    const bool whole =
        shortInt(token.data(), token.data() + token.size(), value) || parseInt(token, value) == Parsed::ok;
    return whole && (value != 0 || token.find('-') == std::string_view::npos);
}

// The powers of ten that a float and a double hold exactly.
constexpr float kPowersF[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kPowersD[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Most numbers are a few digits with a point among them. When the digits,
// as a whole number, and the power of ten below them are both exact in T,
// one division of the two is the number rounded once, as from_chars gives it.
template <class T>
inline bool shortDecimal(const char* p, const char* end, T& value) {
    constexpr bool isFloat = sizeof(T) == sizeof(float);
    constexpr std::uint64_t kExact = isFloat ? std::uint64_t{1} << 24 : std::uint64_t{1} << 53;
    constexpr int kMostPlaces = isFloat ? 10 : 22;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int places = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            if (++count > 19) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            places += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || digits > kExact || places > kMostPlaces) return false;
    T v = static_cast<T>(digits);
    if constexpr (isFloat) {
        v /= kPowersF[places];
    } else {
        v /= kPowersD[places];
    }
    value = negative ? -v : v;
    return true;
}

// The tokens that shortDecimal does not take, after the sign's check.
template <class T>
Parsed parseRealText(std::string_view token, const char* p, T& value, bool exact);

// Accepts exactly the tokens that scanf's "%f" or "%lf" reads whole, with
// the same value: signs, fractions without digits on one side, exponents,
// hexadecimal numbers, infinities and not-a-numbers. The value is rounded
// once, straight to T. With exact false, a number too small for from_chars
// comes back tooFine rather than rounded by strtod, which needs a copy of
// the token on the heap.
template <class T>
Parsed parseReal(std::string_view token, T& value, bool exact = true) {
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return Parsed::notNumber;  // from_chars would take the '-'
    }
    if (shortDecimal(p, end, value)) return Parsed::ok;
    return parseRealText(token, p, value, exact);
}
