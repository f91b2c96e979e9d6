// The checked reads and their error lines: the reader's buffer, the
// tokens found in it, and what each read makes of its token, parsed here or
// ahead in a window (windows.cpp); numbers.cpp holds the text of numbers.
#include "input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers.hpp"
#include "reading.hpp"

ssize_t readInput(int fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got >= 0) return got;
        if (errno != EINTR) return -errno;
    }
}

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

// A pipe keeps a small buffer, read as the data comes, so that a program
// answers once its last number has arrived; so does a small file. A large
// regular file is read in windows, with room beside one for the token that
// runs on past it.
Input::Input(const char* program, const char* file) : program_(program), file_(file) {
    if (file_ != nullptr) openFile();
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        ahead_ = at >= 0 && at <= st.st_size && st.st_size - at >= kParallelFrom;
    }
}

// The team's threads stop, before the buffers they read go, as workers_
// goes first.
Input::~Input() {
    if (file_ != nullptr) ::close(fd_);
}

// Made at the first read, so that a buffer that cannot be had is a refusal
// like any other allocation of the run.
void Input::allocateBuffer() {
    buffer_.resize(kBlock + 1);
}

// A file that cannot be opened ends the run before any line is read, as
// other tools say it: the program, the file and the system's reason. A
// directory opens but never reads, so it is refused here too.
void Input::openFile() {
    do {
        fd_ = ::open(file_, O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    int error = fd_ < 0 ? errno : 0;
    struct stat st {};
    if (error == 0 && ::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) error = EISDIR;
    if (error != 0) {
        std::fprintf(stderr, "%s: %s: %s\n", program_, file_, std::strerror(error));
        std::exit(1);
    }
}

void Input::fail(std::int64_t line, const std::string& expected, const std::string& found) const {
    std::fprintf(stderr, "%s: line %lld: expected %s, found %s\n", program_, static_cast<long long>(line),
                 expected.c_str(), found.c_str());
    std::exit(1);
}

void Input::reject(const char* what, long index, const std::string& requirement) const {
    fail(tokenLine_, fieldName(what, index) + " as " + requirement, quoted(lastToken()));
}

void Input::failLongToken(std::int64_t line, const char* what, long index, std::string_view token) const {
    fail(line, fieldName(what, index) + " as a number",
         quoted(token.substr(0, 40)) + ", a token of more than " + std::to_string(kBlock) + " characters");
}

// The token read last. One parsed ahead is measured only here, when an
// error shows it: it ends at white space or at the end of what was read.
std::string_view Input::lastToken() const {
    if (token_.data() == nullptr || !token_.empty()) return token_;
    const char* const end = buffer_.data() + end_;
    const char* stop = token_.data();
    while (stop < end && !isSpace(*stop)) ++stop;
    return {token_.data(), static_cast<std::size_t>(stop - token_.data())};
}

void Input::failToken(const char* what, long index, const char* kind) const {
    if (token_.data() == nullptr) fail(tokenLine_, fieldName(what, index), "the end of the input");
    reject(what, index, kind);
}

// Appends what standard input has ready to the buffer; false at the end of
// the input. read() rather than fread(), so that a program fed through a
// pipe answers as soon as its last number has arrived.
bool Input::refill() {
    if (atEnd_) return false;
    if (buffer_.empty()) allocateBuffer();
    const ssize_t got = readInput(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0) failRead(static_cast<int>(-got));
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

void Input::failRead(int error) const {
    const std::string of = file_ != nullptr ? std::string(" of ") + file_ : std::string();
    fail(line_, "input that can be read", "a read error" + of + " (" + std::strerror(error) + ")");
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
    if (stop - start > kBlock) failLongToken(line_, what, index, {data + start, stop - start});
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
        if (pos_ - start > kBlock) failLongToken(line_, what, index, {buffer_.data() + start, pos_ - start});
        if (pos_ < end_ || atEnd_) break;
        // The token runs on past the block: move it to the front and read on.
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

void Input::expect(std::int64_t count, std::initializer_list<Field> fields) {
    real_ = Field::int32;
    for (const Field f : fields) {
        if (f != Field::int32) real_ = f;
    }
    expected_ = count > 0 ? count * static_cast<std::int64_t>(fields.size()) : 0;
}

// Most whole numbers are a few digits ended by white space in the buffer:
// they are read here in one pass, and anything else the general way.
std::int32_t Input::readIntToken(const char* what, long index) {
    // once parsing ahead is given up, a read costs what it did without it
    if (ahead_) {
        if (nextAhead()) {
            const Ahead& a = take();
            if (a.kind() == Kind::whole) return a.value.int32;
            return intOfToken(what, index);
        }
        counted();
    }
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
    if (pos == digits || pos == end_ || !isSpace(data[pos])) {
        nextToken(what, index);
        return intOfToken(what, index);
    }
    pos_ = pos;
    tokenLine_ = line_;
    token_ = {data + start, pos - start};
    return negative ? -magnitude : magnitude;
}

// The token read last as a whole number, or the error that it is not one.
std::int32_t Input::intOfToken(const char* what, long index) {
    const std::string_view token = lastToken();
    if (token.size() > kBlock) failLongToken(tokenLine_, what, index, token);
    std::int32_t value = 0;
    switch (parseInt(token, value)) {
        case Parsed::ok: break;
        case Parsed::outOfRange: failToken(what, index, "a whole number within the 32-bit range");
        default: failToken(what, index, "a whole number");
    }
    return value;
}

template <class T>
T Input::realOfToken(const char* what, long index, const char* inRange) {
    const std::string_view token = lastToken();
    if (token.size() > kBlock) failLongToken(tokenLine_, what, index, token);
    T value = 0;
    switch (parseReal(token, value)) {
        case Parsed::ok: break;
        case Parsed::outOfRange: failToken(what, index, inRange);
        default: failToken(what, index, "a number");
    }
    return value;
}

template <class T>
T Input::readRealToken(const char* what, long index) {
    const char* const inRange = kRealField<T> == Field::float32 ? "a number within the range of single precision"
                                                                : "a number within the range of double precision";
    if (ahead_) {
        if (nextAhead()) {
            const Ahead& a = take();
            if (a.kind() == Kind::whole) return static_cast<T>(a.value.int32);
            if (a.kind() == Kind::real && windowReal_ == kRealField<T>) return realValue<T>(a);
            return realOfToken<T>(what, index, inRange);
        }
        counted();
    }
    nextToken(what, index);
    return realOfToken<T>(what, index, inRange);
}
template float Input::readRealToken<float>(const char* what, long index);
template double Input::readRealToken<double>(const char* what, long index);

std::int32_t Input::readNodeCount() {
    const std::int32_t n = readInt("the node count");
    if (n < 1) reject("the node count", -1, "a whole number of at least 1");
    return n;
}

void Input::rejectNode(std::int32_t n, const char* what, long index) const {
    reject(what, index, "a node index from 0 to " + std::to_string(n - 1));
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
