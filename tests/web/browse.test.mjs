// Browser tests of walking the catalogue with a row's weapon beside the list, in both engines:
// the panel covers no control, walking is one history entry, the keys go on walking from the
// panel, and what the page says about the panel is withdrawn once it stops being true.
// Usage: KRAVO_PAGE=build-web/kravo.html KRAVO_LINUX_BINARY=build/kravo node --test browse.test.mjs
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { axeViolations, downloaded, engines, launch, openTab, openTabWith } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const pageUrl = pathToFileURL(resolve(process.env.KRAVO_PAGE ?? join(root, "build-web/kravo.html"))).href;
const binary = resolve(process.env.KRAVO_LINUX_BINARY ?? join(root, "build/kravo"));

// kravo --list's rows: a row's weapon name is its second field.
const [header, ...rows] = spawnSync(binary, ["--list"], { maxBuffer: 64 * 1024 * 1024 }).stdout.toString()
  .trimEnd().split("\n").map((line) => line.split(","));
const fileOf = (position) => `${rows[position][1]}.QWX`;
const file279 = readFileSync(join(root, "tests/e2e/expected/RPSJL.QWX"));
// The plugin file kravo -r SEED writes, made in a folder of its own.
function fileOfSeed(seed) {
  const folder = mkdtempSync(join(tmpdir(), "kravo-browse-"));
  try {
    spawnSync(binary, ["-r", String(seed)], { cwd: folder });
    const [name] = readdirSync(folder);
    return readFileSync(join(folder, name));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Drops files on the element `at` (its middle), as the player drags them there.
function drop(page, files, at) {
  return page.evaluate(async (list, selector) => {
    const transfer = new DataTransfer();
    for (const { name, bytes } of list) {
      transfer.items.add(new File([new Uint8Array(bytes)], name));
    }
    const box = document.querySelector(selector).getBoundingClientRect();
    const [clientX, clientY] = [box.left + box.width / 2, box.top + box.height / 2];
    document.elementFromPoint(clientX, clientY).dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true, clientX, clientY }));
  }, files.map(({ name, bytes }) => ({ name, bytes: [...bytes] })), at);
}

// The controls of the page outside the panel that the panel's box overlaps in the window, each as
// its tag and text, with every box cut to what its scrolling boxes show of it. The list's rows are left out
// where `rowsToo` is false: on a narrow window the sheet lies over the list's lower rows, and
// the row with the keyboard's place is checked on its own.
function coveredControls(page, { rowsToo }) {
  return page.evaluate((withRows) => {
    const seen = (element) => {
      let { left, top, right, bottom } = element.getBoundingClientRect();
      [left, top, right, bottom] = [Math.max(left, 0), Math.max(top, 0), Math.min(right, innerWidth), Math.min(bottom, innerHeight)];
      for (let box = element.parentElement; box !== null; box = box.parentElement) {
        if (getComputedStyle(box).overflow !== "visible") {
          const clip = box.getBoundingClientRect();
          left = Math.max(left, clip.left);
          top = Math.max(top, clip.top);
          right = Math.min(right, clip.right);
          bottom = Math.min(bottom, clip.bottom);
        }
      }
      return { left, top, right, bottom };
    };
    const panel = seen(document.getElementById("row-weapon"));
    const controls = [...document.querySelectorAll("button, input, select, a[href], summary, [tabindex='0']")]
      .filter((element) => !document.getElementById("row-weapon").contains(element) && element.getClientRects().length > 0)
      .filter((element) => withRows || element.closest("#catalogue-body") === null);
    return controls.filter((element) => {
      const box = seen(element);
      // A pixel's overlap is the engines' rounding of the borders that touch.
      return box.right - box.left > 0 && box.bottom - box.top > 0
        && Math.min(box.right, panel.right) - Math.max(box.left, panel.left) > 1
        && Math.min(box.bottom, panel.bottom) - Math.max(box.top, panel.top) > 1;
    }).map((element) => `${element.tagName} ${element.id || element.textContent.trim().slice(0, 30)}`);
  }, rowsToo);
}

const panelState = (page) => page.evaluate(() => ({
  hidden: document.getElementById("row-weapon").hidden,
  name: document.getElementById("row-weapon-name").textContent,
  shown: document.getElementById("weapon-name").textContent,
  hash: location.hash,
}));

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    before(async () => {
      browser = await launch(engine);
    });
    after(async () => {
      await browser?.close();
    });
    async function openPage(hash, viewport = { width: 1280, height: 900 }) {
      const page = await openTab(browser, pageUrl + hash, { viewport });
      await page.waitForSelector("body[data-catalogue=ready]");
      return page;
    }
    // Opens the row at `position` by keyboard, from the list's first row.
    async function openRow(page, position) {
      await page.focus("#catalogue-body tr[data-position]");
      await page.keyboard.press("Home");
      for (let i = 0; i < position; i += 1) {
        await page.keyboard.press("ArrowDown");
      }
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.getElementById("row-weapon").hidden);
    }

    for (const { width, height, beside } of [{ width: 1280, height: 900, beside: true }, { width: 768, height: 1024, beside: false }]) {
      test(`at ${width}×${height} the weapon beside the list covers no control wherever the page is scrolled`, async () => {
        const page = await openPage("#seed=279", { width, height });
        await openRow(page, 6);
        const layout = await page.evaluate(() => {
          const list = document.getElementById("table-scroller").getBoundingClientRect();
          const panel = document.getElementById("row-weapon").getBoundingClientRect();
          return { besideList: panel.left >= list.right, inWindow: panel.top >= 0 && panel.bottom <= innerHeight + 1 };
        });
        assert.deepEqual(layout, { besideList: beside, inWindow: true });
        // With the list in view, then the page scrolled to its top, to its end, and a step above the list.
        const places = [
          ["the list in view", () => {}],
          ["the page's top", () => window.scrollTo(0, 0)],
          ["the page's end", () => window.scrollTo(0, document.documentElement.scrollHeight)],
          ["above the list", () => window.scrollTo(0, document.getElementById("filters").getBoundingClientRect().top + scrollY - 100)],
        ];
        for (const [where, scroll] of places) {
          await page.evaluate(scroll);
          await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
          assert.deepEqual(await coveredControls(page, { rowsToo: beside }), [], where);
        }
        // The row with the keyboard's place stays clear of the sheet on a narrow window.
        await page.evaluate(() => document.getElementById("table-scroller").scrollIntoView({ block: "start" }));
        await page.keyboard.press("ArrowDown");
        const row = await page.evaluate(() => {
          const focused = document.activeElement.getBoundingClientRect();
          const list = document.getElementById("table-scroller").getBoundingClientRect();
          const panel = document.getElementById("row-weapon").getBoundingClientRect();
          return {
            position: document.activeElement.dataset.position,
            clear: focused.bottom <= panel.top + 1 || Math.min(focused.right, list.right) <= panel.left + 1,
          };
        });
        assert.deepEqual(row, { position: "7", clear: true });
        assert.deepEqual(await axeViolations(page), [], "the weapon beside the list");
        assert.deepEqual(page.errors, []);
        await page.finish();
      });
    }

    test("at 320×640 the sheet shows the console and the four values with no scroll inside it, the row above it", async () => {
      const page = await openPage("#seed=279", { width: 320, height: 640 });
      await openRow(page, 5);
      const fit = await page.evaluate(() => {
        const panel = document.getElementById("row-weapon");
        const box = panel.getBoundingClientRect();
        const inside = (id) => {
          const part = document.getElementById(id).getBoundingClientRect();
          return part.top >= box.top && part.bottom <= box.bottom && part.left >= box.left && part.right <= box.right + 0.5;
        };
        const report = document.getElementById("row-report");
        const row = document.activeElement.getBoundingClientRect();
        return {
          scrollsInside: panel.scrollHeight > panel.clientHeight + 1,
          inWindow: box.top >= 0 && box.bottom <= innerHeight + 1,
          console: inside("row-report") && report.scrollWidth <= report.clientWidth + 1,
          values: document.querySelectorAll("#row-summary dt").length === 4 && inside("row-summary"),
          row: row.top >= 0 && row.bottom <= box.top + 1,
        };
      });
      assert.deepEqual(fit, { scrollsInside: false, inWindow: true, console: true, values: true, row: true });
      assert.deepEqual(await axeViolations(page), [], "the sheet on a phone");
      await page.finish();
    });

    test("at 640×450 (a window at 200% zoom) the list's headings and the row stay in the window above the sheet while walking", async () => {
      const page = await openPage("#seed=279", { width: 640, height: 450 });
      await openRow(page, 3);
      const seen = () => page.evaluate(() => {
        const head = document.getElementById("catalogue-head").getBoundingClientRect();
        const row = document.activeElement.getBoundingClientRect();
        const sheet = document.getElementById("row-weapon").getBoundingClientRect();
        return { position: document.activeElement.dataset.position, head: head.top >= -1 && head.bottom <= sheet.top + 1, row: row.top >= head.bottom - 1 && row.bottom <= sheet.top + 1 };
      });
      assert.deepEqual(await seen(), { position: "3", head: true, row: true });
      for (const [key, times, position] of [["ArrowDown", 12, "15"], ["ArrowUp", 5, "10"]]) {
        for (let i = 0; i < times; i += 1) {
          await page.keyboard.press(key);
        }
        assert.deepEqual(await seen(), { position, head: true, row: true }, key);
      }
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("walking 20 rows is one history entry: one Back closes the panel and leaves the list where it is", async () => {
      const page = await openPage("#seed=279");
      const entries = await page.evaluate(() => history.length);
      await openRow(page, 2);
      for (let i = 0; i < 10; i += 1) {
        await page.keyboard.press("ArrowDown");
      }
      // Next by the button, and the arrow keys go on walking from it.
      for (let i = 0; i < 5; i += 1) {
        await page.click("#row-next");
      }
      assert.equal(await page.evaluate(() => document.activeElement.id), "row-next");
      for (let i = 0; i < 5; i += 1) {
        await page.keyboard.press("ArrowDown");
      }
      assert.deepEqual(await panelState(page), { hidden: false, name: fileOf(22), shown: fileOf(22), hash: `#seed=${rows[22][0]}` });
      await page.keyboard.press("ArrowUp");
      assert.equal((await panelState(page)).name, fileOf(21));
      await page.keyboard.press("ArrowDown");
      assert.equal(await page.evaluate(() => history.length), entries + 1);
      const listTop = () => page.evaluate(() => document.getElementById("table-scroller").getBoundingClientRect().top);
      const before = await listTop();
      await page.goBack();
      await page.waitForFunction(() => document.getElementById("row-weapon").hidden);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(await panelState(page), { hidden: true, name: fileOf(22), shown: "RPSJL.QWX", hash: "#seed=279" });
      assert.ok(Math.abs((await listTop()) - before) <= 1, `the list moved from ${before} to ${await listTop()}`);
      // The focus was on the panel, which is gone: it is on the list's row, and the keys walk on.
      assert.equal(await page.evaluate(() => document.activeElement.dataset.position), "22");
      // At the list's first row, Previous gives its focus to Next.
      await page.keyboard.press("Home");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.getElementById("row-weapon").hidden);
      await page.click("#row-next");
      await page.click("#row-previous");
      assert.equal(await page.evaluate(() => document.activeElement.id), "row-next");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("what the page says of the panel is withdrawn once it stops being true", async () => {
      const page = await openPage("#seed=279");
      const status = () => page.$eval("#catalogue-status", (element) => element.textContent);
      const open = `Seed ${rows[4][0]}, ${fileOf(4)}, is open beside the list.`;
      // Each way of closing the panel takes back the line saying it is open.
      const closings = [
        ["Escape", () => page.keyboard.press("Escape")],
        ["Close", () => page.click("#row-close")],
        ["The whole weapon", () => page.click("#row-full")],
      ];
      for (const [how, closeIt] of closings) {
        await openRow(page, 4);
        assert.equal(await status(), open, how);
        await closeIt();
        assert.equal(await page.$eval("#row-weapon", (panel) => panel.hidden), true, how);
        assert.equal(await status(), "", how);
      }
      // "Back to the list" goes once another weapon is made in the seed box: it would return to a
      // row whose weapon is no longer shown.
      assert.equal(await page.$eval("#back-to-list", (element) => element.hidden), false);
      await page.$eval("#seed", (box) => { box.value = "17"; });
      await page.click("#seed-form button[type=submit]");
      await page.waitForFunction(() => document.getElementById("back-to-list").hidden);
      // The panel closed by another weapon says which is shown above, until another is.
      await openRow(page, 4);
      await page.click("#add-shown"); // any control outside the panel: the panel stays open
      await page.$eval("#seed", (box) => { box.value = "5"; });
      await page.click("#seed-form button[type=submit]");
      await page.waitForFunction(() => document.getElementById("row-weapon").hidden);
      assert.equal(await status(), "The weapon beside the list is closed: JYJHHBW.QWX is shown above.");
      await page.$eval("#seed", (box) => { box.value = "279"; });
      await page.click("#seed-form button[type=submit]");
      await page.waitForFunction(() => document.getElementById("weapon-name").textContent === "RPSJL.QWX");
      assert.equal(await status(), "");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    // Under the seed box is in the first screen at 1280 (where the phone's first screen ends is
    // the header's to decide); the words are the same on every size.
    for (const { viewport, firstScreen } of [{ viewport: { width: 1280, height: 900 }, firstScreen: true }, { viewport: { width: 375, height: 667 }, firstScreen: false }]) {
      test(`at ${viewport.width}×${viewport.height} a link's view that cannot all be read is told under the seed box, and withdrawn once the view changes`, async () => {
        const page = await openPage("#seed=279&sort=-NOPE&AMMO=30..20&&", viewport);
        const told = () => page.evaluate(() => {
          const { top, bottom } = document.getElementById("link-status").getBoundingClientRect();
          return {
            seedBox: document.getElementById("link-status").textContent,
            table: document.getElementById("view-status").textContent,
            underSeedBox: document.getElementById("seed-form").contains(document.getElementById("link-status")),
            inFirstScreen: scrollY === 0 && top >= 0 && bottom <= innerHeight,
          };
        });
        const problems = "sort=-NOPE: no column is called NOPE; AMMO=30..20: its first end is above its second, so no weapon matches it; "
          + 'an empty part ("&&", or "&" at the end): left out';
        const words = `The link's view is shown as far as it could be read: ${problems}.`;
        const first = await told();
        assert.deepEqual(first, { seedBox: `${words} The catalogue is below.`, table: words, underSeedBox: true, inFirstScreen: firstScreen || first.inFirstScreen });
        await page.click("#clear-filters");
        await page.waitForFunction(() => document.getElementById("link-status").textContent === "");
        assert.equal((await told()).table, "");
        // A column in small letters is the column, said so.
        await page.evaluate(() => { location.hash = "#seed=279&sort=ammo"; });
        await page.waitForFunction(() => document.querySelector("#catalogue-head th[aria-sort=ascending]")?.dataset.column === "AMMO"
          || document.querySelector("#catalogue-head th[aria-sort=ascending] button")?.textContent === "AMMO");
        assert.equal((await told()).table, "The link's view is shown as far as it could be read: ammo: read as AMMO.");
        assert.deepEqual(await axeViolations(page), [], "a link's view told");
        assert.deepEqual(page.errors, []);
        await page.finish();
      });
    }

    test("files dropped on the list: a near miss offers its weapon, Open brings it into view, and Add all counts each weapon once", async () => {
      const page = await openPage("#seed=5");
      await page.evaluate(() => document.getElementById("table-scroller").scrollIntoView({ block: "start" }));
      const lfAlone = Buffer.from(file279.toString("latin1").replaceAll("\r\n", "\n"), "latin1");
      await drop(page, [{ name: "S17.QWX", bytes: fileOfSeed(17) }, { name: "unix.QWX", bytes: lfAlone },
        { name: "RPSJL.QWX", bytes: file279 }, { name: "copy.QWX", bytes: file279 }], "#table-scroller");
      await page.waitForFunction(() => document.querySelectorAll("#file-answers li").length === 4);
      const offered = await page.$$eval("#file-answers li", (items) => items.map((item) => [...item.querySelectorAll("button")].map((button) => button.textContent)));
      assert.deepEqual(offered, [17, 279, 279, 279].map((seed) => [`Open seed ${seed}`, `Add seed ${seed} to collection`]));
      assert.equal(await page.$eval("#weapon-name", (name) => name.textContent), fileOf(17));
      // The near miss's Open shows its weapon, brought into view from the list.
      await page.click("#file-answers li:nth-child(2) button");
      await page.waitForFunction(() => document.getElementById("weapon-name").textContent === "RPSJL.QWX");
      assert.ok(await page.$eval("#weapon-title", (title) => title.getBoundingClientRect().top >= -1 && title.getBoundingClientRect().bottom <= innerHeight));
      // Two files of seed 279 and one of seed 17 are two weapons found.
      const addAll = await page.$eval("#file-answers > button", (button) => button.textContent);
      assert.equal(addAll, "Add all 2 found to collection");
      await page.click("#file-answers > button");
      assert.equal(await page.$$eval("#collection-list li", (items) => items.length), 2);
      assert.deepEqual(await axeViolations(page), [], "files answered on the list");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a row focused without the arrow keys opens on Enter; the comparison's headings are the weapons' names alone", async () => {
      const page = await openPage("#seed=279&compare=279,5,17");
      // A screen reader moves the focus itself: Enter opens the row it is on.
      await page.$eval("#catalogue-body tr[data-position='2']", (row) => row.focus());
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.getElementById("row-weapon").hidden);
      assert.equal(await page.$eval("#row-weapon-name", (name) => name.textContent), fileOf(2));
      // Each heading holds its weapon's name and no button; the buttons still take their weapon out.
      const headings = () => page.$$eval("#compare-table thead th[scope=col]", (ths) => ths.map((th) => `${th.textContent}|${th.querySelectorAll("button").length}`));
      assert.deepEqual(await headings(), [`Value|0`, `${rows[279][1]} · 279|0`, `${rows[5][1]} · 5|0`, `${rows[17][1]} · 17|0`]);
      await page.click(`#compare-table button[aria-label^="Take ${rows[5][1]}, seed 5"]`);
      assert.deepEqual(await headings(), [`Value|0`, `${rows[279][1]} · 279|0`, `${rows[17][1]} · 17|0`]);
      assert.deepEqual(await axeViolations(page), [], "a row opened by Enter, a comparison");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("in forced colours the standing bars are drawn in the system's colours", async () => {
      const page = await openTabWith(browser, `${pageUrl}#seed=279`, { forcedColours: true });
      await page.waitForSelector("body[data-catalogue=ready]");
      await page.waitForSelector(".standing-bar[style]");
      const drawn = await page.evaluate(() => {
        const bar = document.querySelector(".standing-bar[style]");
        const none = (colour) => colour === "transparent" || /^rgba\(.*, 0\)$/.test(colour);
        return {
          forced: matchMedia("(forced-colors: active)").matches,
          bar: !none(getComputedStyle(bar).backgroundColor),
          mark: !none(getComputedStyle(bar, "::after").backgroundColor) && getComputedStyle(bar, "::after").content !== "none",
          apart: getComputedStyle(bar).backgroundColor !== getComputedStyle(bar, "::after").backgroundColor,
        };
      });
      assert.deepEqual(drawn, { forced: true, bar: true, mark: true, apart: true });
      await page.finish();
    });

    test("a three-weapon comparison fits at 1280 and is readable at 375, stays in the address, comes back on reload, and Compare none can be undone", async () => {
      const page = await openPage("#seed=279");
      for (const seed of [279, 5, 17]) {
        await page.$eval("#seed", (box, text) => { box.value = text; }, String(seed));
        await page.click("#seed-form button[type=submit]");
        await page.waitForFunction((name) => document.getElementById("weapon-name").textContent === name, {}, fileOf(seed));
        await page.click("#compare-shown");
      }
      // The comparison is in the address while in use, after the weapon's part.
      assert.equal(await page.evaluate(() => location.hash), "#seed=17&compare=279,5,17");
      const fits = (target) => target.evaluate(() => {
        const table = document.getElementById("compare-table").getBoundingClientRect();
        const scroller = document.querySelector(".compare-scroller");
        const names = [...document.querySelectorAll("#compare-table thead th[scope=col]")].slice(1).map((th) => th.getBoundingClientRect());
        return {
          fits: scroller.scrollWidth <= scroller.clientWidth + 1 && table.right <= innerWidth,
          // Each weapon's name and its first values are in one window's height from the heading.
          readable: names.length === 3 && names.every((box) => box.right <= innerWidth && box.width > 0)
            && document.querySelector("#compare-table tbody tr:nth-child(6)").getBoundingClientRect().bottom - table.top <= innerHeight,
        };
      });
      assert.deepEqual(await fits(page), { fits: true, readable: true }, "at 1280");
      // Where values differ, the row's highest and lowest are marked.
      const ammo = await page.$$eval("#compare-table tbody tr:not(.compare-label)", (trs) => {
        const tr = trs.find((row) => row.querySelector("th").firstChild.textContent === "AMMO");
        return [...tr.querySelectorAll("td")].map((td) => td.className);
      });
      const values = [279, 5, 17].map((seed) => Number(rows[seed][header.indexOf("AMMO")]));
      assert.deepEqual(ammo, values.map((value) => (value === Math.max(...values) ? "compare-highest" : value === Math.min(...values) ? "compare-lowest" : "")));
      // Reloaded, the comparison is back; on a phone it is readable without a scroll sideways.
      await page.reload();
      await page.waitForSelector("body[data-catalogue=ready]");
      await page.waitForFunction(() => document.querySelectorAll("#compare-table thead th[scope=col]").length === 4);
      await page.setViewport({ width: 375, height: 667 });
      await page.evaluate(() => document.getElementById("compare-title").scrollIntoView({ block: "start" }));
      assert.deepEqual(await fits(page), { fits: true, readable: true }, "at 375");
      assert.deepEqual(await axeViolations(page), [], "a comparison on a phone");
      // Compare none, then Undo.
      await page.click("#clear-compare");
      assert.equal(await page.evaluate(() => location.hash), "#seed=17");
      // The offer to undo is where the player looks: focused, in the window.
      assert.ok(await page.evaluate(() => {
        const undo = document.activeElement;
        const { top, bottom } = undo.getBoundingClientRect();
        return undo.closest("#compare-status") !== null && top >= 0 && bottom <= innerHeight;
      }));
      await page.click("#compare-status button");
      assert.equal(await page.$$eval("#compare-table thead th[scope=col]", (ths) => ths.length), 4);
      assert.equal(await page.evaluate(() => location.hash), "#seed=17&compare=279,5,17");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("four weapons compared against a chosen one: each value's difference, equal rows hidden, and on a phone every name and value in the first screen", async () => {
      const seeds = [279, 5, 17, 100];
      const page = await openPage(`#seed=279&compare=${seeds.join(",")}`);
      await page.waitForFunction(() => document.querySelectorAll("#compare-table thead th[scope=col]").length === 5);
      await page.select("#compare-base", "5");
      // What each cell says against seed 5, and which rows are equal in all four, from kravo --list.
      const columns = header.slice(2);
      const against = (value, base) => (value === base ? "=" : value > base ? `+${value - base}` : `\u2212${base - value}`);
      const expected = columns.map((column) => {
        const values = seeds.map((seed) => Number(rows[seed][header.indexOf(column)]));
        return { column, differences: values.map((value, i) => (i === 1 ? "" : against(value, values[1]))), equal: values.every((value) => value === values[0]) };
      });
      const shown = () => page.$$eval("#compare-table tbody tr:not(.compare-label)", (trs) => trs.map((tr) => ({
        column: tr.querySelector("th").firstChild.textContent,
        differences: [...tr.querySelectorAll("td")].map((td) => td.querySelector(".compare-difference")?.textContent ?? ""),
        hidden: tr.hidden || tr.getClientRects().length === 0,
      })));
      assert.deepEqual((await shown()).map(({ column, differences }) => ({ column, differences })), expected.map(({ column, differences }) => ({ column, differences })));
      assert.match(await page.$eval("#compare-table thead th.compare-base", (th) => th.textContent), /· 5 \(base\)$/);
      assert.ok(expected.some(({ equal }) => equal), "the four weapons share a value somewhere");
      await page.click("#compare-hide-equal");
      assert.deepEqual((await shown()).map(({ column, hidden }) => [column, hidden]), expected.map(({ column, equal }) => [column, equal]));
      const hiddenCount = expected.filter(({ equal }) => equal).length;
      assert.equal(await page.$eval("#compare-hidden-count", (p) => p.textContent), `${hiddenCount} of ${columns.length} rows, the same in all of these, hidden.`);
      assert.deepEqual(await axeViolations(page), [], "four weapons against one, equal rows hidden");
      // The base and the hidden rows are in the address, and a reload shows the same comparison.
      await page.waitForFunction(() => location.hash.endsWith("&compare=279,5,17,100&base=5&hide=equal"));
      await page.reload();
      await page.waitForFunction(() => document.querySelectorAll("#compare-table thead th[scope=col]").length === 5
        && document.getElementById("compare-base").value === "5");
      assert.equal(await page.$eval("#compare-hide-equal", (box) => box.checked), true);
      assert.deepEqual((await shown()).map(({ column, differences, hidden }) => ({ column, differences, hidden })),
        expected.map(({ column, differences, equal }) => ({ column, differences, hidden: equal })));
      // A base that is none of the weapons compared, and another word for hide, are said.
      await page.evaluate(() => { location.hash = "#seed=279&compare=279,5&base=17&hide=same"; });
      await page.waitForFunction(() => document.querySelectorAll("#compare-table thead th[scope=col]").length === 3);
      assert.equal(await page.$eval("#compare-status", (p) => p.textContent),
        'The link\'s base, "17", is none of the weapons compared. The link\'s "hide=same" is not "hide=equal", so no rows are hidden.');
      assert.equal(await page.$eval("#compare-hide-equal", (box) => box.checked), false);
      assert.equal(await page.$eval("#view-status", (p) => p.textContent), "");
      await page.evaluate((wanted) => { location.hash = wanted; }, `#seed=279&compare=${seeds.join(",")}&base=5&hide=equal`);
      await page.waitForFunction(() => document.querySelectorAll("#compare-table thead th[scope=col]").length === 5
        && document.getElementById("compare-base").value === "5");
      // Taking the base out ends the differences; the rows stay hidden.
      await page.click("#compare-table button[aria-label*=\"seed 5,\"]");
      assert.equal(await page.$$eval("#compare-table .compare-difference", (spans) => spans.length), 0);
      assert.equal(await page.$eval("#compare-base", (select) => select.value), "");
      await page.select("#compare-base", "17");
      await page.$eval("#seed", (box) => { box.value = "5"; });
      await page.click("#seed-form button[type=submit]");
      await page.waitForFunction((name) => document.getElementById("weapon-name").textContent === name, {}, fileOf(5));
      await page.click("#compare-shown");
      await page.waitForFunction(() => document.querySelectorAll("#compare-table thead th[scope=col]").length === 5);
      // On a phone: no scroll sideways, and from the comparison's heading each weapon's name
      // and its first three values with their differences in the window.
      await page.setViewport({ width: 375, height: 667 });
      await page.evaluate(() => document.getElementById("compare-title").scrollIntoView({ block: "start" }));
      const phone = await page.evaluate(() => {
        const scroller = document.querySelector(".compare-scroller");
        const seen = (element) => {
          const box = element.getBoundingClientRect();
          return box.width > 0 && box.left >= 0 && box.right <= innerWidth && box.top >= 0 && box.bottom <= innerHeight;
        };
        const names = [...document.querySelectorAll("#compare-table thead th[scope=col]")].slice(1);
        const firstValues = [...document.querySelectorAll("#compare-table tbody tr:not(.compare-label):not([hidden])")].slice(0, 3)
          .flatMap((tr) => [...tr.querySelectorAll("td .compare-value, td .compare-difference")]);
        return { sideways: scroller.scrollWidth > scroller.clientWidth + 1, names: names.length, namesSeen: names.every(seen), valuesSeen: firstValues.length === 3 * 7 && firstValues.every(seen) };
      });
      assert.deepEqual(phone, { sideways: false, names: 4, namesSeen: true, valuesSeen: true });
      assert.deepEqual(await axeViolations(page), [], "four weapons against one, on a phone");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a shared list downloads as one zip of its weapons' files, and the collection stays as it was", async () => {
      const seeds = [279, 5, 17];
      const page = await openPage(`#seeds=${seeds.join(",")}`);
      await page.waitForFunction(() => !document.getElementById("shared").hidden);
      const before = await page.$eval("#collection-list", (list) => list.children.length);
      const zip = await downloaded(page, "#download-shared");
      assert.equal(zip.name, "kravo-shared.zip");
      assert.equal(await page.$eval("#shared-download-status", (p) => p.textContent), "kravo-shared.zip: 3 plugin files.");
      const folder = mkdtempSync(join(tmpdir(), "kravo-shared-"));
      try {
        writeFileSync(join(folder, "shared.zip"), zip.bytes);
        execFileSync("unzip", ["-q", "shared.zip"], { cwd: folder });
        rmSync(join(folder, "shared.zip"));
        assert.deepEqual(readdirSync(folder).sort(), seeds.map(fileOf).sort());
        for (const seed of seeds) {
          assert.deepEqual(readFileSync(join(folder, fileOf(seed))), fileOfSeed(seed), fileOf(seed));
        }
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
      assert.equal(await page.$eval("#collection-list", (list) => list.children.length), before);
      assert.deepEqual(await axeViolations(page), [], "a shared list downloaded");
      // Another list shared: what was said of the first one's zip is withdrawn.
      await page.evaluate(() => { location.hash = "#seeds=5,17"; });
      await page.waitForFunction(() => document.getElementById("shared-count").textContent === "(2)");
      assert.equal(await page.$eval("#shared-download-status", (p) => p.textContent), "");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("the collection's list is one Tab stop, with 2 weapons as with 100, and the arrow keys walk inside it", async () => {
      const page = await openPage("#seed=279");
      // The Tab presses from the seed box to the name filter, and the buttons of the list met.
      const tabsToFilter = async () => {
        await page.focus("#seed");
        const met = [];
        for (let presses = 1; presses <= 200; presses += 1) {
          await page.keyboard.press("Tab");
          const { id, listed } = await page.evaluate(() => ({
            id: document.activeElement.id, listed: document.activeElement.closest("#collection-list") !== null ? document.activeElement.textContent : null,
          }));
          if (listed !== null) {
            met.push(listed);
          }
          if (id === "name-filter") {
            return { presses, met };
          }
        }
        return { presses: Infinity, met };
      };
      const keep = async (count) => {
        await page.evaluate((seeds) => localStorage.setItem("kravo.collection", JSON.stringify(seeds)), rows.slice(0, count).map((row) => Number(row[0])));
        await page.reload();
        await page.waitForSelector("body[data-catalogue=ready]");
        await page.waitForFunction((wanted) => document.getElementById("collection-list").children.length === wanted, {}, count);
      };
      await keep(2);
      const two = await tabsToFilter();
      await keep(100);
      const hundred = await tabsToFilter();
      assert.deepEqual(hundred, { presses: two.presses, met: [`${fileOf(0)} · ${rows[0][0]}`] });
      assert.deepEqual(await axeViolations(page), [], "a list of 100 weapons");
      // Inside the list: Up and Down keep to the entry's button or its ×, Left and Right walk
      // every button, Home and End go to the ends, and no key walks past them.
      const at = () => page.evaluate(() => {
        const focused = document.activeElement;
        const item = focused.closest("#collection-list > li");
        return item === null ? focused.id : `${[...item.parentElement.children].indexOf(item)}${focused.textContent === "×" ? "×" : ""}`;
      });
      await page.focus("#collection-list li:first-child button");
      const walk = [["ArrowDown", "1"], ["ArrowRight", "1×"], ["ArrowDown", "2×"], ["End", "99×"], ["ArrowDown", "99×"],
        ["ArrowRight", "99×"], ["ArrowLeft", "99"], ["ArrowUp", "98"], ["Home", "0"], ["ArrowUp", "0"], ["ArrowLeft", "0"], ["ArrowDown", "1"]];
      for (const [key, place] of walk) {
        await page.keyboard.press(key);
        assert.equal(await at(), place, key);
      }
      const stops = () => page.$$eval("#collection-list button", (buttons) => buttons.filter((element) => element.tabIndex === 0).length);
      assert.equal(await stops(), 1);
      // Tab leaves the list, and Shift+Tab comes back to where the keys left off.
      await page.keyboard.press("Tab");
      assert.notEqual((await at()).length, 1);
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      assert.equal(await at(), "1");
      // Enter opens the entry's weapon; its × removes it, and the keys go on from the next entry.
      await page.keyboard.press("Enter");
      await page.waitForFunction((name) => document.getElementById("weapon-name").textContent === name, {}, fileOf(1));
      await page.focus("#collection-list li:nth-child(2) button");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => document.getElementById("collection-list").children.length === 99);
      assert.equal(await at(), "1");
      assert.equal(await stops(), 1);
      await page.keyboard.press("ArrowDown");
      assert.equal(await page.evaluate(() => document.activeElement.textContent), `${fileOf(3)} · ${rows[3][0]}`);
      // A shared list is one Tab stop too.
      await page.evaluate(() => { location.hash = "#seeds=279,5,17"; });
      await page.waitForFunction(() => document.getElementById("shared-count").textContent === "(3)");
      assert.deepEqual(await page.$$eval("#shared-list button", (buttons) => buttons.map((element) => element.tabIndex)), [0, -1, -1]);
      await page.focus("#shared-list li:first-child button");
      await page.keyboard.press("End");
      assert.equal(await page.evaluate(() => document.activeElement.textContent), `${fileOf(17)} · 17`);
      assert.deepEqual(await page.$$eval("#shared-list button", (buttons) => buttons.map((element) => element.tabIndex)), [-1, -1, 0]);
      assert.deepEqual(await axeViolations(page), [], "a shared list walked by keys");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("what a tab said of the collection is taken back once another tab makes it untrue, and an add after emptying adds", async () => {
      const first = await openPage("#seed=279");
      const second = await openTab(browser, `${pageUrl}#seed=279`, { beside: first });
      await second.waitForSelector("body[data-catalogue=ready]");
      // A tab in the background is not drawn: each step brings its tab to the front.
      const act = async (page, selector) => {
        await page.bringToFront();
        await page.click(selector);
      };
      const listed = (page, count) => page.waitForFunction((wanted) => document.getElementById("collection-list").children.length === wanted, {}, count);
      const lines = (page) => page.evaluate(() => [document.getElementById("share-status").textContent, document.getElementById("collection-status").textContent]);
      const changed = (count) => `Another tab changed the collection: it holds ${count} now.`;
      await act(second, "#add-shown");
      await act(second, "#add-shown");
      assert.deepEqual(await lines(second), Array(2).fill("RPSJL.QWX is in the collection already."));
      await listed(first, 1);
      await act(first, "#clear-collection");
      await listed(second, 0);
      await second.waitForFunction((words) => document.getElementById("collection-status").textContent === words, {}, changed("no weapons"));
      assert.deepEqual(await lines(second), Array(2).fill(changed("no weapons")));
      // The first tab's own words still hold.
      assert.equal(await first.$eval("#collection-status", (line) => line.textContent), "The collection is empty. Undo");
      await act(second, "#add-shown");
      assert.deepEqual(await lines(second), Array(2).fill("RPSJL.QWX added."));
      await listed(first, 1);
      // Taken out and put back here, then the collection emptied there.
      await act(second, "#collection-list li:first-child button:last-child");
      await act(second, "#collection-status button");
      assert.equal((await lines(second))[1], "1 weapon put back.");
      await listed(first, 1);
      await act(first, "#clear-collection");
      await second.waitForFunction((words) => document.getElementById("collection-status").textContent === words, {}, changed("no weapons"));
      // Emptied here, then a weapon added there: the collection is no longer empty, and what was
      // taken out here can still be put back, after the one added there.
      await act(second, "#add-shown");
      await listed(first, 1);
      await act(second, "#clear-collection");
      await listed(first, 0);
      await first.bringToFront();
      await first.$eval("#seed", (box) => { box.value = "5"; });
      await first.click("#seed-form button[type=submit]");
      await first.waitForFunction((name) => document.getElementById("weapon-name").textContent === name, {}, fileOf(5));
      await act(first, "#add-shown");
      await second.waitForFunction(() => document.getElementById("collection-status").textContent === "1 weapon taken out. Undo");
      await act(second, "#collection-status button");
      assert.deepEqual(await second.$$eval("#collection-list li button:first-child", (buttons) => buttons.map((element) => element.textContent)),
        ["RPSJL.QWX · 279", `${fileOf(5)} · 5`]);
      assert.equal((await lines(second))[1], "1 weapon put back.");
      await listed(first, 2);
      assert.deepEqual(await axeViolations(second), [], "words taken back");
      assert.deepEqual([...first.errors, ...second.errors], []);
      await second.finish();
      await first.finish();
    });

    test("a shared list and a five-weapon comparison name each weapon they leave out", async () => {
      const page = await openPage("#seeds=8613,26536,279&compare=279,5,17,100,9");
      await page.waitForFunction(() => document.getElementById("compare-status").textContent !== "");
      assert.equal(await page.$eval("#shared-status", (line) => line.textContent),
        "The link lists 3 weapons; 1 is left out: seed 26536 (AHVO.QWX, as seed 8613 before it): a weapon folder holds one file of each name.");
      assert.equal(await page.$eval("#compare-status", (line) => line.textContent), `Of the link's comparison, seed 9 (${rows[9][1]}) is left out: it holds 4 weapons.`);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a collection's link carries each weapon's note, shown as text and kept by whoever adds the weapons; a link without notes still opens", async () => {
      const notes = "279:fast%2C%20light%20%26%20%231,17:%3Cb%3Ebold%3C%2Fb%3E";
      const page = await openPage(`#seeds=279,5,17&sort=-AMMO&notes=${notes}`);
      await page.waitForFunction(() => document.getElementById("shared-count").textContent === "(3)");
      const shared = () => page.$$eval("#shared-list li", (items) => items.map((item) => [item.querySelector("button").textContent, item.querySelector(".shared-note")?.textContent ?? null]));
      assert.deepEqual(await shared(), [["RPSJL.QWX · 279", "fast, light & #1"], [`${fileOf(5)} · 5`, null], [`${fileOf(17)} · 17`, "<b>bold</b>"]]);
      assert.equal(await page.$$eval("#shared-list b", (bold) => bold.length), 0);
      // The notes are the list's, not a part of the view the page cannot read.
      assert.equal(await page.$eval("#view-status", (line) => line.textContent), "");
      assert.ok(await page.$eval("#catalogue-head th[aria-sort=descending]", (th) => th.textContent.startsWith("AMMO")));
      // A note of the player's own stays; the others come from the link.
      await page.evaluate(() => localStorage.setItem("kravo.collection.notes", JSON.stringify({ 17: "mine" })));
      await page.click("#add-shared");
      assert.equal(await page.$eval("#collection-status", (line) => line.textContent), "3 weapons added. 1 note from the link kept.");
      assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem("kravo.collection.notes"))), { 17: "mine", 279: "fast, light & #1" });
      await page.click("#collection-table-part summary");
      // The table is drawn once the part's toggle is told, in a task of its own.
      await page.waitForFunction(() => document.querySelectorAll("#collection-table .note").length === 3);
      assert.deepEqual(await page.$$eval("#collection-table .note", (buttons) => buttons.map((element) => element.textContent)), ["fast, light & #1", "Add a note", "mine"]);
      // Its own link carries them on, and the link opened anew shows them.
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (copied) => { globalThis.copied = copied; } } });
      });
      await page.reload();
      await page.waitForSelector("body[data-catalogue=ready]");
      await page.click("#copy-collection");
      await page.waitForFunction(() => globalThis.copied !== undefined);
      const link = await page.evaluate(() => globalThis.copied);
      assert.equal(link, `${pageUrl}#seeds=279,5,17&notes=279:fast%2C%20light%20%26%20%231,17:mine`);
      const other = await openPage(link.slice(pageUrl.length));
      await other.waitForFunction(() => document.getElementById("shared-count").textContent === "(3)");
      assert.deepEqual((await other.$$eval(".shared-note", (spans) => spans.map((span) => span.textContent))), ["fast, light & #1", "mine"]);
      await other.evaluate(() => { location.hash = "#seeds=279,5"; });
      await other.waitForFunction(() => document.getElementById("shared-count").textContent === "(2)");
      assert.equal(await other.$$eval(".shared-note", (spans) => spans.length), 0);
      assert.deepEqual(await axeViolations(other), [], "a shared list with notes");
      assert.deepEqual([...page.errors, ...other.errors], []);
      await other.finish();
      await page.finish();
    });
  });
}
