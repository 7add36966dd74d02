#include "console.h"

#include <iostream>
#include <iterator>

Console::Console(const std::string& input)
    : input_(input), saved_input_(std::cin.rdbuf(input_.rdbuf())),
      saved_output_(std::cout.rdbuf(output_.rdbuf())) {}

Console::~Console() {
    std::cin.rdbuf(saved_input_);
    std::cout.rdbuf(saved_output_);
    std::cin.clear();
    std::cout.clear();
}

std::string Console::output() const {
    return output_.str();
}

std::string Console::take_output() {
    std::string text = output_.str();
    output_.str("");
    return text;
}

std::string unread_input() {
    return std::string(std::istreambuf_iterator<char>(std::cin.rdbuf()), {});
}

std::string lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}
