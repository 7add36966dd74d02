// spellduel-keys' logic on its own: the model it works out from the game's real screens
// (written by the game's own functions, the answers noted where the game read them),
// what the player's keys hand the game on each question, and how curses' codes become
// keys.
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
#include "model.h"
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
using slot::LIGHTNING;
using slot::TSUNAMI;

const std::string COINDITHAI = "Coinditha\xc3\xaf";
const std::string YOU_MEET = "You meet Arzkalin, " + COINDITHAI;

// --- The game, played with answers typed one read at a time ---

// Thrown by the keyboard when the game reads past the last answer: the game waits there,
// and the part being played stops at that read.
struct Waiting {};

// Hands the game one answer per read, as the front end's own reader does, and tells
// `on_read` of each answer at the moment the game asks for it.
class Keyboard : public std::streambuf {
  public:
    Keyboard(std::vector<std::string> answers, std::function<void(const std::string&)> on_read)
        : answers_(std::move(answers)), on_read_(std::move(on_read)) {}

  protected:
    int_type underflow() override {
        if (next_ == answers_.size()) {
            throw Waiting{};
        }
        on_read_(answers_[next_]);
        typed_ = answers_[next_++] + "\n";
        setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
        return traits_type::to_int_type(typed_.front());
    }

  private:
    std::vector<std::string> answers_;
    std::function<void(const std::string&)> on_read_;
    std::size_t next_ = 0;
    std::string typed_;
};

// The built-in hero and the encounter's usual pair, and the transcript the front end
// would hold of what they played.
struct Game {
    Player hero = built_in_hero();
    std::vector<Ennemy> foes = fresh_foes();
    Transcript transcript;

    // Runs `part` of the game with `answers` typed, until it is over or waits for more.
    void play(const std::function<void()>& part, const std::vector<std::string>& answers = {}) {
        Console console;
        std::size_t taken = 0;
        const auto take_lines = [&] {
            const std::string written = console.output();
            for (std::size_t end = written.find('\n', taken); end != std::string::npos;
                 end = written.find('\n', taken)) {
                transcript.push_back({false, written.substr(taken, end - taken)});
                taken = end + 1;
            }
        };
        Keyboard keyboard(answers, [&](const std::string& answer) {
            take_lines();
            transcript.push_back({true, answer});
        });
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
        take_lines();
    }

    // The main menu, as the game's main loop shows and reads it.
    void main_menu(const std::vector<std::string>& answers = {}) {
        play(
            [] {
                display_menu();
                read_number();
            },
            answers);
    }

    void encounter(const std::vector<std::string>& answers = {}) {
        play([this] { combat(hero, foes); }, answers);
    }

    // Lines that are none of the game's.
    void garbage(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            transcript.push_back({false, line});
        }
    }

    Model model() const {
        return model_of(transcript);
    }
};

void wound(Ennemy& enemy, std::int32_t health, std::int32_t shield) {
    enemy.health = health;
    enemy.shield = shield;
}

std::vector<std::string> names_of(const std::vector<EnemyStatus>& enemies) {
    std::vector<std::string> names;
    for (const EnemyStatus& enemy : enemies) {
        names.push_back(enemy.name);
    }
    return names;
}

std::string text_of(const Gauge& gauge) {
    return std::to_string(gauge.current) + "/" + std::to_string(gauge.maximum);
}

// --- The model ---

// What the model makes of a stretch of play. `enemies` are the names on the latest
// combat screen; `targets` is checked at a target question only.
struct Screens {
    const char* name = "";
    std::function<void(Game&)> play;
    Question question = Question::none;
    std::vector<std::string> enemies = {};
    std::vector<std::string> log = {};
    Outcome outcome = Outcome::none;
    bool in_encounter = false;
    std::int32_t targets = 0;
};

const std::vector<Screens> screens = {
    {.name = "the main menu",
     .play = [](Game& game) { game.main_menu(); },
     .question = Question::main_menu},
    {.name = "quitting at the main menu asks nothing more",
     .play = [](Game& game) { game.main_menu({"2"}); }},
    {.name = "the first combat screen",
     .play =
         [](Game& game) {
             game.main_menu({"1"});
             game.encounter();
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET},
     .in_encounter = true},
    {.name = "an encounter with one enemy",
     .play =
         [](Game& game) {
             game.foes.pop_back();
             game.main_menu({"1"});
             game.encounter();
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin"},
     .log = {"You meet Arzkalin"},
     .in_encounter = true},
    {.name = "2 at the combat menu asks for the keys of a cast",
     .play = [](Game& game) { game.encounter({"2"}); },
     .question = Question::cast_key,
     .enemies = {"Arzkalin", COINDITHAI},
     .in_encounter = true},
    {.name = "the keys of a cast under way ask for more",
     .play =
         [](Game& game) {
             game.encounter({"2", "0", "0", "0"});
         },
     .question = Question::cast_key,
     .enemies = {"Arzkalin", COINDITHAI},
     .in_encounter = true},
    {.name = "a single-target spell lists the targets",
     .play =
         [](Game& game) {
             game.encounter({"2", "0", "0", "0", "5"});
         },
     .question = Question::target,
     .enemies = {"Arzkalin", COINDITHAI},
     .in_encounter = true,
     .targets = 2},
    {.name = "a position the list does not hold lists them again",
     .play =
         [](Game& game) {
             game.encounter({"2", "0", "0", "0", "5", "7"});
         },
     .question = Question::target,
     .enemies = {"Arzkalin", COINDITHAI},
     .in_encounter = true,
     .targets = 2},
    {.name = "one enemy listed",
     .play =
         [](Game& game) {
             game.foes.erase(game.foes.begin());
             game.encounter({"2", "0", "0", "0", "0"});
         },
     .question = Question::target,
     .enemies = {COINDITHAI},
     .in_encounter = true,
     .targets = 1},
    {.name = "a Fire Ball, then Arzkalin's Tsunami lands",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Zorv le dieu casts Fire Ball", "Arzkalin's turn", "Arzkalin casts Tsunami",
             "Zorv le dieu: shield 20 → 5", "Zorv le dieu: mana 50 → 45",
             "Arzkalin: shield 60 → 50", COINDITHAI + ": shield 15 → 5"},
     .in_encounter = true},
    {.name = "a Tailwind CSS at Coindithaï, then Arzkalin misses",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.encounter({"2", "0", "0", "0", "5", "1"});
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {"Zorv le dieu casts Tailwind CSS", "Arzkalin's turn", "Arzkalin fails Tsunami",
             "Zorv le dieu: mana 50 → 46", COINDITHAI + ": shield 15 → 7"},
     .in_encounter = true},
    {.name = "Coindithaï falls to a Fire Ball",
     .play =
         [](Game& game) {
             wound(game.foes[1], 5, 5);
             queue({casts(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin"},
     .log = {YOU_MEET, "Zorv le dieu casts Fire Ball", "Arzkalin's turn", "Arzkalin casts Tsunami",
             "Zorv le dieu: shield 20 → 5", "Zorv le dieu: mana 50 → 45",
             "Arzkalin: shield 60 → 50", COINDITHAI + " has fallen"},
     .in_encounter = true},
    {.name = "a failed escape, then Arzkalin's turn",
     .play =
         [](Game& game) {
             queue({escape_fails(), casts(TSUNAMI)});
             game.encounter({"3"});
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {"Escape not succesfully", "Arzkalin's turn", "Arzkalin casts Tsunami",
             "Zorv le dieu: shield 20 → 5"},
     .in_encounter = true},
    {.name = "the spell book between two screens",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"1"});
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Arzkalin's turn", "Arzkalin casts Tsunami", "Zorv le dieu: shield 20 → 5"},
     .in_encounter = true},
    // Fleeing or leaving ends the encounter once the tick is over: Arzkalin, due in the
    // same tick, still takes its turn.
    {.name = "escaped",
     .play =
         [](Game& game) {
             queue({escape_succeeds(), casts(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"3"});
             game.main_menu();
         },
     .question = Question::main_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Escape succesfully", "Arzkalin's turn", "Arzkalin casts Tsunami",
             "You got away."},
     .outcome = Outcome::escaped},
    {.name = "left",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"0"});
             game.main_menu();
         },
     .question = Question::main_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Arzkalin's turn", "Arzkalin fails Tsunami", "You left the encounter."},
     .outcome = Outcome::left},
    // With no enemy left the front end answers the empty screen with the leave number.
    {.name = "every enemy fell",
     .play =
         [](Game& game) {
             wound(game.foes[0], 5, 5);
             wound(game.foes[1], 3, 0);
             game.main_menu({"1"});
             game.encounter({"2", "0", "1", "0", "0"});
             game.main_menu();
         },
     .question = Question::main_menu,
     .log = {YOU_MEET, "Zorv le dieu casts Fire Ball", "Zorv le dieu: mana 50 → 45",
             "Arzkalin has fallen", COINDITHAI + " has fallen", "Every enemy has fallen."},
     .outcome = Outcome::enemies_fell},
    {.name = "the hero fell",
     .play =
         [](Game& game) {
             game.hero.health = 5;
             game.hero.shield = 0;
             queue({casts(LIGHTNING)});
             game.main_menu({"1"});
             game.encounter({"1"});
             game.main_menu();
         },
     .question = Question::main_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Arzkalin's turn", "Arzkalin casts Lightning", "Zorv le dieu has fallen."},
     .outcome = Outcome::hero_fell},
    {.name = "the next encounter starts anew",
     .play =
         [](Game& game) {
             queue({fails(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"0"});
             game.main_menu({"1"});
             game.foes = fresh_foes();
             game.encounter();
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Arzkalin's turn", "Arzkalin fails Tsunami", "You left the encounter.",
             YOU_MEET},
     .in_encounter = true},
    {.name = "the hero's losses carry over and show at the next encounter",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"0"});
             game.main_menu({"1"});
             game.foes = fresh_foes();
             game.encounter();
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, "Arzkalin's turn", "Arzkalin casts Tsunami", "You left the encounter.",
             "Zorv le dieu: shield 20 → 5", YOU_MEET},
     .in_encounter = true},
    // The front end may start reading anywhere: a screen it sees only the end of
    // counts for nothing, and the next one is read whole.
    {.name = "a transcript that starts inside the hero's block",
     .play =
         [](Game& game) {
             queue({casts(TSUNAMI)});
             game.main_menu({"1"});
             game.encounter({"2", "0", "1", "0"});
             game.transcript.erase(game.transcript.begin(), game.transcript.begin() + 9);
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {"Zorv le dieu casts Fire Ball", "Arzkalin's turn", "Arzkalin casts Tsunami"},
     .in_encounter = true},
    {.name = "garbage lines around the game's",
     .play =
         [](Game& game) {
             game.garbage({"\xff\xfe", "Health: 50/", "0, Arzkalin", "", "3. Escape", "",
                           "casts Fire Ball", "Escape succesfully!"});
             game.main_menu({"1"});
             game.garbage({"Menace: %", "1, " + COINDITHAI, ""});
             game.encounter();
         },
     .question = Question::combat_menu,
     .enemies = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET},
     .in_encounter = true},
    {.name = "numbered names that do not start at 0 are no list",
     .play =
         [](Game& game) {
             game.garbage({"Zorv le dieu", "1, Arzkalin", ""});
         }},
    {.name = "a screen followed by more lines asks nothing",
     .play =
         [](Game& game) {
             game.encounter();
             game.garbage({"Arzkalin's turn"});
         },
     .log = {"Arzkalin's turn"}},
    {.name = "a combat screen with a block cut short is none",
     .play =
         [](Game& game) {
             game.main_menu({"1"});
             game.play([&game] { display_combat_menu(game.hero, game.foes); });
             game.transcript.erase(game.transcript.end() - 8);
         }},
};

TEST(Model, OfTheGamesScreens) {
    for (const Screens& row : screens) {
        SCOPED_TRACE(row.name);
        scripted_chance::reset();
        Game game;
        row.play(game);
        EXPECT_TRUE(scripted_chance::exhausted()) << "the game rolled less than scripted";
        const Model model = game.model();
        EXPECT_EQ(model.question, row.question);
        if (row.question == Question::target) {
            EXPECT_EQ(model.targets, row.targets);
        }
        EXPECT_EQ(names_of(model.enemies), row.enemies);
        EXPECT_EQ(model.log, row.log);
        EXPECT_EQ(model.outcome, row.outcome);
        EXPECT_EQ(model.in_encounter, row.in_encounter);
    }
}

// Every figure of a combat screen, from a hero and enemies in states a fresh game does
// not show.
TEST(Model, ReadsEveryStatusOfACombatScreen) {
    Game game;
    game.hero.health = 0;
    game.hero.shield = 3;
    game.hero.mana = 17;
    game.hero.speed = 4;
    game.hero.max_energy = 5;
    game.hero.energy = 2;
    game.hero.escape = 0.25f;
    level_up(game.hero, 12);
    wound(game.foes[0], 70, 41);
    game.foes[0].speed = 4;
    wound(game.foes[1], 9, 0);
    game.foes[1].mana = 3;
    game.play([&game] { display_combat_menu(game.hero, game.foes); });

    const Model model = game.model();
    ASSERT_TRUE(model.has_status);
    const HeroStatus& hero = model.hero;
    EXPECT_EQ(hero.name, "Zorv le dieu");
    EXPECT_EQ(hero.class_name, "Mage");
    EXPECT_EQ(hero.xp, 12);
    EXPECT_EQ(text_of(hero.health), "0/50");
    EXPECT_EQ(text_of(hero.shield), "3/20");
    EXPECT_EQ(text_of(hero.mana), "17/50");
    EXPECT_EQ(text_of(hero.energy), "2/5");
    EXPECT_EQ(text_of(hero.speed), "4/10");
    EXPECT_EQ(hero.escape, "25");
    EXPECT_EQ(hero.menace, "70");
    EXPECT_FLOAT_EQ(hero.escape_fraction, 0.25f);

    ASSERT_EQ(model.enemies.size(), 2U);
    const EnemyStatus& arzkalin = model.enemies[0];
    EXPECT_EQ(arzkalin.name, "Arzkalin");
    EXPECT_EQ(arzkalin.xp, 60);
    EXPECT_EQ(text_of(arzkalin.health), "70/70");
    EXPECT_EQ(text_of(arzkalin.shield), "41/60");
    EXPECT_EQ(text_of(arzkalin.speed), "4/10");
    EXPECT_EQ(text_of(arzkalin.mana), "100/100");
    EXPECT_EQ(arzkalin.escape, "100");
    EXPECT_EQ(arzkalin.menace, "50");
    EXPECT_FLOAT_EQ(arzkalin.menace_fraction, 0.5f);
    EXPECT_EQ(arzkalin.spells, "Tsunami, Rolling Rock, Lightning, ");
    const EnemyStatus& coindithai = model.enemies[1];
    EXPECT_EQ(coindithai.name, COINDITHAI);
    EXPECT_EQ(coindithai.xp, 32);
    EXPECT_EQ(text_of(coindithai.health), "9/30");
    EXPECT_EQ(text_of(coindithai.shield), "0/15");
    EXPECT_EQ(text_of(coindithai.speed), "20/20");
    EXPECT_EQ(text_of(coindithai.mana), "3/10");
    EXPECT_EQ(coindithai.escape, "90");
    EXPECT_FLOAT_EQ(coindithai.menace_fraction, 0.8f);
    EXPECT_EQ(coindithai.spells, "Bubble, ");
}

// The hero's escape, times the lowest menace on the screen.
TEST(Model, FleeChanceFromTheScreen) {
    const struct {
        const char* name;
        std::vector<std::size_t> foes; // places in the usual pair
        float hero_escape;
        float chance;
    } chances[] = {
        {"both", {0, 1}, 1.0f, 50.0f},
        {"Coindithaï alone", {1}, 1.0f, 80.0f},
        {"Arzkalin alone", {0}, 1.0f, 50.0f},
        {"none", {}, 1.0f, 100.0f},
        {"a hero who flees badly, Coindithaï alone", {1}, 0.5f, 40.0f},
    };
    for (const auto& row : chances) {
        SCOPED_TRACE(row.name);
        Game game;
        game.hero.escape = row.hero_escape;
        std::vector<Ennemy> shown;
        for (const std::size_t place : row.foes) {
            shown.push_back(game.foes[place]);
        }
        game.play([&] { display_combat_menu(game.hero, shown); });
        EXPECT_FLOAT_EQ(flee_chance(game.model()), row.chance);
    }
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

Handover at_main_menu(const char* number) {
    return {Question::main_menu, number};
}

Handover at_combat_menu(const char* number) {
    return {Question::combat_menu, number};
}

Handover cast_key(std::int32_t key) {
    return {Question::cast_key, std::to_string(key)};
}

Handover at_target(std::int32_t position) {
    return {Question::target, std::to_string(position)};
}

const char* question_name(Question question) {
    switch (question) {
    case Question::none:
        return "none";
    case Question::main_menu:
        return "main_menu";
    case Question::combat_menu:
        return "combat_menu";
    case Question::cast_key:
        return "cast_key";
    case Question::target:
        return "target";
    }
    return "?";
}

std::string text_of(const std::vector<Handover>& answers) {
    std::string text;
    for (const Handover& answer : answers) {
        text += std::string(text.empty() ? "" : ", ") + question_name(answer.question) + " " +
                answer.number;
    }
    return text;
}

// The questions the keys meet, from the game's own screens.
Model main_menu_model() {
    Game game;
    game.main_menu();
    return game.model();
}

Model combat_model() {
    Game game;
    game.main_menu({"1"});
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
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(1), cast_key(0)}},
    {.name = "↑ → is still composing",
     .keys = {digit(2), UP, RIGHT},
     .mode = Mode::composing,
     .composed = {0, 1}},
    {.name = "↓ ↑ ← ↑ casts Lightning after its target",
     .keys = {digit(2), DOWN, UP, LEFT, UP, ENTER},
     .handed = {at_combat_menu("2"), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
                at_target(0)}},
    {.name = "↑ ↑ ↑ Enter asks for a target",
     .keys = {digit(2), UP, UP, UP, ENTER},
     .mode = Mode::targeting,
     .composed = {0, 0, 0}},
    {.name = "a spell that begins a longer one ends with the end key",
     .keys = {digit(2), UP, UP, UP, ENTER, ENTER},
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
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
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(1)}},
    {.name = "a digit picks its enemy at once",
     .keys = {digit(2), UP, UP, UP, ENTER, digit(1)},
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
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
     .handed = {at_combat_menu("2"), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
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
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(1), cast_key(0), at_combat_menu("2"),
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
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(1), cast_key(0)},
     .at = exact_mana_model},
    {.name = "with no enemy a single-target spell goes without a target",
     .keys = {digit(2), UP, UP, UP, ENTER},
     .handed = {at_combat_menu("2"), cast_key(0), cast_key(0), cast_key(0), cast_key(5)},
     .at = empty_combat_model},
    {.name = "the combat menu: 1 does nothing", .keys = {digit(1)}},
    {.name = "the combat menu: 3 flees", .keys = {digit(3)}, .handed = {at_combat_menu("3")}},
    {.name = "the combat menu: l leaves", .keys = {letter('l')}, .handed = {at_combat_menu("0")}},
    {.name = "the combat menu: stray keys do nothing",
     .keys = {digit(0), digit(4), digit(9), letter('x'), letter('L'), UP, LEFT, ENTER, BACKSPACE,
              ESCAPE, RESIZE, Key{}}},
    {.name = "the main menu: 1 searches",
     .keys = {digit(1)},
     .handed = {at_main_menu("1")},
     .at = main_menu_model},
    {.name = "the main menu: 2 quits the game",
     .keys = {digit(2)},
     .handed = {at_main_menu("2")},
     .at = main_menu_model},
    {.name = "the main menu: stray keys do nothing",
     .keys = {digit(0), digit(3), letter('l'), UP, ENTER, ESCAPE},
     .at = main_menu_model},
    {.name = "q asks first", .keys = {letter('q')}, .mode = Mode::confirming_quit},
    {.name = "q then y quits", .keys = {letter('q'), letter('y')}, .quitting = true},
    {.name = "q then Y quits", .keys = {letter('q'), letter('Y')}, .quitting = true},
    {.name = "q then n goes back",
     .keys = {letter('q'), letter('n'), digit(3)},
     .handed = {at_combat_menu("3")}},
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
    const std::vector<Spell> book = built_in_hero().spells;
    for (const Keys& row : keys) {
        SCOPED_TRACE(row.name);
        const Model model = row.at();
        Front front;
        std::vector<Handover> handed;
        for (const Key& key : row.keys) {
            react(front, model, book, key, handed);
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
    EXPECT_EQ(text_of({*leave}), text_of({at_combat_menu("0")}));
    EXPECT_FALSE(automatic_answer(combat_model()).has_value());
    EXPECT_FALSE(automatic_answer(main_menu_model()).has_value());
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

// The keys that `codes` make, one line each; a key that is none is left out.
std::string keys_of(KeyDecoder& decoder, const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes) {
        const Key key = code == PAUSE ? end_of_burst(decoder) : decode(decoder, code);
        if (key.kind != KeyKind::none) {
            text += text_of(key) + "\n";
        }
    }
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
        {"a keypad sequence", {27, 'O', 'p'}, ""},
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
        {"a string cut short by a pause", {27, ']', '1', '1', PAUSE}, ""},
        {"a mouse report and its payload", {KEY_MOUSE, '1', '2', '3'}, ""},
        {"a mouse payload of Escape and Enter", {KEY_MOUSE, 27, '\r', 4}, ""},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        KeyDecoder decoder;
        EXPECT_EQ(keys_of(decoder, run.codes), run.keys);
        // What comes next counts on its own.
        EXPECT_EQ(keys_of(decoder, {'3', KEY_UP}), lines({"digit 3", "arrow 0"}));
    }
}

} // namespace
