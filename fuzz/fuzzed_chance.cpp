// Linked ahead of the game's library in place of the real chance functions.
#include "fuzzed_chance.h"

#include <vector>

#include "utilities.h"

namespace {

struct Source {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t next = 0;
    std::size_t draws = 0;
};

Source& source() {
    static Source instance;
    return instance;
}

std::uint8_t next_byte() {
    Source& from = source();
    ++from.draws;
    if (from.size == 0) {
        return 0;
    }
    const std::uint8_t byte = from.bytes[from.next];
    from.next = (from.next + 1) % from.size;
    return byte;
}

} // namespace

namespace fuzzed_chance {

void use(const std::uint8_t* bytes, std::size_t size) {
    source() = Source{bytes, size, 0, 0};
}

std::size_t draws() {
    return source().draws;
}

} // namespace fuzzed_chance

// A byte b succeeds when b/256 is below the probability, so that a sure roll (1) always
// succeeds and an impossible one (0) never does, as with the real dice.
bool random_success(float probability) {
    return static_cast<float>(next_byte()) < probability * 256.0f;
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    if (list.empty()) {
        // The game promises never to draw from an empty list.
        __builtin_trap();
    }
    return static_cast<std::int32_t>(next_byte() % list.size());
}
