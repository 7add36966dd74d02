// A scripted keyboard and a captured screen for the game's standard streams.
#pragma once

#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "stream_guard.h"

class Console {
  public:
    // Until destruction, std::cin reads `input` and std::cout writes into the console.
    explicit Console(const std::string& input = "");
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Everything written so far.
    std::string output() const;

  private:
    std::istringstream input_;
    std::ostringstream output_;
    // After the streams they point at, so that they put the old buffers back first.
    StreamGuard keyboard_;
    StreamGuard screen_;
};

// A screen that keeps what was written between one flush and the next, piece by piece.
// Installed as std::cout's buffer by a StreamGuard inside a Console.
class FlushRecorder : public std::streambuf {
  public:
    // `on_flush`, when given, sees each piece as it is flushed.
    explicit FlushRecorder(std::function<void(const std::string&)> on_flush = {});

    // The text of each flush, in order.
    const std::vector<std::string>& pieces() const;
    // What has been written since the last flush.
    const std::string& unflushed() const;

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    std::function<void(const std::string&)> on_flush_;
    std::vector<std::string> pieces_;
    std::string unflushed_;
};

// Whatever std::cin has not read yet.
std::string unread_input();

// Joins `lines`, each followed by a newline, the way the game writes them.
std::string lines(std::initializer_list<std::string> lines);
