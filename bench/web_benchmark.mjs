// The page's speed and size, measured in headless Chromium and Firefox ESR over fresh loads of
// kravo.html#seed=279 from disk: the page's size; how long after navigation the first weapon is
// painted; the longest main-thread task while the page loads (Chromium's long-task entries, and
// in both engines the page's own longest step); a filter over all 65,536 rows with its table
// drawn; and the page's JavaScript heap once loaded. Medians over the loads.
// Usage: node bench/web_benchmark.mjs [build-web/kravo.html] [LOADS]
// (needs `npm ci --prefix tests/web` for puppeteer-core, and Debian's chromium and firefox-esr;
// KRAVO_ENGINES=chromium or =firefox measures one)
import { statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { engines, launch, openTab } from "../tests/web/browser.mjs";

const page = resolve(process.argv[2] ?? "build-web/kravo.html");
const loads = Number(process.argv[3] ?? 20);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

console.log(`kravo.html: ${(statSync(page).size / 1024).toFixed(1)} KB (target 200 KB)`);
for (const engine of engines) {
  const browser = await launch(engine);
  const version = await browser.version();
  const figures = { painted: [], longTask: [], step: [], filter: [], heap: [] };
  for (let i = 0; i < loads; i += 1) {
    const tab = await openTab(browser, "about:blank");
    // Long tasks from the first one on; Firefox has no such entries and leaves the list empty.
    await tab.evaluateOnNewDocument(() => {
      globalThis.kravoLongTasks = [];
      if (PerformanceObserver.supportedEntryTypes?.includes("longtask")) {
        new PerformanceObserver((list) => {
          globalThis.kravoLongTasks.push(...list.getEntries().map((entry) => entry.duration));
        }).observe({ type: "longtask", buffered: true });
      }
    });
    await tab.goto(`${pathToFileURL(page).href}#seed=279`);
    await tab.waitForSelector("body[data-catalogue=ready]");
    const loaded = await tab.evaluate(() => ({
      painted: performance.getEntriesByName("kravo:first-weapon-painted")[0].startTime,
      longTask: Math.max(0, ...globalThis.kravoLongTasks),
      longTasks: PerformanceObserver.supportedEntryTypes?.includes("longtask") ?? false,
      step: Math.max(...performance.getEntriesByType("measure").filter((m) => m.name.startsWith("kravo:load")).map((m) => m.duration)),
      heap: performance.memory?.usedJSHeapSize ?? null,
    }));
    figures.painted.push(loaded.painted);
    figures.step.push(loaded.step);
    if (loaded.longTasks) {
      figures.longTask.push(loaded.longTask);
    }
    if (loaded.heap !== null) {
      figures.heap.push(loaded.heap);
    }
    // Filters over all rows: by name, by a range, both, and back; each with its rows drawn.
    await tab.evaluate(() => performance.clearMeasures("kravo:filter"));
    for (const [id, value] of [["name-filter", "KR"], ["range-low", "20"], ["name-filter", ""], ["range-low", ""]]) {
      await tab.$eval(`#${id}`, (element, wanted) => {
        element.value = wanted;
        element.dispatchEvent(new Event("input", { bubbles: true }));
      }, value);
    }
    figures.filter.push(...(await tab.evaluate(() => performance.getEntriesByName("kravo:filter").map((m) => m.duration))));
    await tab.finish();
  }
  await browser.close();
  console.log(`${engine}: ${version}`);
  console.log(`  first weapon painted: median ${ms(median(figures.painted))} after navigation (of ${loads} loads; target 100 ms)`);
  console.log(figures.longTask.length > 0
    ? `  longest main-thread task while loading: median ${ms(median(figures.longTask))}, worst ${ms(Math.max(...figures.longTask))} (long tasks are those over 50 ms: 0 means none)`
    : "  longest main-thread task while loading: no long-task entries in this engine");
  console.log(`  longest step of the page's own while loading: median ${ms(median(figures.step))}, worst ${ms(Math.max(...figures.step))} (target under 50 ms)`);
  console.log(`  filter over all rows, drawn: median ${ms(median(figures.filter))}, slowest ${ms(Math.max(...figures.filter))} (target 50 ms)`);
  console.log(figures.heap.length > 0
    ? `  JavaScript heap once loaded: median ${(median(figures.heap) / 1048576).toFixed(1)} MiB`
    : "  JavaScript heap: this engine gives the page no figure");
}
