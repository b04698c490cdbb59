// The page's speed and size, measured in headless Chromium and Firefox ESR over fresh loads of
// kravo.html#seed=279 from disk: the page's size; how long after navigation the first weapon is
// painted; the longest main-thread task while the page loads (Chromium's long-task entries, and
// in both engines the page's own longest step); a filter over all 65,536 rows with its table
// laid out, a sort by a heading and an add to the collection; and the page's JavaScript heap
// and WebAssembly memory once loaded. Medians over the loads.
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
  const figures = { painted: [], longTask: [], step: [], filter: [], sort: [], add: [], heap: [], wasm: [] };
  for (let i = 0; i < loads; i += 1) {
    const tab = await openTab(browser, "about:blank");
    // Long tasks from the first one on, and when the report's text was first painted (element
    // timing); Firefox has neither, and leaves the lists empty.
    await tab.evaluateOnNewDocument(() => {
      globalThis.kravoLongTasks = [];
      globalThis.kravoPainted = [];
      if (PerformanceObserver.supportedEntryTypes?.includes("longtask")) {
        new PerformanceObserver((list) => {
          globalThis.kravoLongTasks.push(...list.getEntries().map((entry) => entry.duration));
        }).observe({ type: "longtask", buffered: true });
      }
      if (PerformanceObserver.supportedEntryTypes?.includes("element")) {
        new PerformanceObserver((list) => {
          globalThis.kravoPainted.push(...list.getEntries().map((entry) => entry.renderTime));
        }).observe({ type: "element", buffered: true });
      }
    });
    await tab.goto(`${pathToFileURL(page).href}#seed=279`);
    await tab.waitForSelector("body[data-catalogue=ready]");
    const loaded = await tab.evaluate(async () => ({
      // The paint itself where the engine reports it, else the first task after the next frame.
      painted: globalThis.kravoPainted[0] ?? performance.getEntriesByName("kravo:first-weapon-painted")[0].startTime,
      longTask: Math.max(0, ...globalThis.kravoLongTasks),
      longTasks: PerformanceObserver.supportedEntryTypes?.includes("longtask") ?? false,
      wasm: (await globalThis.kravoCoreReady).HEAPU8.length,
      step: Math.max(...performance.getEntriesByType("measure").filter((m) => m.name.startsWith("kravo:load")).map((m) => m.duration)),
    }));
    figures.painted.push(loaded.painted);
    figures.step.push(loaded.step);
    figures.wasm.push(loaded.wasm);
    if (loaded.longTasks) {
      figures.longTask.push(loaded.longTask);
    }
    // The heap once garbage is collected, through the DevTools protocol: Chromium only (the
    // page's own performance.memory rounds to whole megabytes).
    if (engine === "chromium") {
      const session = await tab.createCDPSession();
      await session.send("HeapProfiler.collectGarbage");
      figures.heap.push((await tab.metrics()).JSHeapUsedSize);
      await session.detach();
    }
    // Filters over all rows: by name, by a range, both, and back; each timed from the keystroke's
    // input event to the table's rows laid out.
    for (const [id, value] of [["name-filter", "KR"], ["range-low", "20"], ["name-filter", ""], ["range-low", ""]]) {
      figures.filter.push(await tab.$eval(`#${id}`, (element, wanted) => {
        const start = performance.now();
        element.value = wanted;
        element.dispatchEvent(new Event("input", { bubbles: true }));
        document.getElementById("catalogue-body").getBoundingClientRect();
        return performance.now() - start;
      }, value));
    }
    // A sort by a heading and back, and an add from a row, each timed from the click to its
    // result laid out.
    const clicked = (selector) => tab.$eval(selector, (element) => {
      const start = performance.now();
      element.click();
      document.getElementById("catalogue-body").getBoundingClientRect();
      document.getElementById("collection-list").getBoundingClientRect();
      return performance.now() - start;
    });
    for (const heading of [5, 5, 2]) {
      figures.sort.push(await clicked(`#catalogue-head th:nth-child(${heading}) button`));
    }
    for (const position of [0, 1, 2]) {
      figures.add.push(await clicked(`#catalogue-body tr[data-position='${position}'] td.add button`));
    }
    await tab.finish();
  }
  await browser.close();
  console.log(`${engine}: ${version}`);
  console.log(`  first weapon painted: median ${ms(median(figures.painted))} after navigation (of ${loads} loads; target 100 ms)`);
  console.log(figures.longTask.length > 0
    ? `  longest main-thread task while loading: median ${ms(median(figures.longTask))}, worst ${ms(Math.max(...figures.longTask))} (long tasks are those over 50 ms: 0 means none)`
    : "  longest main-thread task while loading: no long-task entries in this engine");
  console.log(`  longest step of the page's own while loading: median ${ms(median(figures.step))}, worst ${ms(Math.max(...figures.step))} (target under 50 ms)`);
  console.log(`  filter over all rows, laid out: median ${ms(median(figures.filter))}, slowest ${ms(Math.max(...figures.filter))} (target 50 ms)`);
  console.log(`  sort by a heading, laid out: median ${ms(median(figures.sort))}, slowest ${ms(Math.max(...figures.sort))}`);
  console.log(`  add a row to the collection, laid out: median ${ms(median(figures.add))}, slowest ${ms(Math.max(...figures.add))}`);
  console.log(figures.heap.length > 0
    ? `  JavaScript heap once loaded: median ${(median(figures.heap) / 1048576).toFixed(1)} MiB`
    : "  JavaScript heap: this engine gives the page no figure");
  console.log(`  WebAssembly memory (the catalogue's only copy is in it): ${(median(figures.wasm) / 1048576).toFixed(1)} MiB`);
}
