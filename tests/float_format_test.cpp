// format_float writes what the output stream writes for a float by default, digit for
// digit: for every float the game shows, and for floats of every size and kind.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ennemy.h"
#include "interfaces.h"
#include "player.h"
#include "spells.h"

namespace {

constexpr std::uint32_t RANDOM_PATTERNS_SEED = 20261222;

// std::bit_cast, which libc++ 13 (emscripten's) lacks.
template <typename To, typename From> To bits_as(const From& from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

std::string as_stream_writes(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The floats the game shows: spell precisions, and escape and menace as percentages.
std::vector<float> shown_floats() {
    Player hero;
    init_default_mage(hero);
    std::vector<Ennemy> roster;
    create_ennemies(roster);
    std::vector<float> shown{hero.escape * 100.0f, hero.menace * 100.0f};
    for (const Spell& spell : hero.spells) {
        shown.push_back(spell.precision);
    }
    for (const Ennemy& enemy : roster) {
        shown.insert(shown.end(), {enemy.escape * 100.0f, enemy.menace * 100.0f});
        for (const Spell& spell : enemy.spells) {
            shown.push_back(spell.precision);
        }
    }
    return shown;
}

TEST(FormatFloat, WritesEveryFloatTheGameShowsAsTheStreamDoes) {
    for (const float value : shown_floats()) {
        EXPECT_EQ(format_float(value), as_stream_writes(value));
    }
}

TEST(FormatFloat, WritesEveryHundredthOfAProbabilityAsAPercentageAsTheStreamDoes) {
    for (int hundredths = 0; hundredths <= 100; ++hundredths) {
        const float percent = static_cast<float>(hundredths) / 100.0f * 100.0f;
        EXPECT_EQ(format_float(percent), as_stream_writes(percent)) << hundredths;
    }
}

TEST(FormatFloat, WritesTheOddFloatsAsTheStreamDoes) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    for (const float value :
         {0.0f, -0.0f, INF, -INF, std::numeric_limits<float>::quiet_NaN(),
          -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 999999.5f,
          1e-5f, 0.0001f, 123456.0f, 1234567.0f}) {
        EXPECT_EQ(format_float(value), as_stream_writes(value)) << bits_as<std::uint32_t>(value);
    }
}

// Whole numbers, which have a shorter way: every one up to a thousand and around a
// million, where the format turns to an exponent, negative ones too.
TEST(FormatFloat, WritesWholeFloatsAsTheStreamDoes) {
    std::vector<float> wholes;
    for (int whole = -1000; whole <= 1000; ++whole) {
        wholes.push_back(static_cast<float>(whole));
    }
    for (int whole = 999'990; whole <= 1'000'010; ++whole) {
        wholes.insert(wholes.end(), {static_cast<float>(whole), -static_cast<float>(whole)});
    }
    for (const float value : wholes) {
        EXPECT_EQ(format_float(value), as_stream_writes(value)) << value;
    }
}

// Every 4099th bit pattern (a prime step, so that every exponent and many mantissa
// endings come up), then a million patterns at random, the same on every run.
TEST(FormatFloat, WritesFloatsOfEverySizeAsTheStreamDoes) {
    std::vector<std::uint32_t> patterns;
    for (std::uint64_t bits = 0; bits <= std::numeric_limits<std::uint32_t>::max(); bits += 4099) {
        patterns.push_back(static_cast<std::uint32_t>(bits));
    }
    std::mt19937 random_bits(RANDOM_PATTERNS_SEED);
    for (int draw = 0; draw < 1'000'000; ++draw) {
        patterns.push_back(random_bits());
    }
    for (const std::uint32_t bits : patterns) {
        const auto value = bits_as<float>(bits);
        ASSERT_EQ(format_float(value), as_stream_writes(value)) << "bits " << bits;
    }
}

} // namespace
