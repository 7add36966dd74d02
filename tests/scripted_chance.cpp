// Linked in place of the real chance functions: a test that lets the game roll more
// often than it scripted fails, instead of getting an arbitrary outcome.
#include "scripted_chance.h"

#include <deque>
#include <map>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "utilities.h"

namespace {

// One enemy's turns, queued.
struct Turns {
    std::deque<std::int32_t> draws;
    std::deque<bool> lands;
};

struct Script {
    std::deque<bool> successes;
    std::deque<std::int32_t> choices;
    std::vector<float> probabilities;
    // By roller, for a game watched through watching().
    bool watched = false;
    std::string turn;        // whose turn it is
    bool hero_turn = false;  //
    bool unscripted = false; // the enemy's draw this turn was left to chance: it misses
    std::map<std::string, Turns, std::less<>> turns;
    std::deque<bool> flee;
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
    const Script& queued = script();
    bool empty = queued.successes.empty() && queued.choices.empty() && queued.flee.empty();
    for (const auto& [enemy, turns] : queued.turns) {
        empty = empty && turns.draws.empty() && turns.lands.empty();
    }
    return empty;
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

Watcher watching(Watcher inner) {
    script().watched = true;
    auto happened = inner.happened;
    inner.happened = [happened](const Happening& happening) {
        if (const auto* turn = std::get_if<TurnBegins>(&happening)) {
            script().turn = turn->name;
            script().hero_turn = turn->hero;
            script().unscripted = false;
        }
        if (happened) {
            happened(happening);
        }
    };
    return inner;
}

void queue_for(const std::string& enemy, std::initializer_list<Roll> rolls) {
    Turns& turns = script().turns[enemy];
    for (const Roll& roll : rolls) {
        turns.draws.push_back(roll.draw.value_or(0));
        turns.lands.push_back(roll.success);
    }
}

void queue_flee(std::initializer_list<bool> outcomes) {
    script().flee.insert(script().flee.end(), outcomes);
}

} // namespace scripted_chance

namespace {

// Who rolls now, for a failure's message.
std::string roller() {
    const Script& queued = script();
    if (!queued.watched) {
        return "the game";
    }
    return queued.turn.empty() ? "nobody's turn" : queued.turn + "'s turn";
}

// The next of `outcomes`, or a failure that says who rolled.
template <typename Outcome> Outcome next_of(std::deque<Outcome>& outcomes, const char* what) {
    if (outcomes.empty()) {
        ADD_FAILURE() << "unscripted " << what << " in " << roller();
        return Outcome{};
    }
    const Outcome outcome = outcomes.front();
    outcomes.pop_front();
    return outcome;
}

} // namespace

bool random_success(float probability) {
    Script& queued = script();
    queued.probabilities.push_back(probability);
    if (!queued.watched) {
        return next_of(queued.successes, "random_success");
    }
    if (queued.hero_turn) {
        return next_of(queued.flee, "flee roll");
    }
    const auto turns = queued.turns.find(queued.turn);
    if (queued.unscripted || turns == queued.turns.end()) {
        return false;
    }
    return next_of(turns->second.lands, "cast roll");
}

std::int32_t random_choice(std::vector<std::int32_t> list) {
    Script& queued = script();
    std::int32_t position = 0;
    if (queued.watched && !queued.hero_turn) {
        const auto turns = queued.turns.find(queued.turn);
        if (turns == queued.turns.end() || turns->second.draws.empty()) {
            // An enemy the test leaves to itself draws its first spell, which misses.
            queued.unscripted = true;
            return 0;
        }
        position = next_of(turns->second.draws, "spell draw");
    } else {
        position = next_of(queued.choices, "spell draw");
    }
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
        ADD_FAILURE() << roller() << " drew spell " << position << " of " << list.size();
        return 0;
    }
    return position;
}
