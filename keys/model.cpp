// The model is worked out in one pass over the transcript. The game's output between
// two answers always ends with the question that the next answer meets: the main
// menu, a combat screen, the numbered targets, or nothing new during a cast. Lines
// before that end are what happened: turns, casts, misses, refusals and escapes.
//
// Every text matched here is one of the game's own, written by its display functions
// (player.cpp, ennemy.cpp, interfaces.cpp, spells.cpp, combat.cpp); the model tests feed
// it screens those functions wrote, so a changed text shows up there.
#include "model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace {

// The game's lines between two answers, viewed in the transcript.
using Lines = std::span<const std::string_view>;

constexpr std::array<std::string_view, 3> MAIN_MENU = {"1. Search ennemies", "2. Quit", ""};
constexpr std::array<std::string_view, 4> COMBAT_MENU = {"1. Spell book", "2. Cast spell",
                                                         "3. Escape", ""};
constexpr std::size_t HERO_BLOCK_LINES = 11;
constexpr std::size_t ENEMY_BLOCK_LINES = 10;

constexpr std::string_view TURN_SUFFIX = "'s turn";
constexpr std::string_view CASTS = " casts ";
constexpr std::string_view FAILS = " fails ";
constexpr std::string_view ESCAPED = "Escape succesfully";
constexpr std::array<std::string_view, 4> NOTICES = {"Escape succesfully", "Escape not succesfully",
                                                     "Not enough mana", "Spell doesn't exist"};
// The combat-menu answers the game acts on; any other number leaves the encounter.
constexpr std::array<std::string_view, 3> COMBAT_CHOICES = {answer::SPELL_BOOK, answer::CAST,
                                                            answer::FLEE};

constexpr std::size_t LOG_KEPT = 200;
constexpr float PERCENT = 100.0f;

// The whole of `text` as a number.
std::optional<std::int32_t> number_in(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> number_after(std::string_view line, std::string_view label) {
    if (!line.starts_with(label)) {
        return std::nullopt;
    }
    return number_in(line.substr(label.size()));
}

// "Health: 50/50" after its label.
std::optional<Gauge> gauge_after(std::string_view line, std::string_view label) {
    if (!line.starts_with(label)) {
        return std::nullopt;
    }
    const std::string_view rest = line.substr(label.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto current = number_in(rest.substr(0, slash));
    const auto maximum = number_in(rest.substr(slash + 1));
    if (!current || !maximum) {
        return std::nullopt;
    }
    return Gauge{*current, *maximum};
}

// "Menace: 70%" after its label: the percentage as shown.
std::optional<std::string> percent_after(std::string_view line, std::string_view label) {
    if (!line.starts_with(label) || !line.ends_with("%")) {
        return std::nullopt;
    }
    return std::string(line.substr(label.size(), line.size() - label.size() - 1));
}

float fraction_of(const std::string& percent) {
    float value = 0.0f;
    std::from_chars(percent.data(), percent.data() + percent.size(), value);
    return value / PERCENT;
}

// The hero's status block at the start of `block` (see print_player).
std::optional<HeroStatus> hero_block(Lines block) {
    if (block.size() < HERO_BLOCK_LINES || !block[10].empty()) {
        return std::nullopt;
    }
    const auto xp = number_after(block[2], "Xp: ");
    const auto health = gauge_after(block[3], "Health: ");
    const auto shield = gauge_after(block[4], "Shield: ");
    const auto mana = gauge_after(block[5], "Mana: ");
    const auto energy = gauge_after(block[6], "Energy: ");
    const auto speed = gauge_after(block[7], "Speed: ");
    const auto escape = percent_after(block[8], "Escape: ");
    const auto menace = percent_after(block[9], "Menace: ");
    if (!xp || !health || !shield || !mana || !energy || !speed || !escape || !menace) {
        return std::nullopt;
    }
    HeroStatus hero;
    hero.name = block[0];
    hero.class_name = block[1];
    hero.xp = *xp;
    hero.health = *health;
    hero.shield = *shield;
    hero.mana = *mana;
    hero.energy = *energy;
    hero.speed = *speed;
    hero.escape = *escape;
    hero.menace = *menace;
    hero.escape_fraction = fraction_of(*escape);
    return hero;
}

// An enemy's status block at the start of `block` (see print_ennemy).
std::optional<EnemyStatus> enemy_block(Lines block) {
    if (block.size() < ENEMY_BLOCK_LINES || !block[9].empty()) {
        return std::nullopt;
    }
    const auto xp = number_after(block[1], "Xp: ");
    const auto health = gauge_after(block[2], "Health: ");
    const auto shield = gauge_after(block[3], "Shield: ");
    const auto speed = gauge_after(block[4], "Speed: ");
    const auto mana = gauge_after(block[5], "Mana: ");
    const auto escape = percent_after(block[6], "Escape: ");
    const auto menace = percent_after(block[7], "Menace: ");
    constexpr std::string_view SPELLS = "Spells: ";
    if (!xp || !health || !shield || !speed || !mana || !escape || !menace ||
        !block[8].starts_with(SPELLS)) {
        return std::nullopt;
    }
    EnemyStatus enemy;
    enemy.name = block[0];
    enemy.xp = *xp;
    enemy.health = *health;
    enemy.shield = *shield;
    enemy.speed = *speed;
    enemy.mana = *mana;
    enemy.escape = *escape;
    enemy.menace = *menace;
    enemy.menace_fraction = fraction_of(*menace);
    enemy.spells = block[8].substr(SPELLS.size());
    return enemy;
}

// True when `lines` ends with `ending`.
template <std::size_t N>
bool ends_with_lines(Lines lines, const std::array<std::string_view, N>& ending) {
    return lines.size() >= N && std::equal(ending.begin(), ending.end(), lines.end() - N);
}

struct CombatScreen {
    std::size_t start = 0; // where its opening empty line stands
    HeroStatus hero;
    std::vector<EnemyStatus> enemies;
};

// The combat screen that `lines` ends with (see display_combat_menu): an empty line,
// the hero's block, each enemy's block, then the menu. Read backwards from the menu,
// since only the blocks' shapes tell where a name line stands.
std::optional<CombatScreen> combat_screen_at_end(Lines lines) {
    if (!ends_with_lines(lines, COMBAT_MENU)) {
        return std::nullopt;
    }
    std::size_t end = lines.size() - COMBAT_MENU.size();
    std::vector<EnemyStatus> enemies;
    while (end >= ENEMY_BLOCK_LINES) {
        const auto enemy = enemy_block(lines.subspan(end - ENEMY_BLOCK_LINES, ENEMY_BLOCK_LINES));
        if (!enemy) {
            break;
        }
        enemies.insert(enemies.begin(), *enemy);
        end -= ENEMY_BLOCK_LINES;
    }
    if (end < HERO_BLOCK_LINES + 1 || !lines[end - HERO_BLOCK_LINES - 1].empty()) {
        return std::nullopt;
    }
    const auto hero = hero_block(lines.subspan(end - HERO_BLOCK_LINES, HERO_BLOCK_LINES));
    if (!hero) {
        return std::nullopt;
    }
    return CombatScreen{end - HERO_BLOCK_LINES - 1, *hero, std::move(enemies)};
}

// The numbered targets that `lines` ends with (see display_ennemies): "0, Arzkalin",
// "1, Coindithaï", ..., then an empty line. Returns where the list starts and how many
// it numbers.
std::optional<std::pair<std::size_t, std::int32_t>> targets_at_end(Lines lines) {
    if (lines.empty() || !lines.back().empty()) {
        return std::nullopt;
    }
    // Back from the empty line, each line numbered one less than the one after it, down
    // to 0: whatever came before the list in the same output is not part of it. Only a
    // list that reaches 0 is one; a lone empty line ends other screens too.
    std::size_t start = lines.size() - 1;
    std::optional<std::int32_t> expected;
    while (start > 0) {
        const std::string_view line = lines[start - 1];
        const std::size_t comma = line.find(", ");
        const auto position =
            comma == std::string_view::npos ? std::nullopt : number_in(line.substr(0, comma));
        if (!position || *position < 0 || (expected && *position != *expected)) {
            return std::nullopt;
        }
        --start;
        if (*position == 0) {
            const auto count = static_cast<std::int32_t>(lines.size() - 1 - start);
            return std::pair{start, count};
        }
        expected = *position - 1;
    }
    return std::nullopt;
}

bool is_event(std::string_view line) {
    return line.ends_with(TURN_SUFFIX) || line.find(CASTS) != std::string_view::npos ||
           line.find(FAILS) != std::string_view::npos ||
           std::find(NOTICES.begin(), NOTICES.end(), line) != NOTICES.end();
}

void change_line(std::vector<std::string>& log, const std::string& who, std::string_view stat,
                 std::int32_t before, std::int32_t after) {
    if (before != after) {
        log.push_back(who + ": " + std::string(stat) + " " + std::to_string(before) + " → " +
                      std::to_string(after));
    }
}

// What changed for the hero since its last status, which may be of the encounter before:
// its losses carry over.
void log_hero_changes(std::vector<std::string>& log, const HeroStatus& before,
                      const HeroStatus& after) {
    change_line(log, after.name, "health", before.health.current, after.health.current);
    change_line(log, after.name, "shield", before.shield.current, after.shield.current);
    change_line(log, after.name, "mana", before.mana.current, after.mana.current);
}

// What changed for each enemy of the earlier screen of an encounter, in its order.
void log_enemy_changes(std::vector<std::string>& log, const std::vector<EnemyStatus>& before,
                       const std::vector<EnemyStatus>& after) {
    std::vector<bool> matched(after.size(), false);
    for (const EnemyStatus& enemy : before) {
        std::size_t now = 0;
        while (now < after.size() && (matched[now] || after[now].name != enemy.name)) {
            ++now;
        }
        if (now == after.size()) {
            log.push_back(enemy.name + " has fallen");
            continue;
        }
        matched[now] = true;
        const EnemyStatus& later = after[now];
        change_line(log, enemy.name, "health", enemy.health.current, later.health.current);
        change_line(log, enemy.name, "shield", enemy.shield.current, later.shield.current);
        change_line(log, enemy.name, "mana", enemy.mana.current, later.mana.current);
    }
}

std::string names_of(const std::vector<EnemyStatus>& enemies) {
    std::string names;
    for (const EnemyStatus& enemy : enemies) {
        names += (names.empty() ? "" : ", ") + enemy.name;
    }
    return names;
}

// The pass: the model so far, and what the outcome of an encounter depends on.
struct Reading {
    Model model;
    // The answer given at the latest combat menu.
    std::string combat_answer;
    // The main menu was answered with 1: the next combat screen opens an encounter.
    bool searching = false;
};

Outcome outcome_at_main_menu(const Reading& reading, const std::vector<std::string>& events) {
    const Model& model = reading.model;
    if (std::find(events.begin(), events.end(), ESCAPED) != events.end()) {
        return Outcome::escaped;
    }
    const bool after_own_cast =
        !events.empty() && events.back().starts_with(model.hero.name + std::string(CASTS));
    if (model.enemies.empty() || after_own_cast) {
        return Outcome::enemies_fell;
    }
    if (std::find(COMBAT_CHOICES.begin(), COMBAT_CHOICES.end(), reading.combat_answer) ==
        COMBAT_CHOICES.end()) {
        return Outcome::left;
    }
    return Outcome::hero_fell;
}

void read_combat_screen(Reading& reading, const CombatScreen& screen) {
    Model& model = reading.model;
    if (model.has_status) {
        log_hero_changes(model.log, model.hero, screen.hero);
    }
    if (model.in_encounter) {
        log_enemy_changes(model.log, model.enemies, screen.enemies);
    }
    if (!model.in_encounter && reading.searching) {
        model.log.push_back("You meet " + names_of(screen.enemies));
    }
    reading.searching = false;
    model.in_encounter = true;
    model.outcome = Outcome::none;
    model.has_status = true;
    model.hero = screen.hero;
    model.enemies = screen.enemies;
    model.question = Question::combat_menu;
}

// The game's output between two answers.
void read_output(Reading& reading, Lines lines) {
    Model& model = reading.model;
    std::size_t events_end = lines.size();
    std::optional<CombatScreen> screen = combat_screen_at_end(lines);
    const auto targets = screen ? std::nullopt : targets_at_end(lines);
    const bool main_menu = !screen && !targets && ends_with_lines(lines, MAIN_MENU);
    if (screen) {
        events_end = screen->start;
    } else if (targets) {
        events_end = targets->first;
    } else if (main_menu) {
        events_end = lines.size() - MAIN_MENU.size();
    }
    std::vector<std::string> events;
    for (const std::string_view line : lines.first(events_end)) {
        if (is_event(line)) {
            events.emplace_back(line);
        }
    }
    model.log.insert(model.log.end(), events.begin(), events.end());
    if (screen) {
        read_combat_screen(reading, *screen);
    } else if (targets) {
        model.question = Question::target;
        model.targets = targets->second;
    } else if (main_menu) {
        if (model.in_encounter) {
            model.outcome = outcome_at_main_menu(reading, events);
            model.log.push_back(outcome_text(model));
        }
        model.in_encounter = false;
        model.question = Question::main_menu;
    } else if (!lines.empty()) {
        model.question = Question::none;
    }
}

void read_answer(Reading& reading, const std::string& answer) {
    Model& model = reading.model;
    switch (model.question) {
    case Question::main_menu:
        reading.searching = answer == answer::SEARCH;
        model.question = Question::none;
        break;
    case Question::combat_menu:
        reading.combat_answer = answer;
        model.question = answer == answer::CAST ? Question::cast_key : Question::none;
        break;
    case Question::cast_key:
        break;
    case Question::target:
    case Question::none:
        model.question = Question::none;
        break;
    }
}

} // namespace

Model model_of(const Transcript& transcript) {
    Reading reading;
    std::vector<std::string_view> output;
    for (const Entry& entry : transcript) {
        if (!entry.answer) {
            output.emplace_back(entry.text);
            continue;
        }
        read_output(reading, output);
        output.clear();
        read_answer(reading, entry.text);
    }
    read_output(reading, output);
    std::vector<std::string>& log = reading.model.log;
    if (log.size() > LOG_KEPT) {
        log.erase(log.begin(), log.end() - LOG_KEPT);
    }
    return reading.model;
}

float flee_chance(const Model& model) {
    float lowest_menace = 1.0f;
    for (const EnemyStatus& enemy : model.enemies) {
        lowest_menace = std::min(lowest_menace, enemy.menace_fraction);
    }
    return model.hero.escape_fraction * lowest_menace * PERCENT;
}

std::string outcome_text(const Model& model) {
    switch (model.outcome) {
    case Outcome::escaped:
        return "You got away.";
    case Outcome::left:
        return "You left the encounter.";
    case Outcome::enemies_fell:
        return "Every enemy has fallen.";
    case Outcome::hero_fell:
        return model.hero.name + " has fallen.";
    case Outcome::none:
        break;
    }
    return "";
}
