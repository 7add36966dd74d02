// The page: the front-end core played through a browser's events. The page's script
// queues what the player presses or points at as the core's keys (Module.keys), and
// lays out each frame it is handed; everything it shows is in the frame, as JSON built
// here. The game's reads wait for the next key on the page's own thread, through
// ASYNCIFY: the wait for a key is the one call that gives the browser its turn. Once the
// player quits, the run's line is added to the runs the browser keeps (localStorage, in
// the runs file's own line format), the summary is shown until the key that starts a
// new run, and the game is played again from its entry with a fresh session: the hero
// and the enemies fresh, the runs read anew.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "loop.h"
#include "runs.h"

namespace {

// A key crosses from the page as one number: its kind times this, plus its value.
constexpr std::int32_t KIND_STEP = 65536;

// clang-format off
// The page's side of the crossing, in its script: how it waits for a key, what it holds
// of them, and how it takes a frame.
EM_ASYNC_JS(int, wait_for_key, (), { return await Module.keys.next(); });
EM_JS(int, page_key_waiting, (), { return Module.keys.waiting() ? 1 : 0; });
EM_JS(void, drop_page_keys, (), { Module.keys.drop(); });
EM_JS(void, draw_on_page, (const char* json), { Module.draw(UTF8ToString(json)); });
EM_JS(void, name_keys_on_page, (const char* json), { Module.keys.name(UTF8ToString(json)); });
// The runs kept: their text's length in bytes (-1: the browser keeps nothing for the
// page), then the text itself into `buffer`.
EM_JS(int, kept_runs_size, (), {
    const kept = Module.runs.read();
    return kept === null ? -1 : kept.length;
});
EM_JS(void, copy_kept_runs, (char* buffer, int size), {
    const kept = Module.runs.read();
    if (kept !== null) {
        HEAPU8.set(kept.subarray(0, size), buffer);
    }
});
EM_JS(void, keep_run_line, (const char* line), { Module.runs.add(UTF8ToString(line)); });
// clang-format on

// `key` as it crosses to the page and back.
std::int32_t code_of(const Key& key) {
    return static_cast<std::int32_t>(key.kind) * KIND_STEP + key.value;
}

// ---- JSON ----

void append_string(std::string& json, std::string_view text) {
    constexpr unsigned FIRST_PRINTABLE = 0x20;
    json += '"';
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (code < FIRST_PRINTABLE) {
            constexpr const char* HEX = "0123456789abcdef";
            json += "\\u00";
            json += HEX[code >> 4U];
            json += HEX[code & 0xfU];
        } else {
            json += byte;
        }
    }
    json += '"';
}

// The record being written: each field after the first gets its comma.
struct Fields {
    std::string& json;
    bool first = true;

    explicit Fields(std::string& out) : json(out) {
        json += '{';
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;
    ~Fields() {
        json += '}';
    }
    std::string& name(std::string_view field) {
        if (!first) {
            json += ',';
        }
        first = false;
        append_string(json, field);
        json += ':';
        return json;
    }
    void text(std::string_view field, std::string_view value) {
        append_string(name(field), value);
    }
    void number(std::string_view field, std::int64_t value) {
        name(field) += std::to_string(value);
    }
    void flag(std::string_view field, bool value) {
        name(field) += value ? "true" : "false";
    }
};

// `items` as a JSON array, each written by `write`.
template <typename Items, typename Write>
void append_array(std::string& json, const Items& items, Write write) {
    json += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) {
            json += ',';
        }
        first = false;
        write(json, item);
    }
    json += ']';
}

// ---- The frame ----

std::string_view tint_name(Tint tint) {
    switch (tint) {
    case Tint::health:
        return "health";
    case Tint::shield:
        return "shield";
    case Tint::mana:
        return "mana";
    case Tint::plain:
        break;
    }
    return "plain";
}

std::string_view band_name(Band band) {
    switch (band) {
    case Band::high:
        return "high";
    case Band::middle:
        return "middle";
    case Band::low:
        break;
    }
    return "low";
}

std::string_view mark_name(SpellMark mark) {
    switch (mark) {
    case SpellMark::possible:
        return "possible";
    case SpellMark::short_of_mana:
        return "short";
    case SpellMark::none:
        break;
    }
    return "none";
}

std::string_view meaning_name(Meaning meaning) {
    switch (meaning) {
    case Meaning::hero_hurt:
        return "hero-hurt";
    case Meaning::enemy_hurt:
        return "enemy-hurt";
    case Meaning::miss:
        return "miss";
    case Meaning::refusal:
        return "refusal";
    case Meaning::round_start:
        return "round";
    case Meaning::other:
        break;
    }
    return "other";
}

// A row of a panel: its words as the core writes them ("Health 50/50"); for a stat its
// numbers too, for the bar, and for a health its band, in words as well.
void append_row(std::string& json, const Row& row) {
    Fields fields(json);
    Row unindented = row;
    unindented.indent = 0;
    fields.text("text", text_of(unindented));
    fields.number("indent", row.indent);
    fields.flag("bold", row.bold);
    fields.flag("stat", row.stat);
    if (row.stat) {
        fields.number("current", row.current);
        fields.number("maximum", row.maximum);
        fields.text("tint", tint_name(row.tint));
        if (row.tint == Tint::health) {
            fields.text("band", band_name(row.band));
            fields.text("band_text", band_text(row.band));
        }
    }
}

void append_panel(std::string& json, const Panel& panel) {
    Fields fields(json);
    fields.text("title", panel.title);
    append_array(fields.name("blocks"), panel.blocks, [](std::string& out, const Block& block) {
        Fields of_block(out);
        append_array(of_block.name("rows"), block.rows, append_row);
        of_block.flag("chosen", block.chosen);
        of_block.flag("fallen", block.fallen);
        of_block.number("place", block.place);
    });
}

void append_book_row(std::string& json, const BookRow& row) {
    Fields fields(json);
    fields.text("mark", mark_name(row.mark));
    fields.text("mark_text", mark_text(row.mark));
    fields.flag("dim", row.dim);
    fields.text("name", row.name);
    fields.text("keys", row.keys);
    fields.text("damage", row.damage);
    fields.text("mana", row.mana);
    fields.text("hits", row.hits);
}

void append_book(std::string& json, const Book& book) {
    Fields fields(json);
    fields.text("title", book.title);
    append_book_row(fields.name("heads"), book.heads);
    append_array(fields.name("rows"), book.rows, append_book_row);
    fields.text("legend", book.legend);
}

void append_log(std::string& json, const Log& log) {
    Fields fields(json);
    fields.text("title", log.title);
    append_array(fields.name("rows"), log.rows, [](std::string& out, const LogRow& row) {
        Fields of_row(out);
        of_row.text("text", row.text);
        of_row.text("meaning", meaning_name(row.meaning));
        of_row.number("line", static_cast<std::int64_t>(row.line));
        if (row.marker) {
            of_row.flag("marker", true);
        }
    });
}

void append_over(Fields& fields, std::string_view name, const std::optional<Over>& over) {
    std::string& json = fields.name(name);
    if (!over) {
        json += "null";
        return;
    }
    Fields of_over(json);
    of_over.text("title", over->title);
    append_array(
        of_over.name("paragraphs"), over->paragraphs,
        [](std::string& out, const std::string& paragraph) { append_string(out, paragraph); });
}

// `frame` as the page's script takes it; `run` counts the runs played, so that the
// page starts its log anew with each.
std::string json_of(const Frame& frame, std::int32_t run) {
    std::string json;
    {
        Fields fields(json);
        fields.number("run", run);
        append_panel(fields.name("hero"), frame.hero);
        append_panel(fields.name("enemies"), frame.enemies);
        append_book(fields.name("book"), frame.book);
        append_log(fields.name("log"), frame.log);
        append_over(fields, "fallen", frame.fallen);
        append_over(fields, "help", frame.help);
        append_over(fields, "summary", frame.summary);
        fields.text("notice", frame.notice);
        fields.flag("refusal", frame.notice_is_refusal);
        fields.text("prompt", frame.prompt);
        // Each as a pair: the key as it crosses, and its words.
        append_array(fields.name("choices"), frame.choices,
                     [](std::string& out, const Choice& choice) {
                         out += '[' + std::to_string(code_of(choice.key)) + ',';
                         append_string(out, choice.words);
                         out += ']';
                     });
        fields.text("enter", frame.enter_name);
        fields.text("escape", frame.escape_name);
        append_over(fields, "best_run", frame.best_run);
        append_over(fields, "runs", frame.runs);
    }
    return json;
}

// ---- Keys ----

// The kinds of key and the arrows, by name, as the page's script numbers what it queues.
std::string key_names() {
    std::string json;
    {
        Fields fields(json);
        {
            Fields kinds(fields.name("kinds"));
            for (const auto& [name, kind] : {std::pair{"arrow", KeyKind::arrow},
                                             {"digit", KeyKind::digit},
                                             {"letter", KeyKind::letter},
                                             {"enter", KeyKind::enter},
                                             {"space", KeyKind::space},
                                             {"tab", KeyKind::tab},
                                             {"backspace", KeyKind::backspace},
                                             {"escape", KeyKind::escape},
                                             {"help", KeyKind::help},
                                             {"page_up", KeyKind::page_up},
                                             {"page_down", KeyKind::page_down},
                                             {"home", KeyKind::home},
                                             {"end", KeyKind::end},
                                             {"book_row", KeyKind::book_row},
                                             {"enemy", KeyKind::enemy},
                                             {"end_of_input", KeyKind::end_of_input}}) {
                kinds.number(name, static_cast<std::int32_t>(kind) * KIND_STEP);
            }
        }
        Fields arrows(fields.name("arrows"));
        arrows.number("up", UP_ARROW);
        arrows.number("right", RIGHT_ARROW);
        arrows.number("down", DOWN_ARROW);
        arrows.number("left", LEFT_ARROW);
    }
    return json;
}

Key next_key() {
    const std::int32_t code = wait_for_key();
    return {static_cast<KeyKind>(code / KIND_STEP), code % KIND_STEP};
}

// The page has room for everything: it shows every spell and enemy, and its log holds
// every row and scrolls natively. Each log line begins with its meaning's mark, so that
// no meaning is told by colour alone.
Room page_room() {
    Room room;
    room.marks = true;
    return room;
}

// ---- Runs ----

// The runs the browser keeps, as a runs file's text; none when it keeps nothing for the
// page, which then keeps no record of its runs, as spellduel-keys --no-record.
std::optional<RunsRead> kept_runs() {
    const int size = kept_runs_size();
    if (size < 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    copy_kept_runs(text.data(), static_cast<int>(text.size()));
    return parse_runs(text);
}

// Now, in UTC, as a run's line says when it ended: 2025-06-01T18:04:59Z.
std::string utc_now() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    std::array<char, sizeof "2025-06-01T18:04:59Z"> text{};
    if (gmtime_r(&now, &parts) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts) == 0) {
        return "1970-01-01T00:00:00Z";
    }
    return text.data();
}

} // namespace

int main() {
    name_keys_on_page(key_names().c_str());
    std::int32_t run = 0;
    const auto draw = [&run](const Frame& frame) { draw_on_page(json_of(frame, run).c_str()); };
    const FrontEnd page{next_key, [] { return page_key_waiting() != 0; }, drop_page_keys, page_room,
                        draw};
    for (;;) {
        Session session;
        session.runs = kept_runs();
        play(page, session, watcher_of(session));
        if (session.runs) {
            keep_run_line(run_line(run_left(session, utc_now(), SPELLDUEL_VERSION)).c_str());
        }
        draw(summary_frame(session));
        while (!starts_new_run(next_key())) {
        }
        ++run;
    }
}
