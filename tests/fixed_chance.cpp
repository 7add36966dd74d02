// Chance as one fixed sequence of this file's own integer arithmetic (splitmix64), linked
// in place of the real chance functions, ahead of utilities.cpp, as scripted_chance.cpp
// is: every build rolls the same, whatever its standard library, so that the native and
// the wasm game can be held to the same bytes for the same input. No standard engine or
// distribution: the values they give for a seed differ from one library to another.
#include <cstdint>
#include <vector>

#include "utilities.h"

namespace {

constexpr std::uint64_t START = 0x5eed5eed5eed5eedULL;
constexpr std::uint64_t GOLDEN_GAMMA = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t MIX_FIRST = 0xbf58476d1ce4e5b9ULL;
constexpr std::uint64_t MIX_SECOND = 0x94d049bb133111ebULL;
// A float holds 24 bits exactly: a fraction of that many is the same in every build.
constexpr unsigned FRACTION_BITS = 24;
constexpr float FRACTION_UNIT = 0x1p-24f;

std::uint64_t state = START;

std::uint64_t next_bits() {
    state += GOLDEN_GAMMA;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30U)) * MIX_FIRST;
    mixed = (mixed ^ (mixed >> 27U)) * MIX_SECOND;
    return mixed ^ (mixed >> 31U);
}

} // namespace

bool random_success(float probability) {
    const auto drawn = static_cast<float>(next_bits() >> (64U - FRACTION_BITS));
    return drawn * FRACTION_UNIT < probability;
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    return static_cast<std::int32_t>(next_bits() % list.size());
}
