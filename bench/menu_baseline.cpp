// The least a program can do for the game's start-up, input "2" or none: write the main
// menu's three lines through the same stream, each as one flushed write.
#include <iostream>
#include <string_view>

int main() {
    for (const std::string_view line : {"1. Search ennemies\n", "2. Quit\n", "\n"}) {
        std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::cout.flush();
    }
    return 0;
}
