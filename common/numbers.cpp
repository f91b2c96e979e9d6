// The rarer numbers: hexadecimal ones, exponents, infinities, not-a-numbers
// and whole numbers near the 32-bit edges, which the inline short forms of
// numbers.hpp pass on.
#include "numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

float strtoReal(const char* s, float) {
    return std::strtof(s, nullptr);
}
double strtoReal(const char* s, double) {
    return std::strtod(s, nullptr);
}

}  // namespace

template <class T>
Parsed parseRealText(std::string_view token, const char* p, T& value, bool exact) {
    const char* const end = token.data() + token.size();
    const bool negative = p < end && *p == '-';
    const char* digits = negative ? p + 1 : p;
    std::from_chars_result r;
    if (end - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // from_chars takes hexadecimal numbers without their prefix and sign
        digits += 2;
        if (digits == end || !(isHexDigit(*digits) || *digits == '.')) return Parsed::notNumber;
        r = std::from_chars(digits, end, value, std::chars_format::hex);
        if (r.ec == std::errc() && negative) value = -value;
    } else {
        r = std::from_chars(p, end, value);
    }
    if (r.ec == std::errc::invalid_argument || r.ptr != end) return Parsed::notNumber;
    // from_chars takes "nan(123)" whole; scanf stops after "nan", so the
    // token is only partly a number.
    if (std::isnan(value) && token.find('(') != std::string_view::npos) return Parsed::notNumber;
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars refuses results too small as well as too large; the
        // small ones are numbers that scanf rounds to zero or a subnormal.
        if (!exact) return Parsed::tooFine;
        const std::string copy(token);
        const T rounded = strtoReal(copy.c_str(), T{});
        if (std::isinf(rounded)) return Parsed::outOfRange;
        value = rounded;
    }
    return Parsed::ok;
}

template Parsed parseRealText<float>(std::string_view token, const char* p, float& value, bool exact);
template Parsed parseRealText<double>(std::string_view token, const char* p, double& value, bool exact);

Parsed parseInt(std::string_view token, std::int32_t& value) {
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return Parsed::notNumber;
    }
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec == std::errc::invalid_argument || stop != end) return Parsed::notNumber;
    if (ec == std::errc::result_out_of_range) return Parsed::outOfRange;
    return Parsed::ok;
}
