// The game's own entry runs with its standard streams redirected: what it writes goes
// to the terminal unchanged, line by line, and tells which screen is asking; when it
// reads, and only then, the keys waiting in the terminal are judged by that screen and
// the first one that answers it is handed over as the number a player would type. A
// key typed ahead therefore stays in the terminal until its own screen asks for it.
#include "key_streams.h"

#include <array>
#include <iostream>
#include <streambuf>
#include <string>
#include <utility>

#include "i_terminal.h"
#include "keys.h"
#include "main.h"

namespace {

constexpr std::size_t KEYS_PER_READ = 64;
// A terminal sends the bytes of one key together; a sequence that stops short for this
// long was typed by hand, as curses and terminals judge it too.
constexpr std::int32_t SEQUENCE_PAUSE_MS = 50;

// The game's standard output: every byte to the terminal, one write per flush, and
// every whole line followed.
class GameScreen : public std::streambuf {
  public:
    explicit GameScreen(GameView& view) : view_(view) {}

  protected:
    int overflow(int byte) override {
        if (byte != traits_type::eof()) {
            pending_ += traits_type::to_char_type(byte);
        }
        return traits_type::not_eof(byte);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        pending_.append(bytes, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override {
        if (pending_.empty()) {
            return 0;
        }
        const bool written = write_screen(close_echo(view_) + pending_);
        follow_lines();
        pending_.clear();
        return written ? 0 : -1;
    }

  private:
    void follow_lines() {
        for (const char byte : pending_) {
            if (byte == '\n') {
                follow_line(view_, line_);
                line_.clear();
            } else {
                line_ += byte;
            }
        }
    }

    GameView& view_;
    std::string pending_;
    std::string line_;
};

// The game's standard input: a number for each key that answers the screen asking.
class KeyboardInput : public std::streambuf {
  public:
    KeyboardInput(GameView& view, std::streambuf& screen) : view_(view), screen_(screen) {}

  protected:
    int underflow() override {
        // The screen asking must be whole before any key is judged by it.
        screen_.pubsync();
        while (!ended_) {
            if (judge_keys_received()) {
                return traits_type::to_int_type(handed_.front());
            }
            if (!ended_) {
                receive_keys();
            }
        }
        return traits_type::eof();
    }

  private:
    // Judges the keys received and not yet judged until one answers the screen asking:
    // true once its number is handed over, false when none does or input has ended.
    bool judge_keys_received() {
        while (next_ < received_) {
            const Key key = decode_byte(decoder_, static_cast<unsigned char>(keys_[next_++]));
            // A stop in the middle of a cast has ended its line of keys.
            view_.echo_open = view_.echo_open && is_line_open();
            Answer answer = answer_key(view_, key);
            if (answer.kind == AnswerKind::end_of_input) {
                ended_ = true;
                return false;
            }
            if (answer.kind == AnswerKind::number) {
                write_screen(answer.echo);
                handed_ = std::move(answer.for_game);
                setg(handed_.data(), handed_.data(), handed_.data() + handed_.size());
                return true;
            }
        }
        return false;
    }

    // Waits for more keys; the end of input once the terminal has none.
    void receive_keys() {
        if (decoder_.state != DecoderState::ground && !keys_arrive_within(SEQUENCE_PAUSE_MS)) {
            end_of_burst(decoder_);
        }
        received_ = read_keys(keys_.data(), keys_.size());
        next_ = 0;
        ended_ = received_ == 0;
    }

    GameView& view_;
    std::streambuf& screen_;
    KeyDecoder decoder_;
    std::array<char, KEYS_PER_READ> keys_{};
    std::size_t received_ = 0;
    std::size_t next_ = 0;
    std::string handed_;
    bool ended_ = false;
};

} // namespace

int play_with_keys() {
    GameView view;
    GameScreen screen(view);
    KeyboardInput keyboard(view, screen);
    std::streambuf* const saved_output = std::cout.rdbuf(&screen);
    std::streambuf* const saved_input = std::cin.rdbuf(&keyboard);
    const int status = spellduel_main();
    std::cout.flush();
    write_screen(close_echo(view));
    std::cin.rdbuf(saved_input);
    std::cout.rdbuf(saved_output);
    return status;
}
