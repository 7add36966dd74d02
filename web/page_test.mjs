// The page in Debian's Chromium, headless, driven by puppeteer-core: served from its
// folder on 127.0.0.1 (web/serve.py), it must load with no console error, no failed
// request and no page error, play the game to its end, and fit both a desktop's width
// and a phone's with no side scrolling; a screenshot of each is kept.
//
//   node web/page_test.mjs SITE_DIR ARTIFACTS_DIR EXPECTED_SCREEN
//
// EXPECTED_SCREEN is what the game shows on no input: the page shows no text of its own.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const CHROMIUM = "/usr/bin/chromium";
const VIEWPORTS = [
  { name: "desktop", width: 1280, height: 800 },
  { name: "phone", width: 360, height: 740 },
];
// Long enough for a loaded machine; the page takes a tenth of a second.
const PATIENCE_MS = 30_000;

const [site, artifacts, expectedScreen] = process.argv.slice(2);
if (!site || !artifacts || !expectedScreen) {
  console.error("usage: node web/page_test.mjs SITE_DIR ARTIFACTS_DIR EXPECTED_SCREEN");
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
  for (const viewport of VIEWPORTS) {
    await page.setViewport({ width: viewport.width, height: viewport.height });
    await page.goto(url, { waitUntil: "load", timeout: PATIENCE_MS });
    await page.waitForSelector("body[data-exit]", { timeout: PATIENCE_MS });
    const exit = await page.$eval("body", (body) => body.dataset.exit);
    if (exit !== "0") {
      failures.push(`${viewport.name}: the game ended with status ${exit}`);
    }
    const shown = await page.$eval("#screen", (screen) => screen.textContent);
    if (shown !== readFileSync(expectedScreen, "utf8")) {
      failures.push(`${viewport.name}: the page shows ${JSON.stringify(shown)}`);
    }
    const widths = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      client: document.documentElement.clientWidth,
    }));
    if (widths.scroll > widths.client) {
      failures.push(`${viewport.name}: ${widths.scroll} px wide in ${widths.client}: side scrolling`);
    }
    const shot = join(artifacts, `page-${viewport.width}x${viewport.height}.png`);
    await page.screenshot({ path: shot, fullPage: true });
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
console.log(`the page played the game at ${VIEWPORTS.length} sizes; screenshots in ${artifacts}`);
