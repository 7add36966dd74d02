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
// The kernel's random bytes through arc4random: one system call a draw, where the usual
// device of an x86 processor is its seed instruction, several times slower. Not every
// standard library offers it.
constexpr const char* CHEAP_DEVICE = "arc4random";

// Whether the standard library here opens the device named `source`; it tells by throwing.
bool device_offered(const std::string& source) {
    try {
        const std::random_device device(source);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The device every roll draws from: the cheap one where it is offered, else the usual
// one. Asked once, at the first roll, so that no roll pays for a refusal.
const std::string& roll_device() {
    static const std::string chosen = device_offered(CHEAP_DEVICE) ? CHEAP_DEVICE : USUAL_DEVICE;
    return chosen;
}

std::mt19937 fresh_generator() {
    return std::mt19937(device_seed(roll_device()));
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
