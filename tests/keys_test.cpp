// spellduel-keys' logic on its own: the model it folds from the game's watcher (the
// reports captured from the real game, played with scripted chance and answers typed
// one read at a time), what the player's keys hand the game on each question, and how
// curses' codes become keys.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <curses.h>
#include <gtest/gtest.h>

#include "built_in.h"
#include "combat.h"
#include "console.h"
#include "decoder.h"
#include "ennemy.h"
#include "front.h"
#include "interfaces.h"
#include "main.h"
#include "model.h"
#include "options.h"
#include "player.h"
#include "scripted_chance.h"
#include "spells.h"
#include "stream_guard.h"

namespace {

using scripted_chance::casts;
using scripted_chance::escape_fails;
using scripted_chance::escape_succeeds;
using scripted_chance::fails;
using scripted_chance::queue;
using slot::BUBBLE;
using slot::LIGHTNING;
using slot::ROLLING_ROCK;
using slot::TSUNAMI;

const std::string COINDITHAI = "Coinditha\xc3\xaf";
const std::string YOU_MEET = "You meet Arzkalin, " + COINDITHAI;
const std::string ROUND_1 = "── Round 1 ──";
const std::string ROUND_2 = "── Round 2 ──";

// --- The game, played with answers typed one read at a time ---

// Thrown by the keyboard when the game reads past the last answer: the game waits there,
// and the part being played stops at that read.
struct Waiting {};

// Hands the game one answer per read, as the front end's own reader does.
class Keyboard : public std::streambuf {
  public:
    explicit Keyboard(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  protected:
    int_type underflow() override {
        if (next_ == answers_.size()) {
            throw Waiting{};
        }
        typed_ = answers_[next_++] + "\n";
        setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
        return traits_type::to_int_type(typed_.front());
    }

  private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    std::string typed_;
};

// A watcher that keeps every report as a value, as spellduel-keys takes them.
Watcher recorder(std::vector<Report>& reports) {
    return {
        [&reports](const Question& question, const Player& hero, const std::vector<Ennemy>& foes) {
            reports.emplace_back(Asked{question, hero, foes});
        },
        [&reports](const Happening& happening) { reports.emplace_back(happening); },
        [&reports](const EncounterEnds& end, const Player& hero, const std::vector<Ennemy>& foes) {
            reports.emplace_back(Ended{end, hero, foes});
        }};
}

// The built-in hero and the encounter's usual pair, and the reports the front end
// would hold of what they played.
struct Game {
    Player hero = built_in_hero();
    std::vector<Ennemy> foes = fresh_foes();
    std::vector<Report> reports;

    // Runs `part` of the game with `answers` typed, until it is over or waits for more.
    void play(const std::function<void()>& part, const std::vector<std::string>& answers = {}) {
        Console console;
        Keyboard keyboard(answers);
        set_watcher(recorder(reports));
        {
            const StreamGuard input(std::cin, &keyboard);
            // The reader asks istream::get to refill, which would take Waiting for a
            // failed read; with badbit among the stream's exceptions it lets Waiting by.
            std::cin.exceptions(std::ios::badbit);
            try {
                part();
            } catch (const Waiting&) {
            }
            std::cin.exceptions(std::ios::goodbit);
        }
        set_watcher({});
    }

    // The main menu, as the game's entry asks it; shown with this game's hero.
    void main_menu() {
        const std::size_t before = reports.size();
        play([] { spellduel_main(); });
        for (auto report = reports.begin() + static_cast<std::ptrdiff_t>(before);
             report != reports.end(); ++report) {
            std::get<Asked>(*report).hero = hero;
        }
    }

    // The game from its start: the entry, with its own hero.
    void from_start(const std::vector<std::string>& answers) {
        play([] { spellduel_main(); }, answers);
    }

    void encounter(const std::vector<std::string>& answers = {}) {
        play([this] { combat(hero, foes); }, answers);
    }

    Model model() const {
        return model_of(reports);
    }
};

void wound(Ennemy& enemy, std::int32_t health, std::int32_t shield) {
    enemy.health = health;
    enemy.shield = shield;
}

std::vector<std::string> names_of(const std::vector<Ennemy>& enemies) {
    std::vector<std::string> names;
    for (const Ennemy& enemy : enemies) {
        names.push_back(enemy.name);
    }
    return names;
}

// The enemies met, each "name" or "name fallen".
std::vector<std::string> met_of(const Model& model) {
    std::vector<std::string> met;
    for (const Foe& foe : model.met) {
        met.push_back(foe.enemy.name + (foe.fallen ? " fallen" : ""));
    }
    return met;
}

// Each enemy as "name health/shield".
std::vector<std::string> stats_of(const std::vector<Ennemy>& enemies) {
    std::vector<std::string> stats;
    for (const Ennemy& enemy : enemies) {
        stats.push_back(enemy.name + " " + std::to_string(enemy.health) + "/" +
                        std::to_string(enemy.shield));
    }
    return stats;
}

// The enemies met, as the model holds them, each "name health/shield".
std::vector<std::string> met_stats_of(const Model& model) {
    std::vector<Ennemy> met;
    for (const Foe& foe : model.met) {
        met.push_back(foe.enemy);
    }
    return stats_of(met);
}

// The reports up to the hero's first cast: the model as the screen draws it then,
// before the game asks anything again and shows the enemies anew.
void keep_until_the_heros_cast(std::vector<Report>& reports) {
    const auto cast = std::find_if(reports.begin(), reports.end(), [](const Report& report) {
        const auto* happening = std::get_if<Happening>(&report);
        const auto* made = happening != nullptr ? std::get_if<SpellCast>(happening) : nullptr;
        return made != nullptr && made->by_hero;
    });
    if (cast != reports.end()) {
        reports.erase(cast + 1, reports.end());
    }
}

// --- The model ---

// What the model makes of a stretch of play. `present` are the enemies at the latest
// question; `log` is the whole log; `outcome` what the front end says of the end.
struct Screens {
    const char* name = "";
    std::function<void(Game&)> play;
    Asking question = Asking::none;
    std::vector<std::string> present = {};
    std::vector<std::string> met = {};
    std::vector<std::string> log = {};
    std::string outcome = "";
    bool in_encounter = false;
    // The hero's health, shield and mana as the model holds them.
    std::vector<std::int32_t> hero = {50, 20, 50};
    // The enemies present, and those met, "name health/shield" each, when given.
    std::vector<std::string> enemies = {};
};

const std::string FIRE_BALL = "Zorv le dieu casts Fire Ball (mana 50 → 45): Arzkalin shield 60 → "
                              "50, " +
                              COINDITHAI + " shield 15 → 5";
const std::string TSUNAMI_LANDS = "Arzkalin casts Tsunami: Zorv le dieu shield 20 → 5";

const std::vector<Screens> screens = {
    {.name = "the main menu",
     .play = [](Game& game) { game.main_menu(); },
     .question = Asking::main_menu},
    {.name = "the first turn of a game",
     .play = [](Game& game) { game.from_start({"1"}); },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true},
    {.name = "an encounter with one enemy",
     .play =
         [](Game& game) {
             game.foes.pop_back();
             game.encounter();
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin"},
     .met = {"Arzkalin"},
     .log = {"You meet Arzkalin", ROUND_1},
     .in_encounter = true},
    {.name = "2 at the combat menu asks for the keys of a cast",
     .play = [](Game& game) { game.encounter({"2"}); },
     .question = Asking::cast_key,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true},
    {.name = "a single-target spell asks for its target",
     .play =
         [](Game& game) {
             game.encounter({"2", "0", "0", "0", "5"});
         },
     .question = Asking::target,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true,
     .hero = {50, 20, 46}},
    {.name = "a Fire Ball, then Arzkalin's Tsunami lands",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, FIRE_BALL, TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 45}},
    {.name = "a Tailwind CSS at Coindithaï, then Arzkalin misses",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.encounter({"2", "0", "0", "0", "5", "1"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1,
             "Zorv le dieu casts Tailwind CSS (mana 50 → 46): " + COINDITHAI + " shield 15 → 7",
             "Arzkalin's Tsunami misses", ROUND_2},
     .in_encounter = true,
     .hero = {50, 20, 46}},
    // The hit lands on the enemy at its place: Coindithaï, the second, not Arzkalin.
    {.name = "a Tailwind CSS at Coindithaï, as it lands, before the next question",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.encounter({"2", "0", "0", "0", "5", "1"});
             keep_until_the_heros_cast(game.reports);
         },
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1,
             "Zorv le dieu casts Tailwind CSS (mana 50 → 46): " + COINDITHAI + " shield 15 → 7"},
     .in_encounter = true,
     .hero = {50, 20, 46},
     .enemies = {"Arzkalin 70/60", COINDITHAI + " 30/7"}},
    {.name = "a position the list does not hold asks again",
     .play =
         [](Game& game) {
             game.encounter({"2", "0", "0", "0", "5", "7"});
         },
     .question = Asking::target,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true,
     .hero = {50, 20, 46}},
    {.name = "Coindithaï falls to a Fire Ball and is kept, fallen",
     .play =
         [](Game& game) {
             wound(game.foes[1], 5, 5);
             queue({casts(TSUNAMI)});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin"},
     .met = {"Arzkalin", COINDITHAI + " fallen"},
     .log = {YOU_MEET, ROUND_1,
             "Zorv le dieu casts Fire Ball (mana 50 → 45): Arzkalin shield 60 → 50, " + COINDITHAI +
                 " shield 5 → 0, health 5 → 0",
             COINDITHAI + " has fallen", TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 45}},
    {.name = "a failed escape, then Arzkalin's turn",
     .play =
         [](Game& game) {
             queue({escape_fails(), casts(TSUNAMI)});
             game.encounter({"3"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "You try to flee (50%): you fail", TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 50}},
    {.name = "the spell book: the turn passes, nothing is told of it",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.encounter({"1"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 50}},
    {.name = "keys that begin no spell are refused",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.encounter({"2", "0", "3"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "No spell begins ↑ ←", "Arzkalin's Tsunami misses", ROUND_2},
     .in_encounter = true},
    {.name = "a spell beyond the hero's mana is refused",
     .play =
         [](Game& game) {
             game.hero.mana = 3;
             queue({fails(TSUNAMI)});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "Not enough mana for Fire Ball: it costs 5, you have 3",
             "Arzkalin's Tsunami misses", ROUND_2},
     .in_encounter = true,
     .hero = {50, 20, 3}},
    {.name = "a zone spell with no enemy left hits no one",
     .play =
         [](Game& game) {
             game.foes.clear();
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .log = {"You meet no one", ROUND_1, "Zorv le dieu casts Fire Ball (mana 50 → 45) at no one",
             "── Round 2 ──"},
     .in_encounter = true,
     .hero = {50, 20, 45}},
    // Fleeing or leaving ends the encounter once the tick is over: Arzkalin, due in the
    // same tick, still takes its turn, and the end shows what it did.
    {.name = "escaped",
     .play =
         [](Game& game) {
             queue({escape_succeeds(), casts(TSUNAMI)});
             game.encounter({"3"});
             game.main_menu();
         },
     .question = Asking::main_menu,
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "You try to flee (50%): you get away", TSUNAMI_LANDS,
             "You got away."},
     .outcome = "You got away.",
     .hero = {50, 5, 50}},
    {.name = "left",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.encounter({"0"});
             game.main_menu();
         },
     .question = Asking::main_menu,
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "Arzkalin's Tsunami misses", "You left the encounter."},
     .outcome = "You left the encounter."},
    {.name = "every enemy fell",
     .play =
         [](Game& game) {
             wound(game.foes[0], 5, 5);
             wound(game.foes[1], 3, 0);
             game.encounter({"2", "0", "1", "0", "0"});
         },
     .met = {"Arzkalin fallen", COINDITHAI + " fallen"},
     .log = {YOU_MEET, ROUND_1,
             "Zorv le dieu casts Fire Ball (mana 50 → 45): Arzkalin shield 5 → 0, health 5 → 0, " +
                 COINDITHAI + " health 3 → 0",
             "Arzkalin has fallen", COINDITHAI + " has fallen", ROUND_2, "Every enemy has fallen."},
     .outcome = "Every enemy has fallen.",
     .hero = {50, 20, 45}},
    {.name = "the hero fell",
     .play =
         [](Game& game) {
             game.hero.health = 5;
             game.hero.shield = 0;
             queue({casts(LIGHTNING)});
             game.encounter({"1"});
         },
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "Arzkalin casts Lightning: Zorv le dieu health 5 → 0",
             "Zorv le dieu has fallen",
             "Arzkalin's Lightning took you to 0: Zorv le dieu has fallen."},
     .outcome = "Arzkalin's Lightning took you to 0: Zorv le dieu has fallen.",
     .hero = {0, 0, 50}},
    // Both enemies due in the tick the hero leaves in, with 20 health and no shield.
    {.name = "left into a parting round that kills",
     .play =
         [](Game& game) {
             game.hero.health = 20;
             game.hero.shield = 0;
             game.foes[1].speed = 10;
             queue({casts(ROLLING_ROCK), casts(BUBBLE)});
             game.encounter({"0"});
         },
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "Arzkalin casts Rolling Rock: Zorv le dieu health 20 → 5",
             COINDITHAI + " casts Bubble: Zorv le dieu health 5 → 0", "Zorv le dieu has fallen",
             "You left; Arzkalin's Rolling Rock and " + COINDITHAI +
                 "'s Bubble took you to 0: Zorv le dieu has fallen."},
     .outcome = "You left; Arzkalin's Rolling Rock and " + COINDITHAI +
                "'s Bubble took you to 0: Zorv le dieu has fallen.",
     .hero = {0, 0, 50}},
    {.name = "escaped, and the parting blow kills",
     .play =
         [](Game& game) {
             game.hero.health = 15;
             game.hero.shield = 0;
             queue({escape_succeeds(), casts(ROLLING_ROCK)});
             game.encounter({"3"});
         },
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "You try to flee (50%): you get away",
             "Arzkalin casts Rolling Rock: Zorv le dieu health 15 → 0", "Zorv le dieu has fallen",
             "You got away; Arzkalin's Rolling Rock took you to 0: Zorv le dieu has fallen."},
     .outcome = "You got away; Arzkalin's Rolling Rock took you to 0: Zorv le dieu has fallen.",
     .hero = {0, 0, 50}},
    {.name = "the next encounter starts anew, the hero's losses carried over",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.encounter({"0"});
             game.main_menu();
             game.foes = fresh_foes();
             game.encounter();
         },
     .question = Asking::combat_menu,
     .present = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, TSUNAMI_LANDS, "You left the encounter.", YOU_MEET, ROUND_1},
     .in_encounter = true,
     .hero = {50, 5, 50}},
};

TEST(Model, FoldsTheGamesReports) {
    for (const Screens& row : screens) {
        SCOPED_TRACE(row.name);
        scripted_chance::reset();
        Game game;
        row.play(game);
        EXPECT_TRUE(scripted_chance::exhausted()) << "the game rolled less than scripted";
        const Model model = game.model();
        EXPECT_EQ(asking_of(model.question), row.question);
        EXPECT_EQ(names_of(model.present), row.present);
        EXPECT_EQ(met_of(model), row.met);
        EXPECT_EQ(texts_of(model.log), row.log);
        EXPECT_EQ(outcome_text(model), row.outcome);
        EXPECT_EQ(model.in_encounter, row.in_encounter);
        EXPECT_EQ(
            (std::vector<std::int32_t>{model.hero.health, model.hero.shield, model.hero.mana}),
            row.hero);
        if (!row.enemies.empty()) {
            EXPECT_EQ(stats_of(model.present), row.enemies);
            EXPECT_EQ(met_stats_of(model), row.enemies);
        }
    }
}

// Each question carries the numbers that answer it, and the hero and enemies with it.
TEST(Model, HoldsEachQuestionWithItsNumbers) {
    Game game;
    game.main_menu();
    const Model at_menu = game.model();
    const auto* menu = asked_now<MainMenuAsked>(at_menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->search, 1);
    EXPECT_EQ(menu->quit, 2);

    game.foes[0].menace = 0.25f;
    game.encounter({"2", "0", "0"});
    const Model at_key = game.model();
    const auto* key = asked_now<CastKeyAsked>(at_key);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->typed, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ((std::vector<std::int32_t>{key->keys.up, key->keys.right, key->keys.down,
                                         key->keys.left, key->keys.end}),
              (std::vector<std::int32_t>{0, 1, 2, 3, 5}));

    Game combat;
    combat.foes[0].menace = 0.25f;
    combat.encounter();
    const Model at_turn = combat.model();
    const auto* turn = asked_now<CombatMenuAsked>(at_turn);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ((std::vector<std::int32_t>{turn->spell_book, turn->cast, turn->escape, turn->leave}),
              (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_FLOAT_EQ(turn->flee_chance, 0.25f);
    EXPECT_FLOAT_EQ(turn->flee_chance, flee_chance(combat.hero, combat.foes));

    Game one_left;
    one_left.foes.erase(one_left.foes.begin());
    one_left.encounter({"2", "0", "0", "0", "0"});
    const Model at_target_list = one_left.model();
    const auto* target = asked_now<TargetAsked>(at_target_list);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->positions, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(at_target_list.hero.mana, 48) << "the target is asked after the payment";
}

// A question is over once anything happens: the model never holds one that the game
// no longer asks.
TEST(Model, ForgetsAQuestionOnceSomethingHappens) {
    Game game;
    game.encounter();
    Model model = game.model();
    ASSERT_EQ(asking_of(model.question), Asking::combat_menu);
    model = fold(std::move(model), Happening{EscapeTried{0.5f, false}});
    EXPECT_EQ(asking_of(model.question), Asking::none);
}

TEST(Model, KeepsTheNewestLogLines) {
    Model model;
    constexpr std::int32_t TOLD = 1250;
    for (std::int32_t tick = 1; tick <= TOLD; ++tick) {
        model = fold(std::move(model), Happening{TurnBegins{tick, true, 0, "Zorv le dieu"}});
    }
    ASSERT_EQ(model.log.lines.size(), HISTORY_LINES);
    EXPECT_EQ(model.log.dropped, 250U);
    EXPECT_EQ(model.log.lines.front().text, "── Round 251 ──");
    EXPECT_EQ(model.log.lines.back().text, "── Round 1250 ──");
}

// --- The player's side ---

constexpr Key UP{KeyKind::arrow, 0};
constexpr Key RIGHT{KeyKind::arrow, 1};
constexpr Key DOWN{KeyKind::arrow, 2};
constexpr Key LEFT{KeyKind::arrow, 3};
constexpr Key ENTER{KeyKind::enter, 0};
constexpr Key BACKSPACE{KeyKind::backspace, 0};
constexpr Key ESCAPE{KeyKind::escape, 0};
constexpr Key CONTROL_D{KeyKind::end_of_input, 0};
constexpr Key RESIZE{KeyKind::resize, 0};

constexpr Key digit(std::int32_t value) {
    return {KeyKind::digit, value};
}

constexpr Key letter(char value) {
    return {KeyKind::letter, value};
}

Handover at_main_menu(std::int32_t number) {
    return {Asking::main_menu, number};
}

Handover at_combat_menu(std::int32_t number) {
    return {Asking::combat_menu, number};
}

Handover cast_key(std::int32_t key) {
    return {Asking::cast_key, key};
}

Handover at_target(std::int32_t place) {
    return {Asking::target, place};
}

const char* question_name(Asking question) {
    switch (question) {
    case Asking::none:
        return "none";
    case Asking::main_menu:
        return "main_menu";
    case Asking::combat_menu:
        return "combat_menu";
    case Asking::cast_key:
        return "cast_key";
    case Asking::target:
        return "target";
    }
    return "?";
}

std::string text_of(const std::vector<Handover>& answers) {
    std::string text;
    for (const Handover& answer : answers) {
        text += std::string(text.empty() ? "" : ", ") + question_name(answer.question) + " " +
                std::to_string(answer.value);
    }
    return text;
}

// The questions the keys meet, as the game reports them.
Model main_menu_model() {
    Game game;
    game.main_menu();
    return game.model();
}

Model combat_model() {
    Game game;
    game.encounter();
    return game.model();
}

Model low_mana_model() {
    Game game;
    game.hero.mana = 3;
    game.encounter();
    return game.model();
}

Model exact_mana_model() {
    Game game;
    game.hero.mana = 5;
    game.encounter();
    return game.model();
}

// The whole roster at once, so that the way a target moves shows.
Model three_enemies_model() {
    Game game;
    game.foes = built_in_roster();
    game.encounter();
    return game.model();
}

Model empty_combat_model() {
    Game game;
    game.foes.clear();
    game.encounter();
    return game.model();
}

// Keys typed at one screen of the game, unchanged in between, and what the
// front end then holds: the answers handed, its mode, the arrows composed (while
// composing or targeting), the notice of a refusal, the highlighted target (while
// targeting) and whether the player quits.
struct Keys {
    const char* name = "";
    std::vector<Key> keys;
    std::vector<Handover> handed = {};
    Mode mode = Mode::answering;
    std::vector<std::int32_t> composed = {};
    std::string notice = "";
    std::int32_t target = 0;
    bool quitting = false;
    Model (*at)() = combat_model;
};

const std::vector<Keys> keys = {
    // A spell whose arrows begin no other is cast on its last arrow.
    {.name = "↑ → ↑ casts Fire Ball, at every enemy",
     .keys = {digit(2), UP, RIGHT, UP},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)}},
    {.name = "↑ → is still composing",
     .keys = {digit(2), UP, RIGHT},
     .mode = Mode::composing,
     .composed = {0, 1}},
    {.name = "↓ ↑ ← ↑ casts Lightning after its target",
     .keys = {digit(2), DOWN, UP, LEFT, UP, ENTER},
     .handed = {at_combat_menu(2), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
                at_target(0)}},
    {.name = "↑ ↑ ↑ Enter asks for a target",
     .keys = {digit(2), UP, UP, UP, ENTER},
     .mode = Mode::targeting,
     .composed = {0, 0, 0}},
    {.name = "a spell that begins a longer one ends with the end key",
     .keys = {digit(2), UP, UP, UP, ENTER, ENTER},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(0)}},
    {.name = "↓ and → highlight the next enemy",
     .keys = {digit(2), UP, UP, UP, ENTER, DOWN, RIGHT},
     .mode = Mode::targeting,
     .composed = {0, 0, 0},
     .target = 2,
     .at = three_enemies_model},
    {.name = "↓ past the last enemy comes round to the first",
     .keys = {digit(2), UP, UP, UP, ENTER, DOWN, DOWN, DOWN},
     .mode = Mode::targeting,
     .composed = {0, 0, 0},
     .at = three_enemies_model},
    {.name = "↑ from the first enemy comes round to the last",
     .keys = {digit(2), UP, UP, UP, ENTER, UP},
     .mode = Mode::targeting,
     .composed = {0, 0, 0},
     .target = 2,
     .at = three_enemies_model},
    {.name = "← highlights the enemy before",
     .keys = {digit(2), UP, UP, UP, ENTER, UP, LEFT},
     .mode = Mode::targeting,
     .composed = {0, 0, 0},
     .target = 1,
     .at = three_enemies_model},
    {.name = "Enter casts at the enemy highlighted",
     .keys = {digit(2), UP, UP, UP, ENTER, DOWN, ENTER},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(1)}},
    {.name = "a digit picks its enemy at once",
     .keys = {digit(2), UP, UP, UP, ENTER, digit(1)},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(1)}},
    {.name = "a digit past the enemies listed picks none",
     .keys = {digit(2), UP, UP, UP, ENTER, digit(2)},
     .mode = Mode::targeting,
     .composed = {0, 0, 0}},
    {.name = "Escape from the target goes back before the arrow that named the spell",
     .keys = {digit(2), UP, UP, UP, UP, ESCAPE},
     .mode = Mode::composing,
     .composed = {0, 0, 0}},
    {.name = "Escape from the target keeps the arrows that Enter ended",
     .keys = {digit(2), UP, UP, UP, ENTER, ESCAPE},
     .mode = Mode::composing,
     .composed = {0, 0, 0}},
    {.name = "back from the target, the next arrow names the spell again",
     .keys = {digit(2), DOWN, UP, LEFT, UP, ESCAPE, UP, digit(0)},
     .handed = {at_combat_menu(2), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
                at_target(0)}},
    {.name = "← begins no spell",
     .keys = {digit(2), LEFT},
     .mode = Mode::composing,
     .notice = "No spell begins ←"},
    {.name = "↑ ← is refused, ↑ kept",
     .keys = {digit(2), UP, LEFT},
     .mode = Mode::composing,
     .composed = {0},
     .notice = "No spell begins ↑ ←"},
    {.name = "the next key clears the notice",
     .keys = {digit(2), UP, LEFT, RIGHT},
     .mode = Mode::composing,
     .composed = {0, 1}},
    {.name = "Enter on ↑ ↑ is refused",
     .keys = {digit(2), UP, UP, ENTER},
     .mode = Mode::composing,
     .composed = {0, 0},
     .notice = "↑ ↑ is no whole spell"},
    {.name = "Enter before any arrow is refused",
     .keys = {digit(2), ENTER},
     .mode = Mode::composing,
     .notice = "Type the arrows of a spell first"},
    {.name = "Backspace takes back the last arrow",
     .keys = {digit(2), DOWN, UP, LEFT, BACKSPACE},
     .mode = Mode::composing,
     .composed = {2, 0}},
    {.name = "Backspace with no arrow left does nothing",
     .keys = {digit(2), UP, BACKSPACE, BACKSPACE, DOWN},
     .mode = Mode::composing,
     .composed = {2}},
    {.name = "Escape cancels the cast: nothing handed",
     .keys = {digit(2), UP, RIGHT, ESCAPE, UP, ENTER}},
    {.name = "the next cast starts with no arrow",
     .keys = {digit(2), UP, RIGHT, UP, digit(2), UP, DOWN, RIGHT},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0), at_combat_menu(2),
                cast_key(0), cast_key(2), cast_key(1)}},
    {.name = "Fire Ball beyond the mana is refused, ↑ → kept",
     .keys = {digit(2), UP, RIGHT, UP},
     .mode = Mode::composing,
     .composed = {0, 1},
     .notice = "Not enough mana: Fire Ball costs 5",
     .at = low_mana_model},
    {.name = "Tailwind CSS beyond the mana is refused on Enter",
     .keys = {digit(2), UP, UP, UP, ENTER},
     .mode = Mode::composing,
     .composed = {0, 0, 0},
     .notice = "Not enough mana: Tailwind CSS costs 4",
     .at = low_mana_model},
    {.name = "Bubble within the mana goes to its target",
     .keys = {digit(2), UP, UP, UP, UP},
     .mode = Mode::targeting,
     .composed = {0, 0, 0, 0},
     .at = low_mana_model},
    {.name = "the last point of mana pays",
     .keys = {digit(2), UP, RIGHT, UP},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)},
     .at = exact_mana_model},
    {.name = "with no enemy a single-target spell goes without a target",
     .keys = {digit(2), UP, UP, UP, ENTER},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5)},
     .at = empty_combat_model},
    {.name = "the combat menu: 1 does nothing", .keys = {digit(1)}},
    {.name = "the combat menu: 3 flees", .keys = {digit(3)}, .handed = {at_combat_menu(3)}},
    {.name = "the combat menu: l leaves", .keys = {letter('l')}, .handed = {at_combat_menu(0)}},
    {.name = "the combat menu: stray keys do nothing",
     .keys = {digit(0), digit(4), digit(9), letter('x'), letter('L'), UP, LEFT, ENTER, BACKSPACE,
              ESCAPE, RESIZE, Key{}}},
    {.name = "the main menu: 1 searches",
     .keys = {digit(1)},
     .handed = {at_main_menu(1)},
     .at = main_menu_model},
    {.name = "the main menu: 2 quits the game",
     .keys = {digit(2)},
     .handed = {at_main_menu(2)},
     .at = main_menu_model},
    {.name = "the main menu: stray keys do nothing",
     .keys = {digit(0), digit(3), letter('l'), UP, ENTER, ESCAPE},
     .at = main_menu_model},
    {.name = "q asks first", .keys = {letter('q')}, .mode = Mode::confirming_quit},
    {.name = "q then y quits", .keys = {letter('q'), letter('y')}, .quitting = true},
    {.name = "q then Y quits", .keys = {letter('q'), letter('Y')}, .quitting = true},
    {.name = "q then n goes back",
     .keys = {letter('q'), letter('n'), digit(3)},
     .handed = {at_combat_menu(3)}},
    {.name = "q then Escape goes back to the cast as it was",
     .keys = {digit(2), UP, letter('q'), ESCAPE},
     .mode = Mode::composing,
     .composed = {0}},
    {.name = "q then 1 goes back to the target as it was",
     .keys = {digit(2), UP, UP, UP, ENTER, DOWN, letter('q'), digit(1)},
     .mode = Mode::targeting,
     .composed = {0, 0, 0},
     .target = 1},
    {.name = "Ctrl-D quits at once, even in a cast",
     .keys = {digit(2), UP, CONTROL_D},
     .mode = Mode::composing,
     .composed = {0},
     .quitting = true},
};

TEST(Front, KeysAtEachQuestion) {
    for (const Keys& row : keys) {
        SCOPED_TRACE(row.name);
        const Model model = row.at();
        Front front;
        std::vector<Handover> handed;
        for (const Key& key : row.keys) {
            react(front, model, key, handed);
        }
        EXPECT_EQ(text_of(handed), text_of(row.handed));
        EXPECT_EQ(front.mode, row.mode);
        if (row.mode == Mode::composing || row.mode == Mode::targeting) {
            EXPECT_EQ(front.keys, row.composed);
        }
        EXPECT_EQ(front.notice, row.notice);
        if (row.mode == Mode::targeting) {
            EXPECT_EQ(front.target, row.target);
        }
        EXPECT_EQ(front.quitting, row.quitting);
    }
}

TEST(Front, AnswersAnEmptyCombatScreenByItself) {
    const std::optional<Handover> leave = automatic_answer(empty_combat_model());
    ASSERT_TRUE(leave.has_value());
    EXPECT_EQ(text_of({*leave}), text_of({at_combat_menu(0)}));
    EXPECT_FALSE(automatic_answer(combat_model()).has_value());
    EXPECT_FALSE(automatic_answer(main_menu_model()).has_value());
}

// An answer is handed only at the question it is meant for; a target's place becomes
// the number the question gives that enemy.
TEST(Front, HandsAnAnswerOnlyAtItsQuestion) {
    TargetAsked targets;
    targets.positions = {7, 9};
    const std::optional<Question> at_target_list = Question{targets};
    EXPECT_EQ(number_for(at_target(1), at_target_list), 9);
    EXPECT_EQ(number_for(at_target(2), at_target_list), std::nullopt);
    EXPECT_EQ(number_for(at_target(-1), at_target_list), std::nullopt);
    EXPECT_EQ(number_for(cast_key(0), at_target_list), std::nullopt);
    const Model combat = combat_model();
    EXPECT_EQ(number_for(at_combat_menu(3), combat.question), 3);
    EXPECT_EQ(number_for(at_main_menu(1), combat.question), std::nullopt);
    EXPECT_EQ(number_for(at_combat_menu(3), std::nullopt), std::nullopt);
}

TEST(Front, PromptsForEachQuestion) {
    Front front;
    EXPECT_EQ(prompt_of(main_menu_model(), front), "1 Search for enemies · 2 Quit");
    EXPECT_EQ(prompt_of(combat_model(), front),
              "Your turn: 2 Cast spell · 3 Escape (50%) · l leave · q quit");
    std::vector<Handover> handed;
    const Model three = three_enemies_model();
    for (const Key& key : {digit(2), UP, UP, UP, ENTER, DOWN}) {
        react(front, three, key, handed);
    }
    EXPECT_EQ(prompt_of(three, front),
              "Tailwind CSS at Arzkalin?   ↑↓ choose · Enter casts · 0-2 · Esc back");
}

// --- The decoder ---

// A pause of the keyboard in a run of codes.
constexpr int PAUSE = -1;

std::string text_of(const Key& key) {
    switch (key.kind) {
    case KeyKind::none:
        return "none";
    case KeyKind::arrow:
        return "arrow " + std::to_string(key.value);
    case KeyKind::digit:
        return "digit " + std::to_string(key.value);
    case KeyKind::letter:
        return "letter " + std::string(1, static_cast<char>(key.value));
    case KeyKind::enter:
        return "enter";
    case KeyKind::backspace:
        return "backspace";
    case KeyKind::escape:
        return "escape";
    case KeyKind::end_of_input:
        return "end_of_input";
    case KeyKind::resize:
        return "resize";
    case KeyKind::page_up:
        return "page_up";
    case KeyKind::page_down:
        return "page_down";
    case KeyKind::help:
        return "help";
    }
    return "?";
}

// The keys that `codes` make, one line each; a key that is none is left out. The keys
// the decoder owes are taken before each code, as the game's streams take them.
std::string keys_of(KeyDecoder& decoder, const std::vector<int>& codes) {
    std::string text;
    const auto take = [&text](const Key& key) {
        if (key.kind != KeyKind::none) {
            text += text_of(key) + "\n";
        }
    };
    const auto take_owed = [&decoder, &take] {
        for (Key owed = owed_key(decoder); owed.kind != KeyKind::none; owed = owed_key(decoder)) {
            take(owed);
        }
    };
    for (const int code : codes) {
        take_owed();
        take(code == PAUSE ? end_of_burst(decoder) : decode(decoder, code));
    }
    take_owed();
    return text;
}

std::vector<int> keypad_digits() {
    std::vector<int> codes;
    for (int digit = 0; digit < 10; ++digit) {
        codes.push_back(KEYPAD_DIGIT_0 + digit);
    }
    return codes;
}

TEST(Decoder, CodesToKeys) {
    const struct {
        const char* name;
        std::vector<int> codes;
        std::string keys;
    } runs[] = {
        {"arrows",
         {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT},
         lines({"arrow 0", "arrow 1", "arrow 2", "arrow 3"})},
        {"digits", {'0', '5', '9'}, lines({"digit 0", "digit 5", "digit 9"})},
        {"keypad digits", keypad_digits(),
         lines({"digit 0", "digit 1", "digit 2", "digit 3", "digit 4", "digit 5", "digit 6",
                "digit 7", "digit 8", "digit 9"})},
        {"letters",
         {'q', 'y', 'Y', 'l', 'z', 'A'},
         lines({"letter q", "letter y", "letter Y", "letter l", "letter z", "letter A"})},
        {"Enter", {'\r', '\n', KEY_ENTER}, lines({"enter", "enter", "enter"})},
        {"Backspace", {KEY_BACKSPACE, 127, 8}, lines({"backspace", "backspace", "backspace"})},
        {"Ctrl-D", {4}, lines({"end_of_input"})},
        {"a resize", {KEY_RESIZE}, lines({"resize"})},
        // A resize, or a return from a stop, is told at once: Escape still counts after it.
        {"a resize right after Escape", {27, KEY_RESIZE, PAUSE}, lines({"resize", "escape"})},
        {"a resize inside a colour reply", {27, ']', '1', KEY_RESIZE, '2', 7}, lines({"resize"})},
        {"help, and the log's scroll keys",
         {'?', KEY_F(1), KEY_PPAGE, KEY_NPAGE},
         lines({"help", "help", "page_up", "page_down"})},
        {"codes that are no key", {0, ' ', '@', KEY_F(2), KEY_HOME, 200, KEYPAD_DIGIT_0 + 10}, ""},
        {"Alt+1", {27, '1'}, ""},
        {"Escape alone, then a pause", {27, PAUSE}, lines({"escape"})},
        {"Escape twice", {27, 27, PAUSE}, lines({"escape", "escape"})},
        {"Escape twice, then Alt+1", {27, 27, '1'}, lines({"escape"})},
        {"a pause between keys", {'1', PAUSE, '2', PAUSE}, lines({"digit 1", "digit 2"})},
        {"a control sequence (Ctrl+↑)", {27, '[', '1', ';', '5', 'A'}, ""},
        {"a function key's sequence (F2)", {27, 'O', 'Q'}, ""},
        {"a control sequence cut short by a pause", {27, '[', '1', ';', PAUSE}, ""},
        {"a control sequence broken by Enter", {27, '[', '2', '\r'}, lines({"enter"})},
        {"a control sequence broken by an arrow", {27, '[', '2', KEY_UP}, lines({"arrow 0"})},
        {"a colour reply ended by BEL",
         {27, ']', '1', '1', ';', 'r', 'g', 'b', ':', '1', '2', '/', '3', '4', '/', '5', '6', 7},
         ""},
        {"a colour reply ended by ESC \\",
         {27, ']', '1', '1', ';', 'r', 'g', 'b', ':', '0', '/', '0', '/', '0', 27, '\\'},
         ""},
        {"an ESC inside a string does not end it", {27, ']', '1', 27, 'x', '2', '\r', 7}, ""},
        {"a device control string", {27, 'P', '1', '$', 'r', 27, '\\'}, ""},
        // A string that never ends within the pause was Alt with its opener, and keys.
        {"a string cut short by a pause: Alt+], then keys",
         {27, ']', '1', '1', PAUSE},
         lines({"digit 1", "digit 1"})},
        {"Alt+] then an arrow and Enter",
         {27, ']', 27, '[', 'A', '\r', PAUSE},
         lines({"arrow 0", "enter"})},
        {"Alt+P then a digit", {27, 'P', '1', PAUSE}, lines({"digit 1"})},
        {"Alt+_ and Alt+^ then digits",
         {27, '_', '1', PAUSE, 27, '^', '2', PAUSE},
         lines({"digit 1", "digit 2"})},
        {"Alt+O then a digit", {27, 'O', '1', PAUSE}, lines({"digit 1"})},
        {"Alt+O then digits and Enter",
         {27, 'O', '1', '2', '\r', '3'},
         lines({"digit 1", "digit 2", "enter", "digit 3"})},
        {"Alt+O then help and a digit", {27, 'O', '?', '1'}, lines({"help", "digit 1"})},
        {"Alt+O then an arrow", {27, 'O', 27, '[', 'A'}, lines({"arrow 0"})},
        {"Alt+O then Alt+] and a digit",
         {27, 'O', '1', 27, ']', '2', PAUSE},
         lines({"digit 1", "digit 2"})},
        {"Alt with a character of two bytes, then A", {27, 0xc4, 0x9b, 'A'}, lines({"letter A"})},
        {"Alt with characters of three and four bytes",
         {27, 0xe2, 0x86, 0x91, '1', 27, 0xf0, 0x9f, 0x98, 0x80, '2'},
         lines({"digit 1", "digit 2"})},
        {"a string too long to be typing is dropped at a pause",
         {27,  ']', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
          '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2',
          '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', PAUSE},
         ""},
        {"SS3 keys with a modifier: Shift+F1, Ctrl+keypad Enter, Ctrl+↑",
         {27, 'O', '2', 'P', 27, 'O', '5', 'M', 27, 'O', '1', ';', '5', 'A', 27, 'O', '5', 'q'},
         ""},
        {"a mouse report and its payload", {KEY_MOUSE, '1', '2', '3'}, ""},
        {"a mouse payload of Escape and Enter", {KEY_MOUSE, 27, '\r', 4}, ""},
        // The terminal's own bytes for the game's keys, however slowly they come.
        {"cursor keys in both modes",
         {27, '[', 'A', 27, 'O', 'B', 27, '[', 'C', PAUSE, 27, 'O', 'D'},
         lines({"arrow 0", "arrow 2", "arrow 1", "arrow 3"})},
        {"keypad digits and Enter in application mode",
         {27, 'O', 'p', 27, 'O', 'y', 27, 'O', 'M'},
         lines({"digit 0", "digit 9", "enter"})},
        {"a cursor key with a modifier", {27, '[', '1', ';', '2', 'B', 27, 'O', '5', 'C'}, ""},
        {"SGR mouse reports: press and release, wheel",
         {27,  '[', '<', '0', ';', '1', '2', ';', '2', '1', 'M', 27,  '[', '<', '0', ';',
          '1', '2', ';', '2', '1', 'm', 27,  '[', '<', '6', '4', ';', '2', ';', '3', 'M'},
         ""},
        {"X10 mouse reports", {27, '[', 'M', ' ', '2', '1', 27, '[', 'M', '#', 'q', 'y'}, ""},
        {"UTF-8 mouse reports: coordinates past 95 in two bytes",
         {27,  '[',  'M',  ' ',       0xc3, 0xa8, '1',  27,   '[',  'M', ' ',
          '1', 0xc2, 0x80, KEY_MOUSE, 0xc2, 0xa0, 0xdf, 0xbf, 0xc3, 0xa8},
         ""},
        {"X10 mouse reports with a byte past 127, and the key after",
         {27, '[', 'M', ' ', 0xc3, '!', '1', 27, '[', 'M', ' ', '!', 0xc3, '2'},
         lines({"digit 1", "digit 2"})},
        {"an X10 mouse payload of Escape, Enter and Ctrl-D", {27, '[', 'M', 27, '\r', 4}, ""},
        {"8-bit control sequences: Insert, an X10 report",
         {0x9b, '2', '~', 0x9b, 'M', ' ', '2', '1'},
         ""},
        {"0x9b inside a UTF-8 character is no control sequence",
         {0xc4, 0x9b, '2', 0xe2, 0x86, 0x9b, '1'},
         lines({"digit 2", "digit 1"})},
        {"a bracketed paste is dropped whole",
         {27, '[', '2', '0', '0', '~', '2', 'q', 'y', KEY_UP, '\r',
          4,  27,  '[', 'A', 27,  '[', '2', '0', '1', '~'},
         ""},
        {"a paste holding what looks like its end",
         {27,  '[', '2', '0', '0', '~', 27,  '[', '2', '0', '2',
          '~', '1', 27,  27,  '[', '2', '0', '1', '~', '2'},
         lines({"digit 2"})},
        {"help and the scroll keys as terminals send them",
         {27,  'O', 'P', 27,  '[', '1', '1', '~', 27,  '[',
          '[', 'A', 27,  '[', '5', '~', 27,  '[', '6', '~'},
         lines({"help", "help", "help", "page_up", "page_down"})},
        {"other function keys", {27, '[', '[', 'B', 27, '[', '1', '5', '~', 27, '[', '2', '~'}, ""},
        {"a resize inside a paste",
         {27, '[', '2', '0', '0', '~', '1', KEY_RESIZE, '2', 27, '[', '2', '0', '1', '~'},
         lines({"resize"})},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        KeyDecoder decoder;
        EXPECT_EQ(keys_of(decoder, run.codes), run.keys);
        // What comes next counts on its own.
        EXPECT_EQ(keys_of(decoder, {'3', KEY_UP}), lines({"digit 3", "arrow 0"}));
    }
}

// ESCDELAY as curses reads it: milliseconds, up to ten seconds; otherwise the default.
TEST(Decoder, EscapeDelayFromTheEnvironment) {
    const struct {
        const char* text;
        int milliseconds;
    } delays[] = {
        {nullptr, 25}, {"", 25},   {"200", 200}, {"0", 0},    {"10000", 10'000},
        {"10001", 25}, {"-1", 25}, {"12ms", 25}, {" 12", 12}, {"x", 25},
    };
    for (const auto& delay : delays) {
        SCOPED_TRACE(delay.text == nullptr ? "unset" : delay.text);
        EXPECT_EQ(escape_delay_of(delay.text), delay.milliseconds);
    }
}

} // namespace
