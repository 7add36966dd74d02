// The test build of chance: the game's rolls and draws return outcomes queued by the
// test, and every probability asked for is recorded. Outcomes are queued in the order
// the game rolls them, or, for a game that tells its turns (watching), by roller: each
// enemy's own draws and casts, and the hero's flee rolls, so that a script does not
// depend on how the turns of different rollers interleave.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interfaces.h"

namespace scripted_chance {

// Forgets every queued outcome and every recorded probability.
void reset();
// Queues outcomes for the next calls of random_success.
void queue_successes(std::initializer_list<bool> outcomes);
// The probabilities random_success was called with, in order.
const std::vector<float>& probabilities_asked();
// True when every queued outcome has been used.
bool exhausted();

// The chance of one roll or one turn, named for what it decides, so that a script reads
// as the turns it plays.
struct Roll {
    std::optional<std::int32_t> draw; // the spell an enemy draws, as a place in its list
    bool success = false;
};
// An enemy's turn: it draws the spell at `slot` of its list, and the cast lands...
Roll casts(std::int32_t slot);
// ... or misses.
Roll fails(std::int32_t slot);
// The hero's attempt to flee.
Roll escape_succeeds();
Roll escape_fails();
// Queues the draws and outcomes of `rolls`, in order.
void queue(std::initializer_list<Roll> rolls);

// A watcher that learns whose turn it is from the game's TurnBegins, then tells
// `inner` everything. Set through it, each roll is taken from its roller's own queue:
// an enemy's turn that the test left unscripted draws its first spell and misses, and
// any other roll nobody scripted fails the test, saying who rolled.
Watcher watching(Watcher inner = {});
// Queues the turns of the enemy named `enemy`: the spell each draws, and whether it lands.
void queue_for(const std::string& enemy, std::initializer_list<Roll> rolls);
// Queues the hero's flee rolls.
void queue_flee(std::initializer_list<bool> outcomes);

} // namespace scripted_chance

// A test whose chance is scripted: nothing queued when it starts, and everything queued
// used by its end, so that a game that rolls less than its script fails too.
class ScriptedChanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scripted_chance::reset();
    }
    void TearDown() override {
        EXPECT_TRUE(scripted_chance::exhausted()) << "the game rolled less than scripted";
    }
};

// A test of whole encounters whose chance is scripted by roller: the game is watched
// through scripted_chance::watching() while the test runs, so that each enemy's turns
// come from its own queue and an enemy the test does not script misses on its own.
class ChanceByRollerTest : public ScriptedChanceTest {
  protected:
    void SetUp() override {
        ScriptedChanceTest::SetUp();
        set_watcher(scripted_chance::watching());
    }
    void TearDown() override {
        set_watcher({});
        ScriptedChanceTest::TearDown();
    }
};
