// Browser tests of kravo.html: the built page opened from disk in Debian's Chromium, driven
// headless by playwright-core, and compared with the command line's own output.
// Usage: KRAVO_PAGE=build-web/kravo.html KRAVO_LINUX_BINARY=build/kravo node --test page.test.mjs
// (KRAVO_CHROMIUM names the browser when it is not `chromium` on the path)
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { launchChromium } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const pageUrl = pathToFileURL(resolve(process.env.KRAVO_PAGE ?? join(root, "build-web/kravo.html"))).href;
const binary = resolve(process.env.KRAVO_LINUX_BINARY ?? join(root, "build/kravo"));
const expectedFile = readFileSync(join(root, "tests/e2e/expected/RPSJL.QWX"));

let browser;
const work = mkdtempSync(join(tmpdir(), "kravo-web-"));
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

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
  return { status: run.status, stdout: run.stdout, files, dir };
}

// The text a console shows for redirected bytes: CR LF as line breaks, 0x1A as the arrow.
function shown(stdout) {
  return stdout.toString("latin1").replaceAll("\x1a", "→").split("\r\n").slice(0, -1).join("\n");
}

async function openPage(hash = "", options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  if (options.clock !== undefined) {
    await page.clock.setFixedTime(options.clock);
  }
  await page.goto(pageUrl + hash);
  await page.waitForFunction(() => document.getElementById("report").textContent !== "");
  page.errors = errors;
  return page;
}
async function catalogueReady(page) {
  await page.waitForSelector("body[data-catalogue=ready]", { state: "attached" });
}
async function reportText(page) {
  return page.locator("#report").textContent();
}
async function makeSeed(page, text) {
  await page.fill("#seed", text);
  await page.click("button[type=submit]");
}
async function downloaded(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  const path = join(work, `download-${Date.now()}-${Math.random()}`);
  await download.saveAs(path);
  return { name: download.suggestedFilename(), bytes: readFileSync(path) };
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
    await page.context().close();
  });

  test("the downloaded file is byte for byte the one kravo -r 279 writes", async () => {
    const page = await openPage("#seed=279");
    const file = await downloaded(page);
    assert.equal(file.name, "RPSJL.QWX");
    assert.deepEqual(file.bytes, commandLine(["-r", "279"]).files["RPSJL.QWX"]);
    assert.deepEqual(file.bytes, expectedFile);
    assert.equal(await page.locator("#plugin-file").textContent(), expectedFile.toString("latin1").replaceAll("\r\n", "\n"));
    await page.context().close();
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
        assert.equal(await page.locator("#download").textContent(), `Download ${name}`, seed);
        assert.equal(await page.locator("#plugin-file").textContent(), cli.files[name].toString("latin1").replaceAll("\r\n", "\n"), seed);
      } else {
        assert.deepEqual(written, [], seed);
        assert.equal(await page.locator("#download").isHidden(), true, seed);
        assert.match(await page.locator("#seed-status").textContent(), /^(Overflow|Type mismatch): /, seed);
      }
    }
    await makeSeed(page, "&H1F");
    const file = await downloaded(page);
    assert.deepEqual(file.bytes, Object.values(commandLine(["-r", "&H1F"]).files)[0]);
    await page.context().close();
  });

  test("the address follows the weapon, and opening it shows that weapon", async () => {
    const page = await openPage("#seed=279");
    await makeSeed(page, "&H1F");
    assert.equal(new URL(page.url()).hash, "#seed=%26H1F");
    const again = await openPage(new URL(page.url()).hash);
    assert.equal(await reportText(again), await reportText(page));
    await again.evaluate(() => { location.hash = "#seed=5"; });
    await again.waitForFunction(() => document.getElementById("seed").value === "5");
    assert.equal(await reportText(again), shown(commandLine(["-r", "5"]).stdout));
    await page.context().close();
    await again.context().close();
  });

  test("New weapon seeds from the browser's clock as the program does from its own", async () => {
    for (const [time, clock] of [["13:05:42.37", "2026-12-22T13:05:42.370Z"], ["09:00:00.00", "2026-12-22T09:00:00.005Z"]]) {
      const page = await openPage("#seed=279", { timezoneId: "UTC", clock: new Date(clock) });
      await page.click("#new-weapon");
      await page.waitForFunction(() => document.getElementById("seed-status").textContent.includes("clock"));
      const cli = commandLine([], { TZ: "UTC" }, ["faketime", "-f", `2026-12-22 ${time}`]);
      assert.equal(await reportText(page), shown(cli.stdout), time);
      const name = Object.keys(cli.files)[0];
      const file = await downloaded(page);
      assert.equal(file.name, name, time);
      assert.deepEqual(file.bytes, cli.files[name], time);
      // The address carries the smallest seed that makes the same weapon.
      const seed = /^#seed=(\d+)$/.exec(new URL(page.url()).hash)[1];
      assert.deepEqual(commandLine(["-r", seed]).files[name], cli.files[name], time);
      assert.equal(commandLine(["--seed-of", join(cli.dir, name)]).stdout.toString(), `kravo -r ${seed}\n`);
      await page.context().close();
    }
  });
});

describe("the catalogue", () => {
  const list = () => commandLine(["--list"]).stdout.toString().trimEnd().split("\n");

  test("holds 65,536 rows, only those in view in the page", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    assert.equal(await page.getAttribute("#catalogue", "aria-rowcount"), "65537");
    assert.equal(await page.locator("#catalogue-status").textContent(), "65,536 weapons.");
    const rows = await page.locator("#catalogue-body tr[data-position]").count();
    assert.ok(rows > 5 && rows < 100, `${rows} rows in the page`);
    const csv = list();
    assert.equal(await page.locator("#catalogue-head").textContent(), csv[0].replaceAll(",", ""));
    const firstRow = await page.locator("#catalogue-body tr[data-position='0'] td").allTextContents();
    assert.equal(firstRow.join(","), csv[1]);
    await page.locator("#table-scroller").evaluate((box) => { box.scrollTop = box.scrollHeight; });
    await page.waitForSelector("#catalogue-body tr[data-position='65535']");
    const lastRow = await page.locator("#catalogue-body tr[data-position='65535'] td").allTextContents();
    assert.equal(lastRow.join(","), csv[csv.length - 1]);
    await page.context().close();
  });

  test("sorts by any column, both ways", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    const column = (index) => page.locator(`#catalogue-body tr[data-position] td:nth-child(${index})`).allTextContents();
    await page.click("#catalogue-head th:nth-child(4) button"); // AMMO
    assert.equal(await page.getAttribute("#catalogue-head th:nth-child(4)", "aria-sort"), "ascending");
    let ammo = (await column(4)).map(Number);
    assert.equal(ammo[0], 1);
    assert.deepEqual(ammo, [...ammo].sort((a, b) => a - b));
    await page.click("#catalogue-head th:nth-child(4) button");
    assert.equal(await page.getAttribute("#catalogue-head th:nth-child(4)", "aria-sort"), "descending");
    ammo = (await column(4)).map(Number);
    assert.equal(ammo[0], 28);
    await page.click("#catalogue-head th:nth-child(2) button"); // NAME
    const names = await column(2);
    assert.deepEqual(names, [...names].sort());
    await page.context().close();
  });

  test("filters by name and by ranges, as awk does on --list", async () => {
    const page = await openPage("#seed=279");
    await catalogueReady(page);
    await page.fill("#name-filter", "rpsjl");
    assert.equal(await page.locator("#catalogue-status").textContent(), "1 of 65,536 weapons match.");
    assert.equal(await page.locator("#catalogue-body tr[data-position='0'] td:nth-child(1)").textContent(), "279");
    await page.fill("#name-filter", "");
    await page.selectOption("#range-column", { label: "AMMO" });
    await page.fill("#range-low", "28");
    await page.fill("#range-high", "28");
    await page.click("#add-range");
    await page.selectOption("#range-column", { label: "GRAVITY" });
    await page.fill("#range-high", "-500");
    const csv = list();
    const wanted = csv.slice(1).filter((row) => { const cells = row.split(","); return cells[3] === "28" && Number(cells[15]) <= -500; });
    assert.equal(await page.locator("#catalogue-status").textContent(), `${wanted.length.toLocaleString("en")} of 65,536 weapons match.`);
    assert.equal((await page.locator("#catalogue-body tr[data-position='0'] td").allTextContents()).join(","), wanted[0]);
    await page.click("#clear-filters");
    assert.equal(await page.locator("#catalogue-status").textContent(), "65,536 weapons.");
    await page.context().close();
  });

  test("a row opens its weapon, by mouse and by keyboard", async () => {
    const page = await openPage("#seed=5");
    await catalogueReady(page);
    await page.fill("#name-filter", "RPSJL");
    await page.click("#catalogue-body tr[data-position='0']");
    assert.equal(new URL(page.url()).hash, "#seed=279");
    assert.equal(await page.locator("#download").textContent(), "Download RPSJL.QWX");
    await page.fill("#name-filter", "");
    await page.focus("#catalogue-body tr[data-position='0']");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    assert.equal(new URL(page.url()).hash, "#seed=2");
    assert.equal(await reportText(page), shown(commandLine(["-r", "2"]).stdout));
    await page.context().close();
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
    await page.waitForFunction((wanted) => document.getElementById("download").textContent === `Download ${wanted}`, name);
    const seed = /^#seed=(\d+)$/.exec(new URL(page.url()).hash)[1];
    assert.deepEqual(commandLine(["-r", seed]).files[name], clock.files[name]);
    assert.match(await page.locator("#catalogue-status").textContent(), new RegExp(`^${name} is seed ${seed}:`));
    await drop("notes.txt", Buffer.from("shopping list\n"));
    await page.waitForFunction(() => document.getElementById("catalogue-status").textContent.startsWith("notes.txt"));
    assert.equal(await page.locator("#catalogue-status").textContent(), "notes.txt: not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN.");
    const edited = Buffer.from(expectedFile.toString("latin1").replace("SPEED: 270", "SPEED: 271"), "latin1");
    await drop("RPSJL.QWX", edited);
    await page.waitForFunction(() => document.getElementById("catalogue-status").textContent.startsWith("RPSJL.QWX: no seed"));
    assert.deepEqual(page.errors, []);
    await page.context().close();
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
    const report = await page.locator("#report").getAttribute("aria-labelledby");
    assert.equal(await page.locator(`#${report}`).textContent(), "Console report of RPSJL.QWX");
    // The seed box comes first in the focus order, then its buttons.
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "seed");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Make this weapon");
    await page.context().close();
  });

  test("on a phone's narrow screen the page and its 80 columns fit the width", async () => {
    const page = await openPage("#seed=279", { viewport: { width: 375, height: 740 }, isMobile: true, hasTouch: true });
    await catalogueReady(page);
    const widths = await page.evaluate(() => ({
      page: document.documentElement.scrollWidth,
      report: document.getElementById("report").getBoundingClientRect().right,
      line: document.getElementById("report").scrollWidth <= document.getElementById("report").clientWidth,
    }));
    assert.ok(widths.page <= 375, `page ${widths.page} wide`);
    assert.ok(widths.report <= 375, `report reaches ${widths.report}`);
    assert.ok(widths.line, "a report line is cut off");
    await page.context().close();
  });
});
