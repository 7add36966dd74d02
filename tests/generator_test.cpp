// The rolls' generator works out only the part of MT19937's state its draws read. Here
// it must give exactly what std::mt19937 gives for the same seed: its first draws over
// two million seeds spread across every 32-bit value, long runs of draws for a few, and
// the game's rolls through the standard distributions over many seeds.
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "utilities.h"

namespace {

// 2,000,000 seeds 2147 apart reach from 0 to just below 2^32; they are checked in
// blocks, so that the blocks can run side by side.
constexpr std::uint32_t SEEDS = 2'000'000;
constexpr std::uint32_t SEED_STEP = 2147;
constexpr int BLOCKS = 8;
constexpr std::uint32_t SEEDS_PER_BLOCK = SEEDS / BLOCKS;
// A roll takes two draws, a third now and then; eight leave room.
constexpr int FIRST_DRAWS = 8;

class FirstDraws : public testing::TestWithParam<int> {};

TEST_P(FirstDraws, AreStdMt19937sForTheSameSeed) {
    const auto first = static_cast<std::uint32_t>(GetParam()) * SEEDS_PER_BLOCK;
    for (std::uint32_t index = first; index < first + SEEDS_PER_BLOCK; ++index) {
        const std::uint32_t seed = index * SEED_STEP;
        LazyMt19937 lazy(seed);
        std::mt19937 standard(seed);
        for (int draw = 0; draw < FIRST_DRAWS; ++draw) {
            ASSERT_EQ(lazy(), standard()) << "seed " << seed << ", draw " << draw;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SeedBlocks, FirstDraws, testing::Range(0, BLOCKS));

// Three rounds of the whole state and more: past the words the seeding reaches first,
// and past every wrap of the twist.
TEST(LazyMt19937, DrawsAsStdMt19937OverLongRuns) {
    for (const std::uint32_t seed : {0U, 1U, 5489U, 0x80000000U, 0xffffffffU, 123456789U}) {
        LazyMt19937 lazy(seed);
        std::mt19937 standard(seed);
        for (int draw = 0; draw < 2000; ++draw) {
            ASSERT_EQ(lazy(), standard()) << "seed " << seed << ", draw " << draw;
        }
    }
}

// The standard distributions work from a generator's range: it must be the engine's.
static_assert(std::uniform_random_bit_generator<LazyMt19937>);
static_assert(LazyMt19937::min() == std::mt19937::min());
static_assert(LazyMt19937::max() == std::mt19937::max());

// The rolls over 50,000 seeds, each roll beside the same distribution over a
// std::mt19937 seeded alike: the probabilities the game rolls and a few others, and
// lists as long as the enemies' spell lists and longer.
TEST(Rolls, AreTheStandardDistributionsOverStdMt19937) {
    constexpr std::uint32_t ROLL_SEEDS = 50'000;
    constexpr std::uint32_t ROLL_SEED_STEP = std::numeric_limits<std::uint32_t>::max() / ROLL_SEEDS;
    for (std::uint32_t index = 0; index < ROLL_SEEDS; ++index) {
        const std::uint32_t seed = index * ROLL_SEED_STEP;
        const std::mt19937 seeded(seed);
        for (const float probability : {0.0f, 0.25f, 0.5f, 0.7f, 0.8f, 0.9f, 1.0f}) {
            std::mt19937 standard = seeded;
            std::bernoulli_distribution trial(static_cast<double>(probability));
            ASSERT_EQ(success_from_seed(probability, seed), trial(standard))
                << "seed " << seed << ", probability " << probability;
        }
        for (const std::size_t length : {1U, 2U, 3U, 7U}) {
            std::mt19937 standard = seeded;
            std::uniform_int_distribution<std::int32_t> position(
                0, static_cast<std::int32_t>(length) - 1);
            ASSERT_EQ(choice_from_seed(length, seed), position(standard))
                << "seed " << seed << ", length " << length;
        }
    }
}

} // namespace
