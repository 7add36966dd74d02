/*
 * Checks that answering 2 to the first menu ends the game.
 */
#include <gtest/gtest.h>

#include "console.h"
#include "scripted_chance.h"
#include "session.h"

TEST(Smoke, QuitAtOnce) {
    scripted_chance::reset();
    EXPECT_EQ(play_session("2\n"), lines({"1. Search ennemies", "2. Quit", ""}));
}
