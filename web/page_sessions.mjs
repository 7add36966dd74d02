// The sessions the page's test plays (web/page_test.mjs runs them), each from a fresh
// load with its own script of chance: what a key, a click or a tap does is read back
// from what the page shows. The words checked are the game's and the core's: the page
// shows them as the frame holds them.
import { join } from "node:path";

const PATIENCE_MS = 30_000;
const COINDITHAI = "Coindithaï";

// Each enemy's turn draws a spell, then rolls whether it lands: in the order the game
// rolls them. Arzkalin's spells are Tsunami (0), Rolling Rock (1) and Lightning (2);
// Coindithaï has only Bubble (0).
const PARTING_ROUND = {
  // Round 1: Arzkalin's Tsunami; round 2: its Rolling Rock and Coindithaï's Bubble;
  // round 3: Rolling Rock, the hero down to 20 health and no shield; round 4, once the
  // hero has left: Rolling Rock and Bubble, 20 to 0.
  choices: [0, 1, 0, 1, 1, 0],
  successes: [1, 1, 1, 1, 1, 1],
};

async function load(page, chance) {
  await page.evaluateOnNewDocument((script) => {
    globalThis.spellduelChance = script;
  }, chance);
  await page.goto(page.siteUrl, { waitUntil: "load", timeout: PATIENCE_MS });
  await page.waitForSelector("body[data-frames]", { timeout: PATIENCE_MS });
}

async function framesDrawn(page) {
  return page.$eval("body", (body) => Number(body.dataset.frames));
}

// Does `action`, then waits for the frame it makes.
async function act(page, action) {
  const before = await framesDrawn(page);
  await action();
  await page.waitForFunction((count) => Number(document.body.dataset.frames) > count,
    { timeout: PATIENCE_MS }, before);
}

const press = (page, ...keys) =>
  keys.reduce((done, key) => done.then(() => act(page, () => page.keyboard.press(key))),
    Promise.resolve());
const click = (page, selector) => act(page, () => page.click(selector));
const text = (page, selector) =>
  page.$eval(selector, (found) => found.innerText.replace(/\s+/g, " ").trim());
const visible = (page, selector) =>
  page.$eval(selector, (found) => !found.hidden && found.getClientRects().length > 0);

// A checker that records what fails under the session's name.
function checks(failures, name) {
  const fail = (what) => failures.push(`${name}: ${what}`);
  return {
    fail,
    async has(page, selector, words) {
      const shown = await text(page, selector);
      for (const word of [words].flat()) {
        if (!shown.includes(word)) {
          fail(`${selector} lacks ${JSON.stringify(word)}: ${JSON.stringify(shown)}`);
        }
      }
    },
    async lacks(page, selector, word) {
      const shown = await text(page, selector);
      if (shown.includes(word)) {
        fail(`${selector} shows ${JSON.stringify(word)}: ${JSON.stringify(shown)}`);
      }
    },
    async shows(page, selector, expected = true) {
      if ((await visible(page, selector)) !== expected) {
        fail(`${selector} is ${expected ? "not " : ""}shown`);
      }
    },
    equal(what, got, want) {
      if (JSON.stringify(got) !== JSON.stringify(want)) {
        fail(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
      }
    },
  };
}

// The book's spells marked as the keys so far can still become, and those dimmed.
async function bookMarks(page) {
  return page.$$eval("#book tr.spell", (rows) => ({
    possible: rows.filter((row) => row.classList.contains("mark-possible"))
      .map((row) => row.querySelector(".name").textContent),
    dim: rows.filter((row) => row.classList.contains("dim"))
      .map((row) => row.querySelector(".name").textContent),
  }));
}

const enemyBlock = (place) => `#enemies .block[data-place="${place}"]`;

async function noSideScrolling(page, name, check) {
  const widths = await page.evaluate(() => ({
    scroll: document.documentElement.scrollWidth,
    client: document.documentElement.clientWidth,
  }));
  if (widths.scroll > widths.client) {
    check.fail(`${name}: ${widths.scroll} px wide in ${widths.client}: side scrolling`);
  }
}

async function screenshot(page, artifacts, name, check) {
  await noSideScrolling(page, name, check);
  const viewport = page.viewport();
  await page.screenshot({
    path: join(artifacts, `page-${viewport.width}x${viewport.height}-${name}.png`),
    fullPage: true,
  });
}

// At 1280×800: help, a question, four rounds of casts by keys and by clicks, the hero
// leaving into a parting round that fells it, the log's history, the summary, a new run.
async function partingRound(page, artifacts, failures) {
  const check = checks(failures, "the parting-round session");
  await page.setViewport({ width: 1280, height: 800 });
  await load(page, PARTING_ROUND);
  await check.has(page, "#prompt", "1 Search for enemies · 2 Quit");
  await check.has(page, "#hero", ["Zorv le dieu", "Health 50/50", "high"]);
  await check.shows(page, "#touch", false);
  await check.has(page, "#best-run", ["Your runs", "No run recorded yet."]);

  // Help, over everything, and any key closes it with no turn passing.
  await press(page, "?");
  await check.shows(page, "#help");
  await check.has(page, "#help", ["Help", "Between encounters:", "Search for enemies"]);
  await press(page, "x");
  await check.shows(page, "#help", false);
  // A question before quitting; n goes back.
  await press(page, "q");
  await check.has(page, "#prompt", "Quit the game? (y/n; any other key: no)");
  await press(page, "n");
  await check.has(page, "#prompt", "1 Search for enemies · 2 Quit");

  // Round 1: turn order on the enemies' panels, then Fire Ball by keys.
  await press(page, "1");
  await check.has(page, "#prompt", "Your turn: 2 Cast spell · 3 Escape (50%)");
  await check.has(page, enemyBlock(0), ["0 Arzkalin", "Health 70/70", "after you"]);
  await check.has(page, enemyBlock(1), [`1 ${COINDITHAI}`, "after your next turn"]);
  await check.has(page, "#log ol", ["You meet Arzkalin, Coindithaï", "── Round 1 ──"]);
  await press(page, "ArrowUp");
  check.equal("the book after ↑", await bookMarks(page), {
    possible: ["Fire Ball", "Tsunami", "Tailwind CSS", "Bubble"],
    dim: ["Rolling Rock", "Lightning"],
  });
  await check.has(page, "#prompt", "Cast spell: ↑");
  await press(page, "ArrowRight");
  check.equal("the book after ↑ →", (await bookMarks(page)).possible, ["Fire Ball"]);
  await press(page, "ArrowUp");
  await check.has(page, "#log ol", [
    "Zorv le dieu casts Fire Ball (mana 50 → 45): Arzkalin shield 60 → 50, Coindithaï shield 15 → 5",
    "Arzkalin casts Tsunami: Zorv le dieu shield 20 → 5",
  ]);
  await check.has(page, "#hero", ["Mana 45/50", "Shield 5/20"]);
  await check.has(page, enemyBlock(0), "Shield 50/60");
  await check.has(page, enemyBlock(1), "Shield 5/15");
  // The hero's hurt is marked, not only coloured.
  const hurt = await page.$$eval("#log li.hero-hurt", (rows) => rows.map((row) => row.textContent));
  check.equal("the hero's hurt, marked", hurt.map((row) => row.slice(0, 2)), ["! "]);

  // Round 2: Tailwind CSS by clicks, on its book row and on Coindithaï's panel.
  await click(page, '#book tr.spell[data-row="2"]');
  await check.has(page, "#prompt", "Tailwind CSS at Arzkalin?");
  await check.has(page, "#enemies .chosen", "Arzkalin");
  await click(page, enemyBlock(1));
  await check.has(page, "#log ol", [
    "Zorv le dieu casts Tailwind CSS (mana 45 → 41): Coindithaï shield 5 → 0, health 30 → 27",
    "── Round 2 ──",
  ]);
  await check.has(page, enemyBlock(1), "Health 27/30");
  await check.has(page, "#hero", ["Health 35/50", "Mana 41/50"]);

  // Round 3: Tailwind CSS again, its target chosen with ↑ ↓ Enter.
  await press(page, "ArrowUp", "ArrowUp", "ArrowUp", "Enter");
  await check.has(page, "#enemies .chosen", "Arzkalin");
  await press(page, "ArrowDown");
  await check.has(page, "#enemies .chosen", COINDITHAI);
  await press(page, "ArrowUp");
  await check.has(page, "#enemies .chosen", "Arzkalin");
  await press(page, "ArrowDown", "Enter");
  await check.has(page, "#log ol", "Zorv le dieu casts Tailwind CSS (mana 41 → 37): Coindithaï health 27 → 19");
  await check.has(page, enemyBlock(1), "Health 19/30");
  await check.has(page, "#hero", ["Health 20/50", "middle", "Shield 0/20"]);

  // Round 4: l asks, y leaves, and the parting round fells the hero.
  await press(page, "l");
  await check.has(page, "#prompt", "Leave? The enemies due still act first.");
  await press(page, "y");
  await check.has(page, "#hero", ["Health 0/50", "low"]);
  await check.shows(page, "#fallen");
  await check.shows(page, "#book", false);
  await check.has(page, "#fallen", ["The run's end", "Zorv le dieu has fallen"]);
  await check.has(page, "#notice", "You left; Arzkalin's Rolling Rock and Coindithaï's Bubble took you to 0");

  // The log's history: every line from the first, its four rounds, as a live region.
  const log = await page.$eval("#log ol", (list) => ({
    first: list.firstElementChild.textContent,
    rounds: list.querySelectorAll("li.round").length,
    live: list.getAttribute("aria-live"),
  }));
  check.equal("the log's history", log, {
    first: "  You meet Arzkalin, Coindithaï",
    rounds: 4,
    live: "polite",
  });
  await screenshot(page, artifacts, "fallen", check);

  // Quitting, asked first: the summary, then a new run with the hero and roster fresh.
  await press(page, "q", "y");
  await check.shows(page, "#summary");
  await check.shows(page, "#game", false);
  await check.has(page, "#summary", [
    "Zorv le dieu's run",
    "Encounters met: 1",
    "Spells cast: 3 (Fire Ball 1, Tailwind CSS 2)",
    "Zorv le dieu fell in encounter 1, to Coindithaï's Bubble.",
  ]);
  await check.has(page, "#new-run", "Enter starts a new run");
  await screenshot(page, artifacts, "summary", check);
  await click(page, "#new-run");
  await check.shows(page, "#summary", false);
  await check.has(page, "#hero", ["Health 50/50", "Shield 20/20", "Mana 50/50"]);
  await check.has(page, "#enemies", "None in sight.");
  check.equal("the log of a new run", await page.$$eval("#log li", (rows) => rows.length), 0);
  await press(page, "1");
  await check.has(page, enemyBlock(0), "Health 70/70");
}

// The run ended above, remembered in the browser after a reload: its line in the runs
// file's format, the best run at the main menu, and r's table.
async function remembered(page, failures) {
  const check = checks(failures, "the runs remembered");
  await page.setViewport({ width: 1280, height: 800 });
  await load(page, {});
  const lines = await page.evaluate(() => (localStorage.getItem("spellduel.runs") ?? "").split("\n"));
  check.equal("the runs kept", lines.length, 2);
  const fields = (lines[0] ?? "").split("\t");
  check.equal("the run's line", [fields[0], fields[3], fields[9], fields[11], fields.slice(12)],
    ["1", "1", "1", "quit", ["Fire Ball", "1", "Tailwind CSS", "2"]]);
  const today = new Date().toISOString().slice(0, 10);
  await check.has(page, "#best-run", `Best run, ${today}`);
  await press(page, "r");
  await check.shows(page, "#runs");
  await check.has(page, "#runs", "Best runs: more fallen, then more dealt, then less taken");
  await press(page, "x");
  await check.shows(page, "#runs", false);
}

// At 360×740 on a touch screen: the arrows and Enter as buttons, tapped.
async function touchScreen(page, artifacts, failures) {
  const check = checks(failures, "the touch session");
  await page.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true });
  await load(page, {});
  await check.shows(page, "#touch");
  await press(page, "1");
  const tap = (selector) => act(page, () => page.tap(selector));
  await tap('#touch [data-arrow="up"]');
  await tap('#touch [data-arrow="up"]');
  await tap('#touch [data-arrow="up"]');
  await tap("#touch-enter");
  await check.has(page, "#prompt", "Tailwind CSS at Arzkalin?");
  await check.has(page, "#touch-enter", "Enter");
  await check.has(page, "#touch-escape", "Esc");
  await tap("#touch-escape");
  await check.has(page, "#prompt", "Cast spell: ↑ ↑ ↑");
  await tap("#touch-enter");
  await tap("#touch-enter");
  await check.has(page, "#log ol", "Zorv le dieu casts Tailwind CSS (mana 50 → 46): Arzkalin shield 60 → 52");
  await screenshot(page, artifacts, "combat", check);
  await press(page, "?");
  await screenshot(page, artifacts, "help", check);
}

// Whether `button` is in sight: nothing over its middle.
function inSight(button) {
  const box = button.getBoundingClientRect();
  return document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2) === button;
}

// The buttons of the prompt's choices in sight, each with its words.
async function choicesInSight(page) {
  const found = [];
  for (const button of await page.$$("button[data-key]")) {
    if (await button.evaluate(inSight)) {
      found.push({ button, words: await button.evaluate((shown) => shown.textContent) });
    }
  }
  return found;
}

const choiceWords = async (page) => (await choicesInSight(page)).map((choice) => choice.words);

// Taps the button in sight that says `words`, as a finger would.
async function tapChoice(page, check, words) {
  const choices = await choicesInSight(page);
  const choice = choices.find((shown) => shown.words === words);
  if (choice === undefined) {
    check.fail(`no button says ${JSON.stringify(words)}: ${JSON.stringify(choices.map((shown) => shown.words))}`);
    return;
  }
  await act(page, () => choice.button.tap());
}

// At 360×740 on a touch screen, with no key typed: the prompt's choices as buttons, an
// encounter begun, a cast by the arrow buttons, a flight tried, the help opened and
// closed, the encounter left and the game quit, each question answered by its button.
async function tapsAlone(page, artifacts, failures) {
  const check = checks(failures, "the session by taps alone");
  await page.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true });
  await load(page, {});
  const tap = (selector) => act(page, () => page.tap(selector));
  const choose = (words) => tapChoice(page, check, words);
  check.equal("the main menu's choices", await choiceWords(page),
    ["1 Search for enemies", "2 Quit", "r best runs", "? help"]);
  await screenshot(page, artifacts, "taps-menu", check);

  await choose("? help");
  await check.shows(page, "#help");
  // Ctrl-D is told there, but no button ends the run at one touch.
  check.equal("the help's choices", await choiceWords(page), ["any key closes it", "? help"]);
  await screenshot(page, artifacts, "taps-help", check);
  await choose("any key closes it");
  await check.shows(page, "#help", false);

  // The best runs' table keeps its columns on a narrow screen: no row wraps.
  await choose("r best runs");
  await check.shows(page, "#runs");
  const wrapped = await page.$$eval("#runs .paragraphs p", (rows) => {
    // A row one line high is as high as the shortest, "1 run recorded." among them.
    const heights = rows.map((row) => row.getBoundingClientRect().height);
    const line = Math.min(...heights);
    return rows.filter((row, at) => heights[at] > 1.5 * line).map((row) => row.textContent);
  });
  check.equal("the runs' rows wrapped", wrapped, []);
  await choose("any key closes it");

  await choose("1 Search for enemies");
  await check.has(page, "#prompt", "Your turn: 2 Cast spell · 3 Escape (50%) · l leave · q quit");
  check.equal("your turn's choices", await choiceWords(page),
    ["2 Cast spell", "3 Escape (50%)", "l leave", "q quit", "? help"]);
  // A tap on an enemy shows what the enemies cast, as s does, for a player with no keys.
  await tap(enemyBlock(1));
  await check.has(page, "#help", ["The enemies' spells", "Bubble"]);
  await choose("any key closes them");
  await check.has(page, "#prompt", "Your turn:");
  await tap('#touch [data-arrow="up"]');
  await tap('#touch [data-arrow="up"]');
  await tap('#touch [data-arrow="up"]');
  await check.has(page, "#prompt", "Cast spell: ↑ ↑ ↑");
  await choose("Enter ends");
  await check.has(page, "#prompt", "Tailwind CSS at Arzkalin?");
  check.equal("the target's choices", await choiceWords(page), ["Enter casts", "0", "1", "Esc back", "? help"]);
  await screenshot(page, artifacts, "taps-target", check);
  await choose("1");
  await check.has(page, "#log ol", "Zorv le dieu casts Tailwind CSS (mana 50 → 46): Coindithaï shield 15 → 7");
  await check.has(page, enemyBlock(1), "Shield 7/15");

  await choose("3 Escape (50%)");
  await check.has(page, "#log ol", "You try to flee (50%): you fail");
  await check.has(page, "#prompt", "Your turn:");

  await choose("l leave");
  await check.has(page, "#prompt", "Leave? The enemies due still act first. (y/n; any other key: no)");
  check.equal("the question's choices", await choiceWords(page), ["y", "n", "? help"]);
  await screenshot(page, artifacts, "taps-question", check);
  await choose("y");
  await check.has(page, "#notice", "You left");
  await check.has(page, "#prompt", "1 Search for enemies · 2 Quit");

  await choose("2 Quit");
  await check.has(page, "#prompt", "Quit the game? (y/n; any other key: no)");
  await choose("y");
  await check.shows(page, "#summary");
  await check.has(page, "#summary", ["Encounters met: 1", "Spells cast: 1 (Tailwind CSS 1)"]);
  await screenshot(page, artifacts, "taps-summary", check);
  await tap("#new-run");
  await check.shows(page, "#summary", false);
  await check.has(page, "#hero", "Health 50/50");
}

// A run long enough for the core to drop the oldest of its log's lines: the page's log
// begins with the marker as the frame has it, its count kept up to date as more go,
// then the lines kept. Every flight fails and every enemy misses, so the run goes on.
async function droppedLines(page, failures) {
  const check = checks(failures, "the log's dropped lines");
  await page.setViewport({ width: 1280, height: 800 });
  await load(page, {});
  await press(page, "1");
  // The flights queued at once, then played through.
  await page.evaluate(() => {
    for (let flight = 0; flight < 400; flight += 1) {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "3", bubbles: true }));
    }
  });
  await page.waitForFunction(() => keys.queued.length === 0 && keys.waiter !== null,
    { timeout: PATIENCE_MS });
  const read = () => page.$eval("#log ol", (list) => ({
    rows: list.children.length,
    markers: list.querySelectorAll("li.marker").length,
    first: list.firstElementChild.textContent,
    kept: Number(list.children[1].dataset.line),
    last: Number(list.lastElementChild.dataset.line),
  }));
  const dropped = (log) => Number((/^\s*… (\d+) older lines dropped$/.exec(log.first) ?? [])[1]);
  const before = await read();
  check.equal("the marker first, once", [before.markers, dropped(before) > 0], [1, true]);
  check.equal("the lines kept after it", [before.rows, before.kept, before.last - before.kept],
    [1001, dropped(before), 999]);
  // Scrolled back, the log stays where it is while nothing moves the game on, and shows
  // the newest again once an answer does.
  const scrolled = () => page.$eval("#log ol", (list) => ({
    top: list.scrollTop,
    atEnd: list.scrollTop + list.clientHeight >= list.scrollHeight - 2,
  }));
  await page.$eval("#log ol", (list) => {
    list.scrollTop = 0;
  });
  await press(page, "x");
  check.equal("the log scrolled back, after a key that does nothing", await scrolled(),
    { top: 0, atEnd: false });
  await press(page, "3");
  check.equal("the log after an answer", (await scrolled()).atEnd, true);
  const after = await read();
  check.equal("the marker counts the lines gone since", [after.markers, dropped(after)],
    [1, dropped(before) + (after.last - before.last)]);
  check.equal("and the lines kept follow it", [after.rows, after.kept], [1001, dropped(after)]);
}

// A browser that keeps nothing for the page: it plays, keeping no record, so it offers
// no best run and no table of runs, as spellduel-keys --no-record.
async function nothingKept(page, failures) {
  const check = checks(failures, "nothing kept");
  await page.setViewport({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "localStorage", {
      get() {
        throw new DOMException("blocked", "SecurityError");
      },
    });
  });
  await load(page, {});
  await check.shows(page, "#best-run", false);
  await check.lacks(page, "#prompt", "best runs");
  await press(page, "q", "y");
  await check.shows(page, "#summary");
}

// The sessions, in `page` (whose siteUrl is the site's address); what fails goes to
// `failures`.
export async function sessions(page, artifacts, failures) {
  await partingRound(page, artifacts, failures);
  await remembered(page, failures);
  await touchScreen(page, artifacts, failures);
  await tapsAlone(page, artifacts, failures);
  await droppedLines(page, failures);
  await nothingKept(page, failures);
}
