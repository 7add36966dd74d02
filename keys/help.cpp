/*
 * Builds the help text as a list of lines, from top to bottom: the block for the topic asked, the
 * keys that hold anywhere, one table row for each spell of the book, then the closing rules.
 * Nothing is kept between calls; the spell rows come from the book passed in, while the rest is
 * fixed wording.
 */
#include "help.h"

#include "text.h"

namespace {

// The widths of the spell table's columns.
constexpr int NAME = 14;
constexpr int KEYS = 11;
// "Damage" is six letters and fills this width whole, so a gap before it can only come from the
// column of keys.
constexpr int NUMBER = 6;

// The keys are spelled out in these strings, not taken from the code that reads them: a key
// changed there must be changed here too.
std::vector<std::string> question_keys(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::main_menu:
        return {"Between encounters:", "  1          Search ennemies: start an encounter",
                "  2          Quit (asks first, as q does)"};
    case HelpTopic::your_turn:
        return {"Your turn:", "  2, arrows  cast a spell: type its arrows (see the book)",
                "  3          try to flee, at the chance the prompt shows",
                "  l          leave the encounter (asks: the enemies due still act)"};
    case HelpTopic::casting:
        return {"Casting: nothing is cast, and no turn spent, until the spell is whole",
                "  arrows     add an arrow; a spell is cast once its arrows name it alone",
                "  Enter      end a spell whose arrows begin a longer one (marked ↵)",
                "  Backspace  take the last arrow back     Esc  cancel the cast"};
    case HelpTopic::targeting:
        return {"Choosing a target:", "  ↑ ↓        move the highlight           Enter  cast at it",
                "  0 1 ...    cast at that enemy at once   Esc    back to the arrows"};
    case HelpTopic::hero_fallen:
        return {"Your hero has fallen: the run is over, but the game goes on.",
                "  1          a new encounter, which you start at 0 health",
                "  q          leave, and see the run's summary"};
    }
    // Reached only by a value outside the enumerators; the help then begins at the lines for every
    // topic. With no default case, a compiler that checks enum switches can point out a topic
    // added without its text.
    return {};
}

} // namespace

// `keys` gets the whole book beside the spell, so what it writes for one spell can depend on the
// others.
std::vector<std::string> help_lines(HelpTopic topic, const std::vector<Spell>& book,
                                    std::string (*keys)(const std::vector<Spell>&, const Spell&)) {
    std::vector<std::string> lines = question_keys(topic);
    lines.insert(lines.end(),
                 {"Anywhere: PgUp PgDn scroll the log · b e scroll the book, the enemies",
                  "          q quit (asks) · Ctrl-D quit at once",
                  "  " + padded("Spell", NAME) + padded("Keys", KEYS) +
                      right_aligned("Damage", NUMBER) + right_aligned("Mana", NUMBER) + "  Hits"});
    // Rows keep the book's order; an empty book leaves the heading alone.
    for (const Spell& spell : book) {
        // Built from the same widths as the heading, two spaces first: damage ends at cell 33 (2 +
        // 14 + 11 + 6) and mana at 39. A column changed here must change there.
        lines.push_back("  " + padded(spell.name, NAME) + padded(keys(book, spell), KEYS) +
                        right_aligned(std::to_string(spell.damage), NUMBER) +
                        right_aligned(std::to_string(spell.mana_cost), NUMBER) +
                        (spell.zone ? "  every enemy" : "  one enemy"));
    }
    lines.insert(lines.end(),
                 {"Your spells always hit and cost mana; the enemies' are free but may miss.", "",
                  "Fleeing: your Escape times the lowest Menace of the enemies present (on",
                  "their panels). The enemies due in the same round act even if you get away.", "",
                  "Between encounters your hero keeps what it lost: health, shield and mana",
                  "lost stay lost for the whole run; each encounter's enemies are fresh."});
    return lines;
}
