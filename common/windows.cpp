// The windows of a large file and the team that parses them ahead: which
// bytes a window holds, how it is cut into parts that the threads claim,
// how the reads go through its numbers in input order, and when parsing
// ahead is given up because it does not pay. The team also maps in, ahead
// of the reads, the pages of a block that they will fill.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "input.hpp"
#include "numbers.hpp"
#include "reading.hpp"

namespace {

// Into how many parts a window is cut for each thread: a thread that the
// system deschedules holds up one small part, and the others, the reads'
// own thread too, take the rest.
constexpr int kPartsPerThread = 4;

// Parsing ahead is given up when, over the windows read since the last
// look, and over those before it, more than this share of their parts were
// not parsed yet when the reads came to them, or the reads waited for the
// team more than this share of the time: the team is then starved of CPUs,
// and the reads would go faster alone.
constexpr std::uint64_t kLateShare = 4;   // a quarter
constexpr std::int64_t kWaitShare = 20;   // a twentieth
constexpr std::uint64_t kTrialWindows = 4;  // before the count starts, and counted before a judgement
// Every so many windows the team and the machine are looked at: where
// other work keeps nearly every CPU busy, as in a batch of copies of a
// program, the team can only take CPU time from it, and the reads go on
// alone.
constexpr std::uint64_t kLookEvery = 16;
// The team is judged on no less time than this since the last judgement.
constexpr std::int64_t kLeastJudged = 20'000'000;  // nanoseconds

std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The tokens that start in one part of the window, with the lines counted
// from the part's own start. A token that runs on past the part is read to
// its end; one that began in the part before is that part's. A token that
// fails is only marked: the read that reaches it gives the error, so none
// is given out of turn, and none for a token after the last number the
// program reads.
void Input::Window::runPart(int part) {
#ifdef ROUTE_SMALL_WINDOWS
    if (number == stallWindow && part == stallPart && !pthread_equal(pthread_self(), reader))
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
#endif
    const auto c = static_cast<std::size_t>(part);
    const std::size_t count = parts.size();
    const std::size_t to = start + (stop - start) * (c + 1) / count;
    std::size_t p = start + (stop - start) * c / count;
    if (p > start && !isSpace(data[p - 1])) {
        while (p < end && !isSpace(data[p])) ++p;
    }
    Ahead* const out = parsed.data() + c * perPart;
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
    parts[c] = {k, line};
}

// The team, when the process may use enough CPUs for it to pay; none when
// it may not, or when its threads or tables cannot be had, which only costs
// speed.
bool Input::startTeam() {
    const int threads = Workers::available();
    if (threads < kFewestThreads) return false;
    try {
        if (buffer_.empty()) allocateBuffer();
        auto team = std::make_unique<Workers>(threads);
        if (team->size() < kFewestThreads) return false;
        const auto parts = static_cast<std::size_t>(team->size() * kPartsPerThread);
        // a part of b bytes holds at most (b + 1) / 2 tokens
        const std::size_t perPart = (kWindow / parts + 2) / 2 + 1;
        for (Window& w : windows_) {
            // not value-initialised: only the entries a window fills are touched
            w.parsed.resize(parts * perPart);
            w.parts.resize(parts);
            w.perPart = perPart;
        }
#ifdef ROUTE_SMALL_WINDOWS
        readTestHooks();
#endif
        spareBuffer_.resize(buffer_.size());
        workers_ = std::move(team);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

#ifdef ROUTE_SMALL_WINDOWS
// ROUTE_STALL_PART=W:P has a thread of the team hold back part P of window
// W for a while, as one that the system deschedules would, and
// ROUTE_GIVE_UP_AT=W gives up parsing ahead after window W.
void Input::readTestHooks() {
    for (Window& w : windows_) {
        if (const char* stall = std::getenv("ROUTE_STALL_PART"); stall != nullptr && *stall != '\0') {
            char* rest = nullptr;
            w.stallWindow = std::strtoull(stall, &rest, 10);
            w.stallPart = *rest == ':' ? std::atoi(rest + 1) : 0;
        }
        w.reader = pthread_self();
    }
    if (const char* at = std::getenv("ROUTE_GIVE_UP_AT"); at != nullptr && *at != '\0')
        giveUpAt_ = std::strtoull(at, nullptr, 10);
}
#endif

// Where the reads' buffer already holds the next window and the token that
// crosses its end, or all the file has been read, the window is parsed
// where it lies. Otherwise the bytes after the window before go to the
// front of the spare buffer, and enough more are read for the window and
// the token that crosses its end, so that little is left over to copy for
// the window after. A failed read is kept, to be reported when the reads
// reach it.
void Input::readSpare(Window& w) {
    const std::size_t longest = windowBytes(handedOut_);
    const std::size_t wanted = std::min(buffer_.size(), longest + std::min(longest, kPastWindow));
    const std::size_t from = pos_;
    const std::size_t left = end_ - from;
    w.error = 0;
    w.inPlace = atEnd_ || left >= wanted;
    if (w.inPlace) {
        w.data = buffer_.data();
        w.start = from;
        w.end = end_;
        w.atEnd = atEnd_;
    } else {
        char* const into = spareBuffer_.data();
        if (left != 0) std::memcpy(into, buffer_.data() + from, left);
        w.data = into;
        w.start = 0;
        w.end = left;
        w.atEnd = false;
        while (!w.atEnd && w.end < wanted) {
            const ssize_t got = readInput(fd_, into + w.end, wanted - w.end);
            if (got < 0) {
                w.error = static_cast<int>(-got);
                break;
            }
            w.atEnd = got == 0;
            w.end += static_cast<std::size_t>(got);
        }
    }
    // A token that runs on to the end of what has been read may go on in
    // the next read: it waits for the window after.
    std::size_t whole = w.end;
    if (!w.atEnd) {
        while (whole > w.start && !isSpace(w.data[whole - 1])) --whole;
    }
    w.stop = std::min({w.end, w.start + longest, whole});
    w.after = w.stop;
    if (w.after > w.start && !isSpace(w.data[w.after - 1])) {
        while (w.after < w.end && !isSpace(w.data[w.after])) ++w.after;
    }
}

// Hands out the next window, from the reads' place on, for the kind of
// number that they expect now.
void Input::startSpare() {
    Window& w = windows_[reading_ ^ 1];
    readSpare(w);
    w.real = real_;
    w.number = handedOut_++;
    workers_->post(w, static_cast<int>(w.parts.size()));
    spareBusy_ = true;
}

// Makes the next window the one read, its buffer, if it has one of its
// own, the reads' buffer, at its start, where the reads stand. False when
// the window holds no numbers.
bool Input::takeSpare() {
    spareBusy_ = false;
    reading_ ^= 1;
    Window& w = windows_[reading_];
    if (!w.inPlace) {
        std::swap(buffer_, spareBuffer_);
        end_ = w.end;
        atEnd_ = w.atEnd;
        pos_ = 0;
    }
    if (w.error != 0) failRead(w.error);
    return w.stop != w.start;
}

// The next window, handed out and no longer wanted: the reads go on number
// by number in its buffer, once no thread reads it.
void Input::dropSpare() {
    windows_[reading_ ^ 1].cancel();
    takeSpare();
}

// Whether parsing ahead still pays, judged on the windows after the first
// few, which wake the team and find it idle: every kLookEvery windows, on
// the windows since the last judgement, once they took kLeastJudged. The
// team must fall behind in two judgements in a row before it is given up:
// one part held up, as by a thread the system moved, would otherwise end
// parsing ahead for all of a long input.
bool Input::pays() {
    Gain& g = gain_;
#ifdef ROUTE_SMALL_WINDOWS
    // The test build's windows are too short for the team to keep ahead of
    // the reads: it parses ahead to the end, or gives up where it is told.
    return g.windows < giveUpAt_;
#endif
    if (g.windows <= kTrialWindows) {
        g = Gain{g.windows, 0, 0, 0, now(), false};
        return true;
    }
    if (g.windows <= 2 * kTrialWindows || (g.windows - 2 * kTrialWindows) % kLookEvery != 1) return true;
    if (workers_->idleCpus() < kFewestThreads) return false;
    const std::int64_t at = now();
    // a wait or two of a wake-up's length is no judgement on a short time
    if (at - g.since < kLeastJudged) return true;
    const bool behind = g.late * kLateShare > g.parts || g.waited * kWaitShare > at - g.since;
    if (behind && g.behind) return false;
    g = Gain{g.windows, 0, 0, 0, at, behind};
    return true;
}

// A part of the window read, parsed: by the team ahead of the reads, or
// else here, or waited for when a thread of the team has it in hand.
void Input::readyPart(std::size_t part) {
    Window& w = windows_[reading_];
    const int c = static_cast<int>(part);
    ++gain_.parts;
    if (w.done(c)) return;
    ++gain_.late;
    if (w.claim(c)) {
        w.runClaimed(c);
        return;
    }
    const std::int64_t from = now();
    w.waitFor(c);
    gain_.waited += now() - from;
}

// Moves on to the next window, which the team has parsed, or is parsing,
// while the reads went through this one, and hands out the one after.
bool Input::parseAhead() {
    if (!workers_ && !startTeam()) {
        ahead_ = false;
        return false;
    }
    if (!spareBusy_) startSpare();
    const bool any = takeSpare();
    if (!any) {
        if (atEnd_) ahead_ = false;
        return false;
    }
    const Window& w = windows_[reading_];
    // The first part's lines count from the window's first line; the reads
    // go on after the window, on the line where its last part ends.
    pos_ = w.after;
    partLine_ = line_;
    part_ = 0;
    inWindow_ = true;
    windowReal_ = w.real;
    ++gain_.windows;
    readyPart(0);
    next_ = w.parsed.data();
    endPart_ = next_ + w.parts[0].tokens;
    // once it does not pay, this window is the last
    paying_ = pays();
    if (paying_ && (pos_ < end_ || !atEnd_)) startSpare();
    return true;
}

// Moves on to the next number parsed ahead, through the parts of the window
// and on to the next window while more numbers are said to come; false when
// the reads go on number by number.
bool Input::nextAhead() {
    while (next_ == endPart_) {
        const Window& w = windows_[reading_];
        if (inWindow_ && part_ + 1 < w.parts.size()) {
            partLine_ += w.parts[part_].lines;
            ++part_;
            readyPart(part_);
            next_ = w.parsed.data() + part_ * w.perPart;
            endPart_ = next_ + w.parts[part_].tokens;
            continue;
        }
        if (inWindow_) {
            line_ = partLine_ + w.parts[part_].lines;
            inWindow_ = false;
        }
        if (!paying_) ahead_ = false;
        if (expected_ == 0 || !ahead_ || !parseAhead()) {
            // the reads go on number by number, in the next window's buffer
            // if it is being read: the file has moved on past this one's
            if (spareBusy_) dropSpare();
            return false;
        }
    }
    return true;
}

void Input::PagesAhead::runPart(int) {
    // where the system has no such advice, the reads find the pages as before
    if (bytes != 0) ::madvise(block, bytes, MADV_POPULATE_WRITE);
}

bool Input::PagesAhead::ended() {
    if (!handedOut) return true;
    // a job no thread has taken is dropped, never waited for
    if (claim(0)) {
        bytes = 0;
        runClaimed(0);
    }
    return done(0);
}

void Input::mapAhead(void* block, std::size_t bytes) {
    Workers* const team = workers();
    if (team == nullptr || !pagesAhead_.ended()) return;
    pagesAhead_.block = block;
    pagesAhead_.bytes = bytes;
    try {
        team->post(pagesAhead_, 1);
        pagesAhead_.handedOut = true;
    } catch (const std::bad_alloc&) {
        pagesAhead_.handedOut = false;
    }
}

void Input::mapAheadDone() {
    if (!pagesAhead_.ended()) pagesAhead_.waitFor(0);
    pagesAhead_.handedOut = false;
}
