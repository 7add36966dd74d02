// The one writer of lines, once output has failed: the rules of the stream itself, since
// the reader judges by the stream's state whether anyone can still see the game.
#include <iostream>
#include <streambuf>
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "interfaces.h"
#include "stream_guard.h"

namespace {

// A screen that takes nothing, counting what it is offered.
class RefusingScreen : public std::streambuf {
  public:
    int offers = 0;

  protected:
    std::streamsize xsputn(const char*, std::streamsize) override {
        ++offers;
        return 0;
    }
    int_type overflow(int_type) override {
        ++offers;
        return traits_type::eof();
    }
};

// Nothing more reaches the screen once the stream has failed; a bad stream also marks
// the attempt as failed, one that has only failed stays as it was.
TEST(Writer, WritesNothingOnceTheStreamHasFailed) {
    const struct {
        std::ios::iostate before;
        std::ios::iostate after;
    } states[] = {
        {std::ios::badbit, std::ios::badbit | std::ios::failbit},
        {std::ios::failbit, std::ios::failbit},
        {std::ios::eofbit, std::ios::eofbit},
    };
    for (const auto& row : states) {
        SCOPED_TRACE(row.before);
        Console console;
        std::cout.setstate(row.before);
        write_line("unseen");
        EXPECT_EQ(console.output(), "");
        EXPECT_EQ(std::cout.rdstate(), row.after);
    }
}

// A screen that refuses a line makes the stream bad, and is offered nothing after it.
TEST(Writer, AScreenThatRefusesALineIsOfferedNoMore) {
    RefusingScreen screen;
    Console console;
    const StreamGuard refused(std::cout, &screen);
    write_line("first");
    EXPECT_TRUE(std::cout.bad());
    const int offered = screen.offers;
    write_line("second");
    EXPECT_EQ(screen.offers, offered);
}

} // namespace
