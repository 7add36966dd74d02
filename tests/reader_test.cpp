// The one reader behind every prompt of the game: what successive reads yield for what
// the player types, and where reading stops.
#include <cstdint>
#include <iostream>
#include <limits>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console.h"
#include "interfaces.h"
#include "stream_guard.h"

namespace {

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

// Keyboard input in pieces, each followed by an end of input, the way a terminal hands
// over what is typed around Ctrl-D: a reader that goes on after an end gets the next
// piece, so it shows whether the reader really stops at the first end.
class PiecewiseInput : public std::streambuf {
  public:
    explicit PiecewiseInput(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

    // What the reader has not taken, later pieces included.
    std::string unread() const {
        std::string rest = gptr() == nullptr ? std::string() : std::string(gptr(), egptr());
        for (std::size_t piece = next_; piece < pieces_.size(); ++piece) {
            rest += pieces_[piece];
        }
        return rest;
    }

  protected:
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (end_due_ || next_ == pieces_.size()) {
            end_due_ = false;
            return traits_type::eof();
        }
        current_ = pieces_[next_++];
        end_due_ = true;
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return underflow();
    }

  private:
    std::vector<std::string> pieces_;
    std::size_t next_ = 0;
    std::string current_;
    bool end_due_ = false;
};

struct Reads {
    const char* rule;
    std::vector<std::string> pieces; // each piece is followed by an end of input
    std::vector<std::int32_t> yields;
    std::string unread = "";
};

// Every row reads on past the end of its input, where each read yields 0.
const std::vector<Reads> reads = {
    {"every kind of blank before a number", {" \t\n\r\v\f7"}, {7, 0}},
    {"numbers on one line and across lines", {"1 2\n3\n"}, {1, 2, 3, 0}},
    {"empty input", {""}, {0, 0, 0}},
    {"CRLF line ends", {"3\r\n4\r\n"}, {3, 4, 0}},
    {"a sign directly before digits", {"+5 -6\n"}, {5, -6, 0}},
    {"minus zero is a number", {"-0 3\n"}, {0, 3, 0}},
    {"leading zeros do not count against the range",
     {"0000000000007 -0000000000002147483648\n"},
     {7, MIN, 0}},
    {"the character after the digits stays for the next read", {"12x\n4\n"}, {12, 0, 4, 0}},
    {"a minus after digits begins the next number", {"1-2\n"}, {1, -2, 0}},
    {"text is one 0 and its line is dropped", {"fire ball\n3\n"}, {0, 3, 0}},
    {"text after a number drops the rest of that line", {"7 fire 8\n9\n"}, {7, 0, 9, 0}},
    {"a sign then a blank is text", {"- 5\n7\n"}, {0, 7, 0}},
    {"a lone sign at the end of its line", {"-\n5\n"}, {0, 5, 0}},
    {"a doubled sign is text", {"+-3\n4\n"}, {0, 4, 0}},
    {"a NUL is text", {std::string{'\0', '5', '\n', '6', '\n'}}, {0, 6, 0}},
    {"a byte outside ASCII is text", {std::string{'\xff', '5', '\n', '6', '\n'}}, {0, 6, 0}},
    {"an arrow glyph is text", {"↑ 1\n2\n"}, {0, 2, 0}},
    {"the largest and smallest 32-bit values", {"2147483647 -2147483648\n"}, {MAX, MIN, 0}},
    {"one past the limits saturates", {"2147483648 -2147483649\n"}, {MAX, MIN, 0}},
    {"far beyond the limits saturates and keeps the line",
     {"99999999999 4\n-99999999999 5\n"},
     {MAX, 4, MIN, 5, 0}},
    {"a saturated number then text", {"99999999999x\n5\n"}, {MAX, 0, 5, 0}},
    {"an end after blanks is final", {" \n", "7\n"}, {0, 0, 0}, "7\n"},
    {"an end inside text is final", {"abc", "7\n"}, {0, 0}, "7\n"},
    {"an end after a lone sign is final", {"-", "7\n"}, {0, 0}, "7\n"},
    {"an end right after a number is final", {"5", "7\n"}, {5, 0, 0}, "7\n"},
    {"a whole line before the end is read, then the end is final",
     {"5\n", "7\n"},
     {5, 0, 0},
     "7\n"},
};

TEST(Reader, SuccessiveReadsYield) {
    for (const Reads& row : reads) {
        SCOPED_TRACE(row.rule);
        PiecewiseInput input(row.pieces);
        Console console;
        const StreamGuard typed(std::cin, &input);
        for (std::size_t read = 0; read < row.yields.size(); ++read) {
            EXPECT_EQ(read_number(), row.yields[read]) << "read " << read;
        }
        EXPECT_EQ(input.unread(), row.unread);
        EXPECT_EQ(console.output(), "");
    }
}

// Nobody can see a game whose output has failed, so nobody can answer it either.
TEST(Reader, YieldsZeroWithoutReadingOnceOutputHasFailed) {
    Console console("5\n6\n");
    std::cout.setstate(std::ios::badbit);
    EXPECT_EQ(read_number(), 0);
    EXPECT_EQ(read_number(), 0);
    std::cout.clear();
    EXPECT_EQ(read_number(), 0);
    EXPECT_EQ(unread_input(), "5\n6\n");
}

// Input that cannot be read (a closed descriptor, a directory) may fail by throwing from
// its buffer, as the standard file buffer does, after what it had already read. The file
// buffer may also have promised more (showmanyc, which asks the kernel) before it fails.
class FailingInput : public std::streambuf {
  public:
    FailingInput(std::string before, bool promising)
        : before_(std::move(before)), promising_(promising) {}

    int failures = 0;

  protected:
    std::streamsize showmanyc() override {
        return promising_ ? 1 : 0;
    }

    int_type underflow() override {
        if (gptr() == nullptr && !before_.empty()) {
            setg(before_.data(), before_.data(), before_.data() + before_.size());
            return traits_type::to_int_type(*gptr());
        }
        ++failures;
        throw std::ios_base::failure("cannot read");
    }

  private:
    std::string before_;
    bool promising_;
};

// Such a failure is an end of input, final like any other: it is met once.
TEST(Reader, ReadingThatFailsIsAnEnd) {
    const struct {
        std::string before;
        std::vector<std::int32_t> yields;
    } rows[] = {
        {"", {0, 0}},    {"5", {5, 0, 0}}, {"5\n", {5, 0, 0}},
        {"abc", {0, 0}}, {"-", {0, 0}},    {" \t", {0, 0}},
    };
    for (const bool promising : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.before + (promising ? " (more promised)" : ""));
            FailingInput input(row.before, promising);
            Console console;
            const StreamGuard typed(std::cin, &input);
            for (const std::int32_t expected : row.yields) {
                EXPECT_EQ(read_number(), expected);
            }
            EXPECT_EQ(input.failures, 1);
        }
    }
}

TEST(Reader, ReadsAcrossVeryLongLines) {
    constexpr std::size_t LONG = 10 * 1024 * 1024;
    const struct {
        const char* rule;
        std::string input;
        std::vector<std::int32_t> yields;
    } rows[] = {
        {"digits", std::string(LONG, '9') + "\n5\n", {MAX, 5, 0}},
        {"leading zeros", std::string(LONG, '0') + "7 6\n", {7, 6, 0}},
        {"garbage", std::string(LONG, 'x') + "\n5\n", {0, 5, 0}},
        {"garbage after a number", "3" + std::string(LONG, '#') + "\n5\n", {3, 0, 5, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rule);
        Console console(row.input);
        for (const std::int32_t expected : row.yields) {
            EXPECT_EQ(read_number(), expected);
        }
    }
}

} // namespace
