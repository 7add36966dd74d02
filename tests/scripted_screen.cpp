// The screen played on without a terminal: frames kept as text.
#include "scripted_screen.h"

#include <algorithm>
#include <optional>

namespace {

// Turns each frame into a record of what the fixed-size screen would show, and keeps the records
// in one static list. draw() lays out the panels, gathers the areas drawn over them and blanks
// each panel that one of these hides. frames() returns the list itself, so a later draw() or
// forget_frames() changes what its caller holds.
std::vector<scripted_screen::Shown>& kept() {
    static std::vector<scripted_screen::Shown> instance;
    return instance;
}

std::vector<std::string> texts_of(const std::vector<LogRow>& rows) {
    std::vector<std::string> texts;
    for (const LogRow& row : rows) {
        texts.push_back(row.text);
    }
    return texts;
}

std::vector<std::string> paragraphs_of(const std::optional<Over>& over) {
    return over ? over->paragraphs : std::vector<std::string>{};
}

} // namespace

namespace scripted_screen {

void draw(const Model& model, const Frame& frame) {
    const Layout layout = layout_for(scripted_screen::COLUMNS, scripted_screen::LINES, frame.book,
                                     true, frame.best_run.has_value());
    std::vector<Area> over;
    if (frame.fallen) {
        over.push_back(fallen_area(layout));
    }
    // The help and the runs take the same area, so one cover stands for either.
    if (frame.help || frame.runs) {
        over.push_back(help_area(layout));
    }
    // `lines`, when nothing drawn over `panel` hides it.
    const auto seen = [&](const Area& panel, std::vector<std::string> lines) {
        const bool hidden = std::any_of(over.begin(), over.end(),
                                        [&](const Area& cover) { return hides(cover, panel); });
        return hidden ? std::vector<std::string>{} : lines;
    };
    // Shown is filled by position, so this order must follow its fields: swapped hero and enemies
    // would still compile.
    kept().push_back(
        {asking_of(model.question), frame.prompt, frame.notice, texts_of(model.log),
         seen(layout.log, texts_of(frame.log.rows)), seen(layout.hero, text_of(frame.hero)),
         seen(layout.enemies, text_of(frame.enemies)), paragraphs_of(frame.help),
         frame.help ? std::vector<std::string>{} : paragraphs_of(frame.fallen), frame});
}

void forget_frames() {
    kept().clear();
}

const std::vector<Shown>& frames() {
    return kept();
}

} // namespace scripted_screen
