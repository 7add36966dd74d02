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
                front_.draw(frame_of(session_.model, session_.side, *room_));
            }
            const Key key = front_.next_key();
            if (key.kind == KeyKind::resize || !room_) {
                room_ = front_.room();
            }
            take_key(session_.side, session_.model, key, *room_);
        }
        // Quitting: the game meets the end of its input and winds down unseen, so the
        // run is summed up as it was when the player left.
        if (!session_.summary) {
            session_.summary = summary_lines(session_.model.tally, session_.model.in_encounter);
        }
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
    if (!session.summary) {
        session.summary = summary_lines(session.model.tally, session.model.in_encounter);
    }
    return status;
}

Frame summary_frame(const Session& session) {
    Frame frame;
    Over summary{run_title(session.model.tally), {}, 0};
    const std::vector<std::string> lines = session.summary.value_or(std::vector<std::string>{});
    // Under the heading, each line as it is indented there: the panel has its own title.
    for (std::size_t at = 1; at < lines.size(); ++at) {
        const std::size_t start = lines[at].find_first_not_of(' ');
        summary.paragraphs.push_back(start == std::string::npos ? "" : lines[at].substr(start));
    }
    frame.summary = std::move(summary);
    frame.prompt =
        name_of(Key{KeyKind::enter}) + " starts a new run, the hero and the enemies fresh";
    frame.prompt_tail.clear();
    return frame;
}

bool starts_new_run(const Key& key) {
    return key.kind == KeyKind::enter;
}
