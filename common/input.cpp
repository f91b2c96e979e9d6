#include "input.hpp"

#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Large enough that reading costs one system call per quarter megabyte;
// it is also the longest token the reader takes. The buffer holds one byte
// more, for the white space that shows where such a token ends.
constexpr std::size_t kBlock = std::size_t{1} << 18;

// The white space that scanf skips between numbers.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

enum class Parsed { ok, notNumber, outOfRange };

float strtoReal(const char* s, float) {
    return std::strtof(s, nullptr);
}
double strtoReal(const char* s, double) {
    return std::strtod(s, nullptr);
}

// Accepts exactly the tokens that scanf's "%f" or "%lf" reads whole, with
// the same value: signs, fractions without digits on one side, exponents,
// hexadecimal numbers, infinities and not-a-numbers. The value is rounded
// once, straight to T.
template <class T>
Parsed parseReal(std::string_view token, T& value) {
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return Parsed::notNumber;  // from_chars would take the '-'
    }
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
        const std::string copy(token);
        const T rounded = strtoReal(copy.c_str(), T{});
        if (std::isinf(rounded)) return Parsed::outOfRange;
        value = rounded;
    }
    return Parsed::ok;
}

}  // namespace

std::string fieldName(const char* what, long index) {
    std::string name(what);
    const std::size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(index));
    return name;
}

std::string quoted(std::string_view token) {
    constexpr std::size_t kShown = 40;
    std::string out = "\"";
    for (const char ch : token.substr(0, kShown)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    out += '"';
    if (token.size() > kShown) out += "... (" + std::to_string(token.size()) + " characters)";
    return out;
}

Input::Input(const char* program) : program_(program), buffer_(kBlock + 1) {}

void Input::fail(std::int64_t line, const std::string& expected, const std::string& found) const {
    std::fprintf(stderr, "%s: line %lld: expected %s, found %s\n", program_, static_cast<long long>(line),
                 expected.c_str(), found.c_str());
    std::exit(1);
}

void Input::reject(const char* what, long index, const std::string& requirement) const {
    fail(tokenLine_, fieldName(what, index) + " as " + requirement, quoted(token_));
}

void Input::failToken(const char* what, long index, const char* kind) const {
    if (token_.empty()) fail(tokenLine_, fieldName(what, index), "the end of the input");
    reject(what, index, kind);
}

// Appends what standard input has ready to the buffer; false at the end of
// the input. read() rather than fread(), so that a program fed through a
// pipe answers as soon as its last number has arrived.
bool Input::refill() {
    if (atEnd_) return false;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) break;
        if (errno != EINTR)
            fail(line_, "input that can be read", std::string("a read error (") + std::strerror(errno) + ")");
    }
    atEnd_ = true;
    return false;
}

// Moves past the white space in the buffer, counting the lines it ends.
// The scan works on copies, which the compiler can keep in registers.
void Input::skipSpace() {
    const char* const data = buffer_.data();
    std::size_t pos = pos_;
    std::int64_t line = line_;
    while (pos < end_ && isSpace(data[pos])) {
        if (data[pos] == '\n') ++line;
        ++pos;
    }
    pos_ = pos;
    line_ = line;
}

// Most tokens end inside the buffer: they are found here, and only the
// others take the general way.
std::string_view Input::nextToken(const char* what, long index) {
    skipSpace();
    const char* const data = buffer_.data();
    const std::size_t start = pos_;
    std::size_t stop = start;
    while (stop < end_ && !isSpace(data[stop])) ++stop;
    if (stop == start || stop == end_) return nextTokenAcrossBlocks(what, index);
    pos_ = stop;
    tokenLine_ = line_;
    token_ = {data + start, stop - start};
    return token_;
}

// A token that starts in a later block, runs on past this one, or is not
// there at all.
std::string_view Input::nextTokenAcrossBlocks(const char* what, long index) {
    for (;;) {
        skipSpace();
        if (pos_ < end_) break;
        pos_ = end_ = 0;
        if (!refill()) {
            // the end is blamed on the line of the last number, not on the
            // empty line after a final newline
            token_ = {};
            return token_;
        }
    }
    std::size_t start = pos_;
    for (;;) {
        while (pos_ < end_ && !isSpace(buffer_[pos_])) ++pos_;
        if (pos_ < end_ || atEnd_) break;
        // The token runs on past the block: move it to the front and read on.
        if (start == 0 && end_ == buffer_.size()) {
            fail(line_, fieldName(what, index) + " as a number",
                 quoted({buffer_.data(), 40}) + ", a token of more than " + std::to_string(kBlock) + " characters");
        }
        std::memmove(buffer_.data(), buffer_.data() + start, end_ - start);
        end_ -= start;
        pos_ = end_;
        start = 0;
        refill();
    }
    tokenLine_ = line_;
    token_ = {buffer_.data() + start, pos_ - start};
    return token_;
}

// Most whole numbers are a few digits ended by white space in the buffer:
// they are read here in one pass, and anything else the general way.
std::int32_t Input::readInt(const char* what, long index) {
    skipSpace();
    const char* const data = buffer_.data();
    std::size_t pos = pos_;
    const std::size_t start = pos;
    const bool negative = pos < end_ && data[pos] == '-';
    if (negative) ++pos;
    // nine digits cannot leave the 32-bit range
    const std::size_t digits = pos;
    std::int32_t magnitude = 0;
    while (pos < end_ && pos - digits < 9 && isDigit(data[pos])) magnitude = magnitude * 10 + (data[pos++] - '0');
    if (pos == digits || pos == end_ || !isSpace(data[pos])) return readIntToken(what, index);
    pos_ = pos;
    tokenLine_ = line_;
    token_ = {data + start, pos - start};
    return negative ? -magnitude : magnitude;
}

std::int32_t Input::readIntToken(const char* what, long index) {
    const std::string_view token = nextToken(what, index);
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') failToken(what, index, "a whole number");
    }
    std::int32_t value = 0;
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec == std::errc::invalid_argument || stop != end) failToken(what, index, "a whole number");
    if (ec == std::errc::result_out_of_range) failToken(what, index, "a whole number within the 32-bit range");
    return value;
}

template <class T>
T Input::readReal(const char* what, long index, const char* inRange) {
    T value = 0;
    switch (parseReal(nextToken(what, index), value)) {
        case Parsed::ok: break;
        case Parsed::notNumber: failToken(what, index, "a number");
        case Parsed::outOfRange: failToken(what, index, inRange);
    }
    return value;
}

float Input::readFloat(const char* what, long index) {
    return readReal<float>(what, index, "a number within the range of single precision");
}

double Input::readDouble(const char* what, long index) {
    return readReal<double>(what, index, "a number within the range of double precision");
}

std::int32_t Input::readNodeCount() {
    const std::int32_t n = readInt("the node count");
    if (n < 1) reject("the node count", -1, "a whole number of at least 1");
    return n;
}

std::int32_t Input::readNode(std::int32_t n, const char* what, long index) {
    const std::int32_t node = readInt(what, index);
    if (node < 0 || node >= n) reject(what, index, "a node index from 0 to " + std::to_string(n - 1));
    return node;
}

int Input::finish() const {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the answer to standard output: %s\n", program_, std::strerror(errno));
        return 1;
    }
    return 0;
}

bool squaredDistanceFits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t dx = std::int64_t{x1} - x2;
    const std::int64_t dy = std::int64_t{y1} - y2;
    // the sides are checked first: the square of a difference of two 32-bit
    // numbers need not fit even 64 bits
    constexpr std::int64_t kMaxSide = 46340;  // the largest side whose square fits
    return dx >= -kMaxSide && dx <= kMaxSide && dy >= -kMaxSide && dy <= kMaxSide && dx * dx + dy * dy <= INT32_MAX;
}
