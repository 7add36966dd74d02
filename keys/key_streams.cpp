// The game reads its numbers through std::cin, as ever, and tells the watcher what it
// asks and what happens; here the reports are folded into the model, and std::cin is
// turned to the keyboard. When the game reads, the model holds the question it asks;
// the answers of a cast composed whole wait, each for the question it is meant for,
// and otherwise the screen is drawn and the keys are judged until one gives an answer.
// What the game prints is dropped: the screen is drawn from the reports alone.
#include "key_streams.h"

#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "interfaces.h"
#include "main.h"
#include "screen.h"
#include "stream_guard.h"

namespace {

// Everything the front end holds while the game runs.
struct Session {
    Model model;
    Front front;
    std::vector<Handover> answers; // a cast composed whole, answer by answer
    KeyDecoder decoder;
    Asking asked = Asking::none; // at the previous read
};

Key next_key(KeyDecoder& decoder) {
    for (;;) {
        const bool in_sequence = decoder.state != DecoderState::ground;
        const int code = next_code(in_sequence ? SEQUENCE_PAUSE_MS : WAIT_FOR_KEY);
        const Key key = code == NO_CODE ? end_of_burst(decoder) : decode(decoder, code);
        if (key.kind != KeyKind::none) {
            return key;
        }
    }
}

// While the window is too small, nothing is seen, so nothing is played: only quitting
// counts, asking first as everywhere.
bool counts_while_too_small(const Front& front, const Key& key) {
    return key.kind == KeyKind::end_of_input || front.mode == Mode::confirming_quit ||
           (key.kind == KeyKind::letter && key.value == 'q');
}

// The number due now at the model's question, if one is.
std::optional<std::int32_t> due_answer(Session& session) {
    const Asking asking = asking_of(session.model.question);
    // An encounter is over (or the game has just begun): keys typed during it were
    // meant for it, and never act after it.
    if (asking == Asking::main_menu && session.asked != Asking::main_menu) {
        drop_waiting_keys();
        session.decoder = KeyDecoder{};
        session.answers.clear();
        session.front.mode = Mode::answering;
    }
    session.asked = asking;
    if (!session.answers.empty()) {
        const Handover next = session.answers.front();
        session.answers.erase(session.answers.begin());
        if (const auto number = number_for(next, session.model.question)) {
            return number;
        }
        // The game went another way than the cast expected: the rest is void.
        session.answers.clear();
    }
    if (const auto automatic = automatic_answer(session.model)) {
        return number_for(*automatic, session.model.question);
    }
    return std::nullopt;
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
    explicit PlayerKeys(Session& session) : session_(session) {}

  protected:
    int_type underflow() override {
        while (!session_.front.quitting) {
            if (const auto answer = due_answer(session_)) {
                hand(*answer);
                return traits_type::to_int_type(handed_.front());
            }
            draw_screen(session_.model, session_.front);
            const Key key = next_key(session_.decoder);
            if (screen_fits() || counts_while_too_small(session_.front, key)) {
                react(session_.front, session_.model, key, session_.answers);
            }
        }
        // Quitting: the game meets the end of its input and winds down unseen.
        return traits_type::eof();
    }

  private:
    void hand(std::int32_t number) {
        // With its newline: the reader looks one character past the digits to know
        // the number is over, and would otherwise wait here for the next key.
        handed_ = std::to_string(number) + "\n";
        setg(handed_.data(), handed_.data(), handed_.data() + handed_.size());
    }

    Session& session_;
    std::string handed_;
};

void take(Session& session, const Report& report) {
    session.model = fold(std::move(session.model), report);
}

} // namespace

int play_with_keys() {
    Session session;
    set_watcher(
        {[&session](const Question& question, const Player& hero, const std::vector<Ennemy>& foes) {
             take(session, Asked{question, hero, foes});
         },
         [&session](const Happening& happening) { take(session, happening); },
         [&session](const EncounterEnds& end, const Player& hero, const std::vector<Ennemy>& foes) {
             take(session, Ended{end, hero, foes});
         }});
    Nowhere lines;
    PlayerKeys keys(session);
    int status = 0;
    {
        const StreamGuard output(std::cout, &lines);
        const StreamGuard input(std::cin, &keys);
        status = spellduel_main();
    }
    set_watcher({});
    return status;
}
