// The logic of spellduel-keys fuzzed on its own: the key decoder, the fold of the
// game's watcher reports and the player's side. An input has three parts, split at the
// first two 0xff bytes:
//
//   codes    for the decoder, one a byte: 0x80 to 0x8b stand for curses' KEY_ codes (see
//            CURSES_CODES), 0x90 to 0x99 for the keypad's digits, 0xfe for a pause of the
//            keyboard; any other byte is itself
//   reports  what the watcher tells, one report an operation byte (its value modulo
//            OPERATIONS, see Operation) and the bytes it takes: which question the game
//            asks (its numbers are the game's own, taken from it as it asks them), who
//            is present (a mask of the roster's three), stats, places and names
//   keys     for the player's side on the model folded from those reports, after the
//            keys that the codes made: ^ > | < the arrows, a newline Enter, ~ Backspace,
//            ` Escape, 0x04 Ctrl-D, ! a resize, digits and letters themselves; any other
//            byte picks a key by its value
//
// What must hold whatever the input: a key is only ever made by the code that names it
// (or by the final byte of the sequence of a key the game is played with), never out of a string, a
// mouse report, a paste or a key typed with Alt, and after a pause the keyboard is heard
// again; the fold keeps its log bounded, never holds a question without the hero, tells
// the outcome exactly when an encounter has ended, draws its panels, and takes the
// game's next question as what it is whatever came before; the player's side hands
// nothing while a cast is under way, then each answer for the question the game asks
// and with its numbers, a cast whole as the game reads it (the choice, keys that the
// game's own rules take to a spell the hero can pay for, the end key only where the game
// waits for it, a target among those present); and it quits only on y or Ctrl-D. A
// broken invariant traps, after a line on standard error that says which. The seed
// corpus is written by make_keys_corpus.sh.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <curses.h>

#include "combat.h"
#include "decoder.h"
#include "ennemy.h"
#include "front.h"
#include "interfaces.h"
#include "main.h"
#include "model.h"
#include "panels.h"
#include "player.h"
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
constexpr int KEYPAD_DIGITS = 10;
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
// came before, only out of the code that completes it.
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
    check(same(decode(after, KEY_UP), KeyKind::arrow, 0), "↑ lost after a pause");
    check(same(decode(after, '7'), KeyKind::digit, 7), "7 lost after a pause");
    return keys;
}

Key key_of(std::uint8_t byte) {
    switch (byte) {
    case '^':
        return {KeyKind::arrow, 0};
    case '>':
        return {KeyKind::arrow, 1};
    case '|':
        return {KeyKind::arrow, 2};
    case '<':
        return {KeyKind::arrow, 3};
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
    default:
        break;
    }
    if (byte >= '0' && byte <= '9') {
        return {KeyKind::digit, byte - '0'};
    }
    if (is_letter_code(byte)) {
        return {KeyKind::letter, byte};
    }
    constexpr std::array<KeyKind, 8> KINDS = {KeyKind::arrow, KeyKind::arrow,     KeyKind::digit,
                                              KeyKind::enter, KeyKind::backspace, KeyKind::escape,
                                              KeyKind::none,  KeyKind::letter};
    const KeyKind kind = KINDS[byte % KINDS.size()];
    const std::int32_t value = byte / static_cast<std::int32_t>(KINDS.size());
    if (kind == KeyKind::arrow) {
        return {kind, value % 4};
    }
    if (kind == KeyKind::digit) {
        return {kind, value % 10};
    }
    if (kind == KeyKind::letter) {
        constexpr std::string_view LETTERS = "qyYnlx";
        return {kind, LETTERS[static_cast<std::size_t>(value) % LETTERS.size()]};
    }
    return {kind, 0};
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
    BEGIN,        // mask
    TURN,         // tick, hero?, place, name
    CAST,         // hero?, spell, mana before, after, hits (then per hit: hero?, place, 4 stats)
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

const std::string& spell_of(std::uint8_t byte) {
    const std::vector<Spell>& book = built_in_hero().spells;
    return book[byte % book.size()].name;
}

Report asked_of(Bytes& bytes) {
    Question question = questions()[bytes.next() % questions().size()];
    const std::vector<Ennemy> present = present_of(bytes.next());
    Player hero = built_in_hero();
    hero.mana = bytes.next() % (hero.max_mana + 1);
    if (auto* target = std::get_if<TargetAsked>(&question)) {
        // Numbers of the input's own: the front end must hand whatever the question says.
        target->positions.clear();
        for (std::size_t place = 0; place < present.size(); ++place) {
            target->positions.push_back(static_cast<std::int32_t>(place) * 7 + 1);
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
        const std::int32_t place = bytes.next() % 4;
        return Happening{TurnBegins{tick, hero, place, name_of(bytes.next())}};
    }
    case CAST: {
        SpellCast cast;
        cast.by_hero = (bytes.next() & 1U) != 0;
        cast.caster = cast.by_hero ? built_in_hero().name : name_of(bytes.next());
        cast.spell = spell_of(bytes.next());
        cast.mana = {bytes.next(), bytes.next()};
        for (std::uint8_t hits = bytes.next() % 4; hits > 0; --hits) {
            cast.hits.push_back(hit_of(bytes));
        }
        return Happening{cast};
    }
    case MISS: {
        const std::string& caster = name_of(bytes.next());
        return Happening{SpellMissed{caster, spell_of(bytes.next()), {}}};
    }
    case REFUSE: {
        CastRefused refused;
        refused.why = (bytes.next() & 1U) != 0 ? Refusal::not_enough_mana : Refusal::no_such_spell;
        refused.spell = spell_of(bytes.next());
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
        return Happening{HeroFalls{by, spell_of(bytes.next())}};
    }
    default: {
        constexpr std::array<Ending, 3> ENDINGS = {Ending::escaped, Ending::left,
                                                   Ending::hero_fell};
        const Ending how = ENDINGS[bytes.next() % ENDINGS.size()];
        const bool lives = (bytes.next() & 1U) != 0;
        const std::vector<Ennemy> present = present_of(bytes.next());
        Player hero = built_in_hero();
        hero.health = lives ? 1 + bytes.next() % hero.max_health : 0;
        return Ended{{how, lives}, hero, present};
    }
    }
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
    const Front front;
    check(text_of(hero_panel(model)).size() > 1, "a hero panel without rows");
    check(text_of(enemies_panel(model, front)).size() > 1, "an enemies panel without rows");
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
    for (const Question& question : questions()) {
        const Model next = fold(model, Asked{question, built_in_hero(), present_of(6)});
        check(asking_of(next.question) == asking_of(question),
              "the game's next question is missed");
        check(next.present.size() == 2 && next.hero.mana == built_in_hero().mana,
              "the view that comes with a question is not taken");
    }
    return model;
}

// ---- The player's side ----

bool is_arrow(const CastKeys& keys, std::int32_t key) {
    return key == keys.up || key == keys.right || key == keys.down || key == keys.left;
}

// A cast handed whole, as the game reads it: the choice, keys that the game's rules
// take one by one to a spell, the end key where its keys begin a longer one's, and the
// target where the game lists them.
void check_cast(const std::vector<Handover>& cast, const Model& model,
                const CombatMenuAsked& menu) {
    const std::vector<Spell>& book = model.hero.spells;
    std::size_t next = 1;
    std::vector<std::int32_t> keys;
    CastStep step = CastStep::more;
    while (next < cast.size() && cast[next].question == Asking::cast_key &&
           is_arrow(menu.cast_keys, cast[next].value) && step == CastStep::more) {
        keys.push_back(cast[next].value);
        step = cast_step(book, keys);
        check(step != CastStep::no_spell, "a key that no spell continues");
        ++next;
    }
    check(!keys.empty(), "a cast of no key");
    const bool ended = next < cast.size() && cast[next].question == Asking::cast_key;
    if (ended) {
        check(cast[next].value == menu.cast_keys.end, "a cast key that is none");
        check(step == CastStep::more && ends_as_spell(book, keys),
              "the end key where the game does not wait for it");
        ++next;
    } else {
        check(step == CastStep::cast, "a spell left waiting for the end key");
    }
    const Spell spell = find_spell_by_combinaison(book, keys);
    check(can_pay(model.hero, spell), "a cast the hero cannot pay for");
    if (!spell.zone && !model.present.empty()) {
        check(next < cast.size() && cast[next].question == Asking::target,
              "a single-target cast without its target");
        check(cast[next].value >= 0 &&
                  static_cast<std::size_t>(cast[next].value) < model.present.size(),
              "a target that is not present");
        ++next;
    }
    check(next == cast.size(), "answers after the cast");
}

void check_handed(const std::vector<Handover>& handed, const Model& model) {
    check(handed.front().question == asking_of(model.question), "an answer for another question");
    check(number_for(handed.front(), model.question).has_value(),
          "an answer its question has no number for");
    if (const auto* menu = asked_now<MainMenuAsked>(model)) {
        check(handed.size() == 1 &&
                  (handed.front().value == menu->search || handed.front().value == menu->quit),
              "a main-menu answer the menu does not offer");
    } else if (const auto* combat = asked_now<CombatMenuAsked>(model)) {
        if (handed.front().value == combat->cast) {
            check_cast(handed, model, *combat);
        } else {
            check(handed.size() == 1 && (handed.front().value == combat->escape ||
                                         handed.front().value == combat->leave),
                  "a combat-menu answer other than a cast, an escape or leaving");
        }
    } else {
        check(false, "an answer where the front end answers nothing");
    }
}

void play_keys(const Model& model, const std::vector<Key>& keys) {
    Front front;
    for (const Key& key : keys) {
        const Mode mode = front.mode;
        std::vector<Handover> handed;
        react(front, model, key, handed);
        if (front.quitting) {
            check(key.kind == KeyKind::end_of_input ||
                      (mode == Mode::confirming_quit && key.kind == KeyKind::letter &&
                       (key.value == 'y' || key.value == 'Y')),
                  "quitting without y or Ctrl-D");
            return;
        }
        if (!handed.empty()) {
            check(front.mode == Mode::answering, "answers handed while a cast is composed");
            check_handed(handed, model);
        }
        if (front.mode == Mode::targeting) {
            check(front.target >= 0 &&
                      static_cast<std::size_t>(front.target) < model.present.size(),
                  "a target highlighted that is not present");
        }
        check(!prompt_of(model, front).empty(), "no prompt");
        text_of(enemies_panel(model, front));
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
    const Model model = fold_all({reports});
    if (const auto automatic = automatic_answer(model)) {
        check(automatic->question == asking_of(model.question),
              "an automatic answer for another question");
    }
    for (const char byte : typed) {
        keys.push_back(key_of(static_cast<std::uint8_t>(byte)));
    }
    play_keys(model, keys);
    return 0;
}
