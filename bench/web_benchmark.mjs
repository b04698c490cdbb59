// The page's speed, measured in headless Chromium: how long after navigation the first weapon
// is drawn, how long the catalogue takes to build, and how long a filter over all its rows takes
// to answer, as medians over fresh page loads; and the page's size.
// Usage: node bench/web_benchmark.mjs [build-web/kravo.html] [LOADS]
// (needs `npm ci --prefix tests/web` for playwright-core, and Debian's chromium)
import { statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { launchChromium } from "../tests/web/browser.mjs";

const page = resolve(process.argv[2] ?? "build-web/kravo.html");
const loads = Number(process.argv[3] ?? 20);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const browser = await launchChromium();
const firstWeapon = [];
const catalogue = [];
const filters = [];
for (let i = 0; i < loads; i += 1) {
  const context = await browser.newContext();
  const tab = await context.newPage();
  await tab.goto(`${pathToFileURL(page).href}#seed=279`);
  await tab.waitForSelector("body[data-catalogue=ready]", { state: "attached" });
  firstWeapon.push(await tab.evaluate(() => performance.getEntriesByName("kravo:first-weapon")[0].startTime));
  catalogue.push(await tab.evaluate(() => performance.getEntriesByName("kravo:catalogue")[0].duration));
  // Filters over all 65,536 rows: by name, by a range, both; each answered with the table drawn.
  await tab.evaluate(() => performance.clearMeasures("kravo:filter"));
  await tab.fill("#name-filter", "KR");
  await tab.fill("#range-low", "20");
  await tab.fill("#name-filter", "");
  await tab.fill("#range-low", "");
  filters.push(...(await tab.evaluate(() => performance.getEntriesByName("kravo:filter").map((m) => m.duration))));
  await context.close();
}
await browser.close();

const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`page ready, first weapon drawn: median ${ms(median(firstWeapon))} after navigation (of ${loads} loads; target 200 ms)`);
console.log(`catalogue built: median ${ms(median(catalogue))} (target 100 ms)`);
console.log(`filter over all rows: median ${ms(median(filters))}, slowest ${ms(Math.max(...filters))} (target 50 ms)`);
console.log(`kravo.html: ${(statSync(page).size / 1024).toFixed(1)} KB (target 300 KB)`);
