// The page in Debian's Chromium, headless, driven by puppeteer-core: served from its
// test build's folder on 127.0.0.1 (web/serve.py), with chance scripted through the
// page (tests/page_chance.cpp reads globalThis.spellduelChance, set before the module
// loads). It plays whole sessions by keys, clicks and taps, and reads what the page
// shows: the panels, the book, the log, the prompt and the overlays. Any console error,
// failed request, page error or side scrolling fails it; a screenshot of each size is
// kept.
//
//   node web/page_test.mjs SITE_DIR ARTIFACTS_DIR
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath, pathToFileURL } from "node:url";

import { sessions } from "./page_sessions.mjs";

const CHROMIUM = "/usr/bin/chromium";
// Long enough for a loaded machine; the page takes a tenth of a second.
const PATIENCE_MS = 30_000;

const [site, artifacts] = process.argv.slice(2);
if (!site || !artifacts) {
  console.error("usage: node web/page_test.mjs SITE_DIR ARTIFACTS_DIR");
  process.exit(2);
}
if (!existsSync(CHROMIUM)) {
  console.error(`FAIL: the page's tests need ${CHROMIUM}: install chromium`);
  process.exit(1);
}
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  console.error("FAIL: the page's tests need puppeteer-core: run `npm ci` in web/ (needs npm)");
  process.exit(1);
}

// Serves the site; resolves to its address once the server has printed it.
function serve(folder) {
  const here = dirname(fileURLToPath(import.meta.url));
  const server = spawn("python3", [join(here, "serve.py"), folder], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const address = new Promise((resolve, reject) => {
    createInterface({ input: server.stdout }).once("line", resolve);
    server.once("exit", (code) => reject(new Error(`the server ended (status ${code})`)));
  });
  return { server, address };
}

const failures = [];
const { server, address } = serve(site);
const profile = mkdtempSync(join(tmpdir(), "spellduel-chromium-"));
let browser;
try {
  const url = await address;
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
  const page = await browser.newPage();
  page.siteUrl = url;
  page.on("console", (message) => {
    if (message.type() === "error") {
      failures.push(`console error: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => failures.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) =>
    failures.push(`request failed: ${request.url()} (${request.failure()?.errorText})`),
  );
  page.on("response", (response) => {
    if (response.status() >= 400) {
      failures.push(`request answered ${response.status()}: ${response.url()}`);
    }
  });
  // Nothing but the page's own files: any other address fails the test.
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().startsWith(url) || request.url().startsWith("data:")) {
      request.continue();
    } else {
      failures.push(`request outside the site: ${request.url()}`);
      request.abort();
    }
  });

  mkdirSync(artifacts, { recursive: true });
  await sessions(page, artifacts, failures);

  // Opened as a file rather than served, the page cannot fetch its module: it says how
  // it must be served instead of staying blank (its own errors are expected there).
  const opened = await browser.newPage();
  await opened.goto(pathToFileURL(join(site, "index.html")).href, { waitUntil: "load" });
  const told = await opened
    .waitForSelector("#failed:not([hidden])", { timeout: PATIENCE_MS })
    .then(() => opened.$eval("#starting", (starting) => starting.hidden))
    .catch(() => false);
  if (!told) {
    failures.push("opened as a file, the page does not say that it must be served");
  }
} catch (error) {
  failures.push(String(error?.stack ?? error));
} finally {
  await browser?.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}

for (const failure of failures) {
  console.error(`FAIL: ${failure}`);
}
if (failures.length > 0) {
  process.exit(1);
}
console.log(`the page played its sessions at 1280×800 and 360×740; screenshots in ${artifacts}`);
