// Chance: independent random draws, each from a freshly seeded generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True with the given probability (0..1).
bool random_success(float probability);
// A position of `list`, drawn uniformly; only its length matters and it must not be empty.
std::int32_t random_choice(std::vector<std::int32_t> list);
// One draw of the platform's random device named `source` ("default" for the usual
// one); ends the program with a line on standard error when it cannot be read.
std::uint32_t device_seed(const std::string& source);
// The rolls of random_success and random_choice (for a list of `length` entries) when
// the device yields `seed`: one draw of the standard distribution over a fresh MT19937
// seeded with it.
bool success_from_seed(float probability, std::uint32_t seed);
std::int32_t choice_from_seed(std::size_t length, std::uint32_t seed);
