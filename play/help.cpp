// The help's text: the keys of the question on screen and what each choice does, then
// what holds at every question: how fleeing works, and what carries over from one
// encounter to the next. The spells themselves are the book's to show.
#include "frame.h"

namespace {

// The width of a key's column.
constexpr int KEY = 11;

// "  2          what it does": a key, and what it does.
std::string key_line(const std::string& key, const std::string& what) {
    // A short key such as "y" is padded to 11 cells, so after the two leading spaces its words
    // begin 13 cells in. The lines question_keys writes out whole are spaced by hand to the same
    // column: change KEY and they must be respaced too.
    return "  " + padded(key, KEY) + what;
}

// Shared by the main menu's help and the fallen hero's, so both describe the table in the same
// words. The "ten" is plain text here, not taken from a constant.
std::string runs_key_line() {
    return key_line(key_name(RUNS_KEY), "the best ten runs, with their dates and figures");
}

// The numbers come from the question itself, so the help names the digits that question gives for
// its choices. With no question, or one of another type, the heading stands alone.
std::vector<std::string> main_menu_keys(const std::optional<Question>& asked, bool runs_kept) {
    std::vector<std::string> lines = {"Between encounters:"};
    if (const auto* menu = asked_as<MainMenuAsked>(asked)) {
        lines.push_back(
            key_line(std::to_string(menu->search), "Search for enemies: start an encounter"));
        lines.push_back(key_line(std::to_string(menu->quit),
                                 "Quit (asks first, as " + key_name(QUIT_KEY) + " does)"));
        if (runs_kept) {
            lines.push_back(runs_key_line());
        }
    }
    return lines;
}

std::vector<std::string> your_turn_keys(const std::optional<Question>& asked) {
    std::vector<std::string> lines = {"Your turn:"};
    if (const auto* menu = asked_as<CombatMenuAsked>(asked)) {
        // With a cast choice of 1 the key reads "1, arrows": nine of the column's eleven cells,
        // which leaves two before the words.
        lines.push_back(key_line(std::to_string(menu->cast) + ", arrows",
                                 "cast a spell: type its arrows (see the book)"));
        lines.push_back(
            key_line(std::to_string(menu->escape), "try to flee, at the chance the prompt shows"));
    }
    // Outside the test above, since the letter does not depend on the menu's numbers: it is listed
    // even when `asked` holds no combat menu.
    lines.push_back(
        key_line(key_name(LEAVE_KEY), "leave the encounter (asks: the enemies due still act)"));
    return lines;
}

// The question is still the main menu's, but its numbered quit is not listed here: only the letter
// is, with the summary it leads to.
std::vector<std::string> fallen_keys(const std::optional<Question>& asked, bool runs_kept) {
    std::vector<std::string> lines = {
        "Your hero has fallen: the run is over, but the game goes on."};
    if (const auto* menu = asked_as<MainMenuAsked>(asked)) {
        lines.push_back(
            key_line(std::to_string(menu->search), "a new encounter, which you start at 0 health"));
        if (runs_kept) {
            lines.push_back(runs_key_line());
        }
    }
    lines.push_back(key_line(key_name(QUIT_KEY), "leave, and see the run's summary"));
    return lines;
}

// Only the leave key is tested for; a confirmation of any other key is described as quitting, so a
// third kind of confirmation needs a case of its own here.
std::vector<std::string> confirming_keys(const Key& asked) {
    const std::string what = is_letter(asked, LEAVE_KEY) ? "leave the encounter" : "quit the game";
    return {"A question before what cannot be taken back:",
            key_line("y", "yes: " + what),
            key_line("n, Esc", "no: back to where you were"),
            key_line("?, F1", "this help; the question waits"),
            key_line("Ctrl-D", "quit at once"),
            key_line("other keys", "no, as n")};
}

// The keys of the question on screen.
std::vector<std::string> question_keys(const Model& model, const Side& side, bool runs_kept) {
    const std::optional<Question> asked = numbered_question(model);
    // The order of these tests decides which help wins, since more than one can hold. The player's
    // side goes first: a confirmation stands over whatever the model is asking, and must hide that
    // question's keys.
    if (side.confirming) {
        return confirming_keys(*side.confirming);
    }
    // Must come before the casting test, which also accepts a model asking for a target: the other
    // way round, a player moving the highlight could be shown the keys for typing arrows.
    if (side.doing == Doing::targeting) {
        return {"Choosing a target:", "  ↑ ↓        move the highlight           Enter  cast at it",
                "  0 1 ...    cast at that enemy at once   Esc    back to the arrows"};
    }
    // Either the side's state or the model's question is enough. Tested before the combat menu, so
    // that arrows being composed while that menu is still the model's question get the casting
    // help.
    if (side.doing == Doing::composing || asked_now<CastKeyAsked>(model) != nullptr ||
        asked_now<TargetAsked>(model) != nullptr) {
        return {"Casting: nothing is cast, and no turn spent, until the spell is whole",
                "  arrows     add an arrow; a spell is cast once its arrows name it alone",
                "  Enter      end a spell whose arrows begin a longer one (marked ↵)",
                "  Backspace  take the last arrow back     Esc  cancel the cast"};
    }
    if (asked_now<CombatMenuAsked>(model) != nullptr) {
        return your_turn_keys(asked);
    }
    // Tested after the combat menu, because a fallen hero can start another encounter: on a turn
    // there, the turn's keys are what the player needs.
    if (is_hero_fallen(model)) {
        return fallen_keys(asked, runs_kept);
    }
    return main_menu_keys(asked, runs_kept);
}

} // namespace

std::vector<std::string> help_lines(const Model& model, const Side& side, bool runs_kept) {
    // Paragraphs, each wrapped where it is shown; "" a gap.
    const std::string anywhere =
        "Anywhere: PgUp PgDn Home End scroll the log · " + key_name(BOOK_KEY) + " " +
        key_name(ENEMIES_KEY) + " scroll the book, the enemies · " + key_name(SPELLS_KEY) +
        " the enemies' spells · " + key_name(QUIT_KEY) + " quit (asks) · Ctrl-D quit at once";
    const std::string spells = "Your spells always hit and cost mana; the enemies' are free "
                               "but may miss, each as likely to land as its precision (" +
                               key_name(SPELLS_KEY) + " shows them).";
    const std::string fleeing = "Fleeing: you get away at the chance your panel shows, your "
                                "Escape times the lowest Menace of the enemies present (on "
                                "their panels). The enemies due in the same round act even when "
                                "you get away.";
    const std::string carried = "Between encounters your hero keeps what it lost: health, "
                                "shield and mana lost stay lost for the whole run; each "
                                "encounter's enemies are fresh.";
    std::vector<std::string> lines = question_keys(model, side, runs_kept);
    // At a question of yes or no every other key answers no: nothing holds anywhere there.
    if (!side.confirming) {
        lines.push_back(anywhere);
    }
    // The gaps are elements of their own, so the spells, fleeing and carried paragraphs stand
    // apart, while the "Anywhere" line follows the question's keys directly.
    lines.insert(lines.end(), {"", spells, "", fleeing, "", carried});
    return lines;
}

int help_rows_of(const Model& model, const Side& side, const Room& room, bool runs_kept) {
    // Built by the same function that supplies the text, so a changed or added paragraph is
    // counted without any change here.
    const std::vector<std::string> lines = help_lines(model, side, runs_kept);
    return static_cast<int>(wrapped_paragraphs(lines, room.help_width, 0, room.ascii).size());
}
