// The page's script: it lays out the frames the game's front-end core hands it, and
// queues the player's keys, clicks and taps as the core's keys. It knows no rule, number
// or word of the game: every word it shows comes from a frame, and what a key or a click
// does is the core's to say. The loader (spellduel.js, loaded next) takes these options
// from the global Module.
"use strict";

// What the page has measured, for its tests and benchmarks: when the first frame was
// drawn, how many have been, and how long the last key took to be drawn.
const shown = { frames: 0, pressedAt: null };

// The core's keys as the page queues them: each a number, made of its kind and its value
// as the core names them (Module.keys.name, at start).
const keys = {
  names: null,
  queued: [],
  waiter: null,

  name(json) {
    this.names = JSON.parse(json);
  },
  // Resolves to the next key, at once when one is queued.
  next() {
    if (this.queued.length > 0) {
      return Promise.resolve(this.queued.shift());
    }
    return new Promise((resolve) => {
      this.waiter = resolve;
    });
  },
  waiting() {
    return this.queued.length > 0;
  },
  drop() {
    this.queued.length = 0;
  },
  press(kind, value = 0) {
    if (this.names !== null) {
      this.send(this.names.kinds[kind] + value);
    }
  },
  // Queues the key `code`, as it crosses: the frame's choices come so.
  send(code) {
    if (shown.pressedAt === null) {
      shown.pressedAt = performance.now();
    }
    if (this.waiter !== null) {
      const resolve = this.waiter;
      this.waiter = null;
      resolve(code);
    } else {
      this.queued.push(code);
    }
  },
  arrow(which) {
    if (this.names !== null) {
      this.press("arrow", this.names.arrows[which]);
    }
  },
};

// ---- Elements ----

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) {
    made.className = className;
  }
  if (text !== undefined) {
    made.textContent = text;
  }
  return made;
}

const $ = (selector) => document.querySelector(selector);

// ---- Panels ----

// A stat's bar: as full as its numbers, its band in words beside it.
function statRow(row) {
  const line = element("div", `row stat ${row.tint}`);
  line.append(element("span", "words", row.text));
  const bar = element("span", "bar");
  bar.setAttribute("aria-hidden", "true");
  const fill = element("span", "fill");
  const share = row.maximum > 0 ? Math.max(0, Math.min(1, row.current / row.maximum)) : 0;
  fill.style.width = `${(share * 100).toFixed(1)}%`;
  bar.append(fill);
  line.append(bar);
  if (row.band) {
    line.classList.add(`band-${row.band}`);
    line.append(element("span", "band", row.band_text));
  }
  return line;
}

function panelRow(row) {
  const line = row.stat ? statRow(row) : element("div", "row", row.text);
  line.style.paddingInlineStart = `${row.indent / 2}em`;
  if (row.bold) {
    line.classList.add("bold");
  }
  return line;
}

function drawPanel(section, panel) {
  section.replaceChildren(element("h2", "", panel.title));
  for (const block of panel.blocks) {
    const part = element("div", "block");
    part.append(...block.rows.map(panelRow));
    if (block.fallen) {
      part.classList.add("fallen");
    }
    if (block.place >= 0) {
      part.classList.add("standing");
      part.dataset.place = String(block.place);
      part.setAttribute("role", "button");
    }
    if (block.chosen) {
      part.classList.add("chosen");
      part.setAttribute("aria-current", "true");
    }
    section.append(part);
  }
}

// ---- The book ----

function bookCells(row, tag) {
  const cells = [row.mark_text, row.name, row.keys, row.damage, row.mana, row.hits];
  const classes = ["mark", "name", "keys", "number", "number", "number"];
  return cells.map((text, at) => element(tag, classes[at], text ?? ""));
}

function drawBook(book) {
  const section = $("#book");
  section.querySelector("h2").textContent = book.title;
  const heads = element("tr");
  heads.append(...bookCells(book.heads, "th"));
  section.querySelector("thead").replaceChildren(heads);
  section.querySelector("tbody").replaceChildren(
    ...book.rows.map((row, at) => {
      const line = element("tr", `spell mark-${row.mark}${row.dim ? " dim" : ""}`);
      line.dataset.row = String(at);
      line.append(...bookCells(row, "td"));
      return line;
    }),
  );
  section.querySelector(".legend").textContent = book.legend;
}

// ---- Overlays ----

function drawOver(section, over) {
  section.hidden = over === null;
  if (over === null) {
    return;
  }
  const text = element("div", "paragraphs");
  for (const paragraph of over.paragraphs) {
    text.append(paragraph === "" ? element("div", "gap") : element("p", "", paragraph));
  }
  section.replaceChildren(element("h2", "", over.title), text);
}

// ---- The log ----

// The log grows by the lines it has not shown yet, so that a screen reader announces
// only those, and loses those the frame no longer has; the row that stands for the
// dropped lines, when the frame begins with one, is kept first and says what the
// frame's says. A new run begins it anew.
const log = { run: -1, last: -1, marker: null };

function drawLog(frameLog, run) {
  const section = $("#log");
  section.querySelector("h2").textContent = frameLog.title;
  const list = section.querySelector("ol");
  if (run !== log.run) {
    list.replaceChildren();
    log.run = run;
    log.last = -1;
    log.marker = null;
  }
  const rows = frameLog.rows;
  // Only the newest rows are new: the search stops at the first one shown already.
  let from = rows.length;
  while (from > 0 && !rows[from - 1].marker && rows[from - 1].line > log.last) {
    from -= 1;
  }
  // New rows come only when the game has moved on, after an answer: the log scrolls to
  // them from wherever it stood, as the terminal's does.
  const moved = from < rows.length;
  for (const row of rows.slice(from)) {
    const line = element("li", row.meaning, row.text);
    line.dataset.line = String(row.line);
    list.append(line);
    log.last = row.line;
  }
  const marker = rows.length > 0 && rows[0].marker ? rows[0] : null;
  if (marker === null) {
    log.marker?.remove();
    log.marker = null;
  } else if (log.marker === null) {
    log.marker = element("li", `${marker.meaning} marker`, marker.text);
    list.prepend(log.marker);
  } else if (log.marker.textContent !== marker.text) {
    log.marker.textContent = marker.text;
  }
  const kept = rows.find((row) => !row.marker);
  const oldest = kept === undefined ? Infinity : kept.line;
  let gone = log.marker === null ? list.firstChild : log.marker.nextSibling;
  while (gone !== null && Number(gone.dataset.line) < oldest) {
    const next = gone.nextSibling;
    gone.remove();
    gone = next;
  }
  if (moved) {
    list.scrollTop = list.scrollHeight;
  }
}

// ---- The prompt's choices ----

// Each key the prompt offers, as a button with its words that hands the key.
function choiceButtons(choices) {
  const row = element("div", "choices");
  for (const [code, words] of choices) {
    const button = element("button", "", words);
    button.type = "button";
    button.tabIndex = -1;
    button.dataset.key = String(code);
    row.append(button);
  }
  return row;
}

// ---- The frame ----

function draw(frame) {
  const summary = frame.summary !== null;
  $("#starting").hidden = true;
  $("#failed").hidden = true;
  $("#game").hidden = summary;
  drawOver($("#summary").querySelector("div"), frame.summary);
  $("#summary").hidden = !summary;
  $("#new-run").textContent = frame.prompt;
  if (!summary) {
    drawPanel($("#hero"), frame.hero);
    drawPanel($("#enemies"), frame.enemies);
    drawBook(frame.book);
    drawOver($("#fallen"), frame.fallen);
    $("#book").hidden = frame.fallen !== null;
    drawLog(frame.log, frame.run);
    const notice = $("#notice");
    notice.textContent = frame.notice;
    notice.classList.toggle("refusal", frame.refusal);
    $("#prompt span").textContent = frame.prompt;
    $("#choices").replaceChildren(choiceButtons(frame.choices));
    $("#touch-enter").textContent = frame.enter;
    $("#touch-escape").textContent = frame.escape;
  }
  drawOver($("#help"), frame.help);
  drawOver($("#runs"), frame.help === null ? frame.runs : null);
  // What lies over the screen hides the prompt: its choices go with it, under its title.
  const over = frame.help !== null ? $("#help") : frame.runs !== null ? $("#runs") : null;
  over?.firstChild.after(choiceButtons(frame.choices));
  drawOver($("#best-run"), summary ? null : frame.best_run);

  const body = document.body.dataset;
  shown.frames += 1;
  body.frames = String(shown.frames);
  if (body.firstFrame === undefined) {
    body.firstFrame = performance.now().toFixed(1);
  }
  if (shown.pressedAt !== null) {
    body.keyToFrame = (performance.now() - shown.pressedAt).toFixed(2);
    shown.pressedAt = null;
  }
}

// ---- Keys, clicks and taps ----

const ARROWS = { ArrowUp: "up", ArrowRight: "right", ArrowDown: "down", ArrowLeft: "left" };
const NAMED = {
  Enter: "enter",
  " ": "space",
  Tab: "tab",
  Backspace: "backspace",
  Escape: "escape",
  "?": "help",
  F1: "help",
  PageUp: "page_up",
  PageDown: "page_down",
  Home: "home",
  End: "end",
};

// The log scrolls natively: the scroll keys move it as well as telling the core.
function scrollLog(kind) {
  const list = $("#log ol");
  const page = Math.max(list.clientHeight - 20, 20);
  if (kind === "page_up") {
    list.scrollBy(0, -page);
  } else if (kind === "page_down") {
    list.scrollBy(0, page);
  } else if (kind === "home") {
    list.scrollTop = 0;
  } else if (kind === "end") {
    list.scrollTop = list.scrollHeight;
  }
}

document.addEventListener("keydown", (event) => {
  if (event.altKey || event.metaKey) {
    return;
  }
  if (event.ctrlKey) {
    if (event.key === "d" || event.key === "D") {
      event.preventDefault();
      keys.press("end_of_input");
    }
    return;
  }
  if (ARROWS[event.key]) {
    event.preventDefault();
    keys.arrow(ARROWS[event.key]);
  } else if (NAMED[event.key]) {
    const kind = NAMED[event.key];
    // Tab still moves the focus; every other key is the game's alone.
    if (kind !== "tab") {
      event.preventDefault();
    }
    scrollLog(kind);
    keys.press(kind);
  } else if (/^[0-9]$/.test(event.key)) {
    event.preventDefault();
    keys.press("digit", Number(event.key));
  } else if (/^[A-Za-z]$/.test(event.key)) {
    event.preventDefault();
    keys.press("letter", event.key.charCodeAt(0));
  }
});

document.addEventListener("click", (event) => {
  const target = event.target instanceof Element ? event.target : null;
  if (target === null) {
    return;
  }
  const choice = target.closest("[data-key]");
  if (choice) {
    keys.send(Number(choice.dataset.key));
    return;
  }
  const spell = target.closest("tr.spell");
  const enemy = target.closest(".block.standing");
  const arrow = target.closest("[data-arrow]");
  if (spell) {
    keys.press("book_row", Number(spell.dataset.row));
  } else if (enemy) {
    keys.press("enemy", Number(enemy.dataset.place));
  } else if (arrow) {
    keys.arrow(arrow.dataset.arrow);
  } else if (target.closest("#touch-enter") || target.closest("#new-run")) {
    keys.press("enter");
  } else if (target.closest("#touch-escape") || target.closest("#help") || target.closest("#runs")) {
    keys.press("escape");
  }
});

// On a touch screen the arrows, Enter and Esc are buttons too.
$("#touch").hidden = !window.matchMedia("(pointer: coarse)").matches;

// The runs ended in this browser, kept as the runs file keeps them: one line each, in
// its format, which the core reads and writes. A browser that keeps nothing for the page
// reads as null: the page then keeps no record.
const RUNS_KEPT = "spellduel.runs";
const runs = {
  read() {
    try {
      return new TextEncoder().encode(window.localStorage.getItem(RUNS_KEPT) ?? "");
    } catch {
      return null;
    }
  },
  add(line) {
    try {
      const kept = window.localStorage.getItem(RUNS_KEPT) ?? "";
      window.localStorage.setItem(RUNS_KEPT, kept + line);
    } catch {
      // A browser that keeps nothing for the page: the run is not remembered.
    }
  },
};

// The game's script itself missing is such a failure too, and so is its module's
// download failing, which the loader leaves as a promise rejected and never handled.
window.addEventListener("error", (event) => {
  if (event.target instanceof HTMLScriptElement) {
    Module.onAbort();
  }
}, true);
window.addEventListener("unhandledrejection", () => Module.onAbort());
// Opened as a file, the page is of an origin of its own, which most browsers forbid to
// fetch the module (and whose failures they keep from the page): it says so at once.
if (window.location.protocol === "file:") {
  window.addEventListener("DOMContentLoaded", () => Module.onAbort());
}

var Module = {
  keys,
  runs,
  draw(json) {
    draw(JSON.parse(json));
  },
  print() {},
  printErr(line) {
    console.error(line);
  },
  // The game could not be loaded, or stopped: say so rather than leave the page blank.
  onAbort() {
    $("#starting").hidden = true;
    $("#game").hidden = true;
    $("#summary").hidden = true;
    $("#failed").hidden = false;
  },
};
