// Linked in place of the real chance functions: a test that lets the game roll more
// often than it scripted fails, instead of getting an arbitrary outcome.
#include "scripted_chance.h"

#include <deque>

#include <gtest/gtest.h>

#include "utilities.h"

namespace {

// The two queues are consumed from the front as the game rolls and draws; the probabilities only
// accumulate, and exhausted() ignores them.
struct Script {
    std::deque<bool> successes;
    std::deque<std::int32_t> choices;
    std::vector<float> probabilities;
};

// One instance, built on first use, is shared by the test that queues and the game code that
// rolls.
Script& script() {
    static Script instance;
    return instance;
}

} // namespace

namespace scripted_chance {

void reset() {
    script() = Script{};
}

void queue_successes(std::initializer_list<bool> outcomes) {
    script().successes.insert(script().successes.end(), outcomes);
}

// A reference to the live record: it grows with later rolls and is emptied by reset().
const std::vector<float>& probabilities_asked() {
    return script().probabilities;
}

bool exhausted() {
    return script().successes.empty() && script().choices.empty();
}

Roll casts(std::int32_t slot) {
    return {slot, true};
}

Roll fails(std::int32_t slot) {
    return {slot, false};
}

Roll escape_succeeds() {
    return {std::nullopt, true};
}

Roll escape_fails() {
    return {std::nullopt, false};
}

// Draws and outcomes go to separate queues: casts(2) then escape_fails() leaves choices {2} and
// successes {true, false}.
void queue(std::initializer_list<Roll> rolls) {
    for (const Roll& roll : rolls) {
        if (roll.draw) {
            script().choices.push_back(*roll.draw);
        }
        script().successes.push_back(roll.success);
    }
}

} // namespace scripted_chance

bool random_success(float probability) {
    script().probabilities.push_back(probability);
    if (script().successes.empty()) {
        // This failure does not stop the test, so the game still needs an answer to carry on with.
        ADD_FAILURE() << "unscripted random_success(" << probability << ")";
        return false;
    }
    const bool outcome = script().successes.front();
    script().successes.pop_front();
    return outcome;
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    if (script().choices.empty()) {
        ADD_FAILURE() << "unscripted random_choice of " << list.size();
        return 0;
    }
    const std::int32_t position = script().choices.front();
    script().choices.pop_front();
    EXPECT_GE(position, 0);
    // The slot must exist in the list the game offers: slot 3 of a three-spell list fails the
    // test.
    EXPECT_LT(static_cast<std::size_t>(position), list.size());
    return position;
}
