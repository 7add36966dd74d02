/*
 * Runs one game in-process; a nonzero result still returns the output.
 */
#include "session.h"

#include <gtest/gtest.h>

#include "console.h"

std::string play_session(const std::string& input) {
    Console console(input);
    EXPECT_EQ(spellduel_main(), 0);
    return console.output();
}
