// A helper beside the game, for whatever plays it in its own process (tests, benchmarks,
// fuzz harness, a front end): the game's modules never include it.
#pragma once

#include <ios>
#include <streambuf>

// Points `stream` at `buffer` for as long as the guard lives, then puts the old buffer
// back. Swapping a buffer either way also clears the stream's state flags (that is what
// basic_ios::rdbuf does), so the stream starts clean on the new buffer and is left clean
// on the old one, whatever the game made of it in between.
class StreamGuard {
  public:
    StreamGuard(std::ios& stream, std::streambuf* buffer)
        : stream_(stream), saved_(stream.rdbuf(buffer)) {}
    ~StreamGuard() {
        stream_.rdbuf(saved_);
    }
    StreamGuard(const StreamGuard&) = delete;
    StreamGuard& operator=(const StreamGuard&) = delete;

  private:
    std::ios& stream_;
    std::streambuf* saved_;
};
