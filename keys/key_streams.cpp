// The game writes its lines and reads its numbers through std::cout and std::cin, as
// ever; here both are turned to the screen. Every whole line it flushes goes into the
// transcript. When it reads, the model of that transcript says what it asks; the
// answers of a cast composed whole wait, each for the question it is meant for, and
// otherwise the screen is drawn and the keys are judged until one gives an answer.
#include "key_streams.h"

#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "main.h"
#include "player.h"
#include "screen.h"
#include "stream_guard.h"

namespace {

// The transcript is cut back to about its last KEPT entries once it reaches CUT_AT,
// at an answer, so that the model stays quick to work out over a long run.
constexpr std::size_t CUT_AT = 4000;
constexpr std::size_t KEPT = 2000;

// Everything the front end holds while the game runs.
struct Session {
    Transcript transcript;
    Front front;
    std::vector<Handover> answers; // a cast composed whole, answer by answer
    KeyDecoder decoder;
    std::vector<Spell> book;         // the hero's, as the game builds it
    Question asked = Question::none; // at the previous look
};

void cut_transcript(Transcript& transcript) {
    if (transcript.size() < CUT_AT) {
        return;
    }
    for (std::size_t at = transcript.size() - KEPT; at < transcript.size(); ++at) {
        if (transcript[at].answer) {
            transcript.erase(transcript.begin(),
                             transcript.begin() + static_cast<std::ptrdiff_t>(at) + 1);
            return;
        }
    }
}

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

// The answer due now at `model`'s question, if one is.
std::optional<std::string> due_answer(Session& session, const Model& model) {
    // An encounter is over (or the game has just begun): keys typed during it were
    // meant for it, and never act after it.
    if (model.question == Question::main_menu && session.asked != Question::main_menu) {
        drop_waiting_keys();
        session.decoder = KeyDecoder{};
        session.answers.clear();
        session.front.mode = Mode::answering;
    }
    session.asked = model.question;
    if (!session.answers.empty()) {
        const Handover next = session.answers.front();
        session.answers.erase(session.answers.begin());
        if (next.question == model.question) {
            return next.number;
        }
        // The game went another way than the cast expected: the rest is void.
        session.answers.clear();
    }
    if (const auto automatic = automatic_answer(model)) {
        return automatic->number;
    }
    return std::nullopt;
}

// The game's standard output: whole lines into the transcript at each flush.
class GameLines : public std::streambuf {
  public:
    explicit GameLines(Session& session) : session_(session) {}

  protected:
    int_type overflow(int_type byte) override {
        if (!traits_type::eq_int_type(byte, traits_type::eof())) {
            pending_ += traits_type::to_char_type(byte);
        }
        return traits_type::not_eof(byte);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override {
        std::size_t start = 0;
        for (std::size_t end = pending_.find('\n'); end != std::string::npos;
             end = pending_.find('\n', start)) {
            session_.transcript.push_back({false, pending_.substr(start, end - start)});
            start = end + 1;
        }
        pending_.erase(0, start);
        return 0;
    }

  private:
    Session& session_;
    std::string pending_;
};

// The game's standard input: the numbers the player's keys make.
class PlayerKeys : public std::streambuf {
  public:
    PlayerKeys(Session& session, std::streambuf& lines) : session_(session), lines_(lines) {}

  protected:
    int_type underflow() override {
        // The question must be whole before it is judged.
        lines_.pubsync();
        // Until an answer is handed the transcript stays as it is, and so does its model.
        cut_transcript(session_.transcript);
        const Model model = model_of(session_.transcript);
        while (!session_.front.quitting) {
            if (const auto answer = due_answer(session_, model)) {
                hand(*answer);
                return traits_type::to_int_type(handed_.front());
            }
            draw_screen(model, session_.front, session_.book);
            const Key key = next_key(session_.decoder);
            if (screen_fits() || counts_while_too_small(session_.front, key)) {
                react(session_.front, model, session_.book, key, session_.answers);
            }
        }
        // Quitting: the game meets the end of its input and winds down unseen.
        return traits_type::eof();
    }

  private:
    void hand(const std::string& number) {
        session_.transcript.push_back({true, number});
        // With its newline: the reader looks one character past the digits to know
        // the number is over, and would otherwise wait here for the next key.
        handed_ = number + "\n";
        setg(handed_.data(), handed_.data(), handed_.data() + handed_.size());
    }

    Session& session_;
    std::streambuf& lines_;
    std::string handed_;
};

} // namespace

int play_with_keys() {
    Session session;
    Player hero;
    init_default_mage(hero);
    session.book = hero.spells;
    GameLines lines(session);
    PlayerKeys keys(session, lines);
    const StreamGuard output(std::cout, &lines);
    const StreamGuard input(std::cin, &keys);
    return spellduel_main();
}
