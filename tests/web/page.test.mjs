// Browser tests of kravo.html: the built page opened from disk in Debian's Chromium and Firefox
// ESR, driven headless by puppeteer-core, and compared with the command line's own output. Every
// test runs in both engines.
// Usage: KRAVO_PAGE=build-web/kravo.html KRAVO_LINUX_BINARY=build/kravo node --test page.test.mjs
// (KRAVO_ENGINES=chromium or =firefox runs one engine; see browser.mjs for the browsers' paths)
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { downloaded, engines, launch, openTab } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const pageUrl = pathToFileURL(resolve(process.env.KRAVO_PAGE ?? join(root, "build-web/kravo.html"))).href;
const binary = resolve(process.env.KRAVO_LINUX_BINARY ?? join(root, "build/kravo"));
const expectedFile = readFileSync(join(root, "tests/e2e/expected/RPSJL.QWX"));

const work = mkdtempSync(join(tmpdir(), "kravo-web-"));
after(() => rmSync(work, { recursive: true, force: true }));

// A run of the command line in a fresh directory: its status, standard output and files.
let runs = 0;
function commandLine(args, environment = {}, wrapper = []) {
  runs += 1;
  const dir = join(work, `run-${runs}`);
  execFileSync("mkdir", ["-p", dir]);
  const command = wrapper.length > 0 ? wrapper[0] : binary;
  const argv = wrapper.length > 0 ? [...wrapper.slice(1), binary, ...args] : args;
  const run = spawnSync(command, argv, {
    cwd: dir, env: { ...process.env, ...environment }, maxBuffer: 64 * 1024 * 1024,
  });
  const files = {};
  for (const name of readdirSync(dir)) {
    files[name] = readFileSync(join(dir, name));
  }
  return { status: run.status, stdout: run.stdout, stderr: run.stderr, files, dir };
}

// The text a console shows for redirected bytes: CR LF as line breaks, 0x1A as the arrow.
function shown(stdout) {
  return stdout.toString("latin1").replaceAll("\x1a", "→").split("\r\n").slice(0, -1).join("\n");
}

const hashOf = (page) => new URL(page.url()).hash;
const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const texts = (page, selector) => page.$$eval(selector, (elements) => elements.map((element) => element.textContent));
const attribute = (page, selector, name) => page.$eval(selector, (element, wanted) => element.getAttribute(wanted), name);
const hidden = (page, selector) => page.$eval(selector, (element) => element.hidden || element.offsetParent === null);
const activeId = (page) => page.evaluate(() => document.activeElement.id);

// Sets a field's text as typing it would, with one input event.
async function fill(page, selector, value) {
  await page.$eval(selector, (element, wanted) => {
    element.focus();
    element.value = wanted;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
}
async function selectLabel(page, selector, label) {
  await page.$eval(selector, (element, wanted) => {
    element.value = [...element.options].find((option) => option.textContent === wanted).value;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  }, label);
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

async function openPage(hash = "", options = {}) {
  const page = await openTab(browser, pageUrl + hash, options);
  await page.waitForFunction(() => document.getElementById("report").textContent !== "");
  return page;
}
async function catalogueReady(page) {
  await page.waitForSelector("body[data-catalogue=ready]");
}
async function reportText(page) {
  return text(page, "#report");
}
async function makeSeed(page, seedText) {
  await fill(page, "#seed", seedText);
  await page.click("button[type=submit]");
}

describe("one weapon", () => {
  test("#seed=279 shows the seed-279 report in its colours, the arrows in column 15", async () => {
    const page = await openPage("#seed=279");
    const cli = commandLine(["-r", "279"]);
    assert.equal(await reportText(page), shown(cli.stdout));
    const lines = (await reportText(page)).split("\n");
    assert.equal(lines[4].indexOf("→"), 14);
    assert.equal(lines[5].indexOf("→"), 14);
    const colour = (text) =>
      page.evaluate((wanted) => {
        const span = [...document.querySelectorAll("#report span")].find((s) => s.textContent.includes(wanted));
        return span === undefined ? null : `${span.className} ${getComputedStyle(span).color}`;
      }, text);
    assert.equal(await colour("ammo"), "c11 rgb(85, 255, 255)");
    assert.equal(await colour("reload"), "c14 rgb(255, 255, 85)");
    assert.equal(await colour("RPSJL.QWX"), "c15 rgb(255, 255, 255)");
    assert.equal(await colour("EXAMPLE:"), "c12 rgb(255, 85, 85)");
    assert.equal(await colour("You can set"), "c7 rgb(170, 170, 170)");
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("report")).backgroundColor), "rgb(0, 0, 0)");
    assert.deepEqual(page.errors, []);
    await page.finish();
  });

  test("the downloaded file is byte for byte the one kravo -r 279 writes", async () => {
    const page = await openPage("#seed=279");
    const file = await downloaded(page, "#download");
    assert.equal(file.name, "RPSJL.QWX");
    assert.deepEqual(file.bytes, commandLine(["-r", "279"]).files["RPSJL.QWX"]);
    assert.deepEqual(file.bytes, expectedFile);
    assert.equal(await text(page, "#plugin-file"), expectedFile.toString("latin1").replaceAll("\r\n", "\n"));
    await page.finish();
  });

  test("seeds behave as on the command line, failures included", async () => {
    const page = await openPage("#seed=279");
    for (const seed of ["12345678", "&H1F", "&hffff", "2.5", "-5", "12 34", "abc", "", "1E39", "1E400", "1.5%", "-1E-331", "5 -x 7"]) {
      await makeSeed(page, seed);
      const cli = commandLine(seed === "" ? ["-r"] : ["-r", seed]);
      assert.equal(await reportText(page), shown(cli.stdout), `seed ${JSON.stringify(seed)}`);
      const written = Object.keys(cli.files);
      if (cli.status === 0) {
        const name = written[0];
        assert.equal(await text(page, "#download"), `Download ${name}`, seed);
        assert.equal(await text(page, "#plugin-file"), cli.files[name].toString("latin1").replaceAll("\r\n", "\n"), seed);
      } else {
        assert.deepEqual(written, [], seed);
        assert.equal(await hidden(page, "#download"), true, seed);
        assert.match(await text(page, "#seed-status"), /^(Overflow|Type mismatch): /, seed);
      }
    }
    await makeSeed(page, "&H1F");
    const file = await downloaded(page, "#download");
    assert.deepEqual(file.bytes, Object.values(commandLine(["-r", "&H1F"]).files)[0]);
    await page.finish();
  });

  test("the address follows the weapon, and opening it shows that weapon", async () => {
    const page = await openPage("#seed=279");
    await makeSeed(page, "&H1F");
    assert.equal(hashOf(page), "#seed=%26H1F");
    const again = await openPage(hashOf(page));
    assert.equal(await reportText(again), await reportText(page));
    await again.evaluate(() => { location.hash = "#seed=5"; });
    await again.waitForFunction(() => document.getElementById("seed").value === "5");
    assert.equal(await reportText(again), shown(commandLine(["-r", "5"]).stdout));
    await page.finish();
    await again.finish();
  });

  test("New weapon seeds from the browser's clock as the program does from its own", async () => {
    for (const [time, clock] of [["13:05:42.37", "2026-12-22T13:05:42.370Z"], ["09:00:00.00", "2026-12-22T09:00:00.005Z"]]) {
      const page = await openPage("#seed=279", { timezone: "UTC", clock: new Date(clock) });
      await page.click("#new-weapon");
      await page.waitForFunction(() => document.getElementById("seed-status").textContent.includes("clock"));
      const cli = commandLine([], { TZ: "UTC" }, ["faketime", "-f", `2026-12-22 ${time}`]);
      assert.equal(await reportText(page), shown(cli.stdout), time);
      const name = Object.keys(cli.files)[0];
      const file = await downloaded(page, "#download");
      assert.equal(file.name, name, time);
      assert.deepEqual(file.bytes, cli.files[name], time);
      // The address carries the smallest seed that makes the same weapon.
      const seed = /^#seed=(\d+)$/.exec(hashOf(page))[1];
      assert.deepEqual(commandLine(["-r", seed]).files[name], cli.files[name], time);
      assert.equal(commandLine(["--seed-of", join(cli.dir, name)]).stdout.toString(), `kravo -r ${seed}\n`);
      await page.finish();
    }
  });
});

describe("the catalogue", () => {
  const list = () => commandLine(["--list"]).stdout.toString().trimEnd().split("\n");

  test("holds 65,536 rows, only those in view in the page", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    assert.equal(await attribute(page, "#catalogue", "aria-rowcount"), "65537");
    assert.equal(await text(page, "#catalogue-status"), "65,536 weapons.");
    const rows = (await page.$$("#catalogue-body tr[data-position]")).length;
    assert.ok(rows > 5 && rows < 100, `${rows} rows in the page`);
    const csv = list();
    assert.equal(await text(page, "#catalogue-head"), csv[0].replaceAll(",", ""));
    const firstRow = await texts(page, "#catalogue-body tr[data-position='0'] td");
    assert.equal(firstRow.join(","), csv[1]);
    await page.$eval("#table-scroller", (box) => { box.scrollTop = box.scrollHeight; });
    await page.waitForSelector("#catalogue-body tr[data-position='65535']");
    const lastRow = await texts(page, "#catalogue-body tr[data-position='65535'] td");
    assert.equal(lastRow.join(","), csv[csv.length - 1]);
    await page.finish();
  });

  test("sorts by any column, both ways", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    const column = (index) => texts(page, `#catalogue-body tr[data-position] td:nth-child(${index})`);
    await page.click("#catalogue-head th:nth-child(4) button"); // AMMO
    assert.equal(await attribute(page, "#catalogue-head th:nth-child(4)", "aria-sort"), "ascending");
    let ammo = (await column(4)).map(Number);
    assert.equal(ammo[0], 1);
    assert.deepEqual(ammo, [...ammo].sort((a, b) => a - b));
    await page.click("#catalogue-head th:nth-child(4) button");
    assert.equal(await attribute(page, "#catalogue-head th:nth-child(4)", "aria-sort"), "descending");
    ammo = (await column(4)).map(Number);
    assert.equal(ammo[0], 28);
    await page.click("#catalogue-head th:nth-child(2) button"); // NAME
    const names = await column(2);
    assert.deepEqual(names, [...names].sort());
    await page.finish();
  });

  test("filters by name and by ranges, as awk does on --list", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    await fill(page, "#name-filter", "rpsjl");
    assert.equal(await text(page, "#catalogue-status"), "1 of 65,536 weapons match.");
    assert.equal(await text(page, "#catalogue-body tr[data-position='0'] td:nth-child(1)"), "279");
    await fill(page, "#name-filter", "");
    await selectLabel(page, "#range-column", "AMMO");
    await fill(page, "#range-low", "28");
    await fill(page, "#range-high", "28");
    await page.click("#add-range");
    await selectLabel(page, "#range-column", "GRAVITY");
    await fill(page, "#range-high", "-500");
    const csv = list();
    const wanted = csv.slice(1).filter((row) => { const cells = row.split(","); return cells[3] === "28" && Number(cells[15]) <= -500; });
    assert.equal(await text(page, "#catalogue-status"), `${wanted.length.toLocaleString("en")} of 65,536 weapons match.`);
    assert.equal((await texts(page, "#catalogue-body tr[data-position='0'] td")).join(","), wanted[0]);
    await page.click("#clear-filters");
    assert.equal(await text(page, "#catalogue-status"), "65,536 weapons.");
    await page.finish();
  });

  test("a row opens its weapon, by mouse and by keyboard", async () => {
    const page = await openPage("#seed=5");
    await catalogueReady(page);
    await fill(page, "#name-filter", "RPSJL");
    await page.click("#catalogue-body tr[data-position='0']");
    assert.equal(hashOf(page), "#seed=279");
    assert.equal(await text(page, "#download"), "Download RPSJL.QWX");
    await fill(page, "#name-filter", "");
    await page.focus("#catalogue-body tr[data-position='0']");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    assert.equal(hashOf(page), "#seed=2");
    assert.equal(await reportText(page), shown(commandLine(["-r", "2"]).stdout));
    await page.finish();
  });

  test("a dropped plugin file opens its weapon; anything else is told apart", async () => {
    const page = await openPage("#seed=279");
    const clock = commandLine([], { TZ: "UTC" }, ["faketime", "-f", "2026-12-22 13:05:42"]);
    const [name] = Object.keys(clock.files);
    const drop = (fileName, bytes) =>
      page.evaluate(async ({ fileName, bytes }) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], fileName));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }, { fileName, bytes: [...bytes] });
    await drop(name, clock.files[name]);
    await page.waitForFunction((wanted) => document.getElementById("download").textContent === `Download ${wanted}`, {}, name);
    const seed = /^#seed=(\d+)$/.exec(hashOf(page))[1];
    assert.deepEqual(commandLine(["-r", seed]).files[name], clock.files[name]);
    assert.match(await text(page, "#catalogue-status"), new RegExp(`^${name} is seed ${seed}:`));
    await drop("notes.txt", Buffer.from("shopping list\n"));
    await page.waitForFunction(() => document.getElementById("catalogue-status").textContent.startsWith("notes.txt"));
    assert.equal(await text(page, "#catalogue-status"), "notes.txt: not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN.");
    const edited = Buffer.from(expectedFile.toString("latin1").replace("SPEED: 270", "SPEED: 271"), "latin1");
    await drop("RPSJL.QWX", edited);
    await page.waitForFunction(() => document.getElementById("catalogue-status").textContent.startsWith("RPSJL.QWX: no seed"));
    assert.deepEqual(page.errors, []);
    await page.finish();
  });
});

describe("for every player", () => {
  test("every control has a name, and the report has a text alternative", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    const unnamed = await page.evaluate(() =>
      [...document.querySelectorAll("input, select, button")]
        .filter((control) => control.labels?.length === 0 && !control.textContent.trim() && !control.getAttribute("aria-label"))
        .map((control) => control.outerHTML));
    assert.deepEqual(unnamed, []);
    const report = await attribute(page, "#report", "aria-labelledby");
    assert.equal(await text(page, `#${report}`), "Console report of RPSJL.QWX");
    // The seed box comes first in the focus order, then its buttons.
    await page.keyboard.press("Tab");
    assert.equal(await activeId(page), "seed");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Make this weapon");
    await page.finish();
  });

  test("on a phone's narrow screen the page and its 80 columns fit the width", async () => {
    const page = await openPage("#seed=279", { viewport: { width: 375, height: 740, isMobile: true, hasTouch: true } });
    await catalogueReady(page);
    const widths = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      report: document.getElementById("report").getBoundingClientRect().right,
      line: document.getElementById("report").scrollWidth <= document.getElementById("report").clientWidth,
    }));
    assert.ok(widths.page <= 375, `page ${widths.page} wide`);
    assert.ok(widths.report <= 375, `report reaches ${widths.report}`);
    assert.ok(widths.line, "a report line is cut off");
    await page.finish();
  });
});
});
}
