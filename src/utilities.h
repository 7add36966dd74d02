// Chance: independent random draws, each from a freshly seeded generator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// True with the given probability (0..1).
bool random_success(float probability);
// A position of `list`, drawn uniformly; only its length matters and it must not be empty.
std::int32_t random_choice(std::vector<std::int32_t> list);
// One value of the platform's random device, read by one system call; ends the program
// with one line on standard error and status 1 when the device cannot be read.
std::uint32_t device_seed();
// The rolls of random_success and random_choice (for a list of `length` entries) when
// the device yields `seed`: one draw of the standard distribution over a fresh MT19937
// seeded with it.
bool success_from_seed(float probability, std::uint32_t seed);
std::int32_t choice_from_seed(std::size_t length, std::uint32_t seed);

// A freshly seeded MT19937 that works out only the part of its state that its draws
// read. Its outputs are those of std::mt19937 seeded with the same value, bit for bit,
// however many are drawn; a roll draws one or two, for which the standard engine would
// work out all 624 words of its state twice over (seeding, then the first twist). Every
// roll takes a fresh engine, seeded lazily like this, and that is what keeps a long
// session near the cost of writing its lines. A class, unlike the game's records: its
// words are right only together, so nothing outside may set them.
class LazyMt19937 {
  public:
    using result_type = std::uint32_t;

    // Seeds as std::mt19937 does with `seed`, working out nothing yet.
    explicit LazyMt19937(result_type seed);
    // The next output of std::mt19937 seeded with the same value.
    result_type operator()();
    static constexpr result_type min() {
        return 0;
    }
    static constexpr result_type max() {
        return std::numeric_limits<result_type>::max();
    }

  private:
    // Works out the seeded words up to the one at `last`, if not done yet.
    void seed_through(std::size_t last);

    // MT19937's state, in words.
    static constexpr std::size_t WORDS = 624;

    // The state as seeded, until a draw twists a word in place, in the standard order.
    // Only the first `seeded_` words are worked out.
    std::array<result_type, WORDS> state_;
    std::size_t seeded_ = 1;
    // The word the next draw twists and tempers.
    std::size_t next_ = 0;
};
