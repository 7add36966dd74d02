// The core played through a scripted keyboard: no terminal at all.
#include "scripted_screen.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "decoder.h"
#include "loop.h"
#include "scripted_chance.h"

namespace {

constexpr int CTRL_D = 4;
constexpr int COLUMNS = 80;
constexpr int LINES = 24;

struct Keyboard {
    std::deque<std::vector<int>> later; // bursts not typed yet
    std::deque<int> waiting;            // typed, not read yet
    KeyDecoder decoder;
    std::vector<scripted_screen::Shown> frames;
    std::vector<int> dropped;
};

Keyboard& keyboard() {
    static Keyboard instance;
    return instance;
}

Session& last_session() {
    static Session instance;
    return instance;
}

// The next code; between two bursts the keyboard pauses once.
int next_code() {
    Keyboard& keys = keyboard();
    if (!keys.waiting.empty()) {
        const int code = keys.waiting.front();
        keys.waiting.pop_front();
        return code;
    }
    if (keys.later.empty()) {
        return CTRL_D;
    }
    keys.waiting.assign(keys.later.front().begin(), keys.later.front().end());
    keys.later.pop_front();
    return -1;
}

Key next_key() {
    for (;;) {
        const int code = next_code();
        KeyDecoder& decoder = keyboard().decoder;
        const Key key = code < 0 ? end_of_burst(decoder) : decode(decoder, code);
        if (key.kind != KeyKind::none) {
            return key;
        }
    }
}

void drop_keys() {
    Keyboard& keys = keyboard();
    keys.dropped.insert(keys.dropped.end(), keys.waiting.begin(), keys.waiting.end());
    keys.waiting.clear();
    keys.decoder = KeyDecoder{};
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

// What the screen would show of `frame`, drawn for `model`.
void keep(const Model& model, const Frame& frame) {
    const Layout layout = layout_for(COLUMNS, LINES, frame.book, true, frame.best_run.has_value());
    std::vector<Area> over;
    if (frame.fallen) {
        over.push_back(fallen_area(layout));
    }
    if (frame.help || frame.runs) {
        over.push_back(help_area(layout));
    }
    // `lines`, when nothing drawn over `panel` hides it.
    const auto seen = [&](const Area& panel, std::vector<std::string> lines) {
        const bool hidden = std::any_of(over.begin(), over.end(),
                                        [&](const Area& cover) { return hides(cover, panel); });
        return hidden ? std::vector<std::string>{} : lines;
    };
    keyboard().frames.push_back(
        {asking_of(model.question), frame.prompt, frame.notice, texts_of(model.log),
         seen(layout.log, texts_of(frame.log.rows)), seen(layout.hero, text_of(frame.hero)),
         seen(layout.enemies, text_of(frame.enemies)), paragraphs_of(frame.help),
         frame.help ? std::vector<std::string>{} : paragraphs_of(frame.fallen), frame});
}

} // namespace

namespace scripted_screen {

void type(const std::vector<std::vector<int>>& bursts) {
    keyboard() = Keyboard{{bursts.begin(), bursts.end()}, {}, {}, {}, {}};
}

int play(std::vector<std::string>& summary, std::optional<RunsRead> runs) {
    Session& session = last_session();
    session = Session{};
    session.runs = std::move(runs);
    // Never: the screen is drawn before every key, so that each key's frame can be seen.
    const auto no_key_waiting = [] { return false; };
    const auto room = [&session] {
        return room_for(COLUMNS, LINES, book_of(session.model, Side{}),
                        static_cast<int>(session.model.met.size()), true, true,
                        best_run_shown(session.model, session.runs));
    };
    const auto draw = [&session](const Frame& frame) { keep(session.model, frame); };
    const int status = ::play(FrontEnd{next_key, no_key_waiting, drop_keys, room, draw}, session,
                              scripted_chance::watching(watcher_of(session)));
    summary = summary_of(session);
    return status;
}

const Session& session() {
    return last_session();
}

const std::vector<Shown>& frames() {
    return keyboard().frames;
}

const std::vector<int>& dropped() {
    return keyboard().dropped;
}

} // namespace scripted_screen
