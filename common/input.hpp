// Checked reading of the whitespace-separated numbers that every route
// program takes on standard input, and the one-line error that ends a run
// when the input is not what the program can answer.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "memory.hpp"
#include "workers.hpp"

// The kinds of number a field holds: "%d", "%f" and "%lf".
enum class Field : std::uint8_t { int32, float32, float64 };

class Input {
public:
    // The program name starts every error line. The numbers come from the
    // file named, or from standard input when there is none.
    explicit Input(const char* program, const char* file = nullptr);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Says that the next count records each hold these fields, in this
    // order, as the reads that follow will ask for them. A large file is
    // then parsed ahead, a window at a time, on the other CPUs the process
    // may use, the next window while the reads go through this one, for as
    // long as that pays; and the reads stay what they are: each still
    // checks its own number, in input order, so the first error is the one
    // that reading number by number would meet. A read that asks for
    // another kind of number than its window was parsed for parses its
    // token again.
    void expect(std::int64_t count, std::initializer_list<Field> fields);

    // Each read names the field it expects, as in "the speed of link %d":
    // a "%d" in the name stands for the index given with it. The name is
    // only formatted when the read fails, so reading stays cheap.
    std::int32_t readInt(const char* what, long index = -1) {  // as "%d"
        if (next_ != endPart_ && next_->kind() == Kind::whole) return take().value.int32;
        return readIntToken(what, index);
    }
    float readFloat(const char* what, long index = -1) { return readReal<float>(what, index); }     // as "%f"
    double readDouble(const char* what, long index = -1) { return readReal<double>(what, index); }  // as "%lf"

    // The node count N, which must be at least 1.
    std::int32_t readNodeCount();
    // A node index, which must lie in 0 .. n-1.
    std::int32_t readNode(std::int32_t n, const char* what, long index = -1) {
        const std::int32_t node = readInt(what, index);
        if (node < 0 || node >= n) rejectNode(n, what, index);
        return node;
    }

    // Whether the next read takes a number parsed ahead.
    bool parsedAhead() const { return next_ != endPart_; }

    // The whole number that the read after the next `ahead` reads will
    // take, when it was parsed ahead in the part of the window at hand, or
    // else -1. A look only: what the reads take and check stays the same.
    std::int32_t wholeAhead(std::size_t ahead) const {
        if (static_cast<std::size_t>(endPart_ - next_) <= ahead) return -1;
        const Ahead& a = next_[ahead];
        return a.kind() == Kind::whole ? a.value.int32 : -1;
    }

    // The line of the number read last. Lines are counted in 64 bits: an
    // input can hold more than 2^31 of them.
    std::int64_t line() const { return tokenLine_; }

    // Ends the run: the error line blames the number read last.
    [[noreturn]] void reject(const char* what, long index, const std::string& requirement) const;
    // Ends the run with "<program>: line <line>: expected <expected>, found <found>".
    [[noreturn]] void fail(std::int64_t line, const std::string& expected, const std::string& found) const;

    // The threads that parse a large input ahead, or none while it is read
    // on one thread, or once parsing ahead was found not to pay, as the
    // same would hold for any other job. A job run on them comes before the
    // windows' parts.
    Workers* workers() const { return paying_ ? workers_.get() : nullptr; }

    // Has the team, when there is one, map in the pages of a block that the
    // reading thread will soon fill, so that it does not wait for the system
    // to find each page as it first writes there. Only a hint: the block's
    // bytes stay as they are, and a block still in hand from the last call
    // is left to its thread rather than waited for.
    void mapAhead(void* block, std::size_t bytes);
    // Waits for the last block's pages, if the team is at them, so that the
    // block may be given back.
    void mapAheadDone();

    // The memory that the run's tables may take, the reader's own included.
    Memory& memory() { return memory_; }

    // Flushes standard output; a failed write ends the run with status 1,
    // so that a lost answer is never reported as success.
    int finish() const;

private:
    // A number parsed ahead: where its token starts in the buffer, its line
    // counted from the first of its part of the window, and its value. A
    // token that is a whole number keeps it as one, as every kind of field
    // takes it from there exactly. Any other token keeps the value of the
    // real kind that the fields name, or nothing when it is no number of
    // that kind; its read then parses the text again, for the field asked
    // for, and gives its error.
    // Sixteen bytes: the reads of a large file stream through them.
    enum class Kind : std::uint32_t { whole, real, none };
    struct Ahead {
        union {
            std::int32_t int32;
            float float32;
            double float64;
        } value;
        std::uint32_t offset;
        std::uint32_t lineAndKind;  // the line times 4, plus the kind

        Kind kind() const { return static_cast<Kind>(lineAndKind & 3); }
        std::uint32_t line() const { return lineAndKind >> 2; }
    };
    // What a part of a window holds: its numbers and the lines it ends.
    struct Part {
        std::size_t tokens;
        std::uint32_t lines;
    };

    // Takes the next number parsed ahead as the number read last.
    const Ahead& take() {
        const Ahead& a = *next_++;
        // its end is looked for only when an error shows it
        token_ = {buffer_.data() + a.offset, kUnmeasured};
        tokenLine_ = partLine_ + a.line();
        counted();
        return a;
    }
    // Every read, parsed ahead or not, takes one of the numbers said to come.
    void counted() {
        if (expected_ != 0) --expected_;
    }
    // The field kind of a float or a double, and its value parsed ahead.
    template <class T>
    static constexpr Field kRealField = sizeof(T) == sizeof(float) ? Field::float32 : Field::float64;
    template <class T>
    static T realValue(const Ahead& a) {
        if constexpr (kRealField<T> == Field::float32) {
            return a.value.float32;
        } else {
            return a.value.float64;
        }
    }
    template <class T>
    T readReal(const char* what, long index) {
        if (next_ != endPart_) {
            const Ahead& a = *next_;
            if (a.kind() == Kind::whole) return static_cast<T>(take().value.int32);
            if (a.kind() == Kind::real && windowReal_ == kRealField<T>) return realValue<T>(take());
        }
        return readRealToken<T>(what, index);
    }
    std::int32_t readIntToken(const char* what, long index);
    template <class T>
    T readRealToken(const char* what, long index);
    std::int32_t intOfToken(const char* what, long index);
    template <class T>
    T realOfToken(const char* what, long index, const char* inRange);
    [[noreturn]] void failLongToken(std::int64_t line, const char* what, long index, std::string_view token) const;

    void skipSpace();
    std::string_view nextToken(const char* what, long index);
    std::string_view nextTokenAcrossBlocks(const char* what, long index);
    bool refill();
    [[noreturn]] void failToken(const char* what, long index, const char* kind) const;
    [[noreturn]] void failRead(int error) const;
    void openFile();
    [[noreturn]] void rejectNode(std::int32_t n, const char* what, long index) const;
    std::string_view lastToken() const;
    static constexpr std::size_t kUnmeasured = 0;

    // A window of a large file, parsed ahead in parts that any thread of the
    // team claims: the numbers of the tokens that start in [start, stop) of
    // its buffer, whose first end bytes hold what has been read. A token that
    // runs on past stop is the window's, so the reads go on at after.
    struct Window final : Task {
        explicit Window(Memory& memory) : parsed(memory) {}
        const char* data = nullptr;
        std::size_t end = 0;
        bool atEnd = false;
        int error = 0;         // the errno of a read that failed, or 0
        bool inPlace = false;  // in the reads' buffer, not in the spare one
        std::size_t start = 0;
        std::size_t stop = 0;
        std::size_t after = 0;
        Field real = Field::int32;  // the real kind parsed for
        std::size_t perPart = 0;    // the most numbers a part holds
        Table<Ahead> parsed;
        std::vector<Part> parts;
        std::uint64_t number = 0;  // the windows handed out before it
        // Which part of which window a thread of the team holds back, in the
        // test build, to show that the reads then wait for that part alone.
        std::uint64_t stallWindow = UINT64_MAX;
        int stallPart = -1;
        pthread_t reader{};
        void runPart(int part) override;
    };
    // How parsing ahead pays: the parts that were not parsed yet when the
    // reads came to them, and the time the reads waited for them.
    struct Gain {
        std::uint64_t windows = 0;
        std::uint64_t parts = 0;
        std::uint64_t late = 0;
        std::int64_t waited = 0;  // nanoseconds
        std::int64_t since = 0;   // when the first window was taken over
        bool behind = false;      // whether the team fell behind at the last judgement
    };

    bool nextAhead();
    bool parseAhead();
    bool startTeam();
    void startSpare();
    bool takeSpare();
    void dropSpare();
    void readSpare(Window& w);
    void readyPart(std::size_t part);
    bool pays();
    void readTestHooks();
    void allocateBuffer();

    Memory memory_;
    const char* program_;
    const char* file_;
    int fd_ = 0;  // standard input unless a file is named
    // made at the first read, and not value-initialised: only the bytes read
    // are ever touched
    Table<char> buffer_{memory_};
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::int64_t line_ = 1;       // the line at pos_
    std::int64_t tokenLine_ = 1;  // the line of the token read last
    // The token read last: no data at the end of the input, no length yet
    // when it was parsed ahead (lastToken measures it).
    std::string_view token_;

    std::int64_t expected_ = 0;  // the numbers said to come and not read yet
    Field real_ = Field::int32;  // the real kind among them, if any
    bool ahead_ = false;         // whether parsing ahead may pay

    // The window read, and the one after it, which the team parses while
    // the reads go through this one. The next one starts where the reads
    // will go on, in the reads' buffer when it holds enough, or else with
    // those bytes copied to the spare buffer and more read after them. The
    // team only reads the buffers meanwhile, and the reads never write them.
    Window windows_[2]{Window(memory_), Window(memory_)};
    int reading_ = 0;
    bool spareBusy_ = false;  // handed out and not taken over yet
    Table<char> spareBuffer_{memory_};
    std::uint64_t handedOut_ = 0;
    std::size_t part_ = 0;  // the part of the window being read
    const Ahead* next_ = nullptr;
    const Ahead* endPart_ = nullptr;
    Field windowReal_ = Field::int32;
    std::int64_t partLine_ = 1;  // the line that its lines count from
    bool inWindow_ = false;      // the reads are in a window's numbers
    bool paying_ = true;         // whether a window is to follow this one
    Gain gain_;
    std::uint64_t giveUpAt_ = UINT64_MAX;  // the window it gives up at, in the test build
    // The block whose pages the team maps in ahead, a job of one part.
    struct PagesAhead final : Task {
        void* block = nullptr;
        std::size_t bytes = 0;
        bool handedOut = false;
        void runPart(int part) override;
        // Whether the job handed out last, if any, has ended: one that no
        // thread of the team has taken yet is claimed and dropped here.
        bool ended();
    };
    PagesAhead pagesAhead_;
    // last, so that its threads have stopped before anything they read goes
    std::unique_ptr<Workers> workers_;
};

// The batches of both readLinkLines below: before() comes before each read
// of a batch that starts where ahead() holds, and a batch where it does not
// goes as it would without.
template <class Line, class Read, class Store, class Ahead, class Before>
void readLinkBatches(std::int32_t m, Read read, Store store, Ahead ahead, Before before) {
    constexpr std::int32_t kBatch = 64;
    std::array<Line, kBatch> batch;
    for (std::int32_t k = 0; k < m;) {
        std::int32_t count = 0;
        if (ahead()) {
            for (; count < kBatch && k < m; ++count, ++k) {
                before();
                batch[count] = read(k);
            }
        } else {
            for (; count < kBatch && k < m; ++count, ++k) batch[count] = read(k);
        }
        for (std::int32_t i = 0; i < count; ++i) store(batch[i]);
    }
}

// Reads m link lines with read(k), which makes the checks a line calls for
// and returns what it keeps, and passes them to store in the order read, a
// batch at a time. Stores to scattered entries of a large matrix then wait
// on memory together, rather than one by one between the numbers parsed.
template <class Line, class Read, class Store>
void readLinkLines(std::int32_t m, Read read, Store store) {
    readLinkBatches<Line>(m, read, store, [] { return false; }, [] {});
}

// The same, where the lines' stores, and the checks of many programs, look
// up entries of tables of every node, scattered far beyond the caches for a
// million nodes: before line k is read, fetch(a, b) is given the two nodes
// of line k + kFetchAhead, when both are in range, to ask memory for those
// entries, which then arrive while the lines between are read rather than
// one by one as each line waits for its own. Only lines parsed ahead, in
// the part of the window at hand, are looked at, and nothing is read or
// checked early: the reads, their order and their errors stay the same. A
// batch read number by number, with no later line known, looks at nothing.
template <class Line, class Read, class Store, class Fetch>
void readLinkLines(const Input& in, std::int32_t n, std::int32_t m, Read read, Store store, Fetch fetch) {
    constexpr std::size_t kFetchAhead = 8;
    readLinkBatches<Line>(
        m, read, store, [&] { return in.parsedAhead(); },
        [&] {
            // a link line holds three numbers, its two nodes first
            const std::int32_t a = in.wholeAhead(3 * kFetchAhead);
            const std::int32_t b = in.wholeAhead(3 * kFetchAhead + 1);
            if (a >= 0 && a < n && b >= 0 && b < n) fetch(a, b);
        });
}

// "what" with its "%d" replaced by index.
std::string fieldName(const char* what, long index);
// A token as an error line shows it: quoted, escaped, cut when long.
std::string quoted(std::string_view token);

// Whether dx*dx + dy*dy of two whole-number positions stays in the 32-bit
// range, for the programs that form it in 32-bit arithmetic.
bool squaredDistanceFits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
