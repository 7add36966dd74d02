// The page's figures, in Debian's Chromium, headless: the gzipped size of everything the
// page loads, the time from navigation to the first question drawn, and from a key to
// its frame drawn and laid out. The shipped page, with real chance.
//
//   node web/page_bench.mjs SITE_DIR [LOADS]
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import puppeteer from "puppeteer-core";

const [site, loadsArgument] = process.argv.slice(2);
const LOADS = Number(loadsArgument ?? 10);
const KEY_ROUNDS = 20;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(1)} ms`;

const here = dirname(fileURLToPath(import.meta.url));
const server = spawn("python3", [join(here, "serve.py"), site], { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => createInterface({ input: server.stdout }).once("line", resolve));
const profile = mkdtempSync(join(tmpdir(), "spellduel-bench-"));
const args = ["--headless", "--disable-gpu", "--no-first-run", `--user-data-dir=${profile}`];
if (process.getuid() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.setCacheEnabled(false);
  const loaded = new Set();
  page.on("response", (response) => loaded.add(new URL(response.url()).pathname));

  // From navigation to the main menu's question drawn, each load afresh.
  const firsts = [];
  for (let load = 0; load < LOADS; load += 1) {
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("body[data-first-frame]");
    firsts.push(Number(await page.$eval("body", (body) => body.dataset.firstFrame)));
  }

  // What it loads, each file gzipped as a static host would send it.
  let total = 0;
  const sizes = [];
  for (const path of [...loaded].sort()) {
    const file = path === "/" ? "index.html" : path.slice(1);
    const size = gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
    total += size;
    sizes.push(`${file} ${(size / 1024).toFixed(1)}`);
  }

  // A key, then its frame drawn and laid out: help opened and closed (no turn passes),
  // and a cast that plays a whole round.
  const times = await page.evaluate(async (rounds) => {
    const drawn = () => Number(document.body.dataset.frames);
    const timed = async (key) => {
      const before = drawn();
      const start = performance.now();
      document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
      while (drawn() === before) {
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      document.body.getBoundingClientRect();
      return performance.now() - start;
    };
    await timed("1");
    const taken = [];
    for (let round = 0; round < rounds; round += 1) {
      for (const key of ["?", "x", "ArrowUp", "ArrowRight", "ArrowUp"]) {
        taken.push(await timed(key));
      }
    }
    return taken;
  }, KEY_ROUNDS);

  console.log(`page: what it loads, gzipped: ${(total / 1024).toFixed(1)} KB (goal ≤ 150 KB): ${sizes.join(", ")}`);
  console.log(`page: navigation to the first question: median ${ms(median(firsts))}, at most ${ms(Math.max(...firsts))} of ${LOADS} loads (goal ≤ 100 ms)`);
  console.log(`page: key to its frame drawn and laid out: median ${ms(median(times))}, at most ${ms(Math.max(...times))} of ${times.length} keys (goal ≤ 16 ms)`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
