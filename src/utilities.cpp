// Chance. Every draw asks the platform's random device for a fresh value, seeds a new
// Mersenne Twister from it, draws once and throws the generator away: no draw can be
// predicted from another, and nothing is ever seeded from a fixed value.
#include "utilities.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

namespace {

// The kernel's random bytes through getentropy: one getrandom(2) a draw, which reports
// a failure by throwing. The usual device of an x86 processor is its seed instruction
// instead, several times slower, and arc4random ends the program on its own when the
// kernel fails it, with no word of ours.
// The device's names are the standard library's own: libc++ (emscripten's) knows only
// "/dev/urandom", and reads getentropy under that name.
#if defined(_GLIBCXX_HAVE_GETENTROPY)
constexpr const char* KERNEL_DEVICE = "getentropy";
#else
constexpr const char* KERNEL_DEVICE = "/dev/urandom";
#endif

// MT19937's parameters besides its state's size: the distance to the word a twist mixes
// in, the seeding multiplier, the twist's matrix and the tempering masks.
constexpr std::size_t SHIFT = 397;
constexpr std::uint32_t SEED_MULTIPLIER = 1812433253U;
constexpr std::uint32_t MATRIX = 0x9908b0dfU;
constexpr std::uint32_t UPPER_BIT = 0x80000000U;
constexpr std::uint32_t TEMPER_B = 0x9d2c5680U;
constexpr std::uint32_t TEMPER_C = 0xefc60000U;

std::uint32_t temper(std::uint32_t word) {
    word ^= word >> 11U;
    word ^= (word << 7U) & TEMPER_B;
    word ^= (word << 15U) & TEMPER_C;
    return word ^ (word >> 18U);
}

} // namespace

LazyMt19937::LazyMt19937(result_type seed) {
    state_[0] = seed;
}

// The standard engine twists all its words in index order at the first draw, and again
// once all are drawn. Twisting each word only when it is drawn reads the very same
// values: a twist reads its own word and the next, not yet twisted, and the word SHIFT
// ahead, not yet twisted in the first 227 words of a round and already twisted after.
// So the seeding only needs to reach SHIFT words past the one drawn.
LazyMt19937::result_type LazyMt19937::operator()() {
    seed_through(std::min(next_ + SHIFT, WORDS - 1));
    const std::size_t following = (next_ + 1) % WORDS;
    const std::size_t ahead = (next_ + SHIFT) % WORDS;
    const std::uint32_t joined = (state_[next_] & UPPER_BIT) | (state_[following] & ~UPPER_BIT);
    state_[next_] = state_[ahead] ^ (joined >> 1U) ^ ((joined & 1U) != 0 ? MATRIX : 0U);
    const std::uint32_t drawn = temper(state_[next_]);
    next_ = following;
    return drawn;
}

// Seeding is one chain of dependent steps, most of a roll's time: each word goes on to
// the next in a register, not read back from the state, which would lengthen every step.
void LazyMt19937::seed_through(std::size_t last) {
    std::uint32_t word = state_[seeded_ - 1];
    for (std::size_t index = seeded_; index <= last; ++index) {
        word = SEED_MULTIPLIER * (word ^ (word >> 30U)) + static_cast<std::uint32_t>(index);
        state_[index] = word;
    }
    seeded_ = std::max(seeded_, last + 1);
}

std::uint32_t device_seed() {
    // The standard library reports a missing or unreadable device by throwing; the
    // game cannot play without chance, so it stops here with one clear line. The
    // device is made once: making it costs a draw of its own, which it throws away to
    // see that the kernel answers. It keeps nothing of what it draws, so every roll
    // still asks the kernel afresh.
    try {
        static std::random_device device(KERNEL_DEVICE);
        return device();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "spellduel: cannot read the random device: %s\n", failure.what());
        std::exit(EXIT_FAILURE);
    }
}

bool success_from_seed(float probability, std::uint32_t seed) {
    LazyMt19937 generator(seed);
    std::bernoulli_distribution trial(static_cast<double>(probability));
    return trial(generator);
}

std::int32_t choice_from_seed(std::size_t length, std::uint32_t seed) {
    LazyMt19937 generator(seed);
    std::uniform_int_distribution<std::int32_t> position(0, static_cast<std::int32_t>(length) - 1);
    return position(generator);
}

bool random_success(float probability) {
    return success_from_seed(probability, device_seed());
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    return choice_from_seed(list.size(), device_seed());
}
