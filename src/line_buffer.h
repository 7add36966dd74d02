// The shipped program's buffer under std::cout (program.cpp), and the benchmarks' replay
// of a session through it: beside the entry, outside the game's modules, which write to
// std::cout and never learn what is under it.
#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

// Holds what is put until the stream flushes it, then hands it to one write(2) on its
// descriptor: the game flushes every line, so a line is one write, nothing more. A class,
// as a stream buffer must be.
class LineBuffer : public std::streambuf {
  public:
    // A buffer writing to the open descriptor `descriptor`, which it does not own.
    explicit LineBuffer(int descriptor);

  protected:
    // Puts `count` bytes of `text`: a copy while they fit, which is how every line the
    // game writes goes in; streambuf's own character loop past that.
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    // Writes out a full buffer to make room for `c`; eof when the write fails.
    int_type overflow(int_type c) override;
    // Writes out everything put so far; -1 when the write fails.
    int sync() override;

  private:
    // Writes the put area whole, after short writes and interruptions too. On failure,
    // what was not written stays, and false is returned.
    bool write_out();

    // Room for the longest line the game writes, many times over.
    static constexpr std::size_t ROOM = 8192;

    // Where the lines go.
    int descriptor_;
    // The put area.
    std::array<char, ROOM> room_{};
};
