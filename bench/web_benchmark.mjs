// The page's speed against the floors of painting its console at all, measured in headless
// Chromium and Firefox ESR over cold loads (a fresh browser context each) from disk, in one
// interleaved run. Four pages take turns, in an order that rotates from one round to the next:
//   the page        kravo.html#seed=279
//   script-free     a copy of the page with every script removed: its parse, style and layout
//   console only    a page holding only the style sheet and seed 279's console text, as the page
//                   draws it: the least that can show the weapon
//   core floor      the console-only page with the page's own core in it, started synchronously,
//                   making the address's weapon and drawing it: the least that can make it
// Each browser runs pinned by taskset twice: to a few cores (an idle machine) and to one core.
// For each engine and each pinning it prints the first weapon painted, the floors' first
// contentful paints, the ratios of the medians with the spread of the round-by-round ratios, and
// how often the page's first paint lacks the weapon. Chromium's paints are read from a trace of
// each load (the `loading` and `blink.user_timing` categories): its paint-timing entries are
// rounded to 4 ms. In Chromium, with the CPU slowed four times (DevTools'
// Emulation.setCPUThrottlingRate, a phone's speed), it also loads the page and counts the
// main-thread tasks of 50 ms or more until the catalogue is ready, and times a sort by name, a
// filter by name and an add from a row to what they change laid out, and the sort and a filter
// keystroke from the input to the next paint (Event Timing, the catalogue in view). Then the
// page's size and memory.
// Usage: node bench/web_benchmark.mjs [build-web/kravo.html] [ROUNDS] [--trace] [--against=OTHER.html]
//        [--cpus=2-5]
//   --against  also loads another build of the page (an earlier version) in the same rotation,
//            plain and slowed, and prints this page's figures over the other's, round by round.
//   --cpus   the cores the browsers are pinned to for the idle machine's figures; the first of
//            them alone for the one core's.
//   --trace  instead, where the time goes before the first paint: Chromium's performance trace
//            of the page and of the floors, the main thread's time by event (self time), the
//            first frame's layout and its font lookups, medians over the loads; and in both
//            engines the page's own marks against the floors' paints.
// (needs `npm ci --prefix tests/web` for puppeteer-core, Debian's chromium and firefox-esr, and
// taskset; KRAVO_ENGINES=chromium or =firefox measures one)
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { engines, launch, openTab } from "../tests/web/browser.mjs";

const options = process.argv.slice(2).filter((arg) => arg.startsWith("--"));
const [pageArg, loadsArg] = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));
const pagePath = resolve(pageArg ?? "build-web/kravo.html");
const loads = Number(loadsArg ?? 30);
const tracing = options.includes("--trace");
const againstArg = options.find((arg) => arg.startsWith("--against="))?.slice("--against=".length);
const cpus = options.find((arg) => arg.startsWith("--cpus="))?.slice("--cpus=".length) ?? "2-5";
const oneCpu = cpus.split(/[,-]/)[0];
const kThrottle = 4;
const kLongTask = 50;

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q;
  const below = Math.floor(at);
  return sorted[below] + (sorted[Math.min(below + 1, sorted.length - 1)] - sorted[below]) * (at - below);
};
const median = (values) => quantile(values, 0.5);
const ms = (value) => `${value.toFixed(1)} ms`;
const spread = (values) => `median ${ms(median(values))} (middle half ${ms(quantile(values, 0.25))} to ${ms(quantile(values, 0.75))}, all ${ms(Math.min(...values))} to ${ms(Math.max(...values))})`;

// --- The floors, made from the built page -----------------------------------------------------

const work = mkdtempSync(join(tmpdir(), "kravo-bench-"));
process.on("exit", () => rmSync(work, { recursive: true, force: true }));
// Read and written as the UTF-8 it is: written as Latin-1, the floors' arrows became U+FFFD.
const pageText = readFileSync(pagePath, "utf8");
// The page's parts hold no "</script" (the page is put together only so), so each script element
// ends at the first one.
// The page holds itself from view until its script has drawn the weapon, and what lies below
// the weapon until that first paint: the floors, which have no script, start as the page is
// once drawn (body data-started, and data-rest: the whole page laid out).
const scriptFree = pageText.replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, "").replace("<body>", "<body data-started data-rest>");
const style = /<style>([\s\S]*?)<\/style>/.exec(pageText)[1];

// The console text exactly as the page draws it: taken from the page itself, once.
async function consoleMarkup() {
  const browser = await launch(engines[0]);
  const tab = await openTab(browser, `${pathToFileURL(pagePath).href}#seed=279`);
  await tab.waitForFunction(() => document.getElementById("report").textContent !== "");
  const markup = await tab.$eval("#report", (report) => report.outerHTML);
  await tab.finish();
  await browser.close();
  return markup;
}
const consoleOnly = `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="dark">
<title>kravo</title>
<style>${style}</style>
</head>
<body data-started>
${await consoleMarkup()}
</body>
</html>
`;
// The core floor: the console-only page with an empty console, the page's own core script, and
// one script that starts it, makes the address's weapon and draws its report as the page does
// (a span per coloured piece; seed 279's report has no line to wrap).
const coreScript = [...pageText.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((match) => match[1]).find((text) => text.includes("kravoCoreWasm"));
function drawWeaponFloor() {
  const core = globalThis.kravoStartCore();
  const seedText = new TextEncoder().encode(decodeURIComponent(location.hash.slice("#seed=".length)));
  const at = core._malloc(seedText.length + 1);
  core.HEAPU8.set(seedText, at);
  core._kravo_weapon_of_seed_text(at, seedText.length);
  const report = core.cwrap("kravo_report", "string", [])();
  const box = document.getElementById("report");
  let colour = core._kravo_default_colour();
  let longest = 1;
  report.split("\r\n").slice(0, -1).forEach((line, number) => {
    if (number > 0) {
      box.append("\n");
    }
    let width = 0;
    for (let from = 0; from < line.length;) {
      if (line[from] === "\x1b") {
        colour = parseInt(line[from + 1], 16);
        from += 2;
        continue;
      }
      const next = line.indexOf("\x1b", from);
      const text = line.slice(from, next === -1 ? line.length : next);
      const span = document.createElement("span");
      span.className = `c${colour}`;
      span.textContent = text;
      box.append(span);
      width += text.length;
      from += text.length;
    }
    longest = Math.max(longest, width);
  });
  box.style.setProperty("--columns", String(longest));
}
// Only a page whose core starts synchronously (kravoStartCore) has a core floor.
const coreStarts = coreScript?.includes("kravoStartCore") ?? false;
const coreFloor = consoleOnly.replace(/<pre id="report"([^>]*)>[\s\S]*?<\/pre>/, '<pre id="report"$1></pre>')
  .replace("</body>", () => `<script>${coreScript}</script>\n<script>(${drawWeaponFloor.toString()})();</script>\n</body>`);
writeFileSync(join(work, "script-free.html"), scriptFree, "utf8");
writeFileSync(join(work, "console-only.html"), consoleOnly, "utf8");
writeFileSync(join(work, "core-floor.html"), coreFloor, "utf8");
const urls = {
  page: `${pathToFileURL(pagePath).href}#seed=279`,
  scriptFree: `${pathToFileURL(join(work, "script-free.html")).href}#seed=279`,
  consoleOnly: `${pathToFileURL(join(work, "console-only.html")).href}#seed=279`,
  coreFloor: `${pathToFileURL(join(work, "core-floor.html")).href}#seed=279`,
  ...(againstArg === undefined ? {} : { against: `${pathToFileURL(resolve(againstArg)).href}#seed=279` }),
};

// --- One cold load ------------------------------------------------------------------------------

// Set up in every page before its first byte: the long tasks, and the paints of the weapon.
// Chromium times the report's own paint (element timing); Firefox has no element timing: there
// the weapon is in the first contentful paint when it was in the page before it, and otherwise
// painted with the first largest-contentful-paint entry inside the weapon's section (an entry
// comes only for a paint larger than the last, so it is no measure of the first paint itself).
function observe() {
  globalThis.kravoBench = { longTasks: [], weapon: [], largest: [], events: [], ready: undefined };
  // The moment the catalogue is whole (every row, standing and order built), the same way in
  // any build of the page: its body's data-catalogue set to "ready".
  new MutationObserver((changes, observer) => {
    if (document.body?.dataset.catalogue === "ready") {
      globalThis.kravoBench.ready = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-catalogue"] });
  const types = PerformanceObserver.supportedEntryTypes ?? [];
  const watch = (type, take) => {
    if (types.includes(type)) {
      new PerformanceObserver((list) => list.getEntries().forEach(take)).observe({ type, buffered: true });
    }
  };
  watch("longtask", (entry) => globalThis.kravoBench.longTasks.push(entry.duration));
  // The player's inputs from the event to the next paint (Event Timing: 16 ms and longer).
  if (types.includes("event")) {
    new PerformanceObserver((list) => list.getEntries().filter((entry) => entry.interactionId > 0)
      .forEach((entry) => globalThis.kravoBench.events.push({ start: entry.startTime, duration: entry.duration })))
      .observe({ type: "event", buffered: true, durationThreshold: 16 });
  }
  watch("element", (entry) => globalThis.kravoBench.weapon.push(entry.renderTime));
  watch("largest-contentful-paint", (entry) => {
    if (entry.element?.closest?.(".weapon-section")) {
      globalThis.kravoBench.largest.push(entry.renderTime || entry.startTime);
    }
  });
}

// The first contentful paint, once there is one.
async function firstPaint(tab) {
  await tab.waitForFunction(() => performance.getEntriesByName("first-contentful-paint").length > 0, { polling: 20 });
  return tab.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0].startTime);
}

// Goes to the page and waits for its first contentful paint: its time as the page's entry
// gives it (`entry`), and in Chromium as its trace tells it (`paint`; the entry is rounded to
// 4 ms, some 10 to 17% of a floor's paint), from the navigation's start.
async function goAndPaint(browser, tab, url) {
  if (browser.engine !== "chromium") {
    await tab.goto(url);
    const entry = await firstPaint(tab);
    return { entry, paint: entry };
  }
  await tab.tracing.start({ categories: ["loading", "blink.user_timing"] });
  await tab.goto(url);
  const entry = await firstPaint(tab);
  const events = JSON.parse(Buffer.from(await tab.tracing.stop()).toString()).traceEvents;
  const paint = events.find((e) => e.name === "firstContentfulPaint");
  const start = events.filter((e) => e.name === "navigationStart" && e.pid === paint?.pid && e.ts <= paint.ts).at(-1);
  return { entry, paint: paint === undefined || start === undefined ? entry : (paint.ts - start.ts) / 1000 };
}

async function loadFloor(browser, url) {
  const tab = await openTab(browser, "about:blank");
  const { paint } = await goAndPaint(browser, tab, url);
  await tab.finish();
  return paint;
}

// A sort by name (a click on its heading) and a filter keystroke, as the player's own input, from
// the input to the next paint as Event Timing tells it, with the catalogue in view: the longest
// entry of the interaction, or 16 ms when it gave none (it gives none under 16 ms). Entries come
// after their paint, so each is waited for, at most half a second.
async function toNextPaint(tab) {
  const interaction = async (act) => {
    const from = await tab.evaluate(() => {
      document.getElementById("table-scroller").scrollIntoView({ block: "center" });
      return performance.now();
    });
    await act();
    const waited = await tab.waitForFunction((since) => globalThis.kravoBench.events.some((e) => e.start >= since),
      { polling: 20, timeout: 500 }, from).then(() => true, () => false);
    return waited ? tab.evaluate((since) => Math.max(...globalThis.kravoBench.events.filter((e) => e.start >= since).map((e) => e.duration)), from) : 16;
  };
  const heading = await tab.evaluateHandle(() => [...document.querySelectorAll("#catalogue-head button")].find((b) => b.textContent === "NAME"));
  const sort = await interaction(() => heading.click());
  await tab.focus("#name-filter");
  const filter = await interaction(() => tab.keyboard.type("K"));
  await tab.$eval("#name-filter", (field) => {
    field.value = "";
    field.dispatchEvent(new Event("input", { bubbles: true }));
  });
  return { sortPaint: sort, filterPaint: filter };
}

// Times a change to the catalogue from the event to the rows laid out, in the page.
const timed = (tab, action) => tab.evaluate((what) => {
  const start = performance.now();
  if (what.click !== undefined) {
    [...document.querySelectorAll("#catalogue-head button")].find((b) => b.textContent === what.click).click();
  } else {
    const field = document.getElementById(what.field);
    field.value = what.value;
    field.dispatchEvent(new Event("input", { bubbles: true }));
  }
  document.getElementById("catalogue-body").getBoundingClientRect();
  return performance.now() - start;
}, action);
const kSort = { click: "NAME" };
const kFilter = { field: "name-filter", value: "KR" };

async function loadPage(browser, { throttled = false, url = urls.page } = {}) {
  const tab = await openTab(browser, "about:blank");
  // The floors' loads have no DevTools session: the page's unthrottled loads neither.
  let session = null;
  if (throttled) {
    session = await tab.createCDPSession();
    await session.send("Emulation.setCPUThrottlingRate", { rate: kThrottle });
  }
  await tab.evaluateOnNewDocument(observe);
  const { entry: paint, paint: tracedPaint } = await goAndPaint(browser, tab, url);
  await tab.waitForSelector("body[data-catalogue=ready]", { timeout: 60000 });
  const loaded = await tab.evaluate(async (firstPaint) => {
    const inDom = performance.getEntriesByName("kravo:first-weapon")[0].startTime;
    // Without element timing: a weapon in the page before the first contentful paint is in
    // that paint (the paint follows the page's changes on the main thread); else the first
    // largest-contentful-paint entry inside the weapon, which names a later paint.
    return {
      weapon: globalThis.kravoBench.weapon[0] ?? (inDom <= firstPaint ? firstPaint : undefined)
        ?? globalThis.kravoBench.largest[0] ?? performance.getEntriesByName("kravo:first-weapon-painted")[0].startTime,
      inDom,
      ready: globalThis.kravoBench.ready,
      longTasks: globalThis.kravoBench.longTasks,
      step: Math.max(...performance.getEntriesByType("measure").filter((m) => m.name.startsWith("kravo:load")).map((m) => m.duration)),
      wasm: (globalThis.kravoCore ?? await globalThis.kravoCoreReady).HEAPU8.length,
    };
  }, paint);
  const figures = { ...loaded, paint, ...await toNextPaint(tab), sort: await timed(tab, kSort), filter: await timed(tab, kFilter) };
  // An add from a row, timed from the click to the collection and the rows laid out.
  figures.add = await tab.$eval("#catalogue-body tr[data-position='0'] td.add button", (button) => {
    const start = performance.now();
    button.click();
    document.getElementById("catalogue-body").getBoundingClientRect();
    document.getElementById("collection-list").getBoundingClientRect();
    return performance.now() - start;
  });
  // Without the weapon: a first paint before the weapon's own, or before the weapon was even
  // in the page (the paint entries of one frame carry the same time).
  figures.lacking = figures.weapon > paint + 0.5 || loaded.inDom > paint;
  // In the first paint, the weapon is painted when the trace says that paint was.
  if (!figures.lacking) {
    figures.weapon = tracedPaint;
    figures.paint = tracedPaint;
  }
  if (browser.engine === "chromium" && !throttled) {
    session = await tab.createCDPSession();
    await session.send("HeapProfiler.collectGarbage");
    figures.heap = (await tab.metrics()).JSHeapUsedSize;
  }
  await session?.detach();
  await tab.finish();
  return figures;
}

// --- Where the time goes ------------------------------------------------------------------------

// The renderer main thread's self time by event name from navigation to the first paint of the
// weapon (the end of the first frame's commit after the page's "kravo:first-weapon" mark; a
// floor's first contentful paint), out of one Chromium trace; nested events are taken out of
// their parents.
function selfTimes(trace) {
  const events = trace.traceEvents;
  const paint = events.find((e) => e.name === "firstContentfulPaint");
  const start = events.find((e) => e.name === "navigationStart" && e.pid === paint.pid);
  const onThread = events.filter((e) => e.pid === paint.pid && e.tid === paint.tid && e.ph === "X" && e.dur !== undefined);
  const weapon = events.find((e) => e.name === "kravo:first-weapon" && e.pid === paint.pid);
  const commit = weapon === undefined ? undefined : onThread.find((e) => e.name === "Commit" && e.ts >= weapon.ts);
  const end = commit === undefined ? paint.ts : Math.max(paint.ts, commit.ts + commit.dur);
  const thread = onThread.filter((e) => e.ts >= start.ts && e.ts < end).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = new Map();
  const stack = [];
  for (const event of thread) {
    while (stack.length > 0 && stack.at(-1).ts + stack.at(-1).dur <= event.ts) {
      stack.pop();
    }
    const parent = stack.at(-1);
    if (parent !== undefined) {
      self.set(parent.name, (self.get(parent.name) ?? 0) - event.dur / 1000);
    }
    self.set(event.name, (self.get(event.name) ?? 0) + event.dur / 1000);
    stack.push(event);
  }
  const busy = thread.filter((e) => e.name === "RunTask").reduce((sum, e) => sum + e.dur / 1000, 0);
  self.set("(main thread idle)", (end - start.ts) / 1000 - busy);
  // Counts, not times: the fonts looked up for the text laid out (each face and size once), and
  // the layouts, before the weapon's paint.
  self.set("# font lookups", thread.filter((e) => e.name === "FontCache::GetFontPlatformData").length);
  self.set("# layouts", thread.filter((e) => e.name === "Layout").length);
  self.set("first frame's last layout", (thread.filter((e) => e.name === "Layout").at(-1)?.dur ?? 0) / 1000);
  self.set("(navigation to the weapon's paint)", (end - start.ts) / 1000);
  return self;
}

async function traceChromium(browser) {
  const rows = { page: [], scriptFree: [], consoleOnly: [], ...(coreStarts ? { coreFloor: [] } : {}) };
  for (let i = 0; i < loads; i += 1) {
    for (const which of Object.keys(rows)) {
      const tab = await openTab(browser, "about:blank");
      await tab.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8.execute", "v8.wasm", "blink.user_timing", "loading", "fonts"] });
      await tab.goto(urls[which]);
      await firstPaint(tab);
      await new Promise((done) => setTimeout(done, 200));
      rows[which].push(selfTimes(JSON.parse(Buffer.from(await tab.tracing.stop()).toString())));
      await tab.finish();
    }
  }
  const names = new Set(Object.values(rows).flatMap((list) => list.flatMap((times) => [...times.keys()])));
  const med = (which, name) => median(rows[which].map((times) => times.get(name) ?? 0));
  const lines = [...names].map((name) => [name, med("page", name), med("scriptFree", name), med("consoleOnly", name), coreStarts ? med("coreFloor", name) : NaN])
    .filter(([name, a, b, c]) => name.startsWith("#") || Math.max(Math.abs(a), Math.abs(b), Math.abs(c)) >= 0.3)
    .sort((x, y) => (y[1] - y[2]) - (x[1] - x[2]));
  console.log(`  main thread from navigation to the weapon's first paint, self time by event, medians of ${loads} loads:`);
  console.log(`  ${"event".padEnd(34)} ${"page".padStart(9)} ${"script-free".padStart(12)} ${"console only".padStart(13)} ${"core floor".padStart(11)}`);
  for (const [name, a, b, c, d] of lines) {
    const shown = (value) => (Number.isNaN(value) ? "" : name.startsWith("#") ? String(value) : ms(value));
    console.log(`  ${name.slice(0, 34).padEnd(34)} ${shown(a).padStart(9)} ${shown(b).padStart(12)} ${shown(c).padStart(13)} ${shown(d).padStart(11)}`);
  }
}

// Both engines: the page's own marks from navigation on, beside the floors' paints.
async function marks(browser) {
  const names = ["domInteractive", "kravo:load-module", "kravo:load-core-ready", "kravo:first-weapon", "first-contentful-paint", "weapon painted"];
  const times = Object.fromEntries(names.map((name) => [name, []]));
  const floors = { scriptFree: [], consoleOnly: [] };
  for (let i = 0; i < loads; i += 1) {
    const tab = await openTab(browser, "about:blank");
    await tab.evaluateOnNewDocument(observe);
    await tab.goto(urls.page);
    await tab.waitForSelector("body[data-catalogue=ready]");
    const got = await tab.evaluate(() => ({
      domInteractive: performance.getEntriesByType("navigation")[0].domInteractive,
      ...Object.fromEntries(["kravo:load-module", "kravo:load-core-ready", "kravo:first-weapon", "first-contentful-paint"]
        .map((name) => [name, performance.getEntriesByName(name)[0]?.startTime ?? NaN])),
      "weapon painted": globalThis.kravoBench.weapon[0] ?? NaN,
    }));
    // As in loadPage: without element timing, a weapon in the page before the first contentful
    // paint is in that paint, else in the first largest-contentful-paint entry inside it.
    if (Number.isNaN(got["weapon painted"])) {
      got["weapon painted"] = got["kravo:first-weapon"] <= got["first-contentful-paint"] ? got["first-contentful-paint"]
        : await tab.evaluate(() => globalThis.kravoBench.largest[0] ?? NaN);
    }
    names.forEach((name) => times[name].push(got[name]));
    await tab.finish();
    for (const which of Object.keys(floors)) {
      floors[which].push(await loadFloor(browser, urls[which]));
    }
  }
  console.log(`  the page's marks after navigation, medians of ${loads} loads:`);
  names.forEach((name) => console.log(`    ${name.padEnd(24)} ${ms(median(times[name]))}`));
  console.log(`    script-free first paint  ${ms(median(floors.scriptFree))}`);
  console.log(`    console-only first paint ${ms(median(floors.consoleOnly))}`);
}

// --- The run ------------------------------------------------------------------------------------

// Pins a launched browser and every process it has started to these cores: the processes it
// starts later inherit them.
function pin(browser, cores) {
  const pids = [browser.process().pid];
  for (let i = 0; i < pids.length; i += 1) {
    try {
      pids.push(...execFileSync("pgrep", ["-P", String(pids[i])]).toString().trim().split("\n").filter(Boolean).map(Number));
    } catch {
      // pgrep finds no child of this one.
    }
  }
  for (const pid of pids) {
    execFileSync("taskset", ["-a", "-p", "-c", cores, String(pid)], { stdio: "ignore" });
  }
}

const p75 = (values) => quantile(values, 0.75);
// The ratio of the medians, and the middle half and extremes of the round-by-round ratios.
function ratioText(mine, floor) {
  const pairs = mine.map((value, i) => value / floor[i]);
  return `${(median(mine) / median(floor)).toFixed(2)}x (round by round: middle half ${quantile(pairs, 0.25).toFixed(2)} to ${quantile(pairs, 0.75).toFixed(2)}, all ${Math.min(...pairs).toFixed(2)} to ${Math.max(...pairs).toFixed(2)})`;
}

async function measure(pinning, cores) {
  const browsers = [];
  for (const engine of engines) {
    const browser = await launch(engine);
    pin(browser, cores);
    browsers.push(browser);
  }
  const kinds = ["page", "scriptFree", "consoleOnly", "coreFloor", "throttled", "against", "againstThrottled"];
  const results = Object.fromEntries(browsers.map((b) => [b.engine, Object.fromEntries(kinds.map((kind) => [kind, []]))]));
  const loadBefore = loadavg()[0];
  for (let i = 0; i < loads; i += 1) {
    for (const browser of browsers) {
      const slowed = browser.engine === "chromium";
      const turns = ["page", "scriptFree", "consoleOnly", "coreFloor", ...(slowed ? ["throttled"] : []),
        ...(urls.against === undefined ? [] : ["against", ...(slowed ? ["againstThrottled"] : [])])];
      const rotated = [...turns.slice(i % turns.length), ...turns.slice(0, i % turns.length)];
      for (const which of rotated) {
        const into = results[browser.engine][which];
        if (which === "page" || which === "throttled") {
          into.push(await loadPage(browser, { throttled: which === "throttled" }));
        } else if (which === "against" || which === "againstThrottled") {
          into.push(await loadPage(browser, { throttled: which === "againstThrottled", url: urls.against }));
        } else {
          into.push(await loadFloor(browser, urls[which]));
        }
      }
    }
  }
  console.log(`=== browsers pinned to ${pinning} (taskset -c ${cores}); load average ${loadBefore.toFixed(1)} before, ${loadavg()[0].toFixed(1)} after`);
  for (const browser of browsers) {
    const { page, scriptFree, consoleOnly, coreFloor, throttled, against, againstThrottled } = results[browser.engine];
    const weapon = page.map((load) => load.weapon);
    console.log(`${browser.engine}: ${await browser.version()}`);
    console.log(`  first weapon painted:             ${spread(weapon)}`);
    console.log(`  the page's first contentful paint: ${spread(page.map((load) => load.paint))}`);
    console.log(`  core floor, first paint:          ${spread(coreFloor)}`);
    console.log(`  console-only page, first paint:   ${spread(consoleOnly)}`);
    console.log(`  script-free copy, first paint:    ${spread(scriptFree)}`);
    console.log(`  first weapon / core floor:         ${ratioText(weapon, coreFloor)}`);
    console.log(`  first weapon / console-only paint: ${ratioText(weapon, consoleOnly)}`);
    console.log(`  first weapon / script-free paint:  ${ratioText(weapon, scriptFree)}`);
    console.log(`  core floor / console-only paint:   ${ratioText(coreFloor, consoleOnly)}`);
    console.log(`  first paint without the weapon:   ${page.filter((load) => load.lacking).length} of ${page.length} loads`);
    console.log(`  sort by name, input to next paint:  p75 ${ms(p75(page.map((load) => load.sortPaint)))}; ${spread(page.map((load) => load.sortPaint))}`);
    console.log(`  filter keystroke, input to next paint: p75 ${ms(p75(page.map((load) => load.filterPaint)))}; ${spread(page.map((load) => load.filterPaint))}`);
    console.log(`  sort by name, to its rows laid out: ${spread(page.map((load) => load.sort))}`);
    console.log(`  filter by name, to its rows laid out: ${spread(page.map((load) => load.filter))}`);
    console.log(`  an add from a row, to the collection laid out: ${spread(page.map((load) => load.add))}`);
    console.log(`  the page's own longest step while loading: ${spread(page.map((load) => load.step))}`);
    console.log(`  the catalogue whole (every row, standing and order), from the navigation: ${spread(page.map((load) => load.ready))}`);
    const longTasks = (list) => {
      const counts = list.map((load) => load.longTasks.filter((d) => d >= kLongTask).length);
      return `${counts.filter((count) => count > 0).length} of ${list.length} loads had one (median ${median(counts)}, at most ${Math.max(...counts)} a load); longest ${spread(list.map((load) => Math.max(0, ...load.longTasks)))}`;
    };
    console.log(`  unslowed, tasks of ${kLongTask} ms or more while loading: ${longTasks(page)}`);
    if (throttled.length > 0) {
      console.log(`  CPU slowed ${kThrottle}x, ${throttled.length} loads:`);
      console.log(`    tasks of ${kLongTask} ms or more while loading: ${longTasks(throttled)}`);
      console.log(`    first weapon painted: ${spread(throttled.map((load) => load.weapon))}`);
      console.log(`    sort by name, input to next paint: p75 ${ms(p75(throttled.map((load) => load.sortPaint)))}; ${spread(throttled.map((load) => load.sortPaint))}`);
      console.log(`    filter keystroke, input to next paint: p75 ${ms(p75(throttled.map((load) => load.filterPaint)))}; ${spread(throttled.map((load) => load.filterPaint))}`);
      console.log(`    sort by name, to its rows laid out: ${spread(throttled.map((load) => load.sort))}`);
      console.log(`    filter by name, to its rows laid out: ${spread(throttled.map((load) => load.filter))}`);
      console.log(`    an add from a row: ${spread(throttled.map((load) => load.add))}`);
      console.log(`    the catalogue whole, from the navigation: ${spread(throttled.map((load) => load.ready))}`);
    } else {
      console.log("  no CPU throttling in this engine");
    }
    const heaps = page.map((load) => load.heap).filter((heap) => heap !== undefined);
    console.log(heaps.length > 0 ? `  JavaScript heap once loaded: median ${(median(heaps) / 1048576).toFixed(1)} MiB`
      : "  JavaScript heap: this engine gives the page no figure");
    console.log(`  WebAssembly memory (the catalogue's only copy is in it): ${(median(page.map((load) => load.wasm)) / 1048576).toFixed(1)} MiB`);
    if (against.length > 0) {
      const other = against.map((load) => load.weapon);
      console.log(`  ${againstArg} (the other page), in the same rounds:`);
      console.log(`    its first weapon painted: ${spread(other)}`);
      console.log(`    its first weapon / core floor: ${ratioText(other, coreFloor)}`);
      console.log(`    its first weapon / console-only paint: ${ratioText(other, consoleOnly)}`);
      console.log(`    its first paint without the weapon: ${against.filter((load) => load.lacking).length} of ${against.length} loads`);
      console.log(`    its sort by name, input to next paint: p75 ${ms(p75(against.map((load) => load.sortPaint)))}; filter keystroke p75 ${ms(p75(against.map((load) => load.filterPaint)))}`);
      console.log(`    its unslowed tasks of ${kLongTask} ms or more: ${longTasks(against)}`);
      console.log("    this page over the other, round by round:");
      const lines = [["first weapon painted", (l) => l.weapon], ["sort, to next paint", (l) => l.sortPaint], ["filter keystroke, to next paint", (l) => l.filterPaint],
        ["sort by name, laid out", (l) => l.sort], ["filter by name, laid out", (l) => l.filter], ["an add from a row", (l) => l.add], ["own longest step while loading", (l) => l.step],
        ["the catalogue whole", (l) => l.ready]];
      lines.forEach(([name, take]) => console.log(`      ${name}: ${ratioText(page.map(take), against.map(take))} (${ms(median(page.map(take)))} against ${ms(median(against.map(take)))})`));
      if (againstThrottled.length > 0) {
        console.log(`    CPU slowed ${kThrottle}x: its tasks of ${kLongTask} ms or more: ${longTasks(againstThrottled)}`);
        console.log(`      its sort, input to next paint: p75 ${ms(p75(againstThrottled.map((load) => load.sortPaint)))}; filter keystroke p75 ${ms(p75(againstThrottled.map((load) => load.filterPaint)))}`);
        lines.forEach(([name, take]) => console.log(`      ${name}: ${ratioText(throttled.map(take), againstThrottled.map(take))}`));
      }
    }
  }
  for (const browser of browsers) {
    await browser.close();
  }
}

console.log(`kravo.html: ${statSync(pagePath).size} bytes; ${loads} rounds of cold loads of each page in each engine, interleaved`);
if (tracing) {
  for (const engine of engines) {
    const browser = await launch(engine);
    pin(browser, cpus);
    console.log(`${browser.engine}: ${await browser.version()} (taskset -c ${cpus})`);
    if (browser.engine === "chromium") {
      await traceChromium(browser);
    }
    await marks(browser);
    await browser.close();
  }
} else {
  if (!coreStarts) {
    throw new Error(`${pagePath} starts its core asynchronously: it has no core floor to be measured against`);
  }
  await measure("a few cores of the machine", cpus);
  await measure("one core", oneCpu);
}
