// Browser tests of kravo.html's first screen and start, in both engines: the weapon's console
// and the seed box in the first screen of every device, the page's parts reached by keyboard, the
// weapon first painted kept, and nothing the player does in the first moments lost.
// Usage: KRAVO_PAGE=build-web/kravo.html KRAVO_LINUX_BINARY=build/kravo node --test first_screen.test.mjs
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { spawnSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { axeViolations, engines, launch, openTab } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const pageUrl = pathToFileURL(resolve(process.env.KRAVO_PAGE ?? join(root, "build-web/kravo.html"))).href;
const binary = resolve(process.env.KRAVO_LINUX_BINARY ?? join(root, "build/kravo"));
const work = mkdtempSync(join(tmpdir(), "kravo-first-"));
after(() => rmSync(work, { recursive: true, force: true }));

// The name of the file `kravo -r SEED` writes, run in a fresh folder of its own.
function fileNameOf(seedText) {
  const dir = mkdtempSync(join(work, "run-"));
  spawnSync(binary, ["-r", seedText], { cwd: dir, stdio: "ignore" });
  return readdirSync(dir).join(",");
}
const expectedFile = readFileSync(join(root, "tests/e2e/expected/RPSJL.QWX"));

// The sizes of the devices players use, from a desktop to the smallest phone.
const kScreens = [[1280, 900], [768, 1024], [375, 667], [320, 568]];

// Set up in every page before its first byte: what the page shows as it is first shown
// (data-started) and as the rest is shown (data-rest), each with where its parts stand then.
function watchStart() {
  const boxes = (selectors) => Object.fromEntries(selectors.map((selector) => {
    const element = document.querySelector(selector);
    const box = element?.getBoundingClientRect();
    return [selector, box === undefined ? null : `${Math.round(box.left)},${Math.round(box.top)},${Math.round(box.width)}`];
  }));
  globalThis.kravoStart = {};
  new MutationObserver(() => {
    const body = document.body;
    if (body?.dataset.started !== undefined && globalThis.kravoStart.shown === undefined) {
      globalThis.kravoStart.shown = {
        report: document.getElementById("report").textContent,
        title: document.getElementById("weapon-title").textContent,
        boxes: boxes(["#weapon-title", "#report-caption", "#report"]),
      };
    }
    if (body?.dataset.rest !== undefined && globalThis.kravoStart.rest === undefined) {
      globalThis.kravoStart.rest = { boxes: boxes(["#seed", "#seed-form button[type=submit]", "#download", ".card", ".file-figure", ".top-bar nav"]) };
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-started", "data-rest"] });
  globalThis.kravoStart.boxes = boxes;
}

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    before(async () => {
      browser = await launch(engine);
    });
    after(async () => {
      await browser?.close();
    });

    async function openWatched(hash, options = {}) {
      const page = await openTab(browser, "about:blank", options);
      await page.evaluateOnNewDocument(watchStart);
      return page;
    }
    const ready = (page) => page.waitForSelector("body[data-catalogue=ready]", { timeout: 60000 });

    test("the weapon's console and the seed box are in the first screen of every device, under a bar of one line", async () => {
      for (const [width, height] of kScreens) {
        const at = `${width}×${height}`;
        const page = await openTab(browser, `${pageUrl}#seed=279`, { viewport: { width, height } });
        await ready(page);
        const seen = await page.evaluate(() => {
          const box = (selector) => document.querySelector(selector).getBoundingClientRect();
          const inView = (selector) => {
            const { top, bottom, left, right } = box(selector);
            return top >= 0 && bottom <= innerHeight && left >= 0 && right <= document.documentElement.clientWidth;
          };
          const nav = document.querySelector(".top-bar ul");
          const oneLine = (selector) => {
            const element = document.querySelector(selector);
            return element.scrollHeight <= element.clientHeight && element.scrollWidth <= element.clientWidth;
          };
          return {
            console: inView("#report"),
            seed: inView("#seed"),
            make: inView("#seed-form button[type=submit]"),
            bar: Math.round(box(".top-bar").height),
            parts: [...nav.querySelectorAll("a")].filter((link) => link.offsetParent !== null).map((link) => link.textContent),
            partsFit: nav.scrollWidth <= nav.clientWidth,
            title: oneLine("#weapon-title"),
            caption: oneLine("#report-caption"),
            // The version and commit are told in About, at the page's end.
            about: box("#about").top > innerHeight && !document.querySelector("main").textContent.includes("Version"),
            purpose: document.querySelector(".purpose").textContent.replace(/\s+/g, " ").includes("into the folder the game's weapon-plugin tool reads"),
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
          };
        });
        assert.deepEqual(seen, {
          console: true, seed: true, make: true, bar: 44, parts: ["Weapon", "Catalogue", "Compare", "Collection", ...(width > 576 ? ["About"] : [])],
          partsFit: true, title: true, caption: true, about: true, purpose: true, sideways: false,
        }, at);
        assert.deepEqual(page.errors, [], at);
        await page.finish();
      }
    });

    test("the skip link, the bar's parts and \"/\" move the focus by keyboard and leave the weapon and its address", async () => {
      const page = await openTab(browser, `${pageUrl}#seed=279`, { viewport: { width: 375, height: 667 } });
      await ready(page);
      const focus = () => page.evaluate(() => {
        const element = document.activeElement;
        const { top, bottom } = element.getBoundingClientRect();
        // A box may stand at a fraction of a pixel past the window's edge, where it is scrolled to.
        return { id: element.id || element.textContent, inView: top > -1 && bottom < innerHeight + 1 };
      });
      const kept = async (label) => assert.deepEqual(await page.evaluate(() => [location.hash, document.getElementById("weapon-name").textContent]),
        ["#seed=279", "RPSJL.QWX"], label);
      await page.keyboard.press("Tab");
      assert.deepEqual(await focus(), { id: "Skip to the weapon", inView: true }, "the first Tab");
      await page.keyboard.press("Enter");
      assert.deepEqual(await focus(), { id: "weapon-title", inView: true }, "the skip link");
      await kept("the skip link");
      // From the top: the skip link, then the bar's parts in order.
      const cases = [
        { part: 1, wanted: "weapon-title" },
        { part: 2, wanted: "catalogue-title" },
        // Nothing compared yet: the weapon's Compare, which starts a comparison.
        { part: 3, wanted: "compare-shown" },
        { part: 4, wanted: "collection-title" },
      ];
      for (const { part, wanted } of cases) {
        await page.evaluate(() => {
          scrollTo(0, 0);
          document.querySelector(".skip-link").focus();
        });
        for (let i = 0; i < part; i += 1) {
          await page.keyboard.press("Tab");
        }
        await page.keyboard.press("Enter");
        assert.deepEqual(await focus(), { id: wanted, inView: true }, `part ${part}`);
        await kept(`part ${part}`);
      }
      // "/" goes to the name filter from anywhere but a text box, where it is typed.
      await page.evaluate(() => scrollTo(0, 0));
      await page.focus("#report");
      await page.keyboard.press("/");
      assert.deepEqual(await focus(), { id: "name-filter", inView: true });
      assert.equal(await page.$eval("#name-filter", (field) => field.value), "");
      await page.focus("#seed");
      await page.keyboard.press("End");
      await page.keyboard.press("/");
      assert.deepEqual([(await focus()).id, await page.$eval("#seed", (field) => field.value)], ["seed", "279/"]);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("the weapon first painted is the weapon the page keeps, by seed, by name and by the clock", async () => {
      // The clock as it runs: a second reading of it would make another weapon.
      for (const hash of ["#seed=279", "#seed=rpsjl", "#seed=1E39", ""]) {
        const page = await openWatched(hash);
        await page.goto(`${pageUrl}${hash}`);
        await ready(page);
        const { shown, kept } = await page.evaluate(() => ({
          shown: globalThis.kravoStart.shown,
          kept: { report: document.getElementById("report").textContent, title: document.getElementById("weapon-title").textContent },
        }));
        assert.notEqual(shown.report, "", `${hash}: the page was shown without its weapon`);
        assert.deepEqual({ report: shown.report, title: shown.title }, kept, hash);
        if (hash === "") {
          const seed = await page.$eval("#seed", (field) => field.value);
          assert.equal(kept.title, `Weapon ${fileNameOf(seed)}`, "the clock's weapon is its seed's");
        }
        assert.deepEqual(page.errors, [], hash);
        await page.finish();
      }
    });

    test("an address changed while the page starts is acted on once it can", async () => {
      // Changed as soon as the first weapon is drawn, and as soon as the page has been read.
      for (const when of ["drawn", "read"]) {
        const page = await openTab(browser, "about:blank");
        await page.evaluateOnNewDocument((moment) => {
          const change = () => {
            location.hash = "#seed=17";
          };
          if (moment === "read") {
            document.addEventListener("DOMContentLoaded", change);
            return;
          }
          const watcher = new MutationObserver(() => {
            if (document.getElementById("report")?.textContent) {
              watcher.disconnect();
              change();
            }
          });
          watcher.observe(document, { childList: true, subtree: true });
        }, when);
        await page.goto(`${pageUrl}#seed=279`);
        await ready(page);
        assert.deepEqual(await page.evaluate(() => [document.getElementById("weapon-name").textContent, document.getElementById("seed").value, location.hash]),
          [fileNameOf("17"), "17", "#seed=17"], when);
        assert.deepEqual(page.errors, [], when);
        await page.finish();
      }
    });

    test("a press on Download, Add or a column's heading while the page starts works once it can", async () => {
      const page = await openTab(browser, "about:blank");
      await page.evaluateOnNewDocument(() => {
        globalThis.pressedEarly = [];
        const watcher = new MutationObserver(() => {
          if (!globalThis.pressedEarly.includes("download") && document.getElementById("report")?.textContent) {
            globalThis.pressedEarly.push("download", "add");
            document.getElementById("download").click();
            document.getElementById("add-shown").click();
          }
          const heading = [...document.querySelectorAll("#catalogue-head button")].find((button) => button.textContent.startsWith("NAME"));
          if (heading !== undefined && !globalThis.pressedEarly.includes("heading")) {
            globalThis.pressedEarly.push(document.body.dataset.catalogue === "ready" ? "heading, too late" : "heading");
            heading.click();
          }
        });
        watcher.observe(document, { childList: true, subtree: true });
      });
      await page.goto(`${pageUrl}#seed=279`);
      await ready(page);
      assert.deepEqual(await page.evaluate(() => globalThis.pressedEarly), ["download", "add", "heading"]);
      // The download is the weapon's file, not the page.
      let saved = [];
      for (const started = Date.now(); saved.length === 0 && Date.now() - started < 10000;) {
        saved = readdirSync(page.downloadPath).filter((name) => !/\.(crdownload|part)$/.test(name));
        await page.evaluate(() => new Promise((done) => setTimeout(done, 50)));
      }
      assert.deepEqual(saved, ["RPSJL.QWX"]);
      assert.deepEqual(readFileSync(join(page.downloadPath, "RPSJL.QWX")), expectedFile);
      await page.waitForFunction(() => document.getElementById("collection-list").textContent.includes("279"), { polling: 50 });
      assert.equal(await page.$eval("#catalogue-head th[aria-sort=ascending] button", (button) => button.textContent.replace(/\W+$/, "")), "NAME");
      assert.equal(await page.evaluate(() => location.hash.startsWith("#seed=279")), true);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("nothing painted moves while the page starts, at 1280, 768, 375 and 320 px", async () => {
      for (const [width, height] of kScreens) {
        const at = `${width}×${height}`;
        const page = await openWatched("#seed=279", { viewport: { width, height } });
        await page.goto(`${pageUrl}#seed=279`);
        await ready(page);
        const { start, now, shifts } = await page.evaluate(() => new Promise((done) => {
          const start = globalThis.kravoStart;
          const now = { shown: start.boxes(Object.keys(start.shown.boxes)), rest: start.boxes(Object.keys(start.rest.boxes)) };
          // Chromium measures shifts of what was painted (given only to an observer, the
          // entries so far delivered before the next frame), each named here by what moved.
          const shifted = [];
          const named = (entries) => entries.flatMap((entry) => entry.sources.map((source) => {
            const node = source.node;
            return `${node?.id || node?.className || node?.nodeName}: ${source.previousRect.y} to ${source.currentRect.y}`;
          }));
          let observer = null;
          if (PerformanceObserver.supportedEntryTypes.includes("layout-shift")) {
            observer = new PerformanceObserver((list) => shifted.push(...named(list.getEntries())));
            observer.observe({ type: "layout-shift", buffered: true });
          }
          requestAnimationFrame(() => setTimeout(() => done({ start, now, shifts: [...shifted, ...named(observer?.takeRecords() ?? [])] }), 0));
        }));
        assert.deepEqual(now.shown, start.shown.boxes, `${at}: the title, caption and console`);
        assert.deepEqual(now.rest, start.rest.boxes, `${at}: what is shown after the first paint`);
        assert.deepEqual(shifts, [], at);
        await page.finish();
      }
    });

    test("axe-core finds no violation in the first screen of a phone, with the skip link in use", async () => {
      for (const [width, height] of [[375, 667], [320, 568]]) {
        const page = await openTab(browser, `${pageUrl}#seed=279`, { viewport: { width, height } });
        await ready(page);
        assert.deepEqual(await axeViolations(page), [], `${width}×${height}`);
        await page.keyboard.press("Tab");
        assert.deepEqual(await axeViolations(page), [], `${width}×${height}, the skip link shown`);
        await page.finish();
      }
    });
  });
}
