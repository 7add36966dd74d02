// The front-end core on its own: the model it folds from the game's watcher (the
// reports captured from the real game, played with chance scripted by roller and
// answers typed one read at a time), what the player's side hands the game at each
// question as the game asks it, and what the frame shows of both.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "built_in.h"
#include "combat.h"
#include "console.h"
#include "enemy_turns.h"
#include "ennemy.h"
#include "frame.h"
#include "interfaces.h"
#include "keys.h"
#include "main.h"
#include "model.h"
#include "player.h"
#include "scripted_chance.h"
#include "side.h"
#include "spells.h"
#include "stream_guard.h"
#include "tally.h"

namespace {

using scripted_chance::casts;
using scripted_chance::fails;
using scripted_chance::queue_flee;
using slot::BUBBLE;
using slot::LIGHTNING;
using slot::ROLLING_ROCK;
using slot::TSUNAMI;

const std::string COINDITHAI = "Coinditha\xc3\xaf";
const std::string YOU_MEET = "You meet Arzkalin, " + COINDITHAI;
const std::string ROUND_1 = "── Round 1 ──";
const std::string ROUND_2 = "── Round 2 ──";

// --- The game, played with answers typed one read at a time ---

// Thrown when the game reads past the last answer, or comes to what the test stops
// before: the game waits there, and the part being played stops.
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

// A watcher that hands every report as a value to `take`, as spellduel-keys takes them.
Watcher reporter(const std::function<void(const Report&)>& take) {
    return {[take](const Question& question, const Player& hero, const std::vector<Ennemy>& foes) {
                take(Asked{question, hero, foes});
            },
            [take](const Happening& happening) { take(happening); },
            [take](const EncounterEnds& end, const Player& hero, const std::vector<Ennemy>& foes) {
                take(Ended{end, hero, foes});
            }};
}

// Runs `part` of the game reading `input`, with `watcher` set, until it is over or
// waits for more. Chance is taken by roller (scripted_chance::watching): each enemy's
// turns and the hero's flee rolls from their own queues.
void run(const std::function<void()>& part, std::streambuf& input, Watcher watcher) {
    const Console console;
    set_watcher(scripted_chance::watching(std::move(watcher)));
    {
        const StreamGuard reading(std::cin, &input);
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

// The built-in hero and the encounter's usual pair, and the reports the front end
// would hold of what they played.
struct Game {
    Player hero = built_in_hero();
    std::vector<Ennemy> foes = fresh_foes();
    std::vector<Report> reports;

    // Runs `part` of the game with `answers` typed, until it is over or waits for more.
    void play(const std::function<void()>& part, const std::vector<std::string>& answers = {}) {
        Keyboard keyboard(answers);
        run(part, keyboard, reporter([this](const Report& report) { reports.push_back(report); }));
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

    // An encounter of this game's hero and foes.
    std::function<void()> encounter_part() {
        return [this] { combat(hero, foes); };
    }

    void encounter(const std::vector<std::string>& answers = {}) {
        play(encounter_part(), answers);
    }

    Model model() const {
        return model_of(reports);
    }
};

void wound(Ennemy& enemy, std::int32_t health, std::int32_t shield) {
    enemy.health = health;
    enemy.shield = shield;
}

std::vector<std::string> names_of(const std::vector<const Ennemy*>& enemies) {
    std::vector<std::string> names;
    for (const Ennemy* enemy : enemies) {
        names.push_back(enemy->name);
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
std::vector<std::string> stats_of(const std::vector<const Ennemy*>& enemies) {
    std::vector<std::string> stats;
    for (const Ennemy* enemy : enemies) {
        stats.push_back(enemy->name + " " + std::to_string(enemy->health) + "/" +
                        std::to_string(enemy->shield));
    }
    return stats;
}

// The enemies met, as the model holds them, each "name health/shield".
std::vector<std::string> met_stats_of(const Model& model) {
    std::vector<const Ennemy*> met;
    for (const Foe& foe : model.met) {
        met.push_back(&foe.enemy);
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

// What the model makes of a stretch of play. `standing` are the enemies met and not
// fallen (after an encounter, those it ended with); `log` is the whole log; `outcome`
// what the front end says of the end.
struct Screens {
    const char* name = "";
    std::function<void(Game&)> play;
    Asking question = Asking::none;
    std::vector<std::string> standing = {};
    std::vector<std::string> met = {};
    std::vector<std::string> log = {};
    std::string outcome = "";
    bool in_encounter = false;
    // The hero's health, shield and mana as the model holds them.
    std::vector<std::int32_t> hero = {50, 20, 50};
    // The enemies standing, and those met, "name health/shield" each, when given.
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
     .standing = {"Arzkalin", COINDITHAI},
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
     .standing = {"Arzkalin"},
     .met = {"Arzkalin"},
     .log = {"You meet Arzkalin", ROUND_1},
     .in_encounter = true},
    {.name = "2 at the combat menu asks for the keys of a cast",
     .play = [](Game& game) { game.encounter({"2"}); },
     .question = Asking::cast_key,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true},
    {.name = "a single-target spell asks for its target",
     .play =
         [](Game& game) {
             game.encounter({"2", "0", "0", "0", "5"});
         },
     .question = Asking::target,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true,
     .hero = {50, 20, 46}},
    {.name = "a Fire Ball, then Arzkalin's Tsunami lands",
     .play =
         [](Game& game) {
             turns::arzkalin({casts(TSUNAMI)});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, FIRE_BALL, TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 45}},
    {.name = "a Tailwind CSS at Coindithaï, then Arzkalin misses",
     .play =
         [](Game& game) {
             turns::arzkalin({fails(TSUNAMI)});
             game.encounter({"2", "0", "0", "0", "5", "1"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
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
             turns::arzkalin({fails(TSUNAMI)});
             game.encounter({"2", "0", "0", "0", "5", "1"});
             keep_until_the_heros_cast(game.reports);
         },
     .standing = {"Arzkalin", COINDITHAI},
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
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1},
     .in_encounter = true,
     .hero = {50, 20, 46}},
    {.name = "Coindithaï falls to a Fire Ball and is kept, fallen",
     .play =
         [](Game& game) {
             wound(game.foes[1], 5, 5);
             turns::arzkalin({casts(TSUNAMI)});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin"},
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
             queue_flee({false});
             turns::arzkalin({casts(TSUNAMI)});
             game.encounter({"3"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "You try to flee (50%): you fail", TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 50}},
    {.name = "the spell book: the turn passes, nothing is told of it",
     .play =
         [](Game& game) {
             turns::arzkalin({casts(TSUNAMI)});
             game.encounter({"1"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, TSUNAMI_LANDS, ROUND_2},
     .in_encounter = true,
     .hero = {50, 5, 50}},
    {.name = "keys that begin no spell are refused",
     .play =
         [](Game& game) {
             turns::arzkalin({fails(TSUNAMI)});
             game.encounter({"2", "0", "3"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "No spell begins ↑ ←", "Arzkalin's Tsunami misses", ROUND_2},
     .in_encounter = true},
    {.name = "a spell beyond the hero's mana is refused",
     .play =
         [](Game& game) {
             game.hero.mana = 3;
             turns::arzkalin({fails(TSUNAMI)});
             game.encounter({"2", "0", "1", "0"});
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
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
             queue_flee({true});
             turns::arzkalin({casts(TSUNAMI)});
             game.encounter({"3"});
             game.main_menu();
         },
     .question = Asking::main_menu,
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "You try to flee (50%): you get away", TSUNAMI_LANDS,
             "You got away."},
     .outcome = "You got away.",
     .hero = {50, 5, 50}},
    {.name = "left",
     .play =
         [](Game& game) {
             turns::arzkalin({fails(TSUNAMI)});
             game.encounter({"0"});
             game.main_menu();
         },
     .question = Asking::main_menu,
     .standing = {"Arzkalin", COINDITHAI},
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
             turns::arzkalin({casts(LIGHTNING)});
             game.encounter({"1"});
         },
     .standing = {"Arzkalin", COINDITHAI},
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
             turns::arzkalin({casts(ROLLING_ROCK)});
             turns::coindithai({casts(BUBBLE)});
             game.encounter({"0"});
         },
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "Arzkalin casts Rolling Rock: Zorv le dieu health 20 → 5",
             COINDITHAI + " casts Bubble: Zorv le dieu health 5 → 0", "Zorv le dieu has fallen",
             "You left; Arzkalin's Rolling Rock and " + COINDITHAI +
                 "'s Bubble took you to 0: Zorv le dieu has fallen."},
     .outcome = "You left; Arzkalin's Rolling Rock and " + COINDITHAI +
                "'s Bubble took you to 0: Zorv le dieu has fallen.",
     .hero = {0, 0, 50}},
    // Arzkalin's Rolling Rock takes the hero to 0; Coindithaï's Bubble, in the same tick,
    // finds it at 0 with no shield and harms it no more: it is no blow that felled it.
    {.name = "left into a parting round: a later hit on the hero at 0 is no fatal blow",
     .play =
         [](Game& game) {
             game.hero.health = 15;
             game.hero.shield = 0;
             game.foes[1].speed = 10;
             turns::arzkalin({casts(ROLLING_ROCK)});
             turns::coindithai({casts(BUBBLE)});
             game.encounter({"0"});
         },
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "Arzkalin casts Rolling Rock: Zorv le dieu health 15 → 0",
             "Zorv le dieu has fallen", COINDITHAI + " casts Bubble: Zorv le dieu at 0 already",
             "You left; Arzkalin's Rolling Rock took you to 0: Zorv le dieu has fallen."},
     .outcome = "You left; Arzkalin's Rolling Rock took you to 0: Zorv le dieu has fallen.",
     .hero = {0, 0, 50}},
    {.name = "escaped, and the parting blow kills",
     .play =
         [](Game& game) {
             game.hero.health = 15;
             game.hero.shield = 0;
             queue_flee({true});
             turns::arzkalin({casts(ROLLING_ROCK)});
             game.encounter({"3"});
         },
     .standing = {"Arzkalin", COINDITHAI},
     .met = {"Arzkalin", COINDITHAI},
     .log = {YOU_MEET, ROUND_1, "You try to flee (50%): you get away",
             "Arzkalin casts Rolling Rock: Zorv le dieu health 15 → 0", "Zorv le dieu has fallen",
             "You got away; Arzkalin's Rolling Rock took you to 0: Zorv le dieu has fallen."},
     .outcome = "You got away; Arzkalin's Rolling Rock took you to 0: Zorv le dieu has fallen.",
     .hero = {0, 0, 50}},
    {.name = "the next encounter starts anew, the hero's losses carried over",
     .play =
         [](Game& game) {
             turns::arzkalin({casts(TSUNAMI)});
             game.encounter({"0"});
             game.main_menu();
             game.foes = fresh_foes();
             game.encounter();
         },
     .question = Asking::combat_menu,
     .standing = {"Arzkalin", COINDITHAI},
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
        EXPECT_EQ(names_of(standing(model)), row.standing);
        EXPECT_EQ(met_of(model), row.met);
        EXPECT_EQ(texts_of(model.log), row.log);
        EXPECT_EQ(outcome_text(model), row.outcome);
        EXPECT_EQ(model.in_encounter, row.in_encounter);
        EXPECT_EQ(
            (std::vector<std::int32_t>{model.hero.health, model.hero.shield, model.hero.mana}),
            row.hero);
        if (!row.enemies.empty()) {
            EXPECT_EQ(stats_of(standing(model)), row.enemies);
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
    EXPECT_EQ((std::vector<std::int32_t>{key->keys.up, key->keys.right, key->keys.down,
                                         key->keys.left, key->keys.end}),
              (std::vector<std::int32_t>{0, 1, 2, 3, 5}));

    Game combat;
    combat.foes[0].menace = 0.25f;
    combat.encounter();
    const Model at_turn = combat.model();
    const auto* turn = asked_now<CombatMenuAsked>(at_turn);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ((std::vector<std::int32_t>{turn->cast, turn->escape, turn->leave}),
              (std::vector<std::int32_t>{2, 3, 0}));
    EXPECT_FLOAT_EQ(turn->flee_chance, 0.25f);
    EXPECT_FLOAT_EQ(turn->flee_chance, flee_chance(combat.hero, combat.foes));
    // Arzkalin acts right after this turn; Coindithaï, slower, after the next.
    EXPECT_EQ(at_turn.turn_order, (std::vector<std::int32_t>{1, 2}));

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
        model = fold(std::move(model), Happening{TurnBegins{tick, true, "Zorv le dieu"}});
    }
    ASSERT_EQ(model.log.lines.size(), HISTORY_LINES);
    EXPECT_EQ(model.log.dropped, 250U);
    EXPECT_EQ(model.log.lines.front().text, "── Round 251 ──");
    EXPECT_EQ(model.log.lines.back().text, "── Round 1250 ──");
}

// --- The player's side ---

constexpr Key UP{KeyKind::arrow, UP_ARROW};
constexpr Key RIGHT{KeyKind::arrow, RIGHT_ARROW};
constexpr Key DOWN{KeyKind::arrow, DOWN_ARROW};
constexpr Key LEFT{KeyKind::arrow, LEFT_ARROW};
constexpr Key ENTER{KeyKind::enter, 0};
constexpr Key SPACE{KeyKind::space, 0};
constexpr Key TAB{KeyKind::tab, 0};
constexpr Key BACKSPACE{KeyKind::backspace, 0};
constexpr Key ESCAPE{KeyKind::escape, 0};
constexpr Key HELP{KeyKind::help, 0}; // ? or F1, as the decoder gives either
constexpr Key CONTROL_D{KeyKind::end_of_input, 0};
constexpr Key RESIZE{KeyKind::resize, 0};

constexpr Key digit(std::int32_t value) {
    return {KeyKind::digit, value};
}

constexpr Key letter(char value) {
    return {KeyKind::letter, value};
}

Handed at_main_menu(std::int32_t number) {
    return {Asking::main_menu, number};
}

Handed at_combat_menu(std::int32_t number) {
    return {Asking::combat_menu, number};
}

Handed cast_key(std::int32_t number) {
    return {Asking::cast_key, number};
}

Handed at_target(std::int32_t number) {
    return {Asking::target, number};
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

std::string text_of(const std::vector<Handed>& numbers) {
    std::string text;
    for (const Handed& number : numbers) {
        text += std::string(text.empty() ? "" : ", ") + question_name(number.question) + " " +
                std::to_string(number.number);
    }
    return text;
}

// What the player's side made of a stretch of play, and the numbers the game read.
struct Played {
    Model model;
    Side side;
    std::vector<Handed> handed;
};

// The game's standard input as the front end's loop makes it: at each read the side
// hands what it has due at the question, and otherwise takes the next key. Numbers typed
// first bring the game to where the keys begin. Once the keys are all taken, or the
// player quits, the game stops at the read.
class SideAtTheKeys : public std::streambuf {
  public:
    SideAtTheKeys(Played& played, const std::vector<std::string>& typed,
                  const std::vector<Key>& keys, const Room& room)
        : played_(played), typed_ahead_(typed), keys_(keys), room_(room) {}

    bool keys_left() const {
        return next_key_ < keys_.size() && !played_.side.quitting;
    }

  protected:
    int_type underflow() override {
        if (next_typed_ < typed_ahead_.size()) {
            return hand(typed_ahead_[next_typed_++]);
        }
        while (!played_.side.quitting) {
            if (const auto number = answer_due(played_.side, played_.model)) {
                played_.handed.push_back({asking_of(played_.model.question), *number});
                return hand(std::to_string(*number));
            }
            if (next_key_ == keys_.size()) {
                break;
            }
            take_key(played_.side, played_.model, keys_[next_key_++], room_);
        }
        throw Waiting{};
    }

  private:
    int_type hand(const std::string& number) {
        typed_ = number + "\n";
        setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
        return traits_type::to_int_type(typed_.front());
    }

    Played& played_;
    const std::vector<std::string>& typed_ahead_;
    const std::vector<Key>& keys_;
    Room room_;
    std::size_t next_typed_ = 0;
    std::size_t next_key_ = 0;
    std::string typed_;
};

// `keys` taken by the player's side as `game` plays `part`, after `typed`, its reports
// folded into the model as they come. With the keys all taken, the game also stops
// before an enemy's turn, so that no chance need be scripted for what comes after the
// player's choice.
Played play_keys(Game& game, const std::function<void()>& part, const std::vector<Key>& keys,
                 const std::vector<std::string>& typed = {}, const Room& room = {}) {
    Played played;
    played.model = game.model();
    SideAtTheKeys input(played, typed, keys, room);
    run(part, input, reporter([&](const Report& report) {
            played.model = fold(std::move(played.model), report);
            const auto* happening = std::get_if<Happening>(&report);
            const auto* turn = happening != nullptr ? std::get_if<TurnBegins>(happening) : nullptr;
            if (turn != nullptr && !turn->hero && !input.keys_left()) {
                throw Waiting{};
            }
        }));
    return played;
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

// The numbers that bring `game` to the combat menu after Arzkalin (0) or Coindithaï (1)
// fell to a Fire Ball.
std::vector<std::string> after_a_fall(Game& game, std::int32_t fallen) {
    wound(game.foes[static_cast<std::size_t>(fallen)], 5, 5);
    // Arzkalin, when it stands, takes its turn in the same tick.
    if (fallen == 1) {
        turns::arzkalin({fails(TSUNAMI)});
    }
    return {"2", "0", "1", "0"};
}

// The keys of a cast of Tailwind CSS: a single-target spell, ended by Enter as its
// arrows begin Bubble's.
const std::vector<Key> TAILWIND = {digit(2), UP, UP, UP, ENTER};

std::vector<Key> then(std::vector<Key> keys, const std::vector<Key>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Keys typed from one point of the game on, and what the player's side then holds:
// the numbers the game read, what it is doing, the arrows composed (while composing or
// targeting), the notice of a refusal, the highlighted target (while targeting), a
// question waiting for yes, and whether the player quits.
struct Keys {
    const char* name = "";
    std::vector<Key> keys;
    std::vector<Handed> handed = {};
    Doing doing = Doing::answering;
    std::vector<std::int32_t> composed = {};
    std::string notice = "";
    std::int32_t target = 0;
    bool confirming = false;
    bool quitting = false;
    // The game before the keys, and the hero's flee rolls while they last (an enemy's
    // turn among the keys misses on its own).
    std::function<void(Game&)> setup = [](Game&) {};
    std::vector<bool> flee = {};
    bool from_main_menu = false; // the game's entry, else an encounter
};

const std::string NOTHING_HERE = " does nothing here: 2 or an arrow casts, 3 flees, l leaves";

void low_mana(Game& game) {
    game.hero.mana = 3;
}

void three_enemies(Game& game) {
    game.foes = built_in_roster();
}

// A pointer on the spell book's row `row`, or on the enemy at `place` among the standing.
Key book_row(std::int32_t row) {
    return {KeyKind::book_row, row};
}
Key enemy_at(std::int32_t place) {
    return {KeyKind::enemy, place};
}

const std::vector<Keys> keys = {
    // A spell whose arrows begin no other is cast on its last arrow.
    {.name = "↑ → ↑ casts Fire Ball, at every enemy",
     .keys = {digit(2), UP, RIGHT, UP},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)}},
    {.name = "an arrow at the combat menu starts the cast with it",
     .keys = {UP, RIGHT, UP},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)}},
    {.name = "↑ → is still composing",
     .keys = {digit(2), UP, RIGHT},
     .doing = Doing::composing,
     .composed = {0, 1}},
    {.name = "↓ ↑ ← ↑ casts Lightning after its target",
     .keys = {digit(2), DOWN, UP, LEFT, UP, ENTER},
     .handed = {at_combat_menu(2), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
                at_target(0)}},
    {.name = "↑ ↑ ↑ Enter asks for a target",
     .keys = TAILWIND,
     .doing = Doing::targeting,
     .composed = {0, 0, 0}},
    {.name = "a spell that begins a longer one ends with the end key",
     .keys = then(TAILWIND, {ENTER}),
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(0)}},
    {.name = "↓ and → highlight the next enemy",
     .keys = then(TAILWIND, {DOWN, RIGHT}),
     .doing = Doing::targeting,
     .composed = {0, 0, 0},
     .target = 2,
     .setup = three_enemies},
    {.name = "↓ past the last enemy comes round to the first",
     .keys = then(TAILWIND, {DOWN, DOWN, DOWN}),
     .doing = Doing::targeting,
     .composed = {0, 0, 0},
     .setup = three_enemies},
    {.name = "↑ from the first enemy comes round to the last",
     .keys = then(TAILWIND, {UP}),
     .doing = Doing::targeting,
     .composed = {0, 0, 0},
     .target = 2,
     .setup = three_enemies},
    {.name = "← highlights the enemy before",
     .keys = then(TAILWIND, {UP, LEFT}),
     .doing = Doing::targeting,
     .composed = {0, 0, 0},
     .target = 1,
     .setup = three_enemies},
    {.name = "Enter casts at the enemy highlighted",
     .keys = then(TAILWIND, {DOWN, ENTER}),
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(1)}},
    {.name = "a digit picks its enemy at once",
     .keys = then(TAILWIND, {digit(1)}),
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(1)}},
    {.name = "a digit past the enemies listed picks none",
     .keys = then(TAILWIND, {digit(2)}),
     .doing = Doing::targeting,
     .composed = {0, 0, 0},
     .notice = "No enemy has the number 2"},
    {.name = "Escape from the target goes back before the arrow that named the spell",
     .keys = {digit(2), UP, UP, UP, UP, ESCAPE},
     .doing = Doing::composing,
     .composed = {0, 0, 0}},
    {.name = "Escape from the target keeps the arrows that Enter ended",
     .keys = then(TAILWIND, {ESCAPE}),
     .doing = Doing::composing,
     .composed = {0, 0, 0}},
    {.name = "back from the target, the next arrow names the spell again",
     .keys = {digit(2), DOWN, UP, LEFT, UP, ESCAPE, UP, digit(0)},
     .handed = {at_combat_menu(2), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
                at_target(0)}},
    {.name = "← begins no spell",
     .keys = {digit(2), LEFT},
     .doing = Doing::composing,
     .notice = "No spell begins ←"},
    {.name = "↑ ← is refused, ↑ kept",
     .keys = {digit(2), UP, LEFT},
     .doing = Doing::composing,
     .composed = {0},
     .notice = "No spell begins ↑ ←"},
    {.name = "the next key clears the notice",
     .keys = {digit(2), UP, LEFT, RIGHT},
     .doing = Doing::composing,
     .composed = {0, 1}},
    {.name = "Enter on ↑ ↑ is refused",
     .keys = {digit(2), UP, UP, ENTER},
     .doing = Doing::composing,
     .composed = {0, 0},
     .notice = "↑ ↑ is no whole spell"},
    {.name = "Enter before any arrow is refused",
     .keys = {digit(2), ENTER},
     .doing = Doing::composing,
     .notice = "Type the arrows of a spell first"},
    {.name = "Backspace takes back the last arrow",
     .keys = {digit(2), DOWN, UP, LEFT, BACKSPACE},
     .doing = Doing::composing,
     .composed = {2, 0}},
    {.name = "Backspace with no arrow left does nothing",
     .keys = {digit(2), UP, BACKSPACE, BACKSPACE, DOWN},
     .doing = Doing::composing,
     .composed = {2}},
    {.name = "Escape cancels the cast: nothing handed, and the next arrow begins anew",
     .keys = {digit(2), UP, RIGHT, ESCAPE, UP, ENTER},
     .doing = Doing::composing,
     .composed = {0},
     .notice = "↑ is no whole spell"},
    {.name = "the next cast starts with no arrow",
     .keys = {digit(2), UP, RIGHT, UP, digit(2), UP, DOWN, RIGHT},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0), at_combat_menu(2),
                cast_key(0), cast_key(2), cast_key(1)}},
    {.name = "Fire Ball beyond the mana is refused, ↑ → kept",
     .keys = {digit(2), UP, RIGHT, UP},
     .doing = Doing::composing,
     .composed = {0, 1},
     .notice = "Not enough mana: Fire Ball costs 5",
     .setup = low_mana},
    {.name = "Tailwind CSS beyond the mana is refused on Enter",
     .keys = TAILWIND,
     .doing = Doing::composing,
     .composed = {0, 0, 0},
     .notice = "Not enough mana: Tailwind CSS costs 4",
     .setup = low_mana},
    {.name = "Bubble within the mana goes to its target",
     .keys = {digit(2), UP, UP, UP, UP},
     .doing = Doing::targeting,
     .composed = {0, 0, 0, 0},
     .setup = low_mana},
    {.name = "the last point of mana pays",
     .keys = {digit(2), UP, RIGHT, UP},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)},
     .setup = [](Game& game) { game.hero.mana = 5; }},
    {.name = "the combat menu: 3 flees",
     .keys = {digit(3)},
     .handed = {at_combat_menu(3)},
     .flee = {false}},
    {.name = "the combat menu: l asks first", .keys = {letter('l')}, .confirming = true},
    {.name = "the combat menu: l then y leaves",
     .keys = {letter('l'), letter('y')},
     .handed = {at_combat_menu(0)}},
    {.name = "the combat menu: stray keys do nothing, each saying so",
     .keys = {digit(0), digit(1), digit(4), digit(9), letter('x'), letter('L'), ENTER, BACKSPACE,
              ESCAPE},
     .notice = "Esc" + NOTHING_HERE},
    {.name = "a resize, or no key, leaves the notice",
     .keys = {digit(4), RESIZE, Key{}},
     .notice = "4" + NOTHING_HERE},
    {.name = "the main menu: 1 searches",
     .keys = {digit(1)},
     .handed = {at_main_menu(1)},
     .from_main_menu = true},
    {.name = "the main menu: 2 asks first",
     .keys = {digit(2)},
     .confirming = true,
     .from_main_menu = true},
    {.name = "the main menu: 2 then y quits the game",
     .keys = {digit(2), letter('y')},
     .handed = {at_main_menu(2)},
     .from_main_menu = true},
    // A pointer on a book row types that spell's arrows through the same composer.
    {.name = "a book row types its spell: Fire Ball's ↑ → ↑ cast at once",
     .keys = {book_row(0)},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)}},
    {.name = "a book row whose arrows begin a longer spell's ends them with Enter",
     .keys = {book_row(2)},
     .doing = Doing::targeting,
     .composed = {0, 0, 0}},
    {.name = "a book row, then a pointer on an enemy, casts at it",
     .keys = {book_row(2), enemy_at(1)},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5),
                at_target(1)}},
    {.name = "a book row in a cast types its spell in the stead of the arrows so far",
     .keys = {digit(2), DOWN, book_row(0)},
     .handed = {at_combat_menu(2), cast_key(0), cast_key(1), cast_key(0)}},
    {.name = "a book row while a target is chosen casts that spell instead",
     .keys = {book_row(2), DOWN, book_row(4), ENTER},
     .handed = {at_combat_menu(2), cast_key(2), cast_key(0), cast_key(3), cast_key(0),
                at_target(0)}},
    {.name = "a book row beyond the mana is refused as its arrows would be",
     .keys = {book_row(0)},
     .doing = Doing::composing,
     .composed = {0, 1},
     .notice = "Not enough mana: Fire Ball costs 5",
     .setup = low_mana},
    {.name = "a book row past the book types nothing",
     .keys = {book_row(6)},
     .doing = Doing::composing},
    {.name = "the main menu: stray keys do nothing",
     .keys = {digit(0), digit(3), letter('l'), UP, ENTER, ESCAPE, book_row(0)},
     .from_main_menu = true},
    {.name = "q asks first", .keys = {letter('q')}, .confirming = true},
    {.name = "q then y quits", .keys = {letter('q'), letter('y')}, .quitting = true},
    {.name = "q then Y quits", .keys = {letter('q'), letter('Y')}, .quitting = true},
    {.name = "q then n goes back",
     .keys = {letter('q'), letter('n'), digit(3)},
     .handed = {at_combat_menu(3)},
     .flee = {false}},
    {.name = "q then Escape goes back to the cast as it was",
     .keys = {digit(2), UP, letter('q'), ESCAPE},
     .doing = Doing::composing,
     .composed = {0}},
    {.name = "q then 1 goes back to the target as it was",
     .keys = then(TAILWIND, {DOWN, letter('q'), digit(1)}),
     .doing = Doing::targeting,
     .composed = {0, 0, 0},
     .target = 1},
    {.name = "Ctrl-D quits at once, even in a cast",
     .keys = {digit(2), UP, CONTROL_D},
     .doing = Doing::composing,
     .composed = {0},
     .quitting = true},
};

TEST(Side, KeysAtEachQuestion) {
    for (const Keys& row : keys) {
        SCOPED_TRACE(row.name);
        scripted_chance::reset();
        for (const bool outcome : row.flee) {
            queue_flee({outcome});
        }
        Game game;
        row.setup(game);
        const std::function<void()> part = row.from_main_menu
                                               ? std::function<void()>([] { spellduel_main(); })
                                               : game.encounter_part();
        const Played played = play_keys(game, part, row.keys);
        EXPECT_TRUE(scripted_chance::exhausted()) << "the game rolled less than scripted";
        const Side& side = played.side;
        EXPECT_EQ(text_of(played.handed), text_of(row.handed));
        EXPECT_EQ(side.doing, row.doing);
        if (row.doing != Doing::answering) {
            EXPECT_EQ(side.keys, row.composed);
        }
        EXPECT_EQ(side.notice, row.notice);
        EXPECT_EQ(frame_of(played.model, side, {}).notice, row.notice);
        if (row.doing == Doing::targeting) {
            EXPECT_EQ(side.target, row.target);
        }
        EXPECT_EQ(side.confirming.has_value(), row.confirming);
        EXPECT_EQ(side.quitting.has_value(), row.quitting);
    }
}

// At a combat menu with no enemy standing there is nothing to fight: the encounter is
// left without a key. Elsewhere nothing is handed without one.
TEST(Side, LeavesAnEmptyEncounterByItself) {
    Game empty;
    empty.foes.clear();
    EXPECT_EQ(text_of(play_keys(empty, empty.encounter_part(), {}).handed),
              text_of({at_combat_menu(0)}));
    Side side;
    EXPECT_EQ(answer_due(side, combat_model()), std::nullopt);
    EXPECT_EQ(answer_due(side, main_menu_model()), std::nullopt);
}

// The cast's questions as the game asks them, one by one, each answered with what the
// side has due there.
std::vector<Handed> answers_to(Side& side, Model model, const std::vector<Question>& questions) {
    std::vector<Handed> handed;
    for (const Question& question : questions) {
        model.question = question;
        if (const auto number = answer_due(side, model)) {
            handed.push_back({asking_of(model.question), *number});
        }
    }
    return handed;
}

// With no enemy, a single-target spell goes without a target: the game asks none.
TEST(Side, WithNoEnemyASingleTargetSpellGoesWithoutATarget) {
    Game empty;
    empty.foes.clear();
    empty.encounter();
    const Model model = empty.model();
    const auto* menu = asked_now<CombatMenuAsked>(model);
    ASSERT_NE(menu, nullptr);
    Side side;
    for (const Key& key : TAILWIND) {
        take_key(side, model, key, {});
    }
    const Question key = CastKeyAsked{menu->cast_keys};
    EXPECT_EQ(text_of(answers_to(side, model, {*model.question, key, key, key, key})),
              text_of({at_combat_menu(2), cast_key(0), cast_key(0), cast_key(0), cast_key(5)}));
}

// A number is handed only at the question it is meant for, and each one as that
// question numbers it: a target's place becomes the number the target question gives
// that enemy, an arrow the number its own key question gives it.
TEST(Side, HandsANumberOnlyAtItsQuestion) {
    const Model combat = combat_model();
    const auto* menu = asked_now<CombatMenuAsked>(combat);
    ASSERT_NE(menu, nullptr);

    Side fleeing;
    take_key(fleeing, combat, digit(3), {});
    EXPECT_EQ(answer_due(fleeing, main_menu_model()), std::nullopt);
    EXPECT_EQ(answer_due(fleeing, combat), std::nullopt) << "met by another question, it is void";

    Side tailwind;
    for (const Key& key : then(TAILWIND, {digit(1)})) {
        take_key(tailwind, combat, key, {});
    }
    CastKeys renumbered = menu->cast_keys;
    renumbered.up = 7;
    renumbered.end = 8;
    TargetAsked targets;
    targets.positions = {4, 9};
    EXPECT_EQ(text_of(answers_to(tailwind, combat,
                                 {*combat.question, CastKeyAsked{menu->cast_keys},
                                  CastKeyAsked{renumbered}, CastKeyAsked{menu->cast_keys},
                                  CastKeyAsked{renumbered}, targets})),
              text_of({at_combat_menu(2), cast_key(0), cast_key(7), cast_key(0), cast_key(8),
                       at_target(9)}));

    // The game going another way than the cast expected: the rest is void.
    Side cut_short;
    for (const Key& key : then(TAILWIND, {digit(1)})) {
        take_key(cut_short, combat, key, {});
    }
    EXPECT_EQ(text_of(answers_to(
                  cut_short, combat,
                  {*combat.question, *combat.question, CastKeyAsked{menu->cast_keys}, targets})),
              text_of({at_combat_menu(2)}));
}

TEST(Side, PromptsForEachQuestion) {
    EXPECT_EQ(frame_of(main_menu_model(), {}, {}).prompt, "1 Search for enemies · 2 Quit");
    EXPECT_EQ(frame_of(combat_model(), {}, {}).prompt,
              "Your turn: 2 Cast spell · 3 Escape (50%) · l leave · q quit");
    Game three;
    three_enemies(three);
    const Played played = play_keys(three, three.encounter_part(), then(TAILWIND, {DOWN}));
    EXPECT_EQ(frame_of(played.model, played.side, {}).prompt,
              "Tailwind CSS at Arzkalin?   ↑↓ choose · Enter casts · 0-2 · Esc back");
}

// --- What the frame shows of the side ---

// Each block of the enemies panel: its first row, then "chosen" when highlighted and
// the place a pointer chooses it by.
std::vector<std::string> blocks_of(const Panel& panel) {
    std::vector<std::string> blocks;
    for (const Block& block : panel.blocks) {
        blocks.push_back(text_of(block.rows.front()) + (block.chosen ? " chosen" : "") +
                         (block.place >= 0 ? " @" + std::to_string(block.place) : ""));
    }
    return blocks;
}

const std::string TAILWIND_READ = "combat_menu 2, cast_key 0, cast_key 0, cast_key 0, cast_key 5";

// After an enemy falls, those standing are numbered, highlighted and chosen by their
// place among those standing, which is the place the game's target question knows.
struct AfterAFall {
    const char* name = "";
    std::int32_t fallen = 0; // Arzkalin (0) or Coindithaï (1)
    std::vector<Key> keys = {};
    std::string handed = "";
    std::string notice = "";
    std::vector<std::string> enemies = {}; // the panel's blocks after the keys, when given
};

const std::vector<AfterAFall> after_a_fall_cases = {
    {.name = "Coindithaï, the one standing, is 0 and highlighted as the target",
     .keys = TAILWIND,
     .enemies = {"  † Arzkalin has fallen", "▶ 0 " + COINDITHAI + " chosen @0"}},
    {.name = "at the combat menu, nothing is highlighted",
     .enemies = {"  † Arzkalin has fallen", "  0 " + COINDITHAI + " @0"}},
    {.name = "Enter casts at Coindithaï, the game's 0",
     .keys = then(TAILWIND, {ENTER}),
     .handed = TAILWIND_READ + ", target 0"},
    {.name = "and so does its digit, 0",
     .keys = then(TAILWIND, {digit(0)}),
     .handed = TAILWIND_READ + ", target 0"},
    {.name = "a pointer on it too",
     .keys = then(TAILWIND, {Key{KeyKind::enemy, 0}}),
     .handed = TAILWIND_READ + ", target 0"},
    {.name = "1, Coindithaï's number before, names no one now",
     .keys = then(TAILWIND, {digit(1)}),
     .notice = "No enemy has the number 1"},
    {.name = "1, the number of Coindithaï which fell, says so",
     .fallen = 1,
     .keys = then(TAILWIND, {digit(1)}),
     .notice = COINDITHAI + " has fallen",
     .enemies = {"▶ 0 Arzkalin chosen @0", "  † " + COINDITHAI + " has fallen"}},
    {.name = "Arzkalin stays 0",
     .fallen = 1,
     .keys = then(TAILWIND, {ENTER}),
     .handed = TAILWIND_READ + ", target 0"},
};

TEST(Frame, TheStandingGoByTheirPlaceAmongTheStanding) {
    for (const AfterAFall& row : after_a_fall_cases) {
        SCOPED_TRACE(row.name);
        scripted_chance::reset();
        Game game;
        const std::vector<std::string> typed = after_a_fall(game, row.fallen);
        const Played played = play_keys(game, game.encounter_part(), row.keys, typed);
        EXPECT_TRUE(scripted_chance::exhausted()) << "the game rolled less than scripted";
        EXPECT_EQ(text_of(played.handed), row.handed);
        EXPECT_EQ(frame_of(played.model, played.side, {}).notice, row.notice);
        if (!row.enemies.empty()) {
            EXPECT_EQ(blocks_of(frame_of(played.model, played.side, {}).enemies), row.enemies);
        }
    }
}

// The spells of the book with each mark, "▸ Fire Ball" for one still possible and
// "✗ Fire Ball" for one short of mana.
std::vector<std::string> marks_of(const Book& book) {
    std::vector<std::string> marked;
    for (const BookRow& row : book.rows) {
        if (row.mark == SpellMark::possible) {
            marked.push_back("▸ " + row.name);
        } else if (row.mark == SpellMark::short_of_mana) {
            marked.push_back("✗ " + row.name);
        }
    }
    return marked;
}

// The book's "still possible" mark: only while a cast is composed, on the spells its
// keys can still become; while its target is chosen, on the spell being cast alone.
struct Marks {
    const char* name = "";
    std::vector<Key> keys;
    std::vector<std::string> marked;
    std::function<void(Game&)> setup = [](Game&) {};
};

const std::vector<Marks> marks = {
    {.name = "at the combat menu, none", .keys = {}, .marked = {}},
    {.name = "a cast begun, every spell",
     .keys = {digit(2)},
     .marked = {"▸ Fire Ball", "▸ Tsunami", "▸ Tailwind CSS", "▸ Rolling Rock", "▸ Lightning",
                "▸ Bubble"}},
    {.name = "↑: the spells it begins",
     .keys = {digit(2), UP},
     .marked = {"▸ Fire Ball", "▸ Tsunami", "▸ Tailwind CSS", "▸ Bubble"}},
    {.name = "↑ ↑", .keys = {digit(2), UP, UP}, .marked = {"▸ Tailwind CSS", "▸ Bubble"}},
    {.name = "↓ ↑ ←: Rolling Rock whole, and Lightning it begins",
     .keys = {digit(2), DOWN, UP, LEFT},
     .marked = {"▸ Rolling Rock", "▸ Lightning"}},
    {.name = "Tailwind CSS's target: it alone, not Bubble that its arrows begin",
     .keys = TAILWIND,
     .marked = {"▸ Tailwind CSS"}},
    {.name = "Rolling Rock's target: it alone",
     .keys = {digit(2), DOWN, UP, LEFT, ENTER},
     .marked = {"▸ Rolling Rock"}},
    {.name = "Bubble's target: it alone",
     .keys = {digit(2), UP, UP, UP, UP},
     .marked = {"▸ Bubble"}},
    {.name = "a cast cancelled, none", .keys = {digit(2), UP, ESCAPE}, .marked = {}},
    {.name = "back from the target to the arrows, the spells they can become",
     .keys = then(TAILWIND, {ESCAPE}),
     .marked = {"▸ Tailwind CSS", "▸ Bubble"}},
    {.name = "short of mana is marked so, composing or not",
     .keys = {digit(2), UP},
     .marked = {"✗ Fire Ball", "✗ Tsunami", "✗ Tailwind CSS", "✗ Rolling Rock", "✗ Lightning",
                "▸ Bubble"},
     .setup = [](Game& game) { game.hero.mana = 3; }},
};

TEST(Frame, MarksTheSpellsStillPossible) {
    for (const Marks& row : marks) {
        SCOPED_TRACE(row.name);
        Game game;
        row.setup(game);
        const Played played = play_keys(game, game.encounter_part(), row.keys);
        EXPECT_EQ(marks_of(frame_of(played.model, played.side, {}).book), row.marked);
    }
}

// What one key does at a question that waits for yes, the frame after it, and the help.
struct YesOrNo {
    const char* name = "";
    std::vector<Key> keys; // the first asks
    std::string handed = "";
    bool quitting = false;
    bool asking = false; // the question is still open
    bool help = false;
    std::string prompt = "";
    Model (*at)() = combat_model;
};

const std::string QUIT_ASKED = "Quit the game? (y/n; any other key: no)";
const std::string LEAVE_ASKED = "Leave? The enemies due still act first. (y/n; any other key: no)";
const std::string YOUR_TURN = "Your turn: 2 Cast spell · 3 Escape (50%) · l leave · q quit";
const std::string HELP_OPEN = "Help: any key closes it, and no turn passes · Ctrl-D quits";

const std::vector<YesOrNo> yes_or_no = {
    {.name = "q asks", .keys = {letter('q')}, .asking = true, .prompt = QUIT_ASKED},
    {.name = "y quits", .keys = {letter('q'), letter('y')}, .quitting = true, .prompt = QUIT_ASKED},
    {.name = "Y quits", .keys = {letter('q'), letter('Y')}, .quitting = true, .prompt = QUIT_ASKED},
    {.name = "n is no", .keys = {letter('q'), letter('n')}, .prompt = YOUR_TURN},
    {.name = "Escape is no", .keys = {letter('q'), ESCAPE}, .prompt = YOUR_TURN},
    {.name = "any other key is no", .keys = {letter('q'), digit(3)}, .prompt = YOUR_TURN},
    {.name = "? or F1 opens the help of the question, which stays open",
     .keys = {letter('q'), HELP},
     .asking = true,
     .help = true,
     .prompt = HELP_OPEN},
    {.name = "closing the help comes back to the question",
     .keys = {letter('q'), HELP, letter('n')},
     .asking = true,
     .prompt = QUIT_ASKED},
    {.name = "which y then answers",
     .keys = {letter('q'), HELP, ESCAPE, letter('y')},
     .quitting = true,
     .prompt = QUIT_ASKED},
    {.name = "l asks", .keys = {letter('l')}, .asking = true, .prompt = LEAVE_ASKED},
    {.name = "and y leaves", .keys = {letter('l'), letter('y')}, .handed = "combat_menu 0"},
    {.name = "and n stays", .keys = {letter('l'), letter('n')}, .prompt = YOUR_TURN},
    {.name = "its help",
     .keys = {letter('l'), HELP},
     .asking = true,
     .help = true,
     .prompt = HELP_OPEN},
    {.name = "the main menu's quit asks",
     .keys = {digit(2)},
     .asking = true,
     .prompt = QUIT_ASKED,
     .at = main_menu_model},
    {.name = "and y quits the game by its number",
     .keys = {digit(2), letter('y')},
     .handed = "main_menu 2",
     .prompt = "1 Search for enemies · 2 Quit",
     .at = main_menu_model},
    {.name = "and n does not",
     .keys = {digit(2), letter('n')},
     .prompt = "1 Search for enemies · 2 Quit",
     .at = main_menu_model},
};

// The help's first paragraphs: the keys of the question.
std::vector<std::string> help_head(const Frame& frame) {
    if (!frame.help) {
        return {};
    }
    const std::vector<std::string>& lines = frame.help->paragraphs;
    return {lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(5, std::ssize(lines))};
}

TEST(Side, AsksYesOrNo) {
    for (const YesOrNo& row : yes_or_no) {
        SCOPED_TRACE(row.name);
        const Model model = row.at();
        Side side;
        for (const Key& key : row.keys) {
            take_key(side, model, key, {});
        }
        std::vector<Handed> handed;
        if (const auto number = answer_due(side, model)) {
            handed.push_back({asking_of(model.question), *number});
        }
        EXPECT_EQ(text_of(handed), row.handed);
        EXPECT_EQ(side.quitting.has_value(), row.quitting);
        EXPECT_EQ(side.confirming.has_value(), row.asking);
        EXPECT_EQ(side.help, row.help);
        const Frame frame = frame_of(model, side, {});
        if (!row.quitting && row.handed.empty()) {
            EXPECT_EQ(frame.prompt, row.prompt);
        }
        if (row.help) {
            const std::string what =
                is_letter(row.keys.front(), LEAVE_KEY) ? "leave the encounter" : "quit the game";
            EXPECT_EQ(
                help_head(frame),
                (std::vector<std::string>{
                    "A question before what cannot be taken back:", "  y          yes: " + what,
                    "  n, Esc     no: back to where you were",
                    "  ?, F1      this help; the question waits", "  Ctrl-D     quit at once"}));
        }
    }
}

// At the hero's turn a key that does nothing says so, and which keys do something.
TEST(Side, SaysWhatAKeyThatDoesNothingDoesNot) {
    const Model model = combat_model();
    const std::vector<std::pair<Key, std::string>> stray = {
        {ENTER, "Enter"}, {SPACE, "Space"}, {TAB, "Tab"},
        {digit(0), "0"},  {digit(4), "4"},  {letter('L'), "L"},
    };
    for (const auto& [key, name] : stray) {
        SCOPED_TRACE(name);
        Side side;
        take_key(side, model, key, {});
        EXPECT_EQ(side.doing, Doing::answering);
        EXPECT_EQ(answer_due(side, model), std::nullopt);
        const Frame frame = frame_of(model, side, {});
        EXPECT_EQ(frame.notice,
                  name + " does nothing here: 2 or an arrow casts, 3 flees, l leaves");
        EXPECT_TRUE(frame.notice_is_refusal);
        EXPECT_EQ(frame.prompt, YOUR_TURN);
    }
}

// In the middle of a cast, or at its target, a key that does nothing says so too, and
// how to get out; the cast stays as it was.
TEST(Side, SaysWhatAKeyThatDoesNothingDoesNotInTheMiddleOfACast) {
    const Model model = combat_model();
    const std::string casting = " does nothing while casting: Esc cancels the cast";
    const std::string targeting = " does nothing while choosing a target: Esc goes back";
    struct Stray {
        std::vector<Key> before; // the cast so far
        Key key;
        std::string notice;
    };
    const std::vector<Key> named = {UP, UP, UP, ENTER}; // a spell for one enemy, ended by Enter
    for (const Stray& row : std::vector<Stray>{{{UP}, digit(3), "3" + casting},
                                               {{UP}, letter('x'), "x" + casting},
                                               {{UP}, letter('l'), "l" + casting},
                                               {{UP, RIGHT}, SPACE, "Space" + casting},
                                               {{UP}, TAB, "Tab" + casting},
                                               {named, letter('x'), "x" + targeting},
                                               {named, TAB, "Tab" + targeting},
                                               {named, BACKSPACE, "Backspace" + targeting}}) {
        SCOPED_TRACE(row.notice);
        Side side;
        for (const Key& key : row.before) {
            take_key(side, model, key, {});
        }
        const Side before = side;
        ASSERT_NE(before.doing, Doing::answering);
        take_key(side, model, row.key, {});
        EXPECT_EQ(side.notice, row.notice);
        EXPECT_EQ(side.doing, before.doing);
        EXPECT_EQ(side.keys, before.keys);
        EXPECT_EQ(answer_due(side, model), std::nullopt);
    }
}

const Room TOO_SMALL{.too_small = true};
const std::string MAKE_IT_LARGER =
    "Make the window larger to play on; q quits (asking), Ctrl-D at once.";

// Too small a room shows nothing: no key plays, only quitting counts.
TEST(Side, TooSmallOnlyQuittingCounts) {
    const Model model = combat_model();
    for (const Key& key : {digit(2), digit(3), UP, ENTER, ESCAPE, HELP, letter('l'), letter('b'),
                           letter('y'), Key{KeyKind::enemy, 1}}) {
        SCOPED_TRACE(key.value);
        Side side;
        take_key(side, model, key, TOO_SMALL);
        EXPECT_EQ(side.doing, Doing::answering);
        EXPECT_FALSE(side.confirming.has_value());
        EXPECT_FALSE(side.help);
        EXPECT_FALSE(side.quitting);
        EXPECT_EQ(side.book_scroll, 0);
        EXPECT_EQ(answer_due(side, model), std::nullopt);
        const Frame frame = frame_of(model, side, TOO_SMALL);
        EXPECT_TRUE(frame.too_small);
        EXPECT_EQ(frame.too_small_lines, (std::vector<std::string>{MAKE_IT_LARGER}));
    }
    Side quitting;
    take_key(quitting, model, letter('q'), TOO_SMALL);
    EXPECT_EQ(frame_of(model, quitting, TOO_SMALL).too_small_lines,
              (std::vector<std::string>{QUIT_ASKED}));
    take_key(quitting, model, letter('y'), TOO_SMALL);
    EXPECT_TRUE(quitting.quitting);

    Side at_once;
    take_key(at_once, model, CONTROL_D, TOO_SMALL);
    EXPECT_TRUE(at_once.quitting);

    Side grown;
    take_key(grown, model, RESIZE, TOO_SMALL);
    EXPECT_TRUE(frame_of(model, grown, TOO_SMALL).too_small);
    take_key(grown, model, RESIZE, {});
    EXPECT_FALSE(frame_of(model, grown, {}).too_small);
}

// With the help or a question open when the room becomes too small, one q asks to quit.
TEST(Side, TooSmallOneQAsksWhateverWasOpen) {
    const Model model = combat_model();
    const std::vector<std::pair<const char*, std::vector<Key>>> open = {
        {"the help", {HELP}},
        {"the help over a target", then(TAILWIND, {HELP})},
        {"the leave question", {letter('l')}},
        {"the help over the leave question", {letter('l'), HELP}},
    };
    for (const auto& [name, keys] : open) {
        SCOPED_TRACE(name);
        Side side;
        for (const Key& key : keys) {
            take_key(side, model, key, {});
        }
        take_key(side, model, RESIZE, TOO_SMALL);
        take_key(side, model, letter('q'), TOO_SMALL);
        EXPECT_TRUE(confirms_quit(side.confirming));
        EXPECT_FALSE(side.help);
        EXPECT_EQ(frame_of(model, side, TOO_SMALL).too_small_lines,
                  (std::vector<std::string>{QUIT_ASKED}));
        take_key(side, model, letter('y'), TOO_SMALL);
        EXPECT_TRUE(side.quitting);
    }
}

// --- The seam: every field of every report is read ---

// A stretch of the real game as the front end gets it: the numbers it read, typed, and
// the keys that make the same numbers through the player's side (none where the side
// would refuse what was typed, or has no key for it).
struct Capture {
    std::vector<Report> reports;
    std::vector<std::string> typed;
    std::vector<Key> keys;
};

Capture capture(Game& game, const std::function<void(Game&)>& part,
                const std::vector<std::string>& typed, const std::vector<Key>& keys = {}) {
    part(game);
    return {game.reports, typed, keys};
}

// The stretches the seam is read over, between them every report and every field.
std::vector<Capture> captures() {
    std::vector<Capture> all;
    {
        // From the game's start: a Tailwind CSS at Coindithaï, a Lightning at Arzkalin, a
        // failed escape, a Fire Ball, then leaving for the main menu.
        Game game;
        const std::vector<std::string> typed = {"1", "2", "0", "0", "0", "5", "1", "2", "2", "0",
                                                "3", "0", "0", "3", "2", "0", "1", "0", "0"};
        turns::arzkalin(
            {fails(TSUNAMI), casts(TSUNAMI), fails(TSUNAMI), fails(TSUNAMI), fails(TSUNAMI)});
        turns::coindithai({fails(BUBBLE), fails(BUBBLE)});
        queue_flee({false});
        all.push_back(capture(
            game, [&](Game& played) { played.from_start(typed); }, typed,
            then(then({digit(1)}, then(TAILWIND, {digit(1)})),
                 {digit(2), DOWN, UP, LEFT, UP, ENTER, digit(3), UP, RIGHT, UP, letter('l'),
                  letter('y')})));
    }
    {
        // Both refusals, which the side would never hand the game.
        Game game;
        game.hero.mana = 3;
        const std::vector<std::string> typed = {"2", "0", "3", "2", "0", "1", "0"};
        turns::arzkalin({fails(TSUNAMI), fails(TSUNAMI)});
        turns::coindithai({fails(BUBBLE)});
        all.push_back(capture(
            game, [&](Game& played) { played.encounter(typed); }, typed));
    }
    {
        // Coindithaï falls to a Fire Ball; then a Tailwind CSS at Arzkalin, the one left.
        Game game;
        wound(game.foes[1], 5, 5);
        const std::vector<std::string> typed = {"2", "0", "1", "0", "2", "0", "0", "0", "5", "0"};
        turns::arzkalin({fails(TSUNAMI), fails(TSUNAMI)});
        all.push_back(capture(
            game, [&](Game& played) { played.encounter(typed); }, typed,
            then({digit(2), UP, RIGHT, UP}, then(TAILWIND, {ENTER}))));
    }
    {
        // Struck before its turn, the hero leaves into a parting round that fells it, and
        // a hit after that which finds it at 0.
        Game game;
        game.hero.health = 20;
        game.hero.shield = 0;
        const std::vector<std::string> typed = {"1", "0"};
        turns::arzkalin({casts(ROLLING_ROCK), casts(TSUNAMI)});
        turns::coindithai({casts(BUBBLE)});
        all.push_back(capture(
            game, [&](Game& played) { played.encounter(typed); }, typed));
    }
    {
        // The hero falls in the encounter, and the main menu is asked after it.
        Game game;
        game.hero.health = 5;
        game.hero.shield = 0;
        const std::vector<std::string> typed = {"1"};
        turns::arzkalin({casts(LIGHTNING)});
        all.push_back(capture(
            game,
            [&](Game& played) {
                played.encounter(typed);
                played.main_menu();
            },
            typed));
    }
    return all;
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The frame as lines of text, each part of it that a front end draws.
std::vector<std::string> lines_of(const Frame& frame) {
    std::vector<std::string> lines = {frame.prompt, frame.notice};
    append(lines, text_of(frame.hero));
    append(lines, blocks_of(frame.enemies));
    append(lines, text_of(frame.enemies));
    for (const BookRow& row : frame.book.rows) {
        lines.push_back(std::to_string(static_cast<int>(row.mark)) + (row.dim ? " dim " : " ") +
                        row.name + " " + row.keys + " " + row.damage + " " + row.mana + " " +
                        row.hits);
    }
    for (const LogRow& row : frame.log.rows) {
        lines.push_back(std::to_string(static_cast<int>(row.meaning)) + " " + row.text);
    }
    if (frame.fallen) {
        append(lines, frame.fallen->paragraphs);
    }
    return lines;
}

// Everything the front end shows and hands over `reports`, the side taking `keys` as the
// loop does: after each report the frame, at each question the number handed there,
// and at the end the run's summary.
std::vector<std::string> shown_over(const std::vector<Report>& reports,
                                    const std::vector<Key>& keys) {
    Model model;
    Side side;
    std::size_t next = 0;
    std::vector<std::string> shown;
    for (const Report& report : reports) {
        model = fold(std::move(model), report);
        if (std::holds_alternative<Asked>(report)) {
            std::optional<std::int32_t> number = answer_due(side, model);
            while (!number && next < keys.size()) {
                take_key(side, model, keys[next++], {});
                number = answer_due(side, model);
            }
            shown.push_back(number ? "handed " + std::to_string(*number) : "handed nothing");
        }
        append(shown, lines_of(frame_of(model, side, {})));
    }
    append(shown, summary_lines(model.tally, model.in_encounter));
    return shown;
}

// The numbers the side handed in `shown`.
std::vector<std::string> handed_in(const std::vector<std::string>& shown) {
    std::vector<std::string> handed;
    for (const std::string& line : shown) {
        if (line.starts_with("handed ") && line != "handed nothing") {
            handed.push_back(line.substr(std::string("handed ").size()));
        }
    }
    return handed;
}

// A change to one field of the reports that hold it; false for a report without it.
using Change = std::function<bool(Report&)>;

template <typename Asked_, typename Edit> Change asked(Edit edit) {
    return [edit](Report& report) {
        auto* question = std::get_if<Asked>(&report);
        auto* of_kind = question != nullptr ? std::get_if<Asked_>(&question->question) : nullptr;
        if (of_kind != nullptr) {
            edit(*of_kind);
        }
        return of_kind != nullptr;
    };
}

template <typename Told, typename Edit> Change told(Edit edit) {
    return [edit](Report& report) {
        auto* happening = std::get_if<Happening>(&report);
        auto* of_kind = happening != nullptr ? std::get_if<Told>(happening) : nullptr;
        if (of_kind != nullptr) {
            edit(*of_kind);
        }
        return of_kind != nullptr;
    };
}

template <typename Edit> Change every_hit(Edit edit) {
    return told<SpellCast>([edit](SpellCast& cast) {
        for (Hit& hit : cast.hits) {
            edit(hit);
        }
    });
}

template <typename Report_, typename Edit> Change whole(Edit edit) {
    return [edit](Report& report) {
        auto* of_kind = std::get_if<Report_>(&report);
        if (of_kind != nullptr) {
            edit(*of_kind);
        }
        return of_kind != nullptr;
    };
}

void shift(CastKeys& keys) {
    for (std::int32_t* key : {&keys.up, &keys.right, &keys.down, &keys.left, &keys.end}) {
        *key += 10;
    }
}

struct Field {
    const char* name;
    Change change;
};

// Each field the game reports, changed in every report that holds it.
const std::vector<Field> fields = {
    {"MainMenuAsked.search", asked<MainMenuAsked>([](MainMenuAsked& q) { q.search += 10; })},
    {"MainMenuAsked.quit", asked<MainMenuAsked>([](MainMenuAsked& q) { q.quit += 10; })},
    {"CombatMenuAsked.cast", asked<CombatMenuAsked>([](CombatMenuAsked& q) { q.cast += 10; })},
    {"CombatMenuAsked.escape", asked<CombatMenuAsked>([](CombatMenuAsked& q) { q.escape += 10; })},
    {"CombatMenuAsked.leave", asked<CombatMenuAsked>([](CombatMenuAsked& q) { q.leave += 10; })},
    {"CombatMenuAsked.flee_chance",
     asked<CombatMenuAsked>([](CombatMenuAsked& q) { q.flee_chance = 0.125f; })},
    {"CombatMenuAsked.cast_keys",
     asked<CombatMenuAsked>([](CombatMenuAsked& q) { shift(q.cast_keys); })},
    {"CombatMenuAsked.turns_before", asked<CombatMenuAsked>([](CombatMenuAsked& q) {
         for (std::int32_t& turns : q.turns_before) {
             ++turns;
         }
     })},
    {"CastKeyAsked.keys.up", asked<CastKeyAsked>([](CastKeyAsked& q) { q.keys.up += 10; })},
    {"CastKeyAsked.keys.right", asked<CastKeyAsked>([](CastKeyAsked& q) { q.keys.right += 10; })},
    {"CastKeyAsked.keys.down", asked<CastKeyAsked>([](CastKeyAsked& q) { q.keys.down += 10; })},
    {"CastKeyAsked.keys.left", asked<CastKeyAsked>([](CastKeyAsked& q) { q.keys.left += 10; })},
    {"CastKeyAsked.keys.end", asked<CastKeyAsked>([](CastKeyAsked& q) { q.keys.end += 10; })},
    {"TargetAsked.positions", asked<TargetAsked>([](TargetAsked& q) {
         for (std::int32_t& position : q.positions) {
             position += 10;
         }
     })},
    {"a question's hero", whole<Asked>([](Asked& a) { ++a.hero.xp; })},
    {"a question's foes", whole<Asked>([](Asked& a) {
         for (Ennemy& foe : a.foes) {
             ++foe.speed;
         }
     })},
    {"EncounterBegins.foes", told<EncounterBegins>([](EncounterBegins& h) {
         for (std::string& foe : h.foes) {
             foe += "!";
         }
     })},
    {"TurnBegins.tick", told<TurnBegins>([](TurnBegins& h) { h.tick = 1; })},
    {"TurnBegins.hero", told<TurnBegins>([](TurnBegins& h) { h.hero = !h.hero; })},
    // (TurnBegins.name is the one field the core leaves alone: the tests' scripted chance
    // learns from it whose turn it is, and every session test's script by roller reads it.)
    {"SpellCast.by_hero", told<SpellCast>([](SpellCast& h) { h.by_hero = !h.by_hero; })},
    {"SpellCast.caster", told<SpellCast>([](SpellCast& h) { h.caster += "!"; })},
    {"SpellCast.spell", told<SpellCast>([](SpellCast& h) { h.spell += "!"; })},
    {"SpellCast.mana", told<SpellCast>([](SpellCast& h) { --h.mana.after; })},
    {"SpellCast.health", told<SpellCast>([](SpellCast& h) { --h.health.after; })},
    {"SpellCast.hits", told<SpellCast>([](SpellCast& h) { h.hits.clear(); })},
    {"Hit.hero", every_hit([](Hit& hit) { hit.hero = !hit.hero; })},
    {"Hit.place", every_hit([](Hit& hit) { hit.place = 1 - hit.place; })},
    {"Hit.name", every_hit([](Hit& hit) { hit.name += "!"; })},
    {"Hit.health", every_hit([](Hit& hit) { ++hit.health.before; })},
    {"Hit.shield", every_hit([](Hit& hit) { --hit.shield.after; })},
    {"SpellMissed.caster", told<SpellMissed>([](SpellMissed& h) { h.caster += "!"; })},
    {"SpellMissed.spell", told<SpellMissed>([](SpellMissed& h) { h.spell += "!"; })},
    {"CastRefused.why", told<CastRefused>([](CastRefused& h) {
         h.why =
             h.why == Refusal::no_such_spell ? Refusal::not_enough_mana : Refusal::no_such_spell;
     })},
    {"CastRefused.keys", told<CastRefused>([](CastRefused& h) { h.keys.push_back(1); })},
    {"CastRefused.spell", told<CastRefused>([](CastRefused& h) { h.spell += "!"; })},
    {"CastRefused.mana_cost", told<CastRefused>([](CastRefused& h) { ++h.mana_cost; })},
    {"CastRefused.mana", told<CastRefused>([](CastRefused& h) { ++h.mana; })},
    {"EscapeTried.chance", told<EscapeTried>([](EscapeTried& h) { h.chance = 0.125f; })},
    {"EscapeTried.success", told<EscapeTried>([](EscapeTried& h) { h.success = !h.success; })},
    {"EnemyFalls.place", told<EnemyFalls>([](EnemyFalls& h) { h.place = 1 - h.place; })},
    {"EnemyFalls.name", told<EnemyFalls>([](EnemyFalls& h) { h.name += "!"; })},
    {"HeroFalls.by", told<HeroFalls>([](HeroFalls& h) { h.by += "!"; })},
    {"HeroFalls.spell", told<HeroFalls>([](HeroFalls& h) { h.spell += "!"; })},
    {"EncounterEnds.how", whole<Ended>([](Ended& e) {
         e.end.how = e.end.how == Ending::left ? Ending::escaped : Ending::left;
     })},
    {"EncounterEnds.hero_lives",
     whole<Ended>([](Ended& e) { e.end.hero_lives = !e.end.hero_lives; })},
    {"an end's hero", whole<Ended>([](Ended& e) { ++e.hero.xp; })},
    {"an end's foes", whole<Ended>([](Ended& e) {
         for (Ennemy& foe : e.foes) {
             --foe.health;
         }
     })},
};

// A field the game reports and the front end neither shows nor hands anything from is
// a field the seam need not carry, or one the front end forgot.
TEST(Seam, EveryFieldOfEveryReportIsRead) {
    scripted_chance::reset();
    const std::vector<Capture> played = captures();
    ASSERT_TRUE(scripted_chance::exhausted()) << "the game rolled less than scripted";
    std::vector<std::vector<std::string>> shown;
    for (const Capture& stretch : played) {
        shown.push_back(shown_over(stretch.reports, stretch.keys));
        if (!stretch.keys.empty()) {
            EXPECT_EQ(handed_in(shown.back()), stretch.typed)
                << "the keys play the game as the numbers typed did";
        }
    }
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        bool held = false;
        bool read = false;
        for (std::size_t at = 0; at < played.size(); ++at) {
            std::vector<Report> changed = played[at].reports;
            bool changed_here = false;
            for (Report& report : changed) {
                changed_here = field.change(report) || changed_here;
            }
            held = held || changed_here;
            read = read || (changed_here && shown_over(changed, played[at].keys) != shown[at]);
        }
        EXPECT_TRUE(held) << "no stretch of the game reports it";
        EXPECT_TRUE(read) << "nothing the front end shows or hands changes with it";
    }
}

} // namespace
