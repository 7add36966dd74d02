// The logic of the front ends fuzzed on its own: spellduel-keys' key decoder, and the
// core's fold of the game's watcher reports and player's side. An input has three
// parts, split at the first two 0xff bytes:
//
//   codes    for the decoder, one a byte: 0x80 to 0x8b stand for curses' KEY_ codes (see
//            CURSES_CODES), 0x90 to 0x99 for the keypad's digits, 0xfe for a pause of the
//            keyboard; any other byte is itself
//   reports  what the watcher tells, one report an operation byte (its value modulo
//            OPERATIONS, see Operation) and the bytes it takes: which question the game
//            asks (its numbers are the game's own, taken from it as it asks them), who
//            is present (a mask of the roster's three), stats, turn orders and names
//   keys     for the player's side on the model folded from those reports, after the
//            keys that the codes made: ^ > | < the arrows, a newline Enter, ~ Backspace,
//            ` Escape, 0x04 Ctrl-D, ! a resize (the room changes: see ROOMS), ? help,
//            [ ] PgUp and PgDn, { } Home and End, space and tab themselves, digits and
//            letters themselves; any other byte picks a key by its value (a pointer's
//            book row or enemy among them)
//
// The side is driven as the loop drives it: at each of the game's reads the number due
// is asked for, and the keys are taken only while none is. The game is played by its own
// rules here, with its numbers: a combat menu's cast is followed by the cast's keys
// (cast_step deciding whether another is read) and the target where a paid spell needs
// one; a target's numbers are the input's own, so that the side must hand the
// question's number and not the enemy's place. Once a whole answer is read the game
// goes on: leaving ends the encounter (its end told, then the main menu), the main
// menu's quit ends the game, and anything else brings the reports' question again, as
// at the next turn or encounter.
//
// What must hold whatever the input: a key is only ever made by the code that names it
// (or by the final byte of the sequence of a key the game is played with), never out of
// a string, a mouse report, a paste or a key typed with Alt, and after a pause the
// keyboard is heard again; the fold keeps its log bounded, never holds a question
// without the hero, tells the outcome exactly when an encounter has ended, builds its
// frame, and takes the game's next question as what it is whatever came before; the
// player's side hands nothing while a cast is under way, then each number for the
// question the game asks and from that question's numbers, a cast whole as the game
// reads it (the cast choice, keys that the game's own rules take to a spell the hero can
// pay for, the end key only where the game waits for it, a target among those standing,
// nothing of it left over), leaves by itself an encounter with no one standing, keeps
// its highlighted target among those standing, and quits only on y or Ctrl-D; every
// frame is built, its log within the room. A broken invariant traps, after a line on
// standard error that says which. The seed corpus is written by make_keys_corpus.sh.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

#include "combat.h"
#include "decoder.h"
#include "ennemy.h"
#include "frame.h"
#include "interfaces.h"
#include "keys.h"
#include "main.h"
#include "model.h"
#include "player.h"
#include "side.h"
#include "spells.h"
#include "stream_guard.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "keys_fuzzer: %s\n", what);
        __builtin_trap();
    }
}

constexpr std::uint8_t PART_END = 0xff;
constexpr std::uint8_t PAUSE = 0xfe;
constexpr std::uint8_t FIRST_CURSES_CODE = 0x80;
constexpr std::uint8_t FIRST_KEYPAD = 0x90;
constexpr int ESCAPE = 27;
constexpr int MOUSE_PAYLOAD = 3;

const std::array<int, 12> CURSES_CODES = {KEY_UP,    KEY_DOWN,      KEY_LEFT,  KEY_RIGHT,
                                          KEY_ENTER, KEY_BACKSPACE, KEY_MOUSE, KEY_RESIZE,
                                          KEY_HOME,  KEY_F(1),      KEY_DC,    KEY_NPAGE};

// The curses code a byte of the first part stands for, or -1 for a pause.
int code_of(std::uint8_t byte) {
    if (byte == PAUSE) {
        return -1;
    }
    const auto curses_code = static_cast<std::size_t>(byte - FIRST_CURSES_CODE);
    if (byte >= FIRST_CURSES_CODE && curses_code < CURSES_CODES.size()) {
        return CURSES_CODES[curses_code];
    }
    if (byte >= FIRST_KEYPAD && byte < FIRST_KEYPAD + KEYPAD_DIGITS) {
        return KEYPAD_DIGIT_0 + (byte - FIRST_KEYPAD);
    }
    return byte;
}

bool is_letter_code(int code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// Whether `code` alone can be the key `key`: the decoder never makes a key out of what
// came before, only out of the code that completes it. A terminal has no pointer's keys,
// nor Space, Tab, Home and End: the game is not played with them there.
bool names(int code, const Key& key) {
    switch (key.kind) {
    case KeyKind::none:
        return true;
    case KeyKind::arrow: {
        constexpr std::array<int, 4> ARROWS = {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT};
        return key.value >= 0 && key.value < 4 &&
               code == ARROWS[static_cast<std::size_t>(key.value)];
    }
    case KeyKind::digit:
        return key.value >= 0 && key.value <= 9 &&
               (code == '0' + key.value || code == KEYPAD_DIGIT_0 + key.value);
    case KeyKind::letter:
        return is_letter_code(code) && key.value == code;
    case KeyKind::enter:
        return code == '\r' || code == '\n' || code == KEY_ENTER;
    case KeyKind::backspace:
        return code == KEY_BACKSPACE || code == 127 || code == 8;
    case KeyKind::escape:
        return code == ESCAPE;
    case KeyKind::end_of_input:
        return code == 4;
    case KeyKind::resize:
        return code == KEY_RESIZE;
    case KeyKind::page_up:
        return code == KEY_PPAGE;
    case KeyKind::page_down:
        return code == KEY_NPAGE;
    case KeyKind::help:
        return code == KEY_F(1) || code == '?';
    case KeyKind::space:
        return code == ' ';
    case KeyKind::tab:
        return code == '\t';
    case KeyKind::home:
        return code == KEY_HOME;
    case KeyKind::end:
        return code == KEY_END;
    case KeyKind::book_row:
    case KeyKind::enemy:
        return false;
    }
    return false;
}

// Whether `code`, the final byte of a control sequence, can end it as the key `key`: a
// cursor key, or the keypad's digit or Enter in application mode.
bool ends_sequence_as(int code, const Key& key) {
    switch (key.kind) {
    case KeyKind::arrow:
        return code >= 'A' && code <= 'D';
    case KeyKind::digit:
        return code == 'p' + key.value;
    case KeyKind::enter:
        return code == 'M';
    case KeyKind::page_up:
    case KeyKind::page_down:
        return code == '~';
    case KeyKind::help:
        return code == '~' || code == 'P' || code == 'A';
    case KeyKind::home:
        return code == '~' || code == 'H';
    case KeyKind::end:
        return code == '~' || code == 'F';
    default:
        return false;
    }
}

bool same(const Key& key, KeyKind kind, std::int32_t value) {
    return key.kind == kind && key.value == value;
}

// The codes go through the decoder; returns the keys they make.
std::vector<Key> decode_all(std::string_view codes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    int payload_left = 0; // of a mouse report met between keys
    for (const char byte : codes) {
        const int code = code_of(static_cast<std::uint8_t>(byte));
        if (code < 0) {
            const Key key = end_of_burst(decoder);
            check(key.kind == KeyKind::none || key.kind == KeyKind::escape,
                  "a pause makes a key other than Escape");
            check(decoder.state == DecoderState::ground, "a pause leaves a sequence open");
            payload_left = 0;
            if (key.kind != KeyKind::none) {
                keys.push_back(key);
            }
            continue;
        }
        const DecoderState before = decoder.state;
        const Key key = decode(decoder, code);
        check(names(code, key) || (before == DecoderState::sequence && ends_sequence_as(code, key)),
              "a key that its code does not name");
        if (payload_left > 0 && code != KEY_RESIZE) {
            // (A resize is no byte of the keyboard: it may come at any time.)
            check(key.kind == KeyKind::none || key.kind == KeyKind::resize,
                  "a mouse report's payload makes a key");
            --payload_left;
        }
        if (before == DecoderState::ground && code == KEY_MOUSE) {
            payload_left = MOUSE_PAYLOAD;
        }
        if (before == DecoderState::string || before == DecoderState::string_escape ||
            before == DecoderState::mouse || before == DecoderState::paste) {
            check(key.kind == KeyKind::none || key.kind == KeyKind::resize,
                  "a key out of a string, a mouse report or a paste");
        }
        if (before == DecoderState::escape) {
            check(key.kind == KeyKind::none || key.kind == KeyKind::escape ||
                      key.kind == KeyKind::resize,
                  "a key typed with Alt counts");
        }
        if (key.kind != KeyKind::none) {
            keys.push_back(key);
        }
    }
    // Whatever came before, the keyboard is heard again after a pause.
    KeyDecoder after = decoder;
    end_of_burst(after);
    check(same(decode(after, KEY_UP), KeyKind::arrow, UP_ARROW), "↑ lost after a pause");
    check(same(decode(after, '7'), KeyKind::digit, 7), "7 lost after a pause");
    return keys;
}

// The key a byte of the keys part stands for.
Key key_of(std::uint8_t byte) {
    switch (byte) {
    case '^':
        return {KeyKind::arrow, UP_ARROW};
    case '>':
        return {KeyKind::arrow, RIGHT_ARROW};
    case '|':
        return {KeyKind::arrow, DOWN_ARROW};
    case '<':
        return {KeyKind::arrow, LEFT_ARROW};
    case '\n':
        return {KeyKind::enter, 0};
    case '~':
        return {KeyKind::backspace, 0};
    case '`':
        return {KeyKind::escape, 0};
    case 4:
        return {KeyKind::end_of_input, 0};
    case '!':
        return {KeyKind::resize, 0};
    case '?':
        return {KeyKind::help, 0};
    case '[':
        return {KeyKind::page_up, 0};
    case ']':
        return {KeyKind::page_down, 0};
    case '{':
        return {KeyKind::home, 0};
    case '}':
        return {KeyKind::end, 0};
    case ' ':
        return {KeyKind::space, 0};
    case '\t':
        return {KeyKind::tab, 0};
    default:
        break;
    }
    if (byte >= '0' && byte <= '9') {
        return {KeyKind::digit, byte - '0'};
    }
    if (is_letter_code(byte)) {
        return {KeyKind::letter, byte};
    }
    constexpr std::array<KeyKind, 10> KINDS = {
        KeyKind::arrow,     KeyKind::arrow,  KeyKind::digit,    KeyKind::enter,  KeyKind::enemy,
        KeyKind::backspace, KeyKind::escape, KeyKind::book_row, KeyKind::letter, KeyKind::none};
    const KeyKind kind = KINDS[byte % KINDS.size()];
    const std::int32_t value = byte / static_cast<std::int32_t>(KINDS.size());
    switch (kind) {
    case KeyKind::arrow:
        return {kind, value % 4};
    case KeyKind::digit:
        return {kind, value % 10};
    case KeyKind::enemy:
    case KeyKind::book_row:
        // A pointer's choice, one beyond those standing or shown included.
        return {kind, value % 5};
    case KeyKind::letter: {
        constexpr std::string_view LETTERS = "qyYnlxbe";
        return {kind, LETTERS[static_cast<std::size_t>(value) % LETTERS.size()]};
    }
    default:
        return {kind, 0};
    }
}

// ---- Reports ----

// The bytes of the reports part, read one at a time; 0 once they run out.
struct Bytes {
    std::string_view data;
    std::size_t at = 0;
    std::uint8_t next() {
        return at < data.size() ? static_cast<std::uint8_t>(data[at++]) : 0;
    }
    bool done() const {
        return at >= data.size();
    }
};

enum Operation : std::uint8_t {
    ASK,          // question (0 main menu, 1 combat menu, 2 cast key, 3 target), mask, mana
                  // (then at a combat menu, for each enemy present: its turns before)
    BEGIN,        // mask
    TURN,         // tick, hero?, name
    CAST,         // hero?, (an enemy's: name), spell, mana before, after, health before,
                  // after, hits (then per hit: hero?, place, name, 4 stats)
    MISS,         // name, spell
    REFUSE,       // mana?, spell, mana, keys (then each key)
    ESCAPE_TRIED, // chance, success?
    FALL,         // place, name
    HERO_FALL,    // name, spell
    END,          // how, lives?, mask, health
    OPERATIONS
};

// The game's own questions, as it asks them, with its numbers: the main menu, the
// combat menu, the first key of a cast and the target list, in that order. Played once,
// with input at its end, so that no roll is needed.
const std::vector<Question>& questions() {
    static const std::vector<Question> asked = [] {
        std::vector<Question> found;
        const auto keep_first = [&found](const Question& question, const Player&,
                                         const std::vector<Ennemy>&) {
            const bool known = std::any_of(found.begin(), found.end(), [&](const Question& seen) {
                return seen.index() == question.index();
            });
            if (!known) {
                found.push_back(question);
            }
        };
        std::istringstream none;
        std::ostringstream dropped;
        const StreamGuard input(std::cin, none.rdbuf());
        const StreamGuard output(std::cout, dropped.rdbuf());
        set_watcher({keep_first, {}, {}});
        Player hero;
        init_default_mage(hero);
        std::vector<Ennemy> roster;
        create_ennemies(roster);
        spellduel_main();
        std::cin.clear();
        bool in_combat = true;
        std::int32_t choice = 0;
        player_turn(hero, roster, in_combat, choice);
        std::cin.clear();
        std::vector<Ennemy> nobody;
        casting_spell(hero, nobody);
        std::cin.clear();
        choose_target(hero, roster);
        set_watcher({});
        std::sort(found.begin(), found.end(), [](const Question& one, const Question& other) {
            return one.index() < other.index();
        });
        return found;
    }();
    return asked;
}

const Player& built_in_hero() {
    static const Player hero = [] {
        Player made;
        init_default_mage(made);
        return made;
    }();
    return hero;
}

const std::vector<Ennemy>& roster() {
    static const std::vector<Ennemy> enemies = [] {
        std::vector<Ennemy> made;
        create_ennemies(made);
        return made;
    }();
    return enemies;
}

std::vector<Ennemy> present_of(std::uint8_t mask) {
    std::vector<Ennemy> present;
    for (std::size_t place = 0; place < roster().size(); ++place) {
        if ((mask >> place & 1U) != 0) {
            present.push_back(roster()[place]);
        }
    }
    return present;
}

const std::string& name_of(std::uint8_t byte) {
    const std::size_t names = roster().size() + 1;
    return byte % names == 0 ? built_in_hero().name : roster()[byte % names - 1].name;
}

const Spell& spell_of(std::uint8_t byte) {
    const std::vector<Spell>& book = built_in_hero().spells;
    return book[byte % book.size()];
}

// A target list's numbers of the input's own: the side must hand whatever the question
// says, not the enemy's place.
TargetAsked target_question(std::size_t present) {
    constexpr std::int32_t SPACING = 7;
    TargetAsked asked;
    for (std::size_t place = 0; place < present; ++place) {
        asked.positions.push_back(static_cast<std::int32_t>(place) * SPACING + 1);
    }
    return asked;
}

Report asked_of(Bytes& bytes) {
    // A turn order counts the hero's turns before an enemy's, 0 for never.
    constexpr std::uint8_t TURNS_TOLD = 5;
    Question question = questions()[bytes.next() % questions().size()];
    const std::vector<Ennemy> present = present_of(bytes.next());
    Player hero = built_in_hero();
    hero.mana = bytes.next() % (hero.max_mana + 1);
    if (std::holds_alternative<TargetAsked>(question)) {
        question = target_question(present.size());
    } else if (auto* menu = std::get_if<CombatMenuAsked>(&question)) {
        menu->turns_before.clear();
        for (std::size_t place = 0; place < present.size(); ++place) {
            menu->turns_before.push_back(bytes.next() % TURNS_TOLD);
        }
    }
    return Asked{question, hero, present};
}

Hit hit_of(Bytes& bytes) {
    Hit hit;
    hit.hero = (bytes.next() & 1U) != 0;
    hit.place = bytes.next() % 4;
    hit.name = name_of(bytes.next());
    hit.health = {bytes.next(), bytes.next()};
    hit.shield = {bytes.next(), bytes.next()};
    return hit;
}

Report report_of(Bytes& bytes) {
    switch (bytes.next() % OPERATIONS) {
    case ASK:
        return asked_of(bytes);
    case BEGIN: {
        EncounterBegins begins;
        for (const Ennemy& enemy : present_of(bytes.next())) {
            begins.foes.push_back(enemy.name);
        }
        return Happening{begins};
    }
    case TURN: {
        const std::int32_t tick = bytes.next();
        const bool hero = (bytes.next() & 1U) != 0;
        return Happening{TurnBegins{tick, hero, name_of(bytes.next())}};
    }
    case CAST: {
        SpellCast cast;
        cast.by_hero = (bytes.next() & 1U) != 0;
        cast.caster = cast.by_hero ? built_in_hero().name : name_of(bytes.next());
        cast.spell = spell_of(bytes.next()).name;
        cast.mana = {bytes.next(), bytes.next()};
        cast.health = {bytes.next(), bytes.next()};
        for (std::uint8_t hits = bytes.next() % 4; hits > 0; --hits) {
            cast.hits.push_back(hit_of(bytes));
        }
        return Happening{cast};
    }
    case MISS: {
        const std::string& caster = name_of(bytes.next());
        return Happening{SpellMissed{caster, spell_of(bytes.next()).name}};
    }
    case REFUSE: {
        CastRefused refused;
        refused.why = (bytes.next() & 1U) != 0 ? Refusal::not_enough_mana : Refusal::no_such_spell;
        const Spell& spell = spell_of(bytes.next());
        refused.spell = spell.name;
        refused.mana_cost = spell.mana_cost;
        refused.mana = bytes.next();
        for (std::uint8_t keys = bytes.next() % 5; keys > 0; --keys) {
            refused.keys.push_back(bytes.next() % 7);
        }
        return Happening{refused};
    }
    case ESCAPE_TRIED: {
        const float chance = static_cast<float>(bytes.next()) / 255.0f;
        return Happening{EscapeTried{chance, (bytes.next() & 1U) != 0}};
    }
    case FALL: {
        const std::int32_t place = bytes.next() % 4;
        return Happening{EnemyFalls{place, name_of(bytes.next())}};
    }
    case HERO_FALL: {
        const std::string& by = name_of(bytes.next());
        return Happening{HeroFalls{by, spell_of(bytes.next()).name}};
    }
    default: {
        constexpr std::array<Ending, 3> ENDINGS = {Ending::escaped, Ending::left,
                                                   Ending::hero_fell};
        const Ending how = ENDINGS[bytes.next() % ENDINGS.size()];
        const bool lives = (bytes.next() & 1U) != 0;
        const std::vector<Ennemy> present = present_of(bytes.next());
        Player hero = built_in_hero();
        const std::uint8_t health = bytes.next();
        hero.health = lives ? 1 + health % hero.max_health : 0;
        return Ended{{how, lives}, hero, present};
    }
    }
}

// The rooms a front end may have, one after the other at each resize: all shown; too
// small; a small terminal that pages every list; and one narrower still, in ASCII.
const std::array<Room, 4> ROOMS = {{
    {},
    {true, 0, 0, 0, 0, 0, false, false},
    {false, 3, 1, 5, 30, 6, true, false},
    {false, 2, 1, 3, 12, 2, false, true},
}};

// The frame of `model` and `side` in `room` is built whole: the hero's and the enemies'
// panels, a prompt, the log within its rows, and at a target the one enemy highlighted.
void check_frame(const Model& model, const Side& side, const Room& room) {
    const Frame frame = frame_of(model, side, room);
    check(text_of(frame.hero).size() > 1, "a hero panel without rows");
    check(text_of(frame.enemies).size() > 1, "an enemies panel without rows");
    check(!frame.prompt.empty(), "no prompt");
    check(!frame.too_small_lines.empty(), "a window too small that says nothing");
    check(room.log_rows <= 0 || frame.log.rows.size() <= static_cast<std::size_t>(room.log_rows),
          "a log beyond its rows");
    const auto chosen = std::count_if(frame.enemies.blocks.begin(), frame.enemies.blocks.end(),
                                      [](const Block& block) { return block.chosen; });
    check(chosen == (side.doing == Doing::targeting ? 1 : 0),
          "a target highlighted other than the one chosen");
}

void check_model(const Model& model, const Report& report) {
    check(model.log.lines.size() <= HISTORY_LINES, "the log grows without end");
    check(!model.question || model.has_hero, "a question without the hero");
    check(model.outcome.has_value() != outcome_text(model).empty(),
          "an outcome told without an end, or an end untold");
    check(!model.outcome || !model.in_encounter, "an outcome while the encounter goes on");
    if (std::holds_alternative<Ended>(report)) {
        check(model.outcome.has_value() && !model.in_encounter, "an end not taken");
    }
    check_frame(model, Side{}, ROOMS[0]);
}

// Folds every report; and whatever came before, the game's next question is taken as
// what it is.
Model fold_all(Bytes bytes) {
    Model model;
    while (!bytes.done()) {
        const Report report = report_of(bytes);
        model = fold(std::move(model), report);
        check_model(model, report);
    }
    const std::vector<Ennemy> present = present_of(6);
    for (const Question& question : questions()) {
        const Model next = fold(model, Asked{question, built_in_hero(), present});
        check(asking_of(next.question) == asking_of(question),
              "the game's next question is missed");
        check(next.hero.mana == built_in_hero().mana,
              "the hero that comes with a question is not taken");
        // Who stands is the encounter's to tell; the view gives them as they stand now.
        const std::vector<const Ennemy*> now = standing(next);
        check(now.size() == standing(model).size(), "a question changes who stands");
        for (std::size_t place = 0; place < std::min(now.size(), present.size()); ++place) {
            check(now[place]->name == present[place].name,
                  "the enemies that come with a question are not taken");
        }
    }
    return model;
}

// ---- The player's side, and the game that reads its numbers ----

// The game and the side between the game's reads.
struct Play {
    Model asked;                    // the model at the reports' question
    Model model;                    // the model at the question the game asks now
    Side side;                      //
    Asking previous = Asking::none; // at the previous read, as the loop keeps it
    std::size_t room = 0;           // of ROOMS
};

std::vector<Ennemy> standing_copies(const Model& model) {
    std::vector<Ennemy> foes;
    for (const Ennemy* enemy : standing(model)) {
        foes.push_back(*enemy);
    }
    return foes;
}

// The game asks `question`, the hero and the enemies as they stood at its combat menu.
void game_asks(Play& play, const Question& question) {
    play.model =
        fold(std::move(play.model), Asked{question, play.model.hero, standing_copies(play.model)});
}

// The number the side has due at the game's read, taken as the loop takes it: an
// encounter's end (the main menu after another question) leaves nothing of it under way.
std::optional<std::int32_t> read(Play& play) {
    const Asking asking = asking_of(play.model.question);
    if (asking == Asking::main_menu && play.previous != Asking::main_menu) {
        end_encounter(play.side);
    }
    play.previous = asking;
    const std::optional<std::int32_t> number = answer_due(play.side, play.model);
    if (number) {
        check(play.side.doing == Doing::answering, "a number handed while a cast is under way");
    }
    return number;
}

bool is_arrow(const CastKeys& keys, std::int32_t number) {
    return number == keys.up || number == keys.right || number == keys.down || number == keys.left;
}

// The game reads a cast as casting_spell does: a key at a time while cast_step waits for
// more, the end key casting only keys that make a spell whole, then, for a spell it can
// pay and that strikes one, the target.
void read_cast(Play& play, const CombatMenuAsked& menu) {
    const Player hero = play.model.hero;
    const std::vector<Spell>& book = hero.spells;
    const bool anyone = !standing(play.model).empty();
    std::vector<std::int32_t> keys;
    for (;;) {
        game_asks(play, CastKeyAsked{menu.cast_keys});
        const std::optional<std::int32_t> number = read(play);
        check(number.has_value(), "a cast left unfinished: the game waits for a key");
        if (*number == menu.cast_keys.end) {
            check(!keys.empty() && ends_as_spell(book, keys),
                  "the end key where the game does not wait for it");
            break;
        }
        check(is_arrow(menu.cast_keys, *number), "a cast key that is none");
        keys.push_back(*number);
        const CastStep step = cast_step(book, keys);
        check(step != CastStep::no_spell, "a key that no spell continues");
        if (step == CastStep::cast) {
            break;
        }
    }
    const Spell spell = find_spell_by_combinaison(book, keys);
    check(can_pay(hero, spell), "a cast the hero cannot pay for");
    const bool targeted = !spell.zone && anyone;
    if (targeted) {
        const TargetAsked list = target_question(standing(play.model).size());
        game_asks(play, list);
        const std::optional<std::int32_t> number = read(play);
        check(number.has_value(), "a single-target cast without its target");
        check(std::find(list.positions.begin(), list.positions.end(), *number) !=
                  list.positions.end(),
              "a target that is not standing");
    }
    const Due& left = play.side.due;
    check(left.keys_handed == left.keys.size() && !left.end_key &&
              (targeted || !left.target.has_value()),
          "answers left over after the cast the game read");
}

// What the game does once it has read a whole answer.
enum class Next : std::uint8_t {
    again, // it asks the reports' question again, as at its next turn or encounter
    menu,  // the encounter is over: the main menu
    over,  // the game is over
};

// The game reads `number` at its question, and whatever more a cast makes it read.
Next game_reads(Play& play, std::int32_t number) {
    if (const auto* menu = asked_now<MainMenuAsked>(play.model)) {
        check(number == menu->search || number == menu->quit,
              "a main-menu number the menu does not offer");
        return number == menu->quit ? Next::over : Next::again;
    }
    if (const auto* asked = asked_now<CombatMenuAsked>(play.model)) {
        // A copy: the cast's questions take the menu's place in the model.
        const CombatMenuAsked combat = *asked;
        if (number == combat.cast) {
            read_cast(play, combat);
            return Next::again;
        }
        check(number == combat.escape || number == combat.leave,
              "a combat-menu number other than a cast, an escape or leaving");
        // (An escape tried and failed: the next turn.)
        return number == combat.leave ? Next::menu : Next::again;
    }
    check(false, "a number for a cast that the combat menu did not start");
    return Next::over;
}

// The encounter left: the game tells its end, then asks the main menu.
void encounter_left(Play& play) {
    const Ended ended{{Ending::left, true}, play.model.hero, standing_copies(play.model)};
    play.model = fold(std::move(play.model), ended);
    check_model(play.model, ended);
    game_asks(play, questions().front());
}

// The game reads what the side has due, a whole answer at a time, each followed by the
// question the game asks next, until the side has none and keys are taken. Returns
// whether the game goes on.
bool serve(Play& play) {
    // More answers than this without a key: the side would answer for ever.
    constexpr int MOST_ANSWERS = 16;
    for (int answers = 0;; ++answers) {
        check(answers < MOST_ANSWERS, "answers without end, and no key typed");
        const std::optional<std::int32_t> number = read(play);
        if (!number) {
            check(asked_now<CombatMenuAsked>(play.model) == nullptr ||
                      !standing(play.model).empty(),
                  "an encounter with no one standing not left");
            return true;
        }
        switch (game_reads(play, *number)) {
        case Next::again:
            play.model = play.asked;
            break;
        case Next::menu:
            encounter_left(play);
            break;
        case Next::over:
            return false;
        }
    }
}

void play_keys(Model model, const std::vector<Key>& keys) {
    Play play{model, std::move(model), {}, Asking::none, 0};
    if (!serve(play)) {
        return;
    }
    for (const Key& key : keys) {
        if (key.kind == KeyKind::resize) {
            play.room = (play.room + 1) % ROOMS.size();
        }
        const Room& room = ROOMS[play.room];
        const bool quit_asked = play.side.confirming && is_letter(*play.side.confirming, QUIT_KEY);
        take_key(play.side, play.model, key, room);
        if (play.side.quitting) {
            check(key.kind == KeyKind::end_of_input ||
                      (quit_asked && (is_letter(key, YES_KEY) || is_letter(key, 'Y'))),
                  "quitting without y or Ctrl-D");
            return;
        }
        if (play.side.doing == Doing::targeting) {
            check(play.side.target >= 0 &&
                      static_cast<std::size_t>(play.side.target) < standing(play.model).size(),
                  "a target highlighted that is not standing");
        }
        check(key.kind == KeyKind::none || play.side.too_small == room.too_small,
              "the room not taken");
        check_frame(play.model, play.side, room);
        if (!serve(play)) {
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t codes_end = std::min(input.find(static_cast<char>(PART_END)), input.size());
    const std::string_view codes = input.substr(0, codes_end);
    const std::string_view rest = input.substr(std::min(codes_end + 1, input.size()));
    const std::size_t reports_end = std::min(rest.find(static_cast<char>(PART_END)), rest.size());
    const std::string_view reports = rest.substr(0, reports_end);
    const std::string_view typed = rest.substr(std::min(reports_end + 1, rest.size()));

    std::vector<Key> keys = decode_all(codes);
    Model model = fold_all({reports});
    for (const char byte : typed) {
        keys.push_back(key_of(static_cast<std::uint8_t>(byte)));
    }
    play_keys(std::move(model), keys);
    return 0;
}
