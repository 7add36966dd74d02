// A scripted keyboard and a captured screen for the game's standard streams.
#pragma once

#include <sstream>
#include <string>

class Console {
  public:
    // Until destruction, std::cin reads `input` and std::cout writes into the console.
    explicit Console(const std::string& input = "");
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Everything written so far.
    std::string output() const;
    // Everything written so far, then forgotten.
    std::string take_output();

  private:
    std::istringstream input_;
    std::ostringstream output_;
    std::streambuf* saved_input_;
    std::streambuf* saved_output_;
};

// Whatever std::cin has not read yet.
std::string unread_input();

// Joins `lines`, each followed by a newline, the way the game writes them.
std::string lines(std::initializer_list<std::string> lines);
