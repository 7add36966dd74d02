#include "side.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <variant>

#include "frame.h"

namespace {

// The number the game reads for the arrow `arrow`.
std::int32_t arrow_number(const CastKeys& keys, std::int32_t arrow) {
    switch (arrow) {
    case UP_ARROW:
        return keys.up;
    case RIGHT_ARROW:
        return keys.right;
    case DOWN_ARROW:
        return keys.down;
    default:
        return keys.left;
    }
}

// The arrow that the game numbers `number` among `keys`.
std::int32_t arrow_of(const CastKeys& keys, std::int32_t number) {
    for (const std::int32_t arrow : {UP_ARROW, RIGHT_ARROW, DOWN_ARROW}) {
        if (arrow_number(keys, arrow) == number) {
            return arrow;
        }
    }
    return LEFT_ARROW;
}

std::int32_t standing_count(const Model& model) {
    return static_cast<std::int32_t>(standing(model).size());
}

bool is_yes(const Key& key) {
    return is_letter(key, YES_KEY) || is_letter(key, std::toupper(YES_KEY));
}

// The menu's number `number`, due at the question asked now.
void hand_menu(Side& side, const Model& model, std::int32_t number) {
    side.due = {};
    side.due.menu = Handed{asking_of(model.question), number};
}

// The cast composed is whole: it answers the game's questions from the combat menu's on.
void hand_cast(Side& side, const Model& model) {
    side.due = {};
    side.due.cast = true;
    // The arrows themselves: each key question numbers its own.
    if (const auto* menu = asked_now<CombatMenuAsked>(model)) {
        for (const std::int32_t number : side.keys) {
            side.due.keys.push_back(arrow_of(menu->cast_keys, number));
        }
    }
    side.due.end_key = side.ended_by_enter;
    if (!side.spell.zone && standing_count(model) > 0) {
        side.due.target = side.target;
    }
    side.doing = Doing::answering;
}

// The keys name `spell` alone: cast it, after its target if it needs one.
void cast_ready(Side& side, const Model& model, const Spell& spell, bool ended_by_enter) {
    if (!can_pay(model.hero, spell)) {
        side.notice =
            "Not enough mana: " + spell.name + " costs " + std::to_string(spell.mana_cost);
        return;
    }
    side.spell = spell;
    side.ended_by_enter = ended_by_enter;
    side.target = 0;
    if (spell.zone || standing_count(model) == 0) {
        hand_cast(side, model);
        return;
    }
    side.doing = Doing::targeting;
}

void add_arrow(Side& side, const Model& model, const CombatMenuAsked& menu, std::int32_t arrow) {
    std::vector<std::int32_t> keys = side.keys;
    keys.push_back(arrow_number(menu.cast_keys, arrow));
    switch (cast_step(model.hero.spells, keys)) {
    case CastStep::no_spell:
        side.notice = "No spell begins " + arrows_of(keys);
        return;
    case CastStep::more:
        side.keys = keys;
        return;
    case CastStep::cast:
        break;
    }
    const std::vector<std::int32_t> before = side.keys;
    side.keys = keys;
    cast_ready(side, model, find_spell_by_combinaison(model.hero.spells, keys), false);
    if (side.doing == Doing::composing) {
        side.keys = before;
    }
}

// The spell at `row` of the book, typed: its arrows from the first, one by one as keys
// would add them, then Enter where they also begin a longer spell. A refusal on the way
// (short of mana) stops it as it would stop the keys.
void type_spell(Side& side, const Model& model, const CombatMenuAsked& menu, std::int32_t row) {
    const std::vector<Spell>& book = model.hero.spells;
    if (row < 0 || static_cast<std::size_t>(row) >= book.size()) {
        return;
    }
    const Spell spell = book[static_cast<std::size_t>(row)];
    side.doing = Doing::composing;
    side.keys.clear();
    for (const std::int32_t number : spell.combinaison) {
        add_arrow(side, model, menu, arrow_of(menu.cast_keys, number));
        if (side.doing != Doing::composing || !side.notice.empty()) {
            return;
        }
    }
    if (side.keys == spell.combinaison) {
        cast_ready(side, model, spell, true);
    }
}

// What a key that does nothing says: `where` the player is ("here", "while casting"),
// then what does something there, or the way out.
void does_nothing(Side& side, const Key& key, const std::string& where, const std::string& then) {
    side.notice = name_of(key) + " does nothing " + where + ": " + then;
}

void compose(Side& side, const Model& model, const Key& key) {
    const auto* menu = asked_now<CombatMenuAsked>(model);
    if (menu == nullptr) {
        // The cast belongs to a combat menu that is no longer asked.
        side.doing = Doing::answering;
        side.keys.clear();
        return;
    }
    switch (key.kind) {
    case KeyKind::book_row:
        type_spell(side, model, *menu, key.value);
        break;
    case KeyKind::arrow:
        add_arrow(side, model, *menu, key.value);
        break;
    case KeyKind::enter:
        if (!side.keys.empty() && ends_as_spell(model.hero.spells, side.keys)) {
            cast_ready(side, model, find_spell_by_combinaison(model.hero.spells, side.keys), true);
        } else {
            side.notice = side.keys.empty() ? "Type the arrows of a spell first"
                                            : arrows_of(side.keys) + " is no whole spell";
        }
        break;
    case KeyKind::backspace:
        if (!side.keys.empty()) {
            side.keys.pop_back();
        }
        break;
    case KeyKind::escape:
        side.doing = Doing::answering;
        side.keys.clear();
        break;
    default:
        does_nothing(side, key, "while casting",
                     name_of(Key{KeyKind::escape}) + " cancels the cast");
        break;
    }
}

// What a digit that names no enemy standing says: the enemy that had that number
// before it fell, or that there is none.
std::string no_enemy_text(const Model& model, std::int32_t number) {
    for (const Foe& foe : model.met) {
        if (foe.fallen && foe.place == number) {
            return foe.enemy.name + " has fallen";
        }
    }
    return "No enemy has the number " + std::to_string(number);
}

void choose_target(Side& side, const Model& model, const Key& key) {
    const std::int32_t count = standing_count(model);
    if (asked_now<CombatMenuAsked>(model) == nullptr || count == 0) {
        side.doing = Doing::composing;
        return;
    }
    if (key.kind == KeyKind::arrow) {
        // ↑ and ← go to the enemy listed before, ↓ and → to the one after, round.
        const bool back = key.value == UP_ARROW || key.value == LEFT_ARROW;
        side.target = (side.target + (back ? count - 1 : 1)) % count;
    } else if ((key.kind == KeyKind::digit || key.kind == KeyKind::enemy) && key.value >= 0 &&
               key.value < count) {
        side.target = key.value;
        hand_cast(side, model);
    } else if (key.kind == KeyKind::digit) {
        side.notice = no_enemy_text(model, key.value);
    } else if (key.kind == KeyKind::enter) {
        hand_cast(side, model);
    } else if (key.kind == KeyKind::book_row) {
        // Another spell instead: its arrows typed anew.
        compose(side, model, key);
    } else if (key.kind == KeyKind::escape) {
        // Back to the keys as they were before the one that named the spell.
        if (!side.ended_by_enter && !side.keys.empty()) {
            side.keys.pop_back();
        }
        side.doing = Doing::composing;
    } else {
        does_nothing(side, key, "while choosing a target",
                     name_of(Key{KeyKind::escape}) + " goes back");
    }
}

void answer_combat_menu(Side& side, const Model& model, const CombatMenuAsked& menu,
                        const Key& key) {
    if (is_digit(key, menu.cast) || key.kind == KeyKind::arrow || key.kind == KeyKind::book_row) {
        side.doing = Doing::composing;
        side.keys.clear();
        if (key.kind != KeyKind::digit) {
            compose(side, model, key);
        }
    } else if (is_digit(key, menu.escape)) {
        hand_menu(side, model, menu.escape);
    } else if (is_letter(key, LEAVE_KEY)) {
        side.confirming = key;
    } else {
        does_nothing(side, key, "here",
                     std::to_string(menu.cast) + " or an arrow casts, " +
                         std::to_string(menu.escape) + " flees, " + key_name(LEAVE_KEY) +
                         " leaves");
    }
}

void answer_menu(Side& side, const Model& model, const Key& key) {
    if (const auto* menu = asked_now<MainMenuAsked>(model)) {
        if (is_digit(key, menu->search)) {
            hand_menu(side, model, menu->search);
        } else if (is_digit(key, menu->quit)) {
            side.confirming = key;
        } else if (is_letter(key, RUNS_KEY)) {
            side.runs = true;
        }
    } else if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        answer_combat_menu(side, model, *combat, key);
    }
}

// Yes to the question before `key`: the key acts as it would have.
void take_confirmed(Side& side, const Model& model, const Key& key) {
    if (is_letter(key, QUIT_KEY)) {
        side.quitting = LeftBy::quit_key;
    } else if (const auto* menu = asked_now<MainMenuAsked>(model)) {
        hand_menu(side, model, menu->quit);
    } else if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        side.doing = Doing::answering;
        side.keys.clear();
        hand_menu(side, model, combat->leave);
    }
}

void answer_question(Side& side, const Model& model, const Key& key) {
    if (key.kind == KeyKind::help) {
        side.help = true;
        return;
    }
    const Key asked = *side.confirming;
    side.confirming.reset();
    if (is_yes(key)) {
        take_confirmed(side, model, asked);
    }
}

// The list's first item a page on from `scroll`, `shown` at once of `items`: back to the
// first after the last page.
int next_page(int scroll, int shown, int items) {
    if (shown <= 0 || items <= shown) {
        return 0;
    }
    return scroll + shown >= items ? 0 : std::min(items - shown, scroll + shown);
}

// The log's view after PgUp, PgDn or Home. Once the hero has fallen, following the
// newest row means showing the fallen hero's screen in the log's stead, so the log
// holds at its newest rows instead (the blows that felled the hero, which that screen
// covered): PgUp and Home bring the log back, PgDn pages on as far as those rows, and
// only PgDn from them, or End, brings the screen back.
LogView scrolled_log(const Side& side, const Model& model, const Key& key,
                     const std::vector<LogRow>& rows, std::size_t height) {
    const bool page_up = key.kind == KeyKind::page_up;
    const LogView view = page_up && fallen_screen_shown(model, side) ? newest_held(rows)
                         : page_up                        ? page_back(rows, side.log, height)
                         : key.kind == KeyKind::page_down ? page_on(rows, side.log, height)
                                                          : oldest_view(rows, height);
    if (!is_hero_fallen(model) || is_scrolled(view)) {
        return view;
    }
    const bool past_newest = key.kind == KeyKind::page_down &&
                             (!is_scrolled(side.log) || rows_back(rows, side.log, height) == 0);
    return past_newest ? LogView{} : newest_held(rows);
}

// Takes a key that scrolls; false when `key` is none.
bool scroll(Side& side, const Model& model, const Key& key, const Room& room) {
    if (key.kind == KeyKind::end) {
        side.log = {};
        return true;
    }
    if (key.kind == KeyKind::page_up || key.kind == KeyKind::page_down ||
        key.kind == KeyKind::home) {
        // Where the front end scrolls the log itself, these leave the view as it is.
        if (room.log_rows > 0) {
            const std::vector<LogRow> rows =
                log_rows(model.log, room.log_width, room.marks, room.ascii);
            const auto height = static_cast<std::size_t>(room.log_rows);
            side.log = scrolled_log(side, model, key, rows, height);
        }
        return true;
    }
    // b, e and s are no key of the game's questions: they look, at a menu as in the
    // middle of a cast, which goes on after them as it was.
    if (is_letter(key, BOOK_KEY)) {
        side.book_scroll = next_page(side.book_scroll, room.book_shown,
                                     static_cast<int>(model.hero.spells.size()));
        return true;
    }
    // A pointer on an enemy, but for a target, shows what it casts, as s does.
    if (is_letter(key, SPELLS_KEY) ||
        (key.kind == KeyKind::enemy && side.doing != Doing::targeting)) {
        side.enemy_spells = true;
        return true;
    }
    if (is_letter(key, ENEMIES_KEY)) {
        side.enemy_scroll =
            next_page(side.enemy_scroll, room.enemies_shown, static_cast<int>(model.met.size()));
        return true;
    }
    return false;
}

// While nothing can be shown, nothing is played: only quitting counts, asking first as
// everywhere, whatever was open.
void take_while_too_small(Side& side, const Model& model, const Key& key) {
    if (confirms_quit(side.confirming)) {
        answer_question(side, model, key);
    } else if (is_letter(key, QUIT_KEY)) {
        side.help = false;
        side.enemy_spells = false;
        side.runs = false;
        side.confirming = key;
    }
}

// In the help, PgUp and PgDn scroll it when it is longer than its room (which keeps a
// row for the marker then); any other key closes it and does nothing else.
void take_in_help(Side& side, const Model& model, const Key& key, const Room& room,
                  bool runs_kept) {
    const bool pages =
        room.help_rows > 0 && (key.kind == KeyKind::page_down || key.kind == KeyKind::page_up);
    const int rows = pages ? help_rows_of(model, side, room, runs_kept) : 0;
    if (rows > room.help_rows) {
        const int shown = room.help_rows - 1;
        const int step = std::max(1, shown);
        const int scroll = side.help_scroll + (key.kind == KeyKind::page_down ? step : -step);
        side.help_scroll = std::clamp(scroll, 0, rows - shown);
    } else {
        side.help = false;
        side.help_scroll = 0;
    }
}

} // namespace

void take_key(Side& side, const Model& model, const Key& key, const Room& room, bool runs_kept) {
    if (key.kind == KeyKind::none) {
        return;
    }
    side.too_small = room.too_small;
    if (key.kind == KeyKind::resize) {
        return;
    }
    side.notice.clear();
    if (key.kind == KeyKind::end_of_input) {
        side.quitting = LeftBy::end_of_input;
    } else if (side.too_small) {
        take_while_too_small(side, model, key);
    } else if (side.help) {
        take_in_help(side, model, key, room, runs_kept);
    } else if (side.enemy_spells || side.runs) {
        // Any key closes the enemies' spells or the table of runs, and does nothing else.
        side.enemy_spells = false;
        side.runs = false;
    } else if (side.confirming) {
        answer_question(side, model, key);
    } else if (key.kind == KeyKind::help) {
        side.help = true;
    } else if (scroll(side, model, key, room)) {
        return;
    } else if (is_letter(key, QUIT_KEY)) {
        side.confirming = key;
    } else if (side.doing == Doing::composing) {
        compose(side, model, key);
    } else if (side.doing == Doing::targeting) {
        choose_target(side, model, key);
    } else {
        answer_menu(side, model, key);
    }
}

std::optional<std::int32_t> answer_due(Side& side, const Model& model) {
    if (!model.question) {
        return std::nullopt;
    }
    Due& due = side.due;
    if (due.menu) {
        const Handed menu = *due.menu;
        due = {};
        if (menu.question == asking_of(model.question)) {
            return menu.number;
        }
    }
    std::optional<std::int32_t> number;
    if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        if (due.cast && !due.cast_chosen) {
            due.cast_chosen = true;
            return combat->cast;
        }
        due = {};
        if (standing_count(model) == 0) {
            number = combat->leave;
        }
    } else if (const auto* key = asked_now<CastKeyAsked>(model);
               key != nullptr && due.cast_chosen) {
        if (due.keys_handed < due.keys.size()) {
            number = arrow_number(key->keys, due.keys[due.keys_handed++]);
        } else if (due.end_key) {
            due.end_key = false;
            number = key->keys.end;
        }
    } else if (const auto* target = asked_now<TargetAsked>(model);
               target != nullptr && due.target) {
        const auto place = static_cast<std::size_t>(*due.target);
        if (*due.target >= 0 && place < target->positions.size()) {
            number = target->positions[place];
        }
    }
    if (!number) {
        // The game went another way than the cast expected: the rest is void.
        due = {};
    }
    return number;
}

void end_encounter(Side& side) {
    side.doing = Doing::answering;
    side.keys.clear();
    side.confirming.reset();
    side.help = false;
    side.enemy_spells = false;
    side.runs = false;
    side.book_scroll = 0;
    side.enemy_scroll = 0;
    side.due = {};
}

bool is_still_possible(const Side& side, const Spell& spell) {
    return possible_spell({spell}, side.keys) == 1;
}

bool confirms_quit(const std::optional<Key>& confirming) {
    return confirming && (is_letter(*confirming, QUIT_KEY) || confirming->kind == KeyKind::digit);
}

bool fallen_screen_shown(const Model& model, const Side& side) {
    return is_hero_fallen(model) && !is_scrolled(side.log);
}
