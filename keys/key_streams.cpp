// The game reads its numbers through std::cin, as ever, and tells the watcher what it
// asks and what happens; here the reports are folded into the model, and std::cin is
// turned to the keyboard. When the game reads, the model holds the question it asks;
// the answers of a cast composed whole wait, each for the question it is meant for,
// and otherwise the screen is drawn and the keys are judged until one gives an answer.
// What the game prints is dropped: the screen is drawn from the reports alone.
#include "key_streams.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "interfaces.h"
#include "layer.h"
#include "layout.h"
#include "main.h"
#include "panels.h"
#include "screen.h"
#include "stream_guard.h"

namespace {

// Everything the front end holds while the game runs.
struct Session {
    Model model;
    Front front;
    Layer layer; // help, the questions before keys that cannot be taken back, scrolling
    // The run's tally, once the player has left: what it was then, before the game
    // winds down unseen.
    std::optional<Tally> tally_left;
    LeftBy left_by = LeftBy::menu_quit; // unless q y or the end of input comes first
    std::vector<Handover> answers;      // a cast composed whole, answer by answer
    KeyDecoder decoder;
    Asking asked = Asking::none; // at the previous read
};

// How long the keyboard may pause before what the decoder is in the middle of is dropped.
int pause_allowed(const KeyDecoder& decoder) {
    switch (decoder.state) {
    case DecoderState::ground:
        return WAIT_FOR_KEY;
    case DecoderState::paste:
        return PASTE_PAUSE_MS;
    default:
        return SEQUENCE_PAUSE;
    }
}

Key next_key(KeyDecoder& decoder) {
    for (;;) {
        const int code = next_code(pause_allowed(decoder));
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
           is_letter(key, QUIT_KEY);
}

// The layout the screen has now.
Layout layout_now(const Model& model) {
    const ScreenSize size = screen_size();
    return layout_of(size.columns, size.lines, static_cast<int>(model.hero.spells.size()));
}

void scroll(Session& session, Scroll what) {
    const Layout layout = layout_now(session.model);
    const auto rows = static_cast<std::size_t>(std::max(1, layout.log.height - 2));
    switch (what) {
    case Scroll::log_back:
        scroll_back(session.model.log, rows - 1, rows);
        break;
    case Scroll::log_on:
        scroll_on(session.model.log, rows - 1);
        break;
    case Scroll::book:
        session.layer.book_scroll =
            next_page(book_list(layout, static_cast<int>(session.model.hero.spells.size())),
                      session.layer.book_scroll);
        break;
    case Scroll::enemies:
        session.layer.enemy_scroll = next_page(
            enemy_list(layout,
                       static_cast<int>(enemies_panel(session.model, session.front).blocks.size())),
            session.layer.enemy_scroll);
        break;
    case Scroll::none:
        break;
    }
}

// Takes one key: through the layer above the questions, then to the player's side.
void take_key(Session& session, const Key& key) {
    const Passed passed = through_layer(session.layer, situation_of(session.model, session.front),
                                        session.model.question, key);
    scroll(session, passed.scroll);
    for (const Key& next : passed.keys) {
        const bool was_quitting = session.front.quitting;
        react(session.front, session.model, next, session.answers);
        if (session.front.quitting && !was_quitting) {
            session.left_by =
                next.kind == KeyKind::end_of_input ? LeftBy::end_of_input : LeftBy::quit_key;
        }
    }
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
        session.layer = Layer{};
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
                // The game goes on: the log shows what comes of it.
                scroll_to_newest(session_.model.log);
                hand(*answer);
                return traits_type::to_int_type(handed_.front());
            }
            // Keys typed ahead (a paste, a held key) are all taken before one drawing.
            if (!key_waiting()) {
                draw_screen(session_.model, session_.front, session_.layer);
            }
            const Key key = next_key(session_.decoder);
            if (screen_fits() || counts_while_too_small(session_.front, key)) {
                take_key(session_, key);
            }
        }
        // Quitting: the game meets the end of its input and winds down unseen, so the
        // run is summed up as it was when the player left.
        if (!session_.tally_left) {
            session_.tally_left = session_.model.tally;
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

    Session& session_;
    std::string handed_;
};

void take(Session& session, const Report& report) {
    session.model = fold(std::move(session.model), report);
}

} // namespace

int play_with_keys(std::vector<std::string>& summary, Left& left) {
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
    left = {session.tally_left ? *session.tally_left : session.model.tally, session.left_by};
    summary = summary_lines(left.tally);
    return status;
}
