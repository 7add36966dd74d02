// The frame, worked out once per drawing from the model and the player's side alone.
#include "frame.h"

#include <algorithm>

#include "combat.h"
#include "interfaces.h"

namespace {

Row stat(std::string label, std::int32_t current, std::int32_t maximum, Tint tint, int indent) {
    const Band band = tint == Tint::health ? health_band(current, maximum) : Band::high;
    return {std::move(label), true, current, maximum, tint, band, indent, false};
}

Row words(std::string text, int indent = 0, bool bold = false) {
    return {std::move(text), false, 0, 0, Tint::plain, Band::high, indent, bold};
}

// "50/50", as the game writes a stat.
std::string gauge(std::int32_t current, std::int32_t maximum) {
    return format_stat("", current, maximum);
}

// Whether the hero's turn is under way: the enemies of this tick have not counted down
// yet.
bool at_heros_turn(const Model& model) {
    const Asking asking = asking_of(model.question);
    return asking == Asking::combat_menu || asking == Asking::cast_key || asking == Asking::target;
}

// "Speed 1/10", and at the hero's turn when the enemy at `place` among those standing
// acts next, as the game told the turn order: "· after you".
std::string speed_text(const Model& model, const Ennemy& enemy, std::int32_t place) {
    std::string speed = "Speed " + gauge(enemy.speed, enemy.max_speed);
    const auto at = static_cast<std::size_t>(place);
    if (!at_heros_turn(model) || at >= model.turn_order.size()) {
        return speed;
    }
    return speed + " · " + when_acting(model.turn_order[at]);
}

Block standing_block(const Model& model, const Ennemy& enemy, std::int32_t place, bool chosen) {
    constexpr int INDENT = 2;
    return {{words((chosen ? "▶ " : "  ") + std::to_string(place) + " " + enemy.name, 0, true),
             stat("Health", enemy.health, enemy.max_health, Tint::health, INDENT),
             stat("Shield", enemy.shield, enemy.max_shield, Tint::shield, INDENT),
             words(format_percent("Menace ", enemy.menace) + " · " + key_name(SPELLS_KEY) +
                       " its spells",
                   INDENT),
             words(speed_text(model, enemy, place), INDENT)},
            chosen,
            false,
            place};
}

// The chance to flee that holds now: the game's own, from the hero and the enemies
// standing; between encounters there is nothing to flee.
std::string flee_text(const Model& model) {
    if (!model.in_encounter) {
        return "Between encounters";
    }
    std::vector<Ennemy> enemies;
    for (const Ennemy* enemy : standing(model)) {
        enemies.push_back(*enemy);
    }
    return "Chance to flee " + percent_text(flee_chance(model.hero, enemies));
}

Panel hero_panel(const Model& model) {
    if (!model.has_hero) {
        return {"Your hero", {{{words(""), words("Your status shows at the main menu.")}}}};
    }
    const Player& hero = model.hero;
    return {
        hero.name,
        {{{words(std::string(class_name(hero)) + " · Xp " + std::to_string(hero.xp) + " · Speed " +
                 gauge(hero.speed, hero.max_speed) + (at_heros_turn(model) ? " · now" : "")),
           stat("Health", hero.health, hero.max_health, Tint::health, 0),
           stat("Shield", hero.shield, hero.max_shield, Tint::shield, 0),
           stat("Mana", hero.mana, hero.max_mana, Tint::mana, 0), words(flee_text(model))}}}};
}

Panel enemies_panel(const Model& model, const Side& side) {
    if (model.met.empty()) {
        return {"Enemies", {{{words("None in sight.")}}}};
    }
    Panel panel{model.in_encounter ? "Enemies" : "Enemies, as the encounter ended", {}};
    if (std::all_of(model.met.begin(), model.met.end(),
                    [](const Foe& foe) { return foe.fallen; })) {
        panel.blocks.push_back({{words("Every enemy has fallen.")}});
    }
    std::int32_t place = 0;
    for (const Foe& foe : model.met) {
        if (foe.fallen) {
            panel.blocks.push_back(
                {{words("  † " + foe.enemy.name + " has fallen", 0, true)}, false, true});
            continue;
        }
        const bool chosen = side.doing == Doing::targeting && side.target == place;
        panel.blocks.push_back(standing_block(model, foe.enemy, place, chosen));
        ++place;
    }
    return panel;
}

// The mark of `spell`'s row: short of mana first; while a cast is composed, the spells
// its keys can still become; while its target is chosen, the spell being cast alone.
SpellMark mark_of(const Model& model, const Side& side, const Spell& spell) {
    if (!can_pay(model.hero, spell)) {
        return SpellMark::short_of_mana;
    }
    if (side.doing == Doing::composing && is_still_possible(side, spell)) {
        return SpellMark::possible;
    }
    return side.doing == Doing::targeting && spell.name == side.spell.name &&
                   spell.combinaison == side.spell.combinaison
               ? SpellMark::possible
               : SpellMark::none;
}

} // namespace

Book book_of(const Model& model, const Side& side) {
    Book book{"Spell book",
              {SpellMark::none, false, "Spell", "Keys", "Dmg", "Mana", "Hits"},
              {},
              side.book_scroll,
              "↵ " + name_of(Key{KeyKind::enter}) + " ends it · " +
                  mark_text(SpellMark::short_of_mana) + " short of mana"};
    const std::vector<Spell>& spells = model.hero.spells;
    for (const Spell& spell : spells) {
        const SpellMark mark = mark_of(model, side, spell);
        book.rows.push_back({mark, side.doing != Doing::answering && mark == SpellMark::none,
                             spell.name, keys_text(spells, spell), std::to_string(spell.damage),
                             std::to_string(spell.mana_cost), spell.zone ? "all" : "one"});
    }
    return book;
}

namespace {

Log log_of(const Model& model, const Side& side, const Room& room) {
    const std::vector<LogRow> rows = log_rows(model.log, room.log_width, room.marks, room.ascii);
    if (room.log_rows <= 0) {
        return {"Log", rows};
    }
    const auto height = static_cast<std::size_t>(room.log_rows);
    const std::vector<LogRow> shown = rows_in_view(rows, side.log, height);
    if (!is_scrolled(side.log) || shown.empty()) {
        return {"Log · PgUp back", shown};
    }
    const std::size_t back = rows_back(rows, side.log, height);
    return {"Log · " + (back == 0 ? std::string("newest") : std::to_string(back) + " back") +
                " · PgDn",
            shown};
}

// What is asked: the prompt's words, and the keys among them that a front end may offer.
struct Offered {
    std::string prompt;
    std::vector<Choice> choices;
};

// `key` offered as the prompt names it: its name, then `what` it does ("1 Search for
// enemies", "Esc back", "y").
Choice named(const Key& key, const std::string& what = "") {
    return {key, name_of(key) + what};
}

// `lead`, then the words of `choices` one after the other, " · " between them.
Offered listing(std::string lead, std::vector<Choice> choices) {
    for (std::size_t at = 0; at < choices.size(); ++at) {
        lead += (at == 0 ? "" : " · ") + choices[at].words;
    }
    return {std::move(lead), std::move(choices)};
}

Offered target_prompt(const Model& model, const Side& side) {
    const std::vector<const Ennemy*> enemies = standing(model);
    const std::size_t count = enemies.size();
    const std::string digits = count == 1 ? "0" : "0-" + std::to_string(count - 1);
    const Choice casts = named(Key{KeyKind::enter}, " casts");
    const Choice back = named(Key{KeyKind::escape}, " back");
    Offered asked{side.spell.name + " at " + enemies[static_cast<std::size_t>(side.target)]->name +
                      "?   ↑↓ choose · " + casts.words + " · " + digits + " · " + back.words,
                  {casts}};
    for (std::int32_t place = 0; static_cast<std::size_t>(place) < count; ++place) {
        asked.choices.push_back(named(Key{KeyKind::digit, place}));
    }
    asked.choices.push_back(back);
    return asked;
}

// `lead`, then which keys answer a question of yes or no.
Offered yes_or_no(const std::string& lead) {
    const Choice yes = named(Key{KeyKind::letter, YES_KEY});
    const Choice no = named(Key{KeyKind::letter, NO_KEY});
    return {lead + "(" + yes.words + "/" + no.words + "; any other key: no)", {yes, no}};
}

// The question before a key that cannot be taken back.
Offered question_prompt(const Key& asked) {
    return yes_or_no(is_letter(asked, LEAVE_KEY) ? "Leave? The enemies due still act first. "
                                                 : "Quit the game? ");
}

Offered menu_prompt(const Model& model, bool runs_kept) {
    const Choice quit = named(Key{KeyKind::letter, QUIT_KEY}, " quit");
    if (const auto* menu = asked_now<MainMenuAsked>(model)) {
        std::vector<Choice> choices = {
            named(Key{KeyKind::digit, menu->search}, " Search for enemies"),
            named(Key{KeyKind::digit, menu->quit}, " Quit")};
        if (runs_kept) {
            choices.push_back(named(Key{KeyKind::letter, RUNS_KEY}, " best runs"));
        }
        return listing("", std::move(choices));
    }
    if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        return listing("Your turn: ", {named(Key{KeyKind::digit, combat->cast}, " Cast spell"),
                                       named(Key{KeyKind::digit, combat->escape},
                                             " Escape (" + percent_text(combat->flee_chance) + ")"),
                                       named(Key{KeyKind::letter, LEAVE_KEY}, " leave"), quit});
    }
    return listing("", {quit});
}

// What lies over the screen, which any key closes: `lead`, then the key offered for
// closing it, whose words are `closes`, then that Ctrl-D quits from there too. Ctrl-D
// is told, not offered: a button would end the run at one touch, without asking.
Offered over_prompt(const std::string& lead, const std::string& closes) {
    return {lead + closes + ", and no turn passes · Ctrl-D quits",
            {{Key{KeyKind::escape}, closes}}};
}

Offered prompt_of(const Model& model, const Side& side, bool runs_kept) {
    if (side.help) {
        return over_prompt("Help: ", "any key closes it");
    }
    if (side.enemy_spells) {
        return over_prompt("Enemies' spells: ", "any key closes them");
    }
    if (side.runs) {
        return over_prompt("Best runs: ", "any key closes it");
    }
    if (side.confirming) {
        return question_prompt(*side.confirming);
    }
    switch (side.doing) {
    case Doing::composing:
        return listing(
            "Cast spell: " + (side.keys.empty() ? std::string("…") : arrows_of(side.keys)) +
                "   arrows · ",
            {named(Key{KeyKind::enter}, " ends"), named(Key{KeyKind::backspace}),
             named(Key{KeyKind::escape}, " cancels")});
    case Doing::targeting:
        if (static_cast<std::size_t>(side.target) < standing(model).size()) {
            return target_prompt(model, side);
        }
        break;
    case Doing::answering:
        break;
    }
    return menu_prompt(model, runs_kept);
}

// "4 fallen · 310 dealt · 25 taken"
std::string figures_of(const Run& run) {
    return std::to_string(run.enemies_fallen) + " fallen · " + std::to_string(run.damage_dealt) +
           " dealt · " + std::to_string(run.damage_taken) + " taken";
}

// The best run of `runs`, and where this run stands among them, the tally as it is now.
Over best_run_of(const Model& model, const RunsRead& runs) {
    constexpr std::size_t DATE = 10; // "2025-06-01"
    Over over{"Your runs", {}, 0};
    const std::vector<Run> best = best_runs(runs.runs, 1);
    if (best.empty()) {
        over.paragraphs.emplace_back("No run recorded yet.");
    } else {
        over.title = "Best run, " + best.front().when.substr(0, DATE);
        over.paragraphs.push_back(figures_of(best.front()));
    }
    if (model.tally.encounters > 0) {
        const Run now = run_of(model.tally, model.in_encounter, LeftBy::quit_key, "", "");
        over.paragraphs.push_back("This run so far: " + place_text(place_among(now, runs.runs)) +
                                  " of " + std::to_string(runs.runs.size() + 1));
    }
    return over;
}

// The table of the best runs, or that there is none to show.
Over runs_over(const std::optional<RunsRead>& runs) {
    if (!runs) {
        return {"Best runs", {"This game keeps no record of its runs."}, 0};
    }
    // The table's own title, which names the order, is said shorter on the border.
    const std::vector<std::string> table = runs_table(*runs);
    return {"Best runs: more fallen, then more dealt, then less taken",
            {table.begin() + 1, table.end()},
            0};
}

// The refusal of the last key, or at the main menu how the last encounter ended.
std::string notice_of(const Model& model, const Side& side) {
    const bool outcome = side.notice.empty() && asked_now<MainMenuAsked>(model) != nullptr;
    return outcome ? outcome_text(model) : side.notice;
}

// Each enemy's spells, as it draws them at random at its turn: what each deals to the
// hero, and how likely it is to land.
std::vector<std::string> enemy_spell_lines(const Model& model) {
    std::vector<std::string> lines;
    int longest = 0;
    for (const Foe& foe : model.met) {
        for (const Spell& spell : foe.enemy.spells) {
            longest = std::max(longest, cells(spell.name));
        }
    }
    for (const Foe& foe : model.met) {
        if (foe.fallen) {
            continue;
        }
        if (!lines.empty()) {
            lines.emplace_back();
        }
        lines.push_back(foe.enemy.name + ": at each turn one of these, drawn at random, at you");
        for (const Spell& spell : foe.enemy.spells) {
            lines.push_back("  " + padded(spell.name, longest + 1) +
                            right_aligned(std::to_string(spell.damage), 3) + " damage · lands " +
                            percent_text(spell.precision));
        }
    }
    if (lines.empty()) {
        lines.push_back("No enemy stands: their spells show in an encounter.");
    }
    return lines;
}

// Too small a window: the way out; the front end says what size it needs beside it.
std::vector<std::string> too_small_lines(const Side& side) {
    if (confirms_quit(side.confirming)) {
        return {question_prompt(*side.confirming).prompt};
    }
    return {"Make the window larger to play on; " + key_name(QUIT_KEY) +
            " quits (asking), Ctrl-D at once."};
}

} // namespace

Frame frame_of(const Model& model, const Side& side, const Room& room,
               const std::optional<RunsRead>& runs) {
    Frame frame;
    frame.too_small = room.too_small;
    frame.too_small_lines = too_small_lines(side);
    frame.hero = hero_panel(model);
    frame.enemies = enemies_panel(model, side);
    frame.enemy_first = side.enemy_scroll;
    frame.book = book_of(model, side);
    frame.log = log_of(model, side, room);
    // Scrolling the log back brings it in sight again, the fallen hero's screen aside.
    if (fallen_screen_shown(model, side)) {
        frame.fallen = Over{"The run's end", fallen_lines(model.tally, model.main_menu), 0};
    }
    if (side.help) {
        frame.help = Over{"Help", help_lines(model, side, runs.has_value()), side.help_scroll};
    } else if (side.enemy_spells) {
        frame.help = Over{"The enemies' spells", enemy_spell_lines(model), 0};
    }
    if (side.runs) {
        frame.runs = runs_over(runs);
    }
    if (best_run_shown(model, runs)) {
        frame.best_run = best_run_of(model, *runs);
    }
    frame.notice = notice_of(model, side);
    frame.notice_is_refusal = !side.notice.empty();
    Offered asked = prompt_of(model, side, runs.has_value());
    frame.prompt = std::move(asked.prompt);
    frame.choices = std::move(asked.choices);
    frame.choices.push_back({Key{KeyKind::help}, frame.prompt_tail});
    return frame;
}

bool best_run_shown(const Model& model, const std::optional<RunsRead>& runs) {
    return runs && asked_now<MainMenuAsked>(model) != nullptr;
}

std::string text_of(const Row& row) {
    const std::string indent(static_cast<std::size_t>(row.indent), ' ');
    return indent + (row.stat ? row.text + " " + gauge(row.current, row.maximum) : row.text);
}

std::vector<std::string> text_of(const Panel& panel) {
    std::vector<std::string> lines = {panel.title};
    for (const Block& block : panel.blocks) {
        for (const Row& row : block.rows) {
            lines.push_back(text_of(row));
        }
    }
    return lines;
}

Band health_band(std::int32_t current, std::int32_t maximum) {
    // In whole numbers: 3 × current against 2 × maximum and against maximum.
    const std::int64_t thrice = std::int64_t{3} * current;
    if (thrice > std::int64_t{2} * maximum) {
        return Band::high;
    }
    return thrice >= maximum ? Band::middle : Band::low;
}

std::string when_acting(std::int32_t hero_turns) {
    if (hero_turns <= 0) {
        return "never";
    }
    if (hero_turns == 1) {
        return "after you";
    }
    if (hero_turns == 2) {
        return "after your next turn";
    }
    return "in " + std::to_string(hero_turns) + " turns";
}

std::string band_text(Band band) {
    return band == Band::high ? "high" : band == Band::middle ? "middle" : "low";
}

std::string mark_text(SpellMark mark) {
    return mark == SpellMark::possible ? "▸" : mark == SpellMark::short_of_mana ? "✗" : "";
}
