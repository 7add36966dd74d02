// The game itself, in this process, played through a front end: the watcher's reports
// feed the model, the player's keys make the numbers the game's reader gets, and its
// printed lines go nowhere. A front end gives the loop what only it can do: wait for a
// key, say how much room it has, and draw a frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame.h"
#include "interfaces.h"
#include "keys.h"
#include "model.h"
#include "runs.h"
#include "side.h"

struct FrontEnd {
    // The player's next key, however long it takes to come.
    std::function<Key()> next_key;
    // Whether a key has come and not been taken yet: the frame is drawn once those are
    // all taken, not once a key.
    std::function<bool()> key_waiting;
    // Drops the keys that have come and not been taken: at an encounter's end.
    std::function<void()> drop_keys;
    // The room the front end has now.
    std::function<Room()> room;
    // Draws `frame`.
    std::function<void(const Frame&)> draw;
};

// The run as it was when the player left, before the game wound down unseen.
struct Left {
    Tally tally;               // the run's tally then
    bool in_encounter = false; // an encounter was under way
};

// Everything the front end holds while the game runs.
struct Session {
    Model model;
    Side side;
    // The runs recorded before this one, as the front end read them before the game
    // began; none when it keeps no record of them.
    std::optional<RunsRead> runs;
    std::optional<Left> left;    // once the player has left
    Asking asked = Asking::none; // at the previous read
};

// The watcher that folds the game's reports into `session`'s model.
Watcher watcher_of(Session& session);
// Plays the game through `front`, with `watcher` set while it runs: watcher_of(session),
// or one that also tells it to others. Returns the game's exit status; the run is then
// in `session.left`, as it was when the player left (or when the game ended by its own
// Quit).
int play(const FrontEnd& front, Session& session, Watcher watcher);

// The summary printed once the player has left: the run as it was then.
std::vector<std::string> summary_of(const Session& session);
// How the player left: q then y or Ctrl-D, as the side took it, or else by the main
// menu's Quit, the one way the game ends by itself.
LeftBy left_by(const Session& session);
// The run as it was when the player left, to be recorded as ended `when`, by `program`.
Run run_left(const Session& session, std::string when, std::string program);

// What a front end that stays open after the run shows once `session` has been played:
// the run's summary, as it was when the player left, over nothing else, and the prompt
// that says which key starts a new run.
Frame summary_frame(const Session& session);
// Whether `key`, at the summary, starts a new run: the hero and the enemies fresh.
bool starts_new_run(const Key& key);
