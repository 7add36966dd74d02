// The real chance functions, each draw from the platform's random device (what a
// failing device does is tried on the programs, in device_failure_test.sh). The
// frequency bounds are wide enough that a correct implementation never fails them in
// practice, while a skewed or stuck one fails them at once.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "utilities.h"

namespace {

// A binomial count of `draws` trials of probability `p` lies within this distance of
// its mean except with probability below 1e-15 (8 standard deviations).
double eight_sigma(int draws, double p) {
    return 8.0 * std::sqrt(draws * p * (1.0 - p));
}

TEST(RandomSuccess, IsCertainAtOneAndImpossibleAtZero) {
    for (int draw = 0; draw < 2000; ++draw) {
        ASSERT_TRUE(random_success(1.0f)) << "draw " << draw;
        ASSERT_FALSE(random_success(0.0f)) << "draw " << draw;
    }
}

TEST(RandomSuccess, AtOneHalfSucceedsAboutHalfTheTime) {
    constexpr int DRAWS = 20000;
    int successes = 0;
    for (int draw = 0; draw < DRAWS; ++draw) {
        successes += random_success(0.5f) ? 1 : 0;
    }
    // 8 sigma is about 566 here.
    EXPECT_NEAR(successes, DRAWS * 0.5, eight_sigma(DRAWS, 0.5));
}

TEST(RandomChoice, DrawsEachOfThreePositionsAboutAThirdOfTheTime) {
    constexpr int DRAWS = 30000;
    std::vector<int> drawn(3, 0);
    for (int draw = 0; draw < DRAWS; ++draw) {
        const std::int32_t position = random_choice({7, 7, 7});
        ASSERT_GE(position, 0);
        ASSERT_LT(position, 3);
        ++drawn[static_cast<std::size_t>(position)];
    }
    // 8 sigma is about 653 here, for each position alone.
    for (std::size_t position = 0; position < drawn.size(); ++position) {
        EXPECT_NEAR(drawn[position], DRAWS / 3.0, eight_sigma(DRAWS, 1.0 / 3.0))
            << "position " << position;
    }
}

TEST(RandomChoice, OfOneEntryIsAlwaysZero) {
    for (int draw = 0; draw < 1000; ++draw) {
        ASSERT_EQ(random_choice({42}), 0);
    }
}

} // namespace
