// The core played through a scripted keyboard: no terminal at all.
#include "scripted_play.h"

#include <deque>
#include <utility>

#include "decoder.h"
#include "scripted_chance.h"

namespace {

// Feeds the core's loop with key codes from queued bursts. type() loads the bursts, play() hands
// the loop next_key and drop_keys, and each frame goes to the scripted screen. The keyboard and
// the session are statics that outlive a game: type() resets the first, play() the second.
constexpr int CTRL_D = 4;

struct Keyboard {
    std::deque<std::vector<int>> later; // bursts not typed yet
    std::deque<int> waiting;            // typed, not read yet
    KeyDecoder decoder;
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
    // Once the bursts run out, each further read gives Ctrl-D again, so a game that wants more
    // keys never blocks.
    if (keys.later.empty()) {
        return CTRL_D;
    }
    // The pause comes before a burst's codes, the first burst included: {27} and {65} read as -1,
    // 27, -1, 65, then 4.
    keys.waiting.assign(keys.later.front().begin(), keys.later.front().end());
    keys.later.pop_front();
    return -1;
}

Key next_key() {
    for (;;) {
        const int code = next_code();
        KeyDecoder& decoder = keyboard().decoder;
        const Key key = code < 0 ? end_of_burst(decoder) : decode(decoder, code);
        // A code that completes no key yields none, so reading goes on until one does.
        if (key.kind != KeyKind::none) {
            return key;
        }
    }
}

void drop_keys() {
    Keyboard& keys = keyboard();
    // Only the burst being read is dropped; those in `later` still arrive. The fresh decoder keeps
    // a half-read sequence from joining the next burst's codes.
    keys.dropped.insert(keys.dropped.end(), keys.waiting.begin(), keys.waiting.end());
    keys.waiting.clear();
    keys.decoder = KeyDecoder{};
}

} // namespace

namespace scripted_screen {

void type(const std::vector<std::vector<int>>& bursts) {
    keyboard() = Keyboard{{bursts.begin(), bursts.end()}, {}, {}, {}};
    forget_frames();
}

int play(std::vector<std::string>& summary, std::optional<RunsRead> runs) {
    Session& session = last_session();
    session = Session{};
    session.runs = std::move(runs);
    // Never: the screen is drawn before every key, so that each key's frame can be seen.
    const auto no_key_waiting = [] { return false; };
    // Worked out anew at each call, because the enemies met and the best run can change during
    // play.
    const auto room = [&session] {
        return room_for(scripted_screen::COLUMNS, scripted_screen::LINES,
                        book_of(session.model, Side{}), static_cast<int>(session.model.met.size()),
                        true, true, best_run_shown(session.model, session.runs));
    };
    const auto shown = [&session](const Frame& frame) { draw(session.model, frame); };
    const int status = ::play(FrontEnd{next_key, no_key_waiting, drop_keys, room, shown}, session,
                              scripted_chance::watching(watcher_of(session)));
    summary = summary_of(session);
    return status;
}

const Session& session() {
    return last_session();
}

const std::vector<int>& dropped() {
    return keyboard().dropped;
}

} // namespace scripted_screen
