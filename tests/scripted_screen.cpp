// Linked in place of screen.cpp and i_terminal.cpp: no terminal at all.
#include "scripted_screen.h"

#include <algorithm>
#include <deque>

#include "layout.h"
#include "panels.h"
#include "screen.h"

namespace {

constexpr int CTRL_D = 4;

// The log panel's rows at 80x24.
constexpr std::size_t LOG_ROWS = 10;

std::vector<std::string> texts_of(const std::vector<LogLine>& lines) {
    std::vector<std::string> texts;
    for (const LogLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

// Each code moves from `later` to `waiting`, and from there either to the reader through next_code
// or to `dropped`.
struct Keyboard {
    std::deque<std::vector<int>> later; // bursts not typed yet
    std::deque<int> waiting;            // typed, not read yet
    std::vector<scripted_screen::Frame> frames;
    std::vector<int> dropped;
};

Keyboard& keyboard() {
    static Keyboard instance;
    return instance;
}

} // namespace

namespace scripted_screen {

// Replaces the whole state, so frames and dropped keys of an earlier script vanish too. `waiting`
// starts empty, which puts a pause before the first burst as well.
void type(const std::vector<std::vector<int>>& bursts) {
    keyboard() = Keyboard{{bursts.begin(), bursts.end()}, {}, {}, {}};
}

const std::vector<Frame>& frames() {
    return keyboard().frames;
}

const std::vector<int>& dropped() {
    return keyboard().dropped;
}

} // namespace scripted_screen

bool open_screen(std::string& /*problem*/) {
    return true;
}

void close_screen() {}

// Between two bursts the keyboard pauses once.
int next_code(int /*milliseconds*/) {
    Keyboard& keys = keyboard();
    // Bursts {1, 2} and {3} come out as NO_CODE, 1, 2, NO_CODE, 3, then CTRL_D on every further
    // call.
    if (!keys.waiting.empty()) {
        const int code = keys.waiting.front();
        keys.waiting.pop_front();
        return code;
    }
    // A script that has run out keeps answering with an end of input, so a game still asking for
    // keys is never left without one.
    if (keys.later.empty()) {
        return CTRL_D;
    }
    keys.waiting.assign(keys.later.front().begin(), keys.later.front().end());
    keys.later.pop_front();
    return NO_CODE;
}

// Never: the screen is drawn before every key, so that each key's frame can be seen.
bool key_waiting() {
    return false;
}

// Only the burst already typed is discarded; bursts in `later` still arrive, as keys pressed
// afterwards would.
void drop_waiting_keys() {
    Keyboard& keys = keyboard();
    keys.dropped.insert(keys.dropped.end(), keys.waiting.begin(), keys.waiting.end());
    keys.waiting.clear();
}

bool screen_fits() {
    return true;
}

ScreenSize screen_size() {
    constexpr ScreenSize SMALLEST{80, 24};
    return SMALLEST;
}

// Records a Frame instead of drawing. The values are matched to Frame's members by position, so
// their order must follow its declaration.
void draw_screen(const Model& model, const Front& front, const Layer& layer) {
    const ScreenSize size = screen_size();
    const Layout layout =
        layout_of(size.columns, size.lines, static_cast<int>(model.hero.spells.size()));
    // The areas drawn on top of the panels; both can be present at once, when help is opened after
    // the hero has fallen.
    std::vector<Area> over;
    if (is_hero_fallen(model)) {
        over.push_back(fallen_area(layout));
    }
    if (layer.help) {
        over.push_back(help_area(layout));
    }
    // `lines`, when nothing drawn over `panel` hides it.
    const auto seen = [&](const Area& panel, std::vector<std::string> lines) {
        // One covering area that hides the panel is enough; its text is then recorded as empty.
        const bool hidden = std::any_of(over.begin(), over.end(),
                                        [&](const Area& cover) { return hides(cover, panel); });
        return hidden ? std::vector<std::string>{} : lines;
    };
    // The full log is kept whatever covers it, while the log panel's text is limited to LOG_ROWS
    // and to what is not hidden. Help takes precedence over the fallen lines, which are recorded
    // only while help is closed.
    keyboard().frames.push_back(
        {asking_of(model.question), prompt_line(model, front, layer), notice_of(model, front),
         texts_of(model.log), seen(layout.log, texts_of(visible_lines(model.log, LOG_ROWS))),
         seen(layout.hero, text_of(hero_panel(model))),
         seen(layout.enemies, text_of(enemies_panel(model, front))),
         layer.help
             ? help_lines(help_topic_of(model, front), numbered_question(model), model.hero.spells)
             : std::vector<std::string>{},
         is_hero_fallen(model) && !layer.help ? fallen_lines(model.tally, model.main_menu)
                                              : std::vector<std::string>{}});
}
