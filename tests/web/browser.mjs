// The browsers the page's tests and benchmark drive: Debian's Chromium and Firefox ESR, headless,
// both through puppeteer-core (Chromium over its DevTools protocol, Firefox over WebDriver BiDi).
// Nothing is downloaded: puppeteer's own browsers are never used.
//   KRAVO_ENGINES=chromium,firefox  the engines to run, in order (both by default)
//   KRAVO_CHROMIUM, KRAVO_FIREFOX    the browsers' paths when they are not on the path
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";

import puppeteer from "puppeteer-core";

export const engines = (process.env.KRAVO_ENGINES ?? "chromium,firefox").split(",").filter(Boolean);

function onPath(name) {
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    if (existsSync(join(dir, name))) {
      return join(dir, name);
    }
  }
  return null;
}

const kBrowsers = {
  chromium: { variable: "KRAVO_CHROMIUM", program: "chromium", product: "chrome" },
  firefox: { variable: "KRAVO_FIREFOX", program: "firefox-esr", product: "firefox" },
};

// One engine, launched; `javascript: false` starts a Firefox with scripts off for every page,
// `forcedColours: true` one that draws every page in forced colours.
export async function launch(engine, { javascript = true, forcedColours = false } = {}) {
  const known = kBrowsers[engine];
  if (known === undefined) {
    throw new Error(`unknown engine ${engine}: chromium or firefox`);
  }
  const executablePath = process.env[known.variable] ?? onPath(known.program);
  if (executablePath === null) {
    throw new Error(`no ${known.program} on the path: install Debian's ${known.program}, or set ${known.variable}`);
  }
  // This machine's network is closed: the flags keep Chromium from reaching out at start. Its
  // sandbox cannot start as root, and is wanted everywhere else.
  const args = engine === "chromium"
    ? ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-quic", ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])]
    : [];
  // Firefox opens its downloads panel on a download, which keeps the focus from the page after
  // it: Enter on a button then pressed nothing, in that test and every later one.
  const extraPrefsFirefox = { "browser.download.alwaysOpenPanel": false, ...(javascript ? {} : { "javascript.enabled": false }),
    ...(forcedColours ? { "browser.display.document_color_use": 2 } : {}) };
  const browser = await puppeteer.launch({ browser: known.product, executablePath, headless: true, args, extraPrefsFirefox });
  browser.engine = engine;
  return browser;
}

// A fresh page in a context of its own (or, `beside` another page, a second tab in that page's
// context, sharing its storage), with the window size and, when asked, a fixed clock and time
// zone, opened at `url`. Downloads go to a new folder, read back by downloaded().
export async function openTab(browser, url, { viewport = { width: 1280, height: 900 }, clock, timezone, beside } = {}) {
  const downloadPath = mkdtempSync(join(tmpdir(), "kravo-download-"));
  const context = beside?.browserContext() ?? await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath } });
  const page = await context.newPage();
  // Puppeteer polls a waitForFunction on animation frames unless told otherwise, and a tab in
  // the background gets none: its waits would never see the change. Waits poll on a timer.
  const waitForFunction = page.waitForFunction.bind(page);
  page.waitForFunction = (condition, options = {}, ...args) => waitForFunction(condition, { polling: 100, ...options }, ...args);
  page.downloadPath = downloadPath;
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      page.errors.push(message.text());
    }
  });
  await page.setViewport(viewport);
  if (timezone !== undefined) {
    await page.emulateTimezone(timezone);
  }
  if (clock !== undefined) {
    // The page's clock stands still at this moment: the Date the page sees is always it.
    await page.evaluateOnNewDocument((at) => {
      const Real = Date;
      globalThis.Date = class extends Real {
        constructor(...args) {
          super(...(args.length === 0 ? [at] : args));
        }
        static now() {
          return at;
        }
      };
    }, clock.getTime());
  }
  await page.goto(url);
  page.finish = async () => {
    await (beside === undefined ? context.close() : page.close());
    rmSync(downloadPath, { recursive: true, force: true });
  };
  return page;
}

// A tab of `browser`'s engine at `url` in forced colours (`{ forcedColours: true }`) or with
// scripts off (`{ javascript: false }`). Firefox's WebDriver BiDi can do neither for one page, so
// there the tab is in a Firefox of its own, launched so, which the tab's finish() closes too.
export async function openTabWith(browser, url, settings) {
  const own = browser.engine === "firefox" ? await launch("firefox", settings) : browser;
  const page = await openTab(own, "about:blank");
  if (own === browser) {
    if (settings.forcedColours) {
      await page.emulateMediaFeatures([{ name: "forced-colors", value: "active" }]);
    }
    if (settings.javascript === false) {
      await page.setJavaScriptEnabled(false);
    }
  }
  await page.goto(url);
  if (own !== browser) {
    const finish = page.finish;
    page.finish = async () => {
      await finish();
      await own.close();
    };
  }
  return page;
}

// Clicks the selector and waits for the one file the click downloads: its name and bytes.
export async function downloaded(page, selector) {
  for (const name of readdirSync(page.downloadPath)) {
    rmSync(join(page.downloadPath, name), { force: true });
  }
  // The control is pressed once it is shown and can be used. It is pressed as an element, not
  // at a point of the window: while the page loads, the catalogue being built below the weapon
  // can move the layout between a scroll to a point and the click there.
  // (Not waitForSelector: with a pseudo-class or `visible` it polls on animation frames.)
  await page.waitForFunction((wanted) => {
    const control = document.querySelector(wanted);
    return control !== null && !control.disabled && control.getClientRects().length > 0 &&
      getComputedStyle(control).visibility !== "hidden";
  }, { timeout: 10000 }, selector);
  // The page downloads through a link with the file's name: the name is noted as the link is
  // clicked, and the download is done once the folder holds that file and nothing else (the
  // browsers write elsewhere first, Chromium to .crdownload, Firefox to .part or a name of its
  // own, and rename when the bytes are all there).
  await page.evaluate(() => {
    delete globalThis.kravoDownloadName;
    if (globalThis.kravoDownloadsNoted === undefined) {
      globalThis.kravoDownloadsNoted = true;
      document.addEventListener("click", (event) => {
        if (event.target instanceof HTMLAnchorElement && event.target.download !== "") {
          globalThis.kravoDownloadName = event.target.download;
        }
      }, { capture: true });
    }
  });
  await page.$eval(selector, (element) => element.click());
  let name;
  let held = [];
  for (const deadline = Date.now() + 30000; Date.now() < deadline;) {
    name ??= await page.evaluate(() => globalThis.kravoDownloadName);
    held = readdirSync(page.downloadPath);
    if (name !== undefined && held.length === 1 && held[0] === name) {
      return { name, bytes: readFileSync(join(page.downloadPath, name)) };
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${selector} downloaded ${name ?? "nothing"}; the folder holds ${held.join(", ") || "nothing"}`);
}

// What axe-core finds wrong with the page as it is now, one line per rule: "rule: the elements".
let axeSource = null;
export async function axeViolations(page) {
  axeSource ??= readFileSync(join(import.meta.dirname, "node_modules/axe-core/axe.min.js"), "utf8");
  await page.evaluate(axeSource);
  return page.evaluate(async () => (await globalThis.axe.run(document)).violations
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`));
}
