// The game reads its numbers through std::cin, as ever, and tells the watcher what it
// asks and what happens; here the reports are folded into the model, and std::cin is
// turned to the player's keys. When the game reads, the model holds the question it
// asks: what the player's side has due for it is handed, and otherwise the frame is
// drawn and the keys are taken until one gives an answer. What the game prints is
// dropped: the frame is built from the reports alone.
#include "loop.h"

#include <iostream>
#include <streambuf>
#include <utility>

#include "main.h"
#include "stream_guard.h"

namespace {

// The run as it stands now.
Left left_now(const Session& session) {
    return {session.model.tally, session.model.in_encounter};
}

// The run as the player left it, or as it stands while they have not.
Left left_of(const Session& session) {
    return session.left.value_or(left_now(session));
}

// The run as it stands, kept once: what comes after the player left is not theirs.
void keep_left(Session& session) {
    if (!session.left) {
        session.left = left_now(session);
    }
}

// The number due now at the model's question, if one is.
std::optional<std::int32_t> due_answer(const FrontEnd& front, Session& session) {
    const Asking asking = asking_of(session.model.question);
    // An encounter is over (or the game has just begun): keys typed during it were
    // meant for it, and never act after it.
    if (asking == Asking::main_menu && session.asked != Asking::main_menu) {
        front.drop_keys();
        end_encounter(session.side);
    }
    session.asked = asking;
    return answer_due(session.side, session.model);
}

// The game's standard output, dropped whole.
class Nowhere : public std::streambuf {
  protected:
    int_type overflow(int_type byte) override {
        return traits_type::not_eof(byte);
    }
    std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
        return count;
    }
};

// The game's standard input: the numbers the player's keys make.
class PlayerKeys : public std::streambuf {
  public:
    PlayerKeys(const FrontEnd& front, Session& session) : front_(front), session_(session) {}

  protected:
    int_type underflow() override {
        while (!session_.side.quitting) {
            if (const auto answer = due_answer(front_, session_)) {
                // The game goes on: the log shows what comes of it.
                session_.side.log = {};
                hand(*answer);
                return traits_type::to_int_type(handed_.front());
            }
            // Keys typed ahead (a paste, a held key) are all taken before one drawing,
            // in the room measured for it, or anew after a resize.
            if (!front_.key_waiting()) {
                room_ = front_.room();
                front_.draw(frame_of(session_.model, session_.side, *room_, session_.runs));
            }
            const Key key = front_.next_key();
            if (key.kind == KeyKind::resize || !room_) {
                room_ = front_.room();
            }
            take_key(session_.side, session_.model, key, *room_, session_.runs.has_value());
        }
        // Quitting: the game meets the end of its input and winds down unseen, so the
        // run is summed up as it was when the player left.
        keep_left(session_);
        return traits_type::eof();
    }

  private:
    void hand(std::int32_t number) {
        // With its newline: the reader looks one character past the digits to know
        // the number is over, and would otherwise wait here for the next key.
        handed_ = std::to_string(number) + "\n";
        setg(handed_.data(), handed_.data(), handed_.data() + handed_.size());
    }

    const FrontEnd& front_;
    Session& session_;
    std::string handed_;
    std::optional<Room> room_; // as the front end last measured it
};

void take(Session& session, const Report& report) {
    session.model = fold(std::move(session.model), report);
}

} // namespace

Watcher watcher_of(Session& session) {
    return {
        [&session](const Question& question, const Player& hero, const std::vector<Ennemy>& foes) {
            take(session, Asked{question, hero, foes});
        },
        [&session](const Happening& happening) { take(session, happening); },
        [&session](const EncounterEnds& end, const Player& hero, const std::vector<Ennemy>& foes) {
            take(session, Ended{end, hero, foes});
        }};
}

int play(const FrontEnd& front, Session& session, Watcher watcher) {
    set_watcher(std::move(watcher));
    Nowhere lines;
    PlayerKeys keys(front, session);
    int status = 0;
    {
        const StreamGuard output(std::cout, &lines);
        const StreamGuard input(std::cin, &keys);
        status = spellduel_main();
    }
    set_watcher({});
    keep_left(session);
    return status;
}

std::vector<std::string> summary_of(const Session& session) {
    const Left left = left_of(session);
    return summary_lines(left.tally, left.in_encounter);
}

LeftBy left_by(const Session& session) {
    return session.side.quitting.value_or(LeftBy::menu_quit);
}

Run run_left(const Session& session, std::string when, std::string program) {
    const Left left = left_of(session);
    return run_of(left.tally, left.in_encounter, left_by(session), std::move(when),
                  std::move(program));
}

Frame summary_frame(const Session& session) {
    Frame frame;
    Over summary{run_title(left_of(session).tally), {}, 0};
    const std::vector<std::string> lines = summary_of(session);
    // Under the heading, each line as it is indented there: the panel has its own title.
    for (std::size_t at = 1; at < lines.size(); ++at) {
        const std::size_t start = lines[at].find_first_not_of(' ');
        summary.paragraphs.push_back(start == std::string::npos ? "" : lines[at].substr(start));
    }
    frame.summary = std::move(summary);
    const Choice starts{Key{KeyKind::enter}, name_of(Key{KeyKind::enter}) + " starts a new run"};
    frame.prompt = starts.words + ", the hero and the enemies fresh";
    frame.prompt_tail.clear();
    frame.choices = {starts};
    return frame;
}

bool starts_new_run(const Key& key) {
    return key.kind == KeyKind::enter;
}
