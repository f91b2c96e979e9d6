#include "input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "workers.hpp"

namespace {

// Large enough that reading costs one system call per quarter megabyte;
// it is also the longest token the reader takes. The buffer holds one byte
// more, for the white space that shows where such a token ends.
constexpr std::size_t kBlock = std::size_t{1} << 18;

// A regular file is read a window at a time, and a window that is parsed
// ahead is split among the threads beside the reads'. Two windows' numbers
// are held at once, the one read and the one parsed, so a window is small
// enough that both take little memory. The test build's windows, a few dozen
// bytes of ever changing length for the first thousands, put the seams of
// windows and parts all through a short input; later ones are larger, so
// that a long input still ends in time.
#ifdef ROUTE_SMALL_WINDOWS
constexpr std::size_t kWindow = std::size_t{1} << 16;  // the largest
constexpr std::int64_t kParallelFrom = 0;
constexpr int kFewestThreads = 1;
std::size_t windowBytes(std::uint64_t window) {
    return window < 4096 ? 7 + window * 37 % 91 : kWindow;
}
#else
constexpr std::size_t kWindow = std::size_t{1} << 17;
// Below this the threads would cost more than they save.
constexpr std::int64_t kParallelFrom = std::int64_t{1} << 20;
// On two CPUs the one thread beside the reads' would parse every number,
// and the reads would wait on it: reading number by number is no slower.
constexpr int kFewestThreads = 3;
std::size_t windowBytes(std::uint64_t) {
    return kWindow;
}
#endif

// What a window's buffer holds past its end, at most: the rest of the token
// that crosses it, and a few more, so that the window need not end early.
// A short window holds as much again as itself.
constexpr std::size_t kPastWindow = std::size_t{1} << 12;

// One read() of the input into [into, into + room), tried again when a
// signal interrupts it: the bytes read, 0 at the end of the input, or
// -errno when it fails.
ssize_t readInput(int fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got >= 0) return got;
        if (errno != EINTR) return -errno;
    }
}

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

enum class Parsed { ok, notNumber, outOfRange, tooFine };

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
// The powers of ten that a float and a double hold exactly.
constexpr float kPowersF[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kPowersD[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Most numbers are a few digits with a point among them. When the digits,
// as a whole number, and the power of ten below them are both exact in T,
// one division of the two is the number rounded once, as from_chars gives it.
template <class T>
bool shortDecimal(const char* p, const char* end, T& value) {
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

// With exact false, a number too small for from_chars comes back tooFine
// rather than rounded by strtod, which needs a copy of the token on the heap.
template <class T>
Parsed parseReal(std::string_view token, T& value, bool exact = true) {
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return Parsed::notNumber;  // from_chars would take the '-'
    }
    if (shortDecimal(p, end, value)) return Parsed::ok;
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

// Accepts exactly the tokens that scanf's "%d" reads whole.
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
    capacity_ = kBlock + 1;
    buffer_.reset(new char[capacity_]);
}

// The other threads may still be reading the window after the last number
// read into the buffers below.
Input::~Input() {
    if (workers_) workers_->wait();
    if (file_ != nullptr) ::close(fd_);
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
    const char* const end = buffer_.get() + end_;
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
    const ssize_t got = readInput(fd_, buffer_.get() + end_, capacity_ - end_);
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
    const char* const data = buffer_.get();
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
    const char* const data = buffer_.get();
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
        if (pos_ - start > kBlock) failLongToken(line_, what, index, {buffer_.get() + start, pos_ - start});
        if (pos_ < end_ || atEnd_) break;
        // The token runs on past the block: move it to the front and read on.
        std::memmove(buffer_.get(), buffer_.get() + start, end_ - start);
        end_ -= start;
        pos_ = end_;
        start = 0;
        refill();
    }
    tokenLine_ = line_;
    token_ = {buffer_.get() + start, pos_ - start};
    return token_;
}

void Input::expect(std::int64_t count, std::initializer_list<Field> fields) {
    real_ = Field::int32;
    for (const Field f : fields) {
        if (f != Field::int32) real_ = f;
    }
    expected_ = count > 0 ? count * static_cast<std::int64_t>(fields.size()) : 0;
}

namespace {

// Most whole numbers are a sign and a few digits; nine cannot leave the
// 32-bit range.
bool shortInt(const char* p, const char* end, std::int32_t& value) {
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
// "-0", which is 0 as a whole number but -0 as a real one.
bool wholeToken(std::string_view token, std::int32_t& value) {
    const bool whole =
        shortInt(token.data(), token.data() + token.size(), value) || parseInt(token, value) == Parsed::ok;
    return whole && (value != 0 || token.find('-') == std::string_view::npos);
}

}  // namespace

// Parses the tokens that start in one part of the window [start, stop) of
// a buffer that holds end bytes, with the lines counted from the part's own
// start. A token that runs on past the part is read to its end; one that
// began in the part before is that part's.
Input::Part Input::parsePart(const char* data, std::size_t end, std::size_t start, std::size_t stop, std::size_t part,
                             std::size_t parts, Ahead* out, Field real) {
    const std::size_t to = start + (stop - start) * (part + 1) / parts;
    std::size_t p = start + (stop - start) * part / parts;
    if (p > start && !isSpace(data[p - 1])) {
        while (p < end && !isSpace(data[p])) ++p;
    }
    std::size_t k = 0;
    std::uint32_t line = 0;
    for (;;) {
        while (p < to && isSpace(data[p])) {
            line += data[p] == '\n' ? 1 : 0;
            ++p;
        }
        if (p >= to) break;
        const std::size_t t = p;
        while (p < end && !isSpace(data[p])) ++p;
        Ahead& a = out[k++];
        a.offset = static_cast<std::uint32_t>(t);
        const std::string_view token(data + t, p - t);
        // a token too long for the buffer is left to its read, which says so
        Kind kind = Kind::none;
        if (token.size() <= kBlock) {
            if (wholeToken(token, a.value.int32)) {
                kind = Kind::whole;
            } else if (real == Field::float64) {
                if (parseReal(token, a.value.float64, false) == Parsed::ok) kind = Kind::real;
            } else if (real == Field::float32) {
                if (parseReal(token, a.value.float32, false) == Parsed::ok) kind = Kind::real;
            }
        }
        a.lineAndKind = line << 2 | static_cast<std::uint32_t>(kind);
    }
    return {k, line};
}

// The first part of the next window's work. Where the buffer already holds
// the window and the token that crosses its end, or all the file has been
// read, the window is parsed where it lies. Otherwise the bytes after the
// window before go to the front of a buffer of its own, and enough more are
// read for the window and the token that crosses its end, so that little
// is left over to copy for the window after. A failed read is kept, to be
// reported when the reads reach it.
void Input::readSpare() {
    Spare& s = spare_;
    const std::size_t wanted = std::min(capacity_, s.longest + std::min(s.longest, kPastWindow));
    const std::size_t left = end_ - spareFrom_;
    s.error = 0;
    s.inPlace = atEnd_ || left >= wanted;
    if (s.inPlace) {
        s.start = spareFrom_;
        s.end = end_;
        s.atEnd = atEnd_;
    } else {
        std::memcpy(s.buffer.get(), buffer_.get() + spareFrom_, left);
        s.start = 0;
        s.end = left;
        s.atEnd = false;
        while (!s.atEnd && s.end < wanted) {
            const ssize_t got = readInput(fd_, s.buffer.get() + s.end, wanted - s.end);
            if (got < 0) {
                s.error = static_cast<int>(-got);
                break;
            }
            s.atEnd = got == 0;
            s.end += static_cast<std::size_t>(got);
        }
    }
    // A token that runs on to the end of what has been read may go on in
    // the next read: it waits for the window after.
    const char* const data = s.inPlace ? buffer_.get() : s.buffer.get();
    std::size_t whole = s.end;
    if (!s.atEnd) {
        while (whole > s.start && !isSpace(data[whole - 1])) --whole;
    }
    s.stop = std::min({s.end, s.start + s.longest, whole});
}

// One thread's part of the next window: the first reads it, and then each
// parses its part. A token that fails is only marked: the read that
// reaches it gives the error, so none is given out of turn, and none for a
// token after the last number the program reads.
void Input::prepareSpare(std::size_t part) {
    const std::uint64_t ticket = windows_;
    if (part == 0) {
        readSpare();
        spareRead_.store(ticket, std::memory_order_release);
        spareRead_.notify_all();
    } else {
        for (std::uint64_t seen = spareRead_.load(std::memory_order_acquire); seen != ticket;
             seen = spareRead_.load(std::memory_order_acquire)) {
            spareRead_.wait(seen, std::memory_order_acquire);
        }
    }
    Spare& s = spare_;
    s.parts[part] = parsePart(s.inPlace ? buffer_.get() : s.buffer.get(), s.end, s.start, s.stop, part, s.parts.size(),
                              s.parsed.get() + part * perPart_, s.real);
}

// Hands out the next window, from the reads' place on, for the kind of
// number that they expect now.
void Input::startSpare() {
    spareFrom_ = pos_;
    spare_.real = real_;
    spare_.longest = windowBytes(windows_++);
    spareBusy_ = true;
    workers_->start(prepare_);
}

// Waits for the next window and makes its buffer, if it has one of its own,
// the one read, at its start, where the reads stand: its numbers parsed
// ahead are then the ones to come. Returns where the window ends; it starts
// at pos_.
std::size_t Input::takeSpare() {
    workers_->wait();
    spareBusy_ = false;
    if (!spare_.inPlace) {
        std::swap(buffer_, spare_.buffer);
        end_ = spare_.end;
        atEnd_ = spare_.atEnd;
        pos_ = 0;
    }
    // its numbers are read once parseAhead has set out its parts
    std::swap(parsed_, spare_.parsed);
    std::swap(parts_, spare_.parts);
    nextParsed_ = endPart_ = 0;
    part_ = parts_.size();
    windowReal_ = spare_.real;
    if (spare_.error != 0) failRead(spare_.error);
    return spare_.stop;
}

// Moves on to the next window, which the other threads have parsed while
// the reads went through this one, and hands out the one after. Each part
// was parsed with its lines counted from its own start; the parts before
// give it its first line.
bool Input::parseAhead() {
    if (!workers_) {
        try {
            const int threads = Workers::available();
            if (threads < kFewestThreads) {
                ahead_ = false;
                return false;
            }
            workers_ = std::make_unique<Workers>(threads);
            if (workers_->size() < kFewestThreads) {
                ahead_ = false;
                return false;
            }
            const auto parts = static_cast<std::size_t>(workers_->background());
            // a part of b bytes holds at most (b + 1) / 2 tokens
            perPart_ = (kWindow / parts + 2) / 2 + 1;
            // not value-initialised: only the entries and bytes a window fills are touched
            parsed_.reset(new Ahead[parts * perPart_]);
            spare_.parsed.reset(new Ahead[parts * perPart_]);
            spare_.buffer.reset(new char[capacity_]);
            parts_.resize(parts);
            spare_.parts.resize(parts);
        } catch (const std::bad_alloc&) {
            // parsing ahead only saves time; the reads go on without it
            ahead_ = false;
            return false;
        }
    }
    if (!spareBusy_) startSpare();
    const std::size_t stop = takeSpare();
    if (stop == pos_) {
        if (atEnd_) ahead_ = false;
        return false;
    }

    // The first part's lines count from the window's first line; the
    // reading goes on after the window's last token, on its line.
    const char* const data = buffer_.get();
    partLine_ = line_;
    std::int64_t line = line_;
    bool any = false;
    for (std::size_t c = 0; c < parts_.size(); ++c) {
        if (parts_[c].tokens != 0) {
            any = true;
            const Ahead& last = parsed_[c * perPart_ + parts_[c].tokens - 1];
            pos_ = last.offset;
            while (pos_ < end_ && !isSpace(data[pos_])) ++pos_;
            line_ = line + last.line();
        }
        line += parts_[c].lines;
    }
    // a window of white space only is passed over
    if (!any) {
        pos_ = stop;
        line_ = line;
    }
    part_ = 0;
    nextParsed_ = 0;
    endPart_ = parts_[0].tokens;
    if (pos_ < end_ || !atEnd_) startSpare();
    return true;
}

// Moves on to the next number parsed ahead, through the parts of the window
// and on to the next window while more numbers are said to come; false when
// the reads go on number by number.
bool Input::nextAhead() {
    while (nextParsed_ == endPart_) {
        if (part_ + 1 < parts_.size()) {
            partLine_ += parts_[part_].lines;
            ++part_;
            nextParsed_ = part_ * perPart_;
            endPart_ = nextParsed_ + parts_[part_].tokens;
        } else if (expected_ == 0 || !ahead_ || !parseAhead()) {
            // the reads go on number by number, in the next window's buffer
            // if it is being read: the file has moved on past this one's
            if (spareBusy_) takeSpare();
            return false;
        }
    }
    return true;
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
    const char* const data = buffer_.get();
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
