// Browser tests of exploring the catalogue in kravo.html, in both engines, against the command
// line's own --list: where a value stands, what a heading means, a random weapon of the rows
// shown, and the rows shown as CSV.
// Usage: KRAVO_PAGE=build-web/kravo.html KRAVO_LINUX_BINARY=build/kravo node --test explorer.test.mjs
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { axeViolations, downloaded, engines, launch, openTab } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const pageUrl = pathToFileURL(resolve(process.env.KRAVO_PAGE ?? join(root, "build-web/kravo.html"))).href;
const binary = resolve(process.env.KRAVO_LINUX_BINARY ?? join(root, "build/kravo"));
const work = mkdtempSync(join(tmpdir(), "kravo-explorer-"));
after(() => rmSync(work, { recursive: true, force: true }));

// kravo --list: its header and its rows, each a line as written.
const listed = spawnSync(binary, ["--list"], { maxBuffer: 64 * 1024 * 1024 }).stdout.toString();
const [headerLine, ...rowLines] = listed.trimEnd().split("\n");
const header = headerLine.split(",");
const rows = rowLines.map((line) => line.split(","));
const column = (name) => header.indexOf(name);

async function fill(page, selector, value) {
  await page.$eval(selector, (element, wanted) => {
    element.value = wanted;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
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
    async function openPage(hash) {
      const page = await openTab(browser, pageUrl + hash);
      await page.waitForSelector("body[data-catalogue=ready]");
      return page;
    }

    test("a row opens beside the list, Previous and Next walk it by key and button, and the list stays put", async () => {
      const page = await openPage("#seed=279");
      await page.evaluate(() => document.getElementById("table-scroller").scrollIntoView({ block: "end" }));
      const place = () => page.evaluate(() => document.getElementById("table-scroller").getBoundingClientRect().top);
      const listTop = await place();
      // Where the list is in the window, to the pixel: a page scrolled to keep it there lands on whole pixels.
      const listStays = async () => assert.ok(Math.abs((await place()) - listTop) <= 1, `the list moved from ${listTop} to ${await place()}`);
      const beside = () => page.evaluate(() => ({
        hidden: document.getElementById("row-weapon").hidden,
        name: document.getElementById("row-weapon-name").textContent,
        report: document.getElementById("row-report").textContent,
        focused: document.activeElement.dataset.position ?? document.activeElement.id,
        hash: location.hash,
      }));
      const reportOf = (seed) => spawnSync(binary, ["-r", String(seed)], { cwd: work }).stdout.toString("latin1")
        .replaceAll("\x1a", "→").split("\r\n").slice(0, -1).join("\n");
      await page.focus("#catalogue-body tr[data-position='0']");
      for (let i = 0; i < 3; i += 1) {
        await page.keyboard.press("ArrowDown");
      }
      await page.keyboard.press("Enter");
      assert.deepEqual(await beside(), { hidden: false, name: "POQFCXIF.QWX", report: reportOf(3), focused: "3", hash: "#seed=3" });
      // The panel is in the window, beside the list, which has not moved.
      assert.ok(await page.$eval("#row-weapon", (panel) => panel.getBoundingClientRect().bottom <= innerHeight));
      await listStays();
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("ArrowDown");
      assert.deepEqual(await beside(), { hidden: false, name: "JYJHHBW.QWX", report: reportOf(5), focused: "5", hash: "#seed=5" });
      await page.keyboard.press("ArrowUp");
      assert.equal((await beside()).name, "LELXO.QWX");
      await page.click("#row-next");
      assert.equal((await beside()).name, "JYJHHBW.QWX");
      await listStays();
      // The whole weapon, and back to the same row, the list where it was.
      await page.click("#row-full");
      assert.ok(await page.$eval("#weapon-title", (title) => title.getBoundingClientRect().top > -1 && title.getBoundingClientRect().top < 200));
      assert.equal(await page.$eval("#download", (link) => link.textContent), "Download JYJHHBW.QWX");
      await page.keyboard.press("Enter"); // focus is on "Back to the list"
      await listStays();
      assert.equal((await beside()).focused, "5");
      // Opened again, Escape closes it and leaves the list's focus on the row.
      await page.keyboard.press("Enter");
      await page.keyboard.press("Escape");
      assert.deepEqual(await beside(), { hidden: true, name: "JYJHHBW.QWX", report: reportOf(5), focused: "5", hash: "#seed=5" });
      await page.keyboard.press("ArrowDown");
      assert.equal((await beside()).focused, "6");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("the weapon beside the list is the weapon shown: a sort or filter keeps its place, another weapon shown closes it", async () => {
      const page = await openPage("#seed=279");
      const panel = () => page.evaluate(() => ({
        hidden: document.getElementById("row-weapon").hidden,
        name: document.getElementById("row-weapon-name").textContent,
        place: document.getElementById("row-weapon-place").textContent,
        previous: document.getElementById("row-previous").disabled,
        next: document.getElementById("row-next").disabled,
      }));
      const nameOf = (row) => `${row[1]}.QWX`;
      await page.click("#catalogue-body tr[data-position='10'] td[data-column=NAME]");
      assert.deepEqual(await panel(), { hidden: false, name: nameOf(rows[10]), place: `row 11 of 65,536, seed ${rows[10][0]}`, previous: false, next: false });
      // A filter the weapon passes: its place among the rows that match, and Next walks those.
      const letter = rows[10][1][0];
      await fill(page, "#name-filter", letter);
      const matching = rows.filter((row) => row[1].includes(letter));
      const at = matching.indexOf(rows[10]);
      assert.equal((await panel()).place, `row ${(at + 1).toLocaleString("en")} of ${matching.length.toLocaleString("en")}, seed ${rows[10][0]}`);
      await page.click("#row-next");
      assert.equal((await panel()).name, nameOf(matching[at + 1]));
      await page.click("#row-previous");
      assert.equal((await panel()).name, nameOf(rows[10]));
      // A filter it does not pass: said, and no way along a list it is not in.
      await fill(page, "#name-filter", "ZZZZZZZZZ");
      assert.deepEqual(await panel(), { hidden: false, name: nameOf(rows[10]), place: `seed ${rows[10][0]}, not among the rows shown now`, previous: true, next: true });
      await fill(page, "#name-filter", "");
      // Back to the weapon shown before: the panel closes, and adds nothing in its stead.
      await page.click("#row-next");
      assert.equal((await panel()).name, nameOf(rows[11]));
      await page.goBack();
      await page.waitForFunction((seed) => location.hash.startsWith(`#seed=${seed}`), {}, rows[10][0]);
      await page.waitForFunction(() => document.getElementById("row-weapon").hidden);
      assert.match(await page.$eval("#catalogue-status", (element) => element.textContent), /closed/);
      // A random one of the rows shown opens beside the list, at its row, with the keyboard's place on it.
      await page.click("#random-shown");
      const opened = await page.evaluate(() => ({
        hidden: document.getElementById("row-weapon").hidden,
        name: document.getElementById("row-weapon-name").textContent,
        shown: document.getElementById("weapon-name").textContent,
        focusedName: document.activeElement.querySelector?.("td[data-column=NAME]")?.textContent,
      }));
      assert.equal(opened.hidden, false);
      assert.equal(opened.name, opened.shown);
      assert.equal(`${opened.focusedName}.QWX`, opened.name);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("on a phone the row with the keyboard's place stays above the weapon's sheet, and a sort shows its column", async () => {
      const page = await openTab(browser, `${pageUrl}#seed=279`, { viewport: { width: 375, height: 667 } });
      await page.waitForSelector("body[data-catalogue=ready]");
      await page.focus("#catalogue-body tr[data-position='0']");
      for (let i = 0; i < 8; i += 1) {
        await page.keyboard.press("ArrowDown");
      }
      await page.keyboard.press("Enter");
      const clear = () => page.evaluate(() => {
        const row = document.activeElement.getBoundingClientRect();
        const sheet = document.getElementById("row-weapon").getBoundingClientRect();
        return { position: document.activeElement.dataset.position, clear: row.top >= 0 && row.bottom <= sheet.top + 1 };
      });
      assert.deepEqual(await clear(), { position: "8", clear: true });
      for (let i = 0; i < 5; i += 1) {
        await page.keyboard.press("ArrowDown");
      }
      assert.deepEqual(await clear(), { position: "13", clear: true });
      await page.keyboard.press("Escape");
      // A view sorted by a column the picker did not show shows that column.
      await page.evaluate(() => { location.hash = "#seed=279&sort=-LOADINGTIME"; });
      await page.waitForFunction(() => document.querySelector("#catalogue-head th[aria-sort=descending] button")?.textContent === "LOADINGTIME");
      assert.equal(await page.$eval("#column-pick", (pick) => pick.selectedOptions[0].textContent), "LOADINGTIME");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a view is a link: reloaded and opened in a fresh page it shows the same rows, and Back walks the views", async () => {
      const page = await openPage("#seed=279");
      const rowsShown = (tab) => tab.$$eval("#catalogue-body tr[data-position]", (trs) => trs.slice(0, 8).map((tr) => tr.querySelector("td[data-column=SEED]").textContent));
      const status = (tab) => tab.$eval("#catalogue-status", (element) => element.textContent);
      const sorter = (name) => `#catalogue-head th:nth-child(${header.indexOf(name) + 2}) button`;
      await page.click(sorter("LOADINGTIME"));
      await page.click(sorter("LOADINGTIME"));
      await page.select("#range-column", String(column("AMMO")));
      await fill(page, "#range-low", "20");
      await page.click("#add-range");
      // Changes less than a second apart make one history entry: once the range is in the address,
      // the page's own clock is waited a second past that write, so the name is a view of its own.
      await page.waitForFunction(() => location.hash.includes("AMMO=20.."));
      const rangeWritten = await page.evaluate(() => performance.now());
      await page.waitForFunction((since) => performance.now() - since > 1000, { polling: 100 }, rangeWritten);
      await fill(page, "#name-filter", "k");
      const hash = new URL(page.url()).hash;
      assert.equal(hash, "#seed=279&sort=-LOADINGTIME&name=k&AMMO=20..");
      // The rows as --list has them: AMMO 20 or more, K in the name, the longest loading time first.
      const expected = rows.filter((row) => row[1].includes("K") && Number(row[column("AMMO")]) >= 20)
        .sort((a, b) => Number(b[column("LOADINGTIME")]) - Number(a[column("LOADINGTIME")]) || Number(a[0]) - Number(b[0]));
      assert.deepEqual(await rowsShown(page), expected.slice(0, 8).map((row) => row[0]));
      const told = await status(page);
      assert.equal(told, `${expected.length.toLocaleString("en")} of 65,536 weapons match.`);
      await page.reload();
      await page.waitForSelector("body[data-catalogue=ready]");
      assert.deepEqual(await rowsShown(page), expected.slice(0, 8).map((row) => row[0]));
      assert.equal(await page.$eval("#name-filter", (element) => element.value), "k");
      const shared = await openPage(hash);
      assert.deepEqual(await rowsShown(shared), expected.slice(0, 8).map((row) => row[0]));
      assert.equal(await status(shared), told);
      assert.equal(await shared.$eval("#weapon-name", (element) => element.textContent), "RPSJL.QWX");
      // Back: the view before the name was typed, then the one before the range.
      await shared.finish();
      await page.goBack();
      await page.waitForFunction(() => location.hash === "#seed=279&sort=-LOADINGTIME&AMMO=20..");
      await page.waitForFunction(() => document.getElementById("name-filter").value === "");
      const withoutName = rows.filter((row) => Number(row[column("AMMO")]) >= 20).length;
      assert.equal(await status(page), `${withoutName.toLocaleString("en")} of 65,536 weapons match.`);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a second sort key by Shift, shown in the headings, and a name that starts with or is the text, restored from the link", async () => {
      const page = await openPage("#seed=279");
      const seedsShown = (tab) => tab.$$eval("#catalogue-body tr[data-position]", (trs) => trs.slice(0, 10).map((tr) => tr.querySelector("td[data-column=SEED]").textContent));
      const sorter = (name) => `#catalogue-head th:nth-child(${column(name) + 2}) button`;
      // AMMO from the most, then TEMP2 from the least: the second by keyboard, Shift and Enter.
      await page.click(sorter("AMMO"));
      await page.click(sorter("AMMO"));
      await page.focus(sorter("TEMP2"));
      await page.keyboard.down("Shift");
      await page.keyboard.press("Enter");
      await page.keyboard.up("Shift");
      const marks = () => page.$$eval("#catalogue-head th[scope=col]", (ths) => ths.flatMap((th) => (th.getAttribute("aria-sort") !== "none" || th.dataset.sortThen
        ? [[th.querySelector("button").textContent, th.getAttribute("aria-sort"), th.dataset.sortThen ?? null, th.querySelector(".sort-then").textContent]] : [])));
      assert.deepEqual(await marks(), [["AMMO", "descending", null, ""], ["TEMP2", "none", "ascending", ", then sorted by this, ascending"]]);
      // Shift and a click on the second key turns it the other way.
      await page.keyboard.down("Shift");
      await page.click(sorter("TEMP2"));
      await page.keyboard.up("Shift");
      await page.select("#name-match", "starts");
      await fill(page, "#name-filter", "kr");
      const num = (row, name) => Number(row[column(name)]);
      const expected = rows.filter((row) => row[1].startsWith("KR"))
        .sort((a, b) => num(b, "AMMO") - num(a, "AMMO") || num(b, "TEMP2") - num(a, "TEMP2") || Number(a[0]) - Number(b[0]));
      assert.ok(expected.length > 10 && expected.length < rows.filter((row) => row[1].includes("KR")).length);
      assert.deepEqual(await seedsShown(page), expected.slice(0, 10).map((row) => row[0]));
      const hash = new URL(page.url()).hash;
      assert.equal(hash, "#seed=279&sort=-AMMO,-TEMP2&name=kr&match=starts");
      const csv = await downloaded(page, "#download-csv");
      assert.equal(csv.bytes.toString("latin1"), `${[headerLine, ...expected.map((row) => row.join(","))].join("\n")}\n`);
      // The link in a fresh page: the same rows, both keys in the headings.
      const shared = await openPage(hash);
      assert.deepEqual(await seedsShown(shared), expected.slice(0, 10).map((row) => row[0]));
      assert.deepEqual((await shared.$$eval("#catalogue-head th[data-sort-then]", (ths) => ths.map((th) => [th.querySelector("button").textContent, th.dataset.sortThen]))), [["TEMP2", "descending"]]);
      assert.equal(await shared.$eval("#name-match", (select) => select.value), "starts");
      // "is": the whole name, as a file name too.
      await shared.select("#name-match", "is");
      await fill(shared, "#name-filter", "rpsjl.qwx");
      assert.deepEqual(await seedsShown(shared), rows.filter((row) => row[1] === "RPSJL").map((row) => row[0]));
      assert.equal(await shared.$eval("#catalogue-status", (element) => element.textContent),
        `${rows.filter((row) => row[1] === "RPSJL").length} of 65,536 weapons match.`);
      assert.deepEqual(await axeViolations(shared), [], "a second sort key and the name's match");
      assert.deepEqual(shared.errors, []);
      await shared.finish();
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("the column chooser, by keyboard at every width, sets columns aside and is kept in the view's link", async () => {
      const page = await openPage("#seed=279");
      const setAside = (tab) => tab.$$eval("#catalogue-head th[data-set-aside]", (ths) => ths.map((th) => th.querySelector("button").textContent));
      assert.deepEqual(await setAside(page), []);
      await page.focus("#column-chooser summary");
      await page.keyboard.press("Enter");
      assert.equal(await page.$eval("#column-chooser", (details) => details.open), true);
      // The first box is ACCADD's, the next BLOOD's after AMMO's.
      await page.keyboard.press("Tab");
      await page.keyboard.press("Space");
      await page.keyboard.press("Tab");
      await page.keyboard.press("Tab");
      await page.keyboard.press("Space");
      assert.deepEqual(await setAside(page), ["ACCADD", "BLOOD"]);
      const kept = header.filter((name, at) => at >= 2 && name !== "ACCADD" && name !== "BLOOD");
      const hash = new URL(page.url()).hash;
      assert.equal(hash, `#seed=279&columns=${kept.join(",")}`);
      // The rows' cells of those columns are out of the layout too, and the rest are shown.
      assert.deepEqual(await page.$eval("#catalogue-body tr[data-position]", (tr) => [...tr.querySelectorAll("td[data-column]")]
        .filter((td) => getComputedStyle(td).display !== "none").map((td) => td.dataset.column)), ["SEED", "NAME", ...kept]);
      // Weapons like this one are taken over the columns shown.
      await page.click("#like-find");
      assert.match(await page.$eval("#like-status", (element) => element.textContent), new RegExp(`over the ${kept.length} columns shown`));
      assert.deepEqual(await axeViolations(page), [], "the column chooser open");
      // The link in a fresh page at a phone's width, where one column is picked besides.
      const phone = await openTab(browser, `${pageUrl}${hash}`, { viewport: { width: 375, height: 740 } });
      await phone.waitForSelector("body[data-catalogue=ready]");
      await phone.click("#column-chooser summary");
      assert.deepEqual(await phone.$$eval("#column-chooser input", (boxes) => boxes.filter((box) => !box.checked).map((box) => box.parentElement.textContent.trim())), ["ACCADD", "BLOOD"]);
      await phone.finish();
      await page.click("#columns-all");
      assert.deepEqual(await setAside(page), []);
      assert.equal(new URL(page.url()).hash, "#seed=279");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a view link that cannot all be read says what it could not read and shows the rest", async () => {
      const page = await openPage("#seed=279&sort=FOO&AMMO=abc&BLOOD=5..9&bar=1");
      assert.equal(await page.$eval("#view-status", (element) => element.textContent),
        "The link's view is shown as far as it could be read: sort=FOO: no column is called FOO; AMMO=abc: not a range (AMMO=20..30, AMMO=20.., AMMO=..30 or AMMO=28); bar: not a column, \"sort\" or \"name\".");
      const blood = rows.filter((row) => Number(row[column("BLOOD")]) >= 5 && Number(row[column("BLOOD")]) <= 9).length;
      assert.equal(await page.$eval("#catalogue-status", (element) => element.textContent), `${blood.toLocaleString("en")} of 65,536 weapons match.`);
      assert.deepEqual(await page.$$eval("#ranges li", (items) => items.map((item) => item.firstChild.textContent)), ["BLOOD 5 to 9"]);
      assert.equal(await page.$eval("#weapon-name", (element) => element.textContent), "RPSJL.QWX");
      await page.finish();
    });

    for (const width of [375, 320]) {
      test(`at ${width} px the catalogue shows SEED, NAME and a picked column, by keyboard, with nothing sideways`, async () => {
        const page = await openTab(browser, `${pageUrl}#seed=279`, { viewport: { width, height: 740 } });
        await page.waitForSelector("body[data-catalogue=ready]");
        const seen = () => page.evaluate(() => {
          const box = document.getElementById("table-scroller");
          const row = document.querySelector("#catalogue-body tr[data-position='0']");
          const cells = [...row.querySelectorAll("td[data-column]")].filter((td) => td.getBoundingClientRect().width > 0);
          return {
            columns: cells.map((td) => td.dataset.column),
            values: cells.map((td) => td.textContent),
            // Whether the player could scroll the box or the page sideways.
            sideways: (getComputedStyle(box).overflowX !== "hidden" && box.scrollWidth > box.clientWidth + 1)
              || document.documentElement.scrollWidth > innerWidth
              || row.getBoundingClientRect().right > box.getBoundingClientRect().right,
          };
        });
        const first = rows[0];
        assert.deepEqual(await seen(), { columns: ["SEED", "NAME", "AMMO"], values: [first[0], first[1], first[column("AMMO")]], sideways: false });
        // The picker by keyboard: focus it and choose LOADINGTIME with the arrow keys.
        await page.focus("#column-pick");
        const steps = column("LOADINGTIME") - column("AMMO");
        for (let i = 0; i < steps; i += 1) {
          await page.keyboard.press("ArrowDown");
        }
        if (engine === "firefox" || (await page.$eval("#column-pick", (pick) => pick.value)) !== String(column("LOADINGTIME"))) {
          // A headless engine that opens no list on the arrows: the choice as the keyboard makes it.
          await page.$eval("#column-pick", (pick, wanted) => {
            pick.value = wanted;
            pick.dispatchEvent(new Event("input", { bubbles: true }));
          }, String(column("LOADINGTIME")));
        }
        assert.deepEqual(await seen(), { columns: ["SEED", "NAME", "LOADINGTIME"], values: [first[0], first[1], first[column("LOADINGTIME")]], sideways: false });
        // The headings: SEED, NAME and LOADINGTIME only, by the arrow keys; Enter sorts.
        await page.focus("#catalogue-head button");
        const stops = [];
        for (let i = 0; i < 4; i += 1) {
          stops.push(await page.evaluate(() => document.activeElement.textContent));
          await page.keyboard.press("ArrowRight");
        }
        assert.deepEqual(stops, ["SEED", "NAME", "LOADINGTIME", "LOADINGTIME"]);
        await page.keyboard.press("Enter");
        const lowest = [...rows].sort((a, b) => Number(a[column("LOADINGTIME")]) - Number(b[column("LOADINGTIME")]) || Number(a[0]) - Number(b[0]))[0];
        assert.deepEqual((await seen()).values, [lowest[0], lowest[1], lowest[column("LOADINGTIME")]]);
        // A row by keyboard opens its weapon as a sheet in the window.
        await page.keyboard.press("ArrowDown");
        await page.keyboard.press("Enter");
        assert.ok(await page.$eval("#row-weapon", (panel) => !panel.hidden && panel.getBoundingClientRect().bottom <= innerHeight + 1
          && panel.getBoundingClientRect().right <= innerWidth + 1));
        assert.deepEqual(page.errors, []);
        await page.finish();
      });
    }

    test("three weapons compared side by side match their files, differences marked, and the comparison is a link", async () => {
      // The values of a plugin file by key, as kravo -r SEED writes it, and TEMP and TEMP2, which
      // the file does not carry, as the run's console shows them.
      const fileValues = (seed) => {
        const report = spawnSync(binary, ["-r", String(seed)], { cwd: work }).stdout.toString("latin1");
        const name = rows.find((row) => row[0] === String(seed))[1];
        const text = readFileSync(join(work, `${name}.QWX`), "latin1");
        return {
          ...Object.fromEntries(text.split("\r\n").filter((line) => line.includes(":"))
            .map((line) => [line.slice(0, line.indexOf(":")), line.slice(line.indexOf(":") + 1).trim()])),
          TEMP: /temp +(\d+)/.exec(report)[1],
          TEMP2: /temp2 +(\d+)/.exec(report)[1],
        };
      };
      const table = (page) => page.$$eval("#compare-table tbody tr:not(.compare-label)", (trs) => trs.map((tr) => ({
        key: tr.querySelector("th").firstChild.textContent,
        differs: tr.classList.contains("differs"),
        values: [...tr.querySelectorAll(".compare-value")].map((span) => span.textContent),
        standing: [...tr.querySelectorAll(".compare-standing")].map((span) => span.textContent),
        titles: [...tr.querySelectorAll(".compare-standing")].map((span) => span.title),
        best: [...tr.querySelectorAll("td")].map((td) => td.querySelector(".compare-best") !== null),
      })));
      // Built by the player: the weapon shown, then two rows of the list.
      const page = await openPage("#seed=279");
      await page.click("#compare-shown");
      for (const position of [5, 17]) {
        await page.focus("#catalogue-body tr[data-position='0']");
        await page.keyboard.press("Home");
        for (let i = 0; i < position; i += 1) {
          await page.keyboard.press("ArrowDown");
        }
        await page.keyboard.press("Enter");
        await page.click("#row-compare");
        await page.keyboard.press("Escape");
      }
      const files = [279, 5, 17].map(fileValues);
      const built = await table(page);
      assert.equal(built.length, header.length - 2);
      for (const row of built) {
        assert.deepEqual(row.values, files.map((file) => file[row.key]), row.key);
        assert.equal(row.differs, new Set(row.values).size > 1, row.key);
        assert.ok(row.standing.every((words) => /^(lowest|highest|same in all|above (<1|\d+)%)$/.test(words)), row.key);
        assert.ok(row.titles.every((words) => /weapon/.test(words)), row.key);
        // Where more or less is known to be better, the best of the three is marked, else none.
        const numbers = row.values.map(Number);
        const best = { AMMO: Math.max(...numbers), LOADINGTIME: Math.min(...numbers) }[row.key];
        assert.deepEqual(row.best, numbers.map((value) => row.differs && value === best), row.key);
        assert.equal(row.titles.every((words) => words.endsWith(" is better")), row.key in { AMMO: 1, LOADINGTIME: 1 }, row.key);
      }
      assert.deepEqual(await page.$$eval("#compare-table thead th span", (spans) => spans.map((span) => span.textContent)),
        ["RPSJL · 279", "JYJHHBW · 5", `${rows[17][1]} · 17`]);
      // The same comparison from its link, in a fresh page; what cannot be read is said.
      const linked = await openPage("#seed=279&compare=279,5,17,abc");
      assert.deepEqual(await table(linked), built);
      assert.match(await linked.$eval("#compare-status", (element) => element.textContent), /"abc" could not be read/);
      assert.equal(await linked.$eval("#view-status", (element) => element.textContent), "");
      // A comparison's link pasted into the open page is shown too, and what it lacks said.
      await linked.evaluate(() => { location.hash = "#seed=12&compare=17,5,5,abc"; });
      await linked.waitForFunction(() => document.querySelectorAll("#compare-table thead th span").length === 2);
      assert.deepEqual(await linked.$$eval("#compare-table thead th span", (spans) => spans.map((span) => span.textContent)),
        [`${rows[17][1]} · 17`, "JYJHHBW · 5"]);
      assert.match(await linked.$eval("#compare-status", (element) => element.textContent), /"abc" could not be read.*seed 5, named more than once, is compared once/);
      await linked.finish();
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("axe-core finds no violation in the explorer's views: a row beside the list, a heading's meaning, a comparison, the phone's picker", async () => {
      const page = await openPage("#seed=279&compare=279,5&sort=-AMMO&BLOOD=5..");
      assert.deepEqual(await axeViolations(page), [], "a comparison, a view from the link, the card's standing");
      await page.focus("#catalogue-body tr[data-position='0']");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
      assert.deepEqual(await axeViolations(page), [], "a row's weapon beside the list");
      await page.keyboard.press("Escape");
      await page.focus("#catalogue-head button");
      await page.keyboard.press("ArrowRight");
      await page.keyboard.press("ArrowRight");
      assert.deepEqual(await axeViolations(page), [], "a heading's meaning shown");
      await page.goto(`${pageUrl}#seed=279&sort=FOO`);
      await page.waitForSelector("body[data-catalogue=ready]");
      assert.deepEqual(await axeViolations(page), [], "a view that cannot be read, said");
      await page.finish();
      const phone = await openTab(browser, `${pageUrl}#seed=279`, { viewport: { width: 375, height: 740 } });
      await phone.waitForSelector("body[data-catalogue=ready]");
      assert.deepEqual(await axeViolations(phone), [], "the phone's column picker");
      await phone.finish();
    });

    test("the standing stands on the card before the catalogue is counted, and filling it in moves nothing below", async () => {
      for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 667 }]) {
        const page = await openTab(browser, `${pageUrl}#seed=279`, { viewport });
        // The items, their first words, and where the sections under the weapon start in the
        // page, taken in one frame; the first time while the standing is counted.
        const below = (whileCounting) => (whileCounting && !document.querySelector("body[data-rest] #card-standing[aria-busy=true]") ? null : {
          items: document.querySelectorAll("#card-standing > div").length,
          words: document.querySelector("#card-standing dd")?.firstChild.textContent,
          top: document.getElementById("collection-title").getBoundingClientRect().top + scrollY,
        });
        const counting = await (await page.waitForFunction(below, { polling: "raf" }, true)).jsonValue();
        assert.deepEqual({ items: counting.items, words: counting.words }, { items: header.length - 2, words: "counting…" });
        await page.waitForSelector("body[data-catalogue=ready]");
        const counted = await page.evaluate(below, false);
        assert.deepEqual({ items: counted.items, top: counted.top }, { items: counting.items, top: counting.top }, `at ${viewport.width} px`);
        assert.deepEqual(page.errors, []);
        await page.finish();
      }
    });

    test("the card says where each value stands, as the counts over kravo --list are", async () => {
      const page = await openPage("#seed=279");
      const standing = Object.fromEntries(await page.$$eval("#card-standing div", (items) => items.map((item) => [
        item.querySelector("dt").textContent, item.querySelector("dd").textContent])));
      const mine = rows.find((row) => row[0] === "279");
      // Every drawn column is there, by its key and this weapon's value.
      assert.deepEqual(Object.keys(standing), header.slice(2).map((name) => `${name} ${mine[column(name)]}`));
      // Each share said is true of the counts over --list: exact when it says no "about".
      const isShare = (said, part, name) => {
        if (said === undefined) { // "no weapon has less", "none more"
          assert.equal(part, 0, name);
          return;
        }
        const share = (part * 100) / rows.length;
        const exact = /^(\d+(?:\.\d+)?)%$/.exec(said);
        const about = /^about (\d+\.\d)%$/.exec(said);
        if (exact !== null) {
          assert.equal(Number(exact[1]), share, `${name}: ${said} is exactly ${share}%`);
        } else if (about !== null) {
          assert.ok(Math.abs(Number(about[1]) - share) <= 0.05 && !Number.isInteger(share * 100), `${name}: ${said}, ${share}%`);
        } else {
          assert.ok(said === "under 0.1%" ? share > 0 && share < 0.1 : said === "over 99.9%" && share > 99.9 && share < 100, `${name}: ${said}`);
        }
      };
      const kWords = /^(no weapon has less|(.+) of weapons have less), (.+) the same, (none more|(.+) more)(; (.+))?$/;
      const better = { AMMO: "more shots per load is better", LOADINGTIME: "less loading time is better" };
      for (const name of ["AMMO", "LOADINGTIME", "DISTROBUTION", "SHOTDELAY", "TEMP2"]) {
        const value = Number(mine[column(name)]);
        const below = rows.filter((row) => Number(row[column(name)]) < value).length;
        const equal = rows.filter((row) => Number(row[column(name)]) === value).length;
        const words = standing[`${name} ${value}`];
        const said = kWords.exec(words);
        assert.notEqual(said, null, `${name}: ${words}`);
        isShare(said[2], below, name);
        isShare(said[3], equal, name);
        isShare(said[5], rows.length - below - equal, name);
        // The better way only where it is known.
        assert.equal(said[7], better[name], `${name}: ${words}`);
      }
      // Seed 0's ANIMSFRAME is -1, the lowest there is.
      await page.evaluate(() => { location.hash = "#seed=0"; });
      await page.waitForFunction(() => document.getElementById("weapon-name").textContent === "NSP.QWX");
      const lowest = rows.filter((row) => row[column("ANIMSFRAME")] === "-1").length;
      const words = await page.$$eval("#card-standing div", (items) => items.find((item) => item.querySelector("dt").textContent === "ANIMSFRAME -1").querySelector("dd").textContent);
      const said = kWords.exec(words);
      assert.equal(said[1], "no weapon has less", words);
      isShare(said[3], lowest, "ANIMSFRAME");
      // A weapon of 24 shots: exactly three in four weapons have fewer.
      const ammo24 = rows.find((row) => row[column("AMMO")] === "24");
      assert.equal(rows.filter((row) => Number(row[column("AMMO")]) < 24).length, 49152);
      await page.evaluate((seed) => { location.hash = `#seed=${seed}`; }, ammo24[0]);
      await page.waitForFunction((name) => document.getElementById("weapon-name").textContent === `${name}.QWX`, {}, ammo24[1]);
      assert.equal(await page.$$eval("#card-standing div", (items) => items.find((item) => item.querySelector("dt").textContent === "AMMO 24").querySelector("dd").textContent),
        "75% of weapons have less, 12.5% the same, 12.5% more; more shots per load is better");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("each heading's meaning is shown on focus and on hover, and is its button's description", async () => {
      const page = await openPage("#seed=279");
      const tipOf = (name) => page.evaluate((wanted) => {
        const sorter = [...document.querySelectorAll("#catalogue-head button")].find((b) => b.textContent === wanted);
        const tip = document.getElementById(sorter.getAttribute("aria-describedby"));
        return { text: tip.textContent, shown: getComputedStyle(tip).display !== "none", role: tip.getAttribute("role") };
      }, name);
      await page.focus("#catalogue-head button");
      for (let i = 0; i < header.indexOf("AMMO"); i += 1) {
        await page.keyboard.press("ArrowRight");
      }
      assert.deepEqual(await tipOf("AMMO"), { text: "Shots in one load: 1, 4, 8, … 28.", shown: true, role: "tooltip" });
      await page.keyboard.press("Escape");
      assert.equal((await tipOf("AMMO")).shown, false);
      assert.equal((await tipOf("ACCADD")).shown, false);
      await page.hover("#catalogue-head th:nth-child(4) button");
      const accadd = await tipOf("ACCADD");
      assert.ok(accadd.shown);
      assert.match(accadd.text, /^Not documented/);
      await page.finish();
    });

    test("TEMP2, worked out by the core, sorts and filters as --list's counts say, and downloads as its lines", async () => {
      const page = await openPage("#seed=279");
      const sorter = `#catalogue-head th:nth-child(${column("TEMP2") + 2}) button`;
      await page.click(sorter);
      await page.click(sorter);
      await page.select("#range-column", String(column("TEMP2")));
      await fill(page, "#range-low", "5000");
      await fill(page, "#range-high", "20000");
      const temp2 = (row) => Number(row[column("TEMP2")]);
      const expected = rows.filter((row) => temp2(row) >= 5000 && temp2(row) <= 20000)
        .sort((a, b) => temp2(b) - temp2(a) || Number(a[0]) - Number(b[0]));
      assert.equal(await page.$eval("#catalogue-status", (element) => element.textContent),
        `${expected.length.toLocaleString("en")} of 65,536 weapons match.`);
      const shown = await page.$$eval("#catalogue-body tr[data-position]", (trs) => trs.slice(0, 6).map((tr) =>
        [tr.querySelector("td[data-column=SEED]").textContent, tr.querySelector("td[data-column=TEMP2]").textContent]));
      assert.deepEqual(shown, expected.slice(0, 6).map((row) => [row[0], row[column("TEMP2")]]));
      assert.equal(await page.$eval(sorter, (button) => button.closest("th").getAttribute("aria-sort")), "descending");
      const csv = await downloaded(page, "#download-csv");
      assert.equal(csv.bytes.toString("latin1"), `${[headerLine, ...expected.map((row) => row.join(","))].join("\n")}\n`);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("a column's histogram beside the range boxes has the counts over --list, its range marked, and its words", async () => {
      const page = await openPage("#seed=279");
      const bars = () => page.$$eval("#range-spread rect", (rects) => rects.map((rect) => ({
        low: Number(rect.dataset.low), high: Number(rect.dataset.high), rows: Number(rect.dataset.rows), marked: rect.dataset.marked !== undefined,
      })));
      for (const [name, low, high] of [["GRAVITY", "0", "500"], ["TEMP2", "", "1000"]]) {
        await page.select("#range-column", String(column(name)));
        const values = rows.map((row) => Number(row[column(name)]));
        const least = Math.min(...values);
        const greatest = Math.max(...values);
        let drawn = await bars();
        assert.equal(drawn[0].low, least, name);
        assert.equal(drawn.at(-1).high, greatest, name);
        for (const bar of drawn) {
          assert.equal(bar.rows, values.filter((value) => value >= bar.low && value <= bar.high).length, `${name} ${bar.low} to ${bar.high}`);
          assert.equal(bar.marked, false, name);
        }
        assert.equal(drawn.reduce((sum, bar) => sum + bar.rows, 0), rows.length);
        const words = await page.$eval("#range-spread-words", (caption) => caption.textContent);
        assert.match(words, new RegExp(`^${least.toLocaleString("en")} to ${greatest.toLocaleString("en")} in ${name}: ${least.toLocaleString("en")} to ${greatest.toLocaleString("en")} over the weapons, `));
        assert.deepEqual(await page.$eval("#range-low", (box) => [box.placeholder, box.min, box.max]), [String(least), String(least), String(greatest)]);
        // The range typed is marked: the bars that hold some value in it.
        await fill(page, "#range-low", low);
        await fill(page, "#range-high", high);
        drawn = await bars();
        const from = low === "" ? -Infinity : Number(low);
        const to = Number(high);
        assert.deepEqual(drawn.map((bar) => bar.marked), drawn.map((bar) => bar.high >= from && bar.low <= to), name);
        assert.ok(drawn.some((bar) => bar.marked) && drawn.some((bar) => !bar.marked), name);
        await page.click("#clear-filters");
      }
      // An undocumented switch says what is known of it: its line in the file, and that it is one.
      const tip = await page.$eval(`#catalogue-head th:nth-child(${column("WORMREMOVE") + 2}) .meaning-tip`, (element) => element.textContent);
      assert.match(tip, /^Not documented: .* The file's WORMREMOVE: line\. An on\/off switch: 0 or 1 in every weapon\.$/);
      assert.deepEqual(await axeViolations(page), [], "the range boxes and their histogram");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("weapons like this one are the nearest by their standings over the columns shown, opened and compared as any row", async () => {
      const page = await openPage("#seed=279");
      await page.click("#like-find");
      const listed = await page.$$eval("#like-list li", (items) => items.map((item) => ({ seed: item.dataset.seed, distance: Number(item.dataset.distance) })));
      // Every weapon's distance from seed 279, worked out here from --list: per column shown
      // (every number but the seed), the share below each value plus half of those holding it.
      const columns = header.map((_, at) => at).filter((at) => at >= 2);
      const shares = columns.map((at) => {
        const counts = new Map();
        for (const row of rows) {
          counts.set(row[at], (counts.get(row[at]) ?? 0) + 1);
        }
        const values = [...counts.keys()].sort((a, b) => Number(a) - Number(b));
        const share = new Map();
        let below = 0;
        for (const value of values) {
          share.set(value, (below + counts.get(value) / 2) / rows.length);
          below += counts.get(value);
        }
        return share;
      });
      const mine = rows.find((row) => row[0] === "279");
      const distanceOf = (row) => columns.reduce((sum, at, i) => sum + Math.abs(shares[i].get(row[at]) - shares[i].get(mine[at])), 0);
      const nearest = rows.filter((row) => row !== mine).map((row) => ({ seed: row[0], distance: distanceOf(row) }))
        .sort((a, b) => a.distance - b.distance || Number(a.seed) - Number(b.seed)).slice(0, listed.length);
      assert.equal(listed.length, 8);
      assert.deepEqual(listed.map((item) => item.seed), nearest.map((item) => item.seed));
      listed.forEach((item, i) => assert.ok(Math.abs(item.distance - nearest[i].distance) < 1e-9, `${item.seed}: ${item.distance}, ${nearest[i].distance}`));
      assert.match(await page.$eval("#like-status", (element) => element.textContent), new RegExp(`^The 8 weapons nearest to seed 279 .* over the ${columns.length} columns shown`));
      assert.deepEqual(await axeViolations(page), [], "weapons like this one");
      // Compared, then opened, as a row is.
      await page.click("#like-list li:nth-child(2) button:last-child");
      await page.waitForFunction((seed) => [...document.querySelectorAll("#compare-table thead th span")].some((span) => span.textContent.endsWith(` · ${seed}`)), {}, listed[1].seed);
      await page.click("#like-list li:first-child button");
      const first = rows.find((row) => row[0] === listed[0].seed);
      await page.waitForFunction((name) => document.getElementById("weapon-name").textContent === `${name}.QWX`, {}, first[1]);
      assert.equal(await page.$$eval("#like-list li", (items) => items.length), 0, "the list was of the weapon before");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("the collection is a table of its weapons' values, sorted, with notes kept across a reload, its CSV --list's lines, and a clash replaced", async () => {
      const page = await openPage("#seed=279");
      const show = async (seed) => {
        await page.evaluate((wanted) => { location.hash = `#seed=${wanted}`; }, seed);
        await page.waitForFunction((wanted) => document.title.includes(`seed ${wanted}`), {}, seed);
      };
      for (const seed of [279, 5, 17]) {
        await show(seed);
        await page.click("#add-shown");
      }
      // The table is drawn once opened.
      assert.equal(await page.$$eval("#collection-table tbody tr", (trs) => trs.length), 0);
      await page.click("#collection-table-part summary");
      await page.waitForSelector("#collection-table tbody tr");
      const table = () => page.$$eval("#collection-table tbody tr", (trs) => trs.map((tr) => [...tr.querySelectorAll("td[data-column]")].map((td) => td.textContent)));
      const line = (seed) => rowLines.find((text) => text.startsWith(`${seed},`));
      // Every column of --list is shown, the note aside.
      assert.deepEqual(await table(), ["279", "5", "17"].map((seed) => line(seed).split(",")));
      const ammo = `#collection-table th:nth-child(${column("AMMO") + 2}) button`;
      await page.click(ammo);
      await page.click(ammo);
      const byAmmo = ["279", "5", "17"].map((seed) => line(seed).split(","))
        .sort((a, b) => Number(b[column("AMMO")]) - Number(a[column("AMMO")]) || Number(a[0]) - Number(b[0]));
      assert.deepEqual(await table(), byAmmo);
      const csv = await downloaded(page, "#collection-csv");
      assert.equal(csv.name, "kravo-collection.csv");
      assert.equal(csv.bytes.toString("latin1"), `${[headerLine, ...byAmmo.map((row) => row.join(","))].join("\n")}\n`);
      // A note, kept across a reload.
      await page.click("#collection-table tr[data-seed='5'] .note");
      await page.keyboard.type("steady");
      await page.keyboard.press("Enter");
      assert.equal(await page.$eval("#collection-table tr[data-seed='5'] .note", (note) => note.textContent), "steady");
      await page.reload();
      await page.waitForSelector("body[data-catalogue=ready]");
      await page.click("#collection-table-part summary");
      await page.waitForSelector("#collection-table tbody tr");
      assert.equal(await page.$eval("#collection-table tr[data-seed='5'] .note", (note) => note.textContent), "steady");
      // AHVO is seed 8613's and 26536's: the second offered in place of the first.
      await show(8613);
      await page.click("#add-shown");
      await show(26536);
      await page.click("#add-shown");
      assert.equal(await page.$eval("#collection-replace button", (element) => element.textContent), "Replace seed 8613 with seed 26536");
      await page.click("#collection-replace button");
      assert.equal(await page.$eval("#collection-status", (element) => element.textContent), "AHVO.QWX is now seed 26536.");
      assert.deepEqual(await page.$$eval("#collection-table tbody tr", (trs) => trs.map((tr) => tr.dataset.seed)), ["279", "5", "17", "26536"]);
      // Another weapon of the same name: its own row.
      assert.deepEqual((await table())[3], line("26536").split(","));
      assert.deepEqual(await axeViolations(page), [], "the collection's table");
      assert.deepEqual(page.errors, []);
      await page.finish();
    });

    test("the rows shown download as the matching lines of kravo --list, and a random one is one of them", async () => {
      const page = await openPage("#seed=279");
      await fill(page, "#name-filter", "kr");
      await page.select("#range-column", String(column("AMMO")));
      await fill(page, "#range-low", "20");
      const expected = rowLines.filter((line) => {
        const row = line.split(",");
        return row[1].includes("KR") && Number(row[column("AMMO")]) >= 20;
      });
      assert.ok(expected.length > 10);
      const csv = await downloaded(page, "#download-csv");
      assert.equal(csv.name, "kravo-weapons.csv");
      assert.equal(csv.bytes.toString("latin1"), `${[headerLine, ...expected].join("\n")}\n`);
      // Sorted (SEED, from the highest), the same lines in the sort's order.
      await page.click("#catalogue-head th:nth-child(2) button");
      const sorted = await downloaded(page, "#download-csv");
      const bySeed = (line) => Number(line.split(",")[0]);
      assert.deepEqual(sorted.bytes.toString("latin1").trimEnd().split("\n"), [headerLine, ...[...expected].sort((a, b) => bySeed(b) - bySeed(a))]);
      for (let i = 0; i < 3; i += 1) {
        await page.click("#random-shown");
        const name = await page.$eval("#weapon-name", (element) => element.textContent.replace(".QWX", ""));
        const seed = await page.evaluate(() => /seed (\d+)/.exec(document.title)[1]);
        assert.ok(expected.some((line) => line.startsWith(`${seed},${name},`)), `${seed} ${name}`);
      }
      await fill(page, "#name-filter", "QQQQQQQQQ");
      assert.equal(await page.$eval("#random-shown", (element) => element.disabled), true);
      assert.deepEqual(page.errors, []);
      await page.finish();
    });
  });
}
