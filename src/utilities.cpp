// Chance. Every draw opens the platform's random device afresh, seeds a new Mersenne
// Twister from one value of it, draws once and throws both away: no draw can be
// predicted from another, and nothing is ever seeded from a fixed value.
#include "utilities.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

namespace {

constexpr const char* USUAL_DEVICE = "default";

std::mt19937 fresh_generator() {
    return std::mt19937(device_seed(USUAL_DEVICE));
}

} // namespace

std::uint32_t device_seed(const std::string& source) {
    // The standard library reports a missing or unreadable device by throwing; the
    // game cannot play without chance, so it stops here with one clear line.
    try {
        std::random_device device(source);
        return device();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "spellduel: cannot read the random device: %s\n", failure.what());
        std::exit(EXIT_FAILURE);
    }
}

bool random_success(float probability) {
    std::mt19937 generator = fresh_generator();
    std::bernoulli_distribution trial(static_cast<double>(probability));
    return trial(generator);
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    std::mt19937 generator = fresh_generator();
    const auto last = static_cast<std::int32_t>(list.size()) - 1;
    std::uniform_int_distribution<std::int32_t> position(0, last);
    return position(generator);
}
