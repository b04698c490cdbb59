// Browser tests of kravo.html: the built page opened from disk in Debian's Chromium and Firefox
// ESR, driven headless by puppeteer-core, and compared with the command line's own output. Every
// test runs in both engines; where one engine cannot do what a test needs, the test says so by
// name for that engine (and CONTRIBUTING.md lists those cases).
// Usage: KRAVO_PAGE=build-web/kravo.html KRAVO_LINUX_BINARY=build/kravo node --test page.test.mjs
// (KRAVO_ENGINES=chromium or =firefox runs one engine; browser.mjs names the browsers)
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { axeViolations, downloaded, engines, launch, openTab, openTabWith } from "./browser.mjs";

const root = resolve(import.meta.dirname, "../..");
const pagePath = resolve(process.env.KRAVO_PAGE ?? join(root, "build-web/kravo.html"));
const pageUrl = pathToFileURL(pagePath).href;
const binary = resolve(process.env.KRAVO_LINUX_BINARY ?? join(root, "build/kravo"));
const expectedFile = readFileSync(join(root, "tests/e2e/expected/RPSJL.QWX"));

const work = mkdtempSync(join(tmpdir(), "kravo-web-"));
after(() => rmSync(work, { recursive: true, force: true }));

// A run of the command line in a fresh directory: its status, standard output and error, files.
let runs = 0;
function commandLine(args, environment = {}, wrapper = []) {
  runs += 1;
  const dir = join(work, `run-${runs}`);
  mkdirSync(dir);
  const command = wrapper.length > 0 ? wrapper[0] : binary;
  const argv = wrapper.length > 0 ? [...wrapper.slice(1), binary, ...args] : args;
  const run = spawnSync(command, argv, {
    cwd: dir, env: { ...process.env, ...environment }, maxBuffer: 64 * 1024 * 1024, stdio: ["ignore", "pipe", "pipe"],
  });
  const files = {};
  for (const name of readdirSync(dir)) {
    files[name] = readFileSync(join(dir, name));
  }
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString(), files, dir };
}
let catalogueCsv = null;
function list() {
  catalogueCsv ??= commandLine(["--list"]).stdout.toString().trimEnd().split("\n");
  return catalogueCsv;
}
const fileOf = (seed) => Object.values(commandLine(["-r", String(seed)]).files)[0];

// The text a console shows for redirected bytes: CR LF as line breaks, 0x1A as the arrow.
function shown(stdout) {
  return stdout.toString("latin1").replaceAll("\x1a", "→").split("\r\n").slice(0, -1).join("\n");
}

const hashOf = (page) => new URL(page.url()).hash;
const text = (page, selector) => page.$eval(selector, (element) => element.textContent);
const texts = (page, selector) => page.$$eval(selector, (elements) => elements.map((element) => element.textContent));
const attribute = (page, selector, name) => page.$eval(selector, (element, wanted) => element.getAttribute(wanted), name);
const isHidden = (page, selector) => page.$eval(selector, (element) => element.hidden || element.offsetParent === null);
const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return { id: element.id, tag: element.tagName, position: element.dataset.position ?? null, text: element.textContent };
});
// The cells of a catalogue row as the CSV writes them.
const rowCells = (page, position) => texts(page, `#catalogue-body tr[data-position='${position}'] td[data-column]`);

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
async function press(page, key, times = 1) {
  for (let i = 0; i < times; i += 1) {
    await page.keyboard.press(key);
  }
}
// Drops files on the page as a player's drag from the file manager does: on the page's top left
// corner, or on the middle of the element `at` names.
function drop(page, files, at = null) {
  return page.evaluate(async (list, selector) => {
    const transfer = new DataTransfer();
    for (const { name, bytes } of list) {
      transfer.items.add(new File([new Uint8Array(bytes)], name));
    }
    let [target, clientX, clientY] = [document.body, 0, 0];
    if (selector !== null) {
      const box = document.querySelector(selector).getBoundingClientRect();
      [clientX, clientY] = [box.left + box.width / 2, box.top + box.height / 2];
      target = document.elementFromPoint(clientX, clientY);
    }
    // Whether the page took the drop (else the browser would open the file instead).
    return !target.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true, clientX, clientY }));
  }, files.map(({ name, bytes }) => ({ name, bytes: [...bytes] })), at);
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

    // The weapon drawn, and the rest of the page shown after its first paint.
    async function pageShown(page) {
      await page.waitForFunction(() => document.getElementById("report").textContent !== "");
      await page.waitForSelector("body[data-rest]");
    }
    async function openPage(hash = "", options = {}) {
      const page = await openTab(browser, pageUrl + hash, options);
      await pageShown(page);
      return page;
    }
    async function catalogueReady(page) {
      await page.waitForSelector("body[data-catalogue=ready]");
    }
    const reportText = (page) => text(page, "#report");
    // The command line's standard-error line as the seed box repeats it: cut after 120 characters.
    const failureSaid = (cli, typed) => {
      const line = cli.stderr.trimEnd();
      return line.length > 120 ? `${line.slice(0, 120)}… (${typed.length.toLocaleString("en")} characters)` : line;
    };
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
        const colour = (wanted) =>
          page.evaluate((piece) => {
            const span = [...document.querySelectorAll("#report span")].find((s) => s.textContent.includes(piece));
            return span === undefined ? null : `${span.className} ${getComputedStyle(span).color}`;
          }, wanted);
        assert.equal(await colour("ammo"), "c11 rgb(85, 255, 255)");
        assert.equal(await colour("reload"), "c14 rgb(255, 255, 85)");
        assert.equal(await colour("RPSJL.QWX"), "c15 rgb(255, 255, 255)");
        assert.equal(await colour("EXAMPLE:"), "c12 rgb(255, 85, 85)");
        assert.equal(await colour("You can set"), "c7 rgb(170, 170, 170)");
        assert.equal(await page.$eval("#report", (report) => getComputedStyle(report).backgroundColor), "rgb(0, 0, 0)");
        assert.equal(await page.title(), "RPSJL, seed 279 · kravo");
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

      test("seeds behave as on the command line; a failure reads as its standard-error line", async () => {
        const page = await openPage("#seed=279");
        for (const seed of ["12345678", "&H1F", "&hffff", "2.5", "-5", "12 34", "no digits", "", "1E39", "1E400", "1.5%", "-1E-331", "5 -x 7", "50%"]) {
          await makeSeed(page, seed);
          const cli = commandLine(seed === "" ? ["-r"] : ["-r", seed]);
          assert.equal(await reportText(page), shown(cli.stdout), `seed ${JSON.stringify(seed)}`);
          const written = Object.keys(cli.files);
          const status = await text(page, "#seed-status");
          if (cli.status === 0) {
            const name = written[0];
            assert.equal(await text(page, "#download"), `Download ${name}`, seed);
            assert.equal(await text(page, "#plugin-file"), cli.files[name].toString("latin1").replaceAll("\r\n", "\n"), seed);
            assert.equal(await attribute(page, "#seed", "aria-invalid"), null, seed);
          } else {
            assert.deepEqual(written, [], seed);
            assert.equal(await isHidden(page, "#download"), true, seed);
            assert.equal(status.split("\n")[0], cli.stderr.trimEnd(), seed);
            assert.equal(await attribute(page, "#seed", "aria-invalid"), "true", seed);
          }
        }
        await makeSeed(page, "&H1F");
        const file = await downloaded(page, "#download");
        assert.deepEqual(file.bytes, Object.values(commandLine(["-r", "&H1F"]).files)[0]);
        await page.finish();
      });

      test("the seed box says what it read: no digits as seed 0, a weapon's name as that weapon", async () => {
        const page = await openPage("#seed=279");
        const nameOf = (seed) => Object.keys(commandLine(["-r", String(seed)]).files)[0];
        // "abc" would be a weapon's name: a text with a blank in it is none.
        await makeSeed(page, "no digits");
        assert.equal(await text(page, "#seed-status"), `"no digits" has no digits: it reads as seed 0, as on the command line: ${nameOf("no digits")}.`);
        // A weapon's name, typed in any case, with or without the extension, with blanks around
        // it or opened from a shared link, gives that weapon; what it reads as as a seed is said.
        for (const [how, typed, hash] of [["typed", "rpsjl", "#seed=rpsjl"], ["typed", "  rpsjl.qwx\t", "#seed=%20%20rpsjl.qwx%09"],
          ["linked", "RPSJL", "#seed=RPSJL"]]) {
          let shownPage = page;
          if (how === "typed") {
            await makeSeed(page, typed);
          } else {
            shownPage = await openPage(hash);
          }
          assert.equal(await reportText(shownPage), shown(commandLine(["-r", "279"]).stdout), typed);
          assert.equal(await text(shownPage, "#download"), "Download RPSJL.QWX", typed);
          assert.equal(hashOf(shownPage), hash, typed);
          assert.equal(await text(shownPage, "#seed-status"), `RPSJL.QWX, the weapon named RPSJL: seed 279 makes it. As a seed, "${typed.trim()}" has no digits and reads as seed 0, as on the command line: ${nameOf(0)}.`, typed);
          assert.equal(await isHidden(shownPage, "#name-offer"), true, typed);
          if (shownPage !== page) {
            await shownPage.finish();
          }
        }
        // A name several weapons share gives the first, and the others to choose from.
        await makeSeed(page, "con");
        assert.equal(await text(page, "#download"), `Download CON.QWX`);
        assert.equal(await page.title(), "CON, seed 2066 · kravo");
        assert.equal(await text(page, "#name-offer"), "CON is the name of 3 weapons: seed 2066 (shown)seed 33180seed 103144");
        await page.click("#name-offer button:nth-of-type(2)");
        assert.equal(hashOf(page), "#seed=33180");
        assert.equal(await reportText(page), shown(commandLine(["-r", "33180"]).stdout));
        // Typing alone offers a name's weapons.
        await fill(page, "#seed", "ahvo.qwx");
        assert.equal(await text(page, "#name-offer"), "AHVO is the name of 2 weapons: seed 8613seed 26536");
        await fill(page, "#seed", " rpsjl ");
        assert.equal(await text(page, "#name-offer"), "RPSJL is a weapon: open it, seed 279");
        await fill(page, "#seed", "12");
        assert.equal(await isHidden(page, "#name-offer"), true);
        await page.finish();
      });

      test("a seed text or a file name that holds hidden characters is shown as the command line shows it", async () => {
        // The core reads the whole text, a NUL in it too, and the answer shows it quoted.
        for (const [hash, seed, said] of [["#seed=%01279", "\x01279", "$'\\x01279'"], ["#seed=%E2%80%AE279", "\u202e279", "$'\\xE2\\x80\\xAE279'"],
          ["#seed=%00279", null, "$'\\x00279'"]]) {
          const page = await openPage(hash);
          if (seed !== null) {
            assert.equal(await reportText(page), shown(commandLine(["-r", seed]).stdout), hash);
          }
          assert.equal(await text(page, "#download"), `Download ${Object.keys(commandLine(["-r", "0"]).files)[0]}`, hash);
          assert.equal(await text(page, "#seed-status"), `${Object.keys(commandLine(["-r", "0"]).files)[0]}, made from seed ${said}. Seed 0 makes it too.`, hash);
          await page.finish();
        }
        const page = await openPage("#seed=5");
        const name = "evil\u202eXWQ.LPJSR";
        writeFileSync(join(work, name), expectedFile);
        writeFileSync(join(work, "plain.QWX"), expectedFile);
        const label = commandLine(["--seed-of", join(work, name), join(work, "plain.QWX")]).stdout.toString().split("\n")[0]
          .replace(/: kravo -r 279$/, "").replace(`${work}/`, "");
        assert.equal(label, "$'evil\\xE2\\x80\\xAEXWQ.LPJSR'");
        await drop(page, [{ name, bytes: expectedFile }]);
        await page.waitForFunction(() => document.querySelectorAll("#file-answers li").length === 1);
        assert.match(await text(page, "#file-answers li"), new RegExp(`^${label.replace(/[\\$'.]/g, "\\$&")} is seed 279, shown as the weapon`));
        await page.finish();
      });

      test("a seed of 100,000 characters is echoed shortened, and the page stays as wide as the window", async () => {
        const page = await openPage("#seed=279");
        for (const seed of ["7".repeat(100000), `1E39${"0".repeat(100000)}`]) {
          await makeSeed(page, seed);
          const status = await text(page, "#seed-status");
          assert.ok(status.length < 400, `the status holds ${status.length} characters`);
          assert.match(status, /100,00\d characters/);
          assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth), true);
        }
        await page.finish();
      });

      test("a seed text longer than the program reads goes into the address only as far as it is read", async () => {
        const page = await openPage("#seed=279");
        const tabs = "\t".repeat(300);
        const blanks = " ".repeat(300);
        const read = "its first 255 characters, blanks included: the program reads no further";
        // [typed, the hash the address holds, what the page says of it]
        const cases = [
          [`279${"5".repeat(99997)}`, `#seed=279${"5".repeat(252)}`, read],
          [`${blanks}12${"x".repeat(500)}`, `#seed=${"%20".repeat(255)}`, read],
          [`${blanks}279${blanks}`, `#seed=${"%20".repeat(255)}`, read],
          [`${" ".repeat(250)}123456789`, `#seed=${"%20".repeat(250)}12345`, read],
          [`${" ".repeat(251)}1E39${"x".repeat(100)}`, `#seed=${"%20".repeat(251)}1E39`, read],
          [`${tabs}rpsjl${tabs}`, "#seed=rpsjl", "the name alone, without the blanks around it"],
        ];
        for (const [typed, hash, told] of cases) {
          await makeSeed(page, typed);
          const report = await reportText(page);
          const label = `${JSON.stringify(typed.slice(0, 20))}… (${typed.length})`;
          assert.equal(hashOf(page), hash, label);
          const status = (await text(page, "#seed-status")).split("\n");
          assert.equal(status.at(-1), `The address and its link hold ${told}.`, label);
          // The whole text and what the address holds make one weapon, the command line's.
          if (told === read) {
            const cli = commandLine(["-r", typed]);
            assert.equal(report, shown(cli.stdout), label);
            if (cli.status !== 0) {
              assert.equal(status[0], failureSaid(cli, typed), label);
            } else if (!/[0-9]/.test(typed.slice(0, 255))) {
              assert.equal(status[0], `"${typed.slice(0, 40)}… (${typed.length.toLocaleString("en")} characters)" has no digits in the 255 characters the program reads: it reads as seed 0, as on the command line: ${Object.keys(cli.files)[0]}.`, label);
            }
          }
          const linked = await openPage(hash);
          assert.equal(await reportText(linked), report, label);
          assert.equal(await text(linked, "#seed-status").then((shownStatus) => shownStatus.includes("The address")), false, label);
          await linked.finish();
        }
        // A text within the bound is carried whole and nothing is said.
        await makeSeed(page, `${" ".repeat(100)}279`);
        assert.equal(hashOf(page), `#seed=${"%20".repeat(100)}279`);
        assert.equal((await text(page, "#seed-status")).includes("The address"), false);
        await page.finish();
      });

      test("random seed texts make the command line's weapon or failure, typed and linked", async () => {
        // Texts where the page and the command line could part: leading blanks and tabs that end
        // near the 255 characters the program reads, then numbers, signs, marks and exponents.
        // Every text holds a character no weapon's name has, so it is read as a seed. A NUL
        // cannot reach the command line through its arguments (the core's own tests send it
        // through both entries); a line break cannot stand in a one-line box, so those texts go
        // only through the address.
        const start = 37;
        let state = start;
        const next = (count) => {
          // mulberry32: a small generator with a fixed start, so a failing text can be made again.
          state = (state + 0x6d2b79f5) | 0;
          let t = Math.imul(state ^ (state >>> 15), 1 | state);
          t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
          return (((t ^ (t >>> 14)) >>> 0) % count);
        };
        const leading = [" ", " ", " ", "\t"];
        const pieces = ["0", "1", "7", "123456789", "-", "+", ".", "E", "D", "e", "E+", "E-", "39", "400", "%", "&", "#", "!",
          "&H", "&o", "fF", " ", "\t", "x", "\u00e9", "\u20ac", "\n", "\r"];
        const page = await openPage("#seed=279");
        for (let i = 0; i < 120; i += 1) {
          let typed = "";
          const count = next(4) === 0 ? next(8) : 238 + next(24);
          for (let k = 0; k < count; k += 1) {
            typed += leading[next(leading.length)];
          }
          typed += ["5", "%", "&", "#", "-", ".5", "1E"][next(7)];
          for (let k = next(8); k > 0; k -= 1) {
            typed += pieces[next(pieces.length)];
          }
          const label = `text ${i} from ${start}: ${JSON.stringify(typed)}`;
          const cli = commandLine(["-r", typed]);
          const linked = i % 5 === 0 || /[\r\n]/.test(typed);
          const shownPage = linked ? await openPage(`#seed=${encodeURIComponent(typed)}`) : page;
          if (!linked) {
            await makeSeed(page, typed);
          }
          assert.equal(await reportText(shownPage), shown(cli.stdout), label);
          if (cli.status === 0) {
            assert.equal(await text(shownPage, "#download"), `Download ${Object.keys(cli.files)[0]}`, label);
          } else {
            assert.equal((await text(shownPage, "#seed-status")).split("\n")[0], failureSaid(cli, typed), label);
          }
          if (linked) {
            await shownPage.finish();
          }
        }
        await page.finish();
      });

      test("an address that cannot be decoded is read as the literal text, and every part still starts", async () => {
        for (const [hash, seed] of [["#seed=50%", "50%"], ["#seed=%E0%A4%A", "%E0%A4%A"], ["#seed=%2", "%2"], ["#seed=5%2", "5%2"], ["#seed=%26H1F", "&H1F"]]) {
          const page = await openPage(hash);
          assert.equal(await reportText(page), shown(commandLine(["-r", seed]).stdout), hash);
          assert.equal(await page.$eval("#seed", (box) => box.value), seed, hash);
          await catalogueReady(page);
          assert.equal(await text(page, "#catalogue-status"), "65,536 weapons.", hash);
          assert.equal(await isHidden(page, "#startup-problem"), true, hash);
          assert.deepEqual(page.errors, [], hash);
          await page.finish();
        }
      });

      test("a link that cannot be read is said, and what can be read of it is kept", async () => {
        const clock = "so a weapon from the clock is shown.";
        const cases = [
          ["#seeds=", `One entry of the link's list could not be read (an empty entry): a seed is a whole number from 0 to 4294967295. The link lists no weapon, ${clock}`, 0],
          ["#seeds=abc", `One entry of the link's list could not be read ("abc"): a seed is a whole number from 0 to 4294967295. The link lists no weapon, ${clock}`, 0],
          ["#seeds=279,abc,5,-1", `2 entries of the link's list could not be read ("abc", "-1"): a seed is a whole number from 0 to 4294967295.`, 2],
          ["#SEED=279", `The link's address "#SEED=279" is not one this page reads (#seed=279 for a weapon, #seeds=279,5,17 for a list), ${clock}`, 0],
          ["#foo", `The link's address "#foo" is not one this page reads (#seed=279 for a weapon, #seeds=279,5,17 for a list), ${clock}`, 0],
        ];
        for (const [hash, words, shared] of cases) {
          const page = await openPage(hash);
          assert.equal(await text(page, "#link-status"), words, hash);
          assert.equal(hashOf(page), hash, hash); // the address is left as it was
          assert.equal((await texts(page, "#shared-list li")).length, shared, hash);
          if (shared > 0) {
            assert.equal(await text(page, "#download"), "Download RPSJL.QWX", hash);
          } else {
            assert.match(await text(page, "#seed-status"), /made from the clock/, hash);
          }
          await page.finish();
        }
      });

      test("each weapon made is a history entry: Back and Forward walk through them", async () => {
        const page = await openPage("#seed=279");
        await makeSeed(page, "5");
        await makeSeed(page, "&H1F");
        await page.click("#new-weapon");
        const clockSeed = await page.$eval("#seed", (box) => box.value);
        assert.equal(hashOf(page), `#seed=${clockSeed}`);
        const walk = [["back", "&H1F", "%26H1F"], ["back", "5", "5"], ["back", "279", "279"], ["forward", "5", "5"]];
        for (const [way, seed, hash] of walk) {
          await (way === "back" ? page.goBack() : page.goForward());
          await page.waitForFunction((wanted) => document.getElementById("seed").value === wanted, {}, seed);
          assert.equal(hashOf(page), `#seed=${hash}`, `${way} to ${seed}`);
          assert.equal(await reportText(page), shown(commandLine(["-r", seed]).stdout), `${way} to ${seed}`);
          const name = Object.keys(commandLine(["-r", seed]).files)[0].replace(".QWX", "");
          assert.match(await page.title(), new RegExp(`^${name}, seed \\d+ · kravo$`), `${way} to ${seed}`);
        }
        // An address typed by hand is an entry of its own too.
        await page.evaluate(() => { location.hash = "#seed=17"; });
        await page.waitForFunction(() => document.getElementById("seed").value === "17");
        assert.equal(await reportText(page), shown(commandLine(["-r", "17"]).stdout));
        await page.finish();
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

      test("the weapon card gives the summary's values their meanings, then the file's other values", async () => {
        const page = await openPage("#seed=279");
        // The README's example summary of seed 279.
        const summary = await page.$$eval("#card-summary dt", (terms) =>
          terms.map((dt) => `${dt.textContent}=${dt.nextElementSibling.textContent}`));
        assert.deepEqual(summary, ["Shots per load=4", "Objects per shot=97", "Delay between shots=20", "Fire rate step (temp)=7", "Load strength (temp2)=554", "Loading time=746"]);
        const values = await page.$$eval("#card-values div", (pairs) => pairs.map((pair) =>
          `${pair.querySelector("dt").textContent}:${pair.querySelector("dd").textContent}`));
        const lines = expectedFile.toString("latin1").split("\r\n").filter(Boolean);
        const keys = lines.map((line) => line.slice(0, line.indexOf(":")));
        assert.deepEqual(values.map((pair) => pair.split(":")[0]).sort(),
          keys.filter((key) => !["TARVOLIN", "PROMPT", "NAME", "AMMO", "SHOTDELAY", "LOADINGTIME", "NUMOBJECTS"].includes(key)).sort());
        assert.ok(values.includes("DISTROBUTION:10876"), values.join(" "));
        assert.ok(values.includes("SHADOW:0 (fixed)"), values.join(" "));
        // The other values and the standing lie under the console, the card and the file, across
        // the whole width: in the card's column they made the page some 2,000 px longer.
        await catalogueReady(page);
        assert.deepEqual(await page.evaluate(() => {
          const box = (selector) => document.querySelector(selector).getBoundingClientRect();
          const parts = [".console-figure", ".weapon > .card", ".file-figure"].map(box);
          return ["#weapon-more", "#card-values", "#card-standing"].map((selector) => ({
            under: box(selector).top >= Math.max(...parts.map((part) => part.bottom)),
            across: box(selector).width >= 0.9 * box(".weapon").width,
          }));
        }), Array(3).fill({ under: true, across: true }));
        await makeSeed(page, "1E39");
        assert.equal(await text(page, "#card-none"), "No weapon: the run stops before it draws one.");
        assert.equal(await isHidden(page, "#card-none"), false);
        assert.equal(await isHidden(page, "#card-weapon"), true);
        assert.equal(await isHidden(page, "#weapon-more"), true);
        await page.finish();
      });

      test("Copy link, Copy seed and Copy file text copy what they say", async () => {
        const page = await openTab(browser, "about:blank");
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (copied) => { globalThis.copied = copied; } } });
        });
        await page.goto(`${pageUrl}#seed=%26H1F`);
        await pageShown(page);
        const copied = async (id) => {
          await page.$eval("#share-status", (status) => { status.textContent = ""; });
          await page.click(`#${id}`);
          await page.waitForFunction(() => document.getElementById("share-status").textContent.includes("copied."));
          return page.evaluate(() => globalThis.copied);
        };
        const seed = await page.evaluate(() => document.title.match(/seed (\d+)/)[1]);
        assert.equal(await copied("copy-link"), `${pageUrl}#seed=%26H1F`);
        // Opened from disk, the link works on this computer only: the answer says so.
        assert.equal(await text(page, "#share-status"), `Link copied. It opens the page only on this computer, where the page is a file: to share, send the seed (${seed}) with kravo.html.`);
        assert.equal(await copied("copy-seed"), seed);
        assert.equal(await text(page, "#share-status"), "Seed copied.");
        assert.equal(await copied("copy-file"), Object.values(commandLine(["-r", "&H1F"]).files)[0].toString("latin1"));
        await page.finish();
      });
    });

    describe("the catalogue", () => {
      test("holds 65,536 rows, only those in view in the page", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        assert.equal(await attribute(page, "#catalogue", "aria-rowcount"), "65537");
        assert.equal(await text(page, "#catalogue-status"), "65,536 weapons.");
        const rows = (await page.$$("#catalogue-body tr[data-position]")).length;
        assert.ok(rows > 5 && rows < 100, `${rows} rows in the page`);
        const csv = list();
        assert.equal((await texts(page, "#catalogue-head button")).join(","), csv[0]);
        assert.equal((await rowCells(page, 0)).join(","), csv[1]);
        await page.$eval("#table-scroller", (box) => { box.scrollTop = box.scrollHeight; });
        await page.waitForSelector("#catalogue-body tr[data-position='65535']");
        assert.equal((await rowCells(page, 65535)).join(","), csv[csv.length - 1]);
        await page.finish();
      });

      test("sorts by any column, both ways, without moving a column", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        const column = async (index) => (await texts(page, `#catalogue-body tr[data-position] td[data-column]:nth-child(${index + 1})`));
        const edges = () => page.$$eval("#catalogue-head th", (cells) => cells.map((th) => th.getBoundingClientRect().width.toFixed(1)).join(","));
        const before = await edges();
        await page.click("#catalogue-head th:nth-child(5) button"); // AMMO
        assert.equal(await attribute(page, "#catalogue-head th:nth-child(5)", "aria-sort"), "ascending");
        let ammo = (await column(4)).map(Number);
        assert.equal(ammo[0], 1);
        assert.deepEqual(ammo, [...ammo].sort((a, b) => a - b));
        await page.click("#catalogue-head th:nth-child(5) button");
        assert.equal(await attribute(page, "#catalogue-head th:nth-child(5)", "aria-sort"), "descending");
        ammo = (await column(4)).map(Number);
        assert.equal(ammo[0], 28);
        await page.click("#catalogue-head th:nth-child(3) button"); // NAME
        const names = await column(2);
        assert.deepEqual(names, [...names].sort());
        assert.equal(names[0], list().slice(1).map((row) => row.split(",")[1]).sort()[0]);
        await page.click("#catalogue-head th:nth-child(20) button"); // LOADINGTIME, the widest numbers
        assert.equal(await edges(), before);
        await page.finish();
      });

      test("after a sort, every drawn row holds its weapon's whole line, the cells out of sight sideways too", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        const lines = new Map(list().slice(1).map((row) => [row.split(",")[0], row]));
        // The drawn rows' cells once the frames after the sort have passed (the cells out of
        // sight sideways are written after the first).
        const drawn = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(() => requestAnimationFrame(() => setTimeout(() => done(
          [...document.querySelectorAll("#catalogue-body tr[data-position]")].map((tr) => [...tr.querySelectorAll("td[data-column]")].map((td) => td.textContent).join(",")))))))));
        const whole = (rows) => rows.filter((row) => lines.get(row.split(",")[0]) !== row);
        await page.click("#catalogue-head th:nth-child(3) button"); // NAME
        let rows = await drawn();
        assert.ok(rows.length > 10);
        assert.deepEqual(whole(rows), []);
        // Sideways at the far end, then a sort there: the cells on the left are the ones out of sight.
        await page.$eval("#table-scroller", (box) => { box.scrollLeft = box.scrollWidth; });
        await page.click("#catalogue-head th:nth-child(3) button");
        rows = await drawn();
        assert.deepEqual(whole(rows), []);
        // Until those cells are written, the rows say they are busy, for a screen reader.
        assert.equal(await page.evaluate(() => {
          [...document.querySelectorAll("#catalogue-head button")].find((sorter) => sorter.textContent === "AMMO").click();
          return document.getElementById("catalogue-body").getAttribute("aria-busy");
        }), "true");
        rows = await drawn();
        assert.deepEqual(whole(rows), []);
        assert.equal(await page.$eval("#catalogue-body", (body) => body.getAttribute("aria-busy")), null);
        await fill(page, "#name-filter", "KR");
        rows = await drawn();
        assert.ok(rows.every((row) => row.split(",")[1].includes("KR")));
        assert.deepEqual(whole(rows), []);
        await page.finish();
      });

      test("filters by name and by ranges, as awk does on --list; a range reads as AMMO ≥ 20", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        // A file's name, blanks and tabs around it, finds its weapon as the seed box does.
        for (const typed of ["rpsjl", " \tRpSjL.qWx\t"]) {
          await fill(page, "#name-filter", typed);
          assert.equal(await text(page, "#catalogue-status"), "1 of 65,536 weapons match.", JSON.stringify(typed));
          assert.equal((await rowCells(page, 0))[0], "279", JSON.stringify(typed));
        }
        await fill(page, "#name-filter", "");
        await selectLabel(page, "#range-column", "AMMO");
        await fill(page, "#range-low", "20");
        await page.click("#add-range");
        assert.equal(await text(page, "#ranges li"), "AMMO ≥ 20×");
        await selectLabel(page, "#range-column", "GRAVITY");
        await fill(page, "#range-high", "-500");
        const csv = list();
        const wanted = csv.slice(1).filter((row) => { const cells = row.split(","); return Number(cells[3]) >= 20 && Number(cells[15]) <= -500; });
        assert.equal(await text(page, "#catalogue-status"), `${wanted.length.toLocaleString("en")} of 65,536 weapons match.`);
        assert.equal((await rowCells(page, 0)).join(","), wanted[0]);
        await page.click("#add-range");
        assert.equal((await texts(page, "#ranges li")).join(" | "), "AMMO ≥ 20× | GRAVITY ≤ -500×");
        // From above to: said, and nothing matches.
        await fill(page, "#range-low", "30");
        await fill(page, "#range-high", "20");
        assert.equal(await text(page, "#catalogue-status"), "0 of 65,536 weapons match. From is above to in GRAVITY: no weapon can match.");
        await page.click("#clear-filters");
        assert.equal(await text(page, "#catalogue-status"), "65,536 weapons.");
        // A file's name finds its weapon; no match is said in the box, with the way back.
        await fill(page, "#name-filter", "rpsjl.QWX");
        assert.equal(await text(page, "#catalogue-status"), "1 of 65,536 weapons match.");
        await fill(page, "#name-filter", "ZZZZZZZZ");
        assert.equal(await isHidden(page, "#no-match"), false);
        await page.click("#no-match-clear");
        assert.equal(await text(page, "#catalogue-status"), "65,536 weapons.");
        assert.equal(await isHidden(page, "#no-match"), true);
        // A reload shows the view the address holds, whatever the boxes held: the range typed is
        // a range of the view, shown in the list of ranges, never a filter the boxes hide.
        await selectLabel(page, "#range-column", "BLOOD");
        await fill(page, "#range-low", "50");
        await page.reload();
        await catalogueReady(page);
        const blood = list().slice(1).filter((line) => Number(line.split(",")[4]) >= 50).length;
        assert.equal(await text(page, "#catalogue-status"), `${blood.toLocaleString("en")} of 65,536 weapons match.`);
        assert.deepEqual(await texts(page, "#ranges li"), ["BLOOD ≥ 50×"]);
        assert.deepEqual(await page.evaluate(() => ["range-low", "range-high", "name-filter"].map((id) => document.getElementById(id).value)), ["", "", ""]);
        await page.finish();
      });

      test("a row opens its weapon by mouse and by keyboard, and the open weapon's row is marked", async () => {
        const page = await openPage("#seed=5");
        await catalogueReady(page);
        await fill(page, "#name-filter", "RPSJL");
        await page.click("#catalogue-body tr[data-position='0'] td[data-column=NAME]");
        assert.equal(hashOf(page), "#seed=279&name=RPSJL");
        assert.equal(await text(page, "#download"), "Download RPSJL.QWX");
        assert.equal(await attribute(page, "#catalogue-body tr[data-position='0']", "aria-current"), "true");
        await fill(page, "#name-filter", "");
        await page.focus("#catalogue-body tr[data-position='0']");
        await press(page, "ArrowDown", 2);
        await press(page, "Enter");
        assert.equal(hashOf(page), "#seed=2");
        assert.equal(await reportText(page), shown(commandLine(["-r", "2"]).stdout));
        assert.deepEqual(await page.$$eval("#catalogue-body tr[aria-current]", (rows) => rows.map((row) => row.dataset.position)), ["2"]);
        await page.finish();
      });

      test("the keyboard reaches every row and never loses focus", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        const csv = list();
        await page.focus("#catalogue-body tr[data-position='0']");
        await press(page, "ArrowDown", 100);
        assert.deepEqual(await focused(page), { id: "", tag: "TR", position: "100", text: csv[101].replaceAll(",", "").replace(/^/, "+") });
        const moves = [["PageDown", (at) => at > 105], ["PageUp", (at) => at === 100], ["End", (at) => at === 65535], ["ArrowUp", (at) => at === 65534], ["Home", (at) => at === 0], ["ArrowUp", (at) => at === 0]];
        for (const [key, where] of moves) {
          await press(page, key);
          const now = await focused(page);
          assert.equal(now.tag, "TR", `${key} left the rows`);
          assert.ok(where(Number(now.position)), `${key} went to row ${now.position}`);
        }
        await press(page, "End");
        await press(page, "Enter");
        const last = csv[csv.length - 1].split(",");
        assert.equal(hashOf(page), `#seed=${last[0]}`);
        assert.equal(await text(page, "#download"), `Download ${last[1]}.QWX`);
        assert.equal((await focused(page)).position, "65535");
        await page.finish();
      });

      test("the focused row stays in the window, below the headings, whatever key moves it", async () => {
        for (const viewport of [{ width: 1280, height: 800 }, { width: 375, height: 667 }]) {
          const page = await openPage("#seed=279", { viewport });
          await catalogueReady(page);
          await page.focus("#catalogue-body tr[data-position='0']");
          const seen = () => page.evaluate(() => {
            const row = document.activeElement.getBoundingClientRect();
            const head = document.getElementById("catalogue-head").getBoundingClientRect();
            return { position: Number(document.activeElement.dataset.position), top: row.top, bottom: row.bottom, under: head.bottom, height: innerHeight };
          });
          const last = 65535;
          for (const [keys, wanted] of [[["PageDown"], (at) => at > 5], [["End"], (at) => at === last], [["Home"], (at) => at === 0],
            [[...Array(20).fill("ArrowDown"), "End"], (at) => at === last], [["PageUp"], (at) => at < last - 5], [["Home"], (at) => at === 0]]) {
            for (const key of keys) {
              await press(page, key);
            }
            const where = await seen();
            const what = `${keys.at(-1)} at ${viewport.width}: ${JSON.stringify(where)}`;
            assert.ok(wanted(where.position), what);
            // Within a pixel: Firefox lays out in sixtieths of one, and its scroll can leave the
            // row a sixtieth past the window's edge.
            assert.ok(where.top >= -1 && where.bottom <= where.height + 1, `out of the window after ${what}`);
            assert.ok(where.top >= where.under - 1, `under the headings after ${what}`);
          }
          await page.finish();
        }
      });

      test("the headings are one Tab stop with arrows between them, and Tab finds a row after the mouse scrolls", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        await page.focus("#copy-view"); // the last control before the table
        await press(page, "Tab");
        assert.equal((await focused(page)).text, "SEED");
        await press(page, "ArrowRight", 2);
        assert.equal((await focused(page)).text, "ACCADD");
        await press(page, "Tab");
        assert.equal((await focused(page)).position, "0");
        await page.keyboard.down("Shift");
        await press(page, "Tab");
        await page.keyboard.up("Shift");
        assert.equal((await focused(page)).text, "ACCADD");
        // Scrolled by the mouse, far from the row that had focus: Tab goes to a row in view.
        await page.$eval("#table-scroller", (box) => { box.scrollTop = 40000 * 28; });
        await page.waitForFunction(() => document.querySelector("#catalogue-body tr[tabindex='0']")?.dataset.position > 39000);
        await press(page, "Tab");
        const row = await focused(page);
        assert.equal(row.tag, "TR");
        const inView = await page.evaluate(() => {
          const box = document.getElementById("table-scroller").getBoundingClientRect();
          const cell = document.activeElement.getBoundingClientRect();
          return cell.top >= box.top && cell.bottom <= box.bottom;
        });
        assert.ok(inView, `row ${row.position} is not in view`);
        // The focused row, scrolled away from by the wheel, hands focus to a row in view.
        await page.$eval("#table-scroller", (box) => { box.scrollTop = 0; });
        await page.waitForFunction(() => document.activeElement.dataset.position !== undefined && Number(document.activeElement.dataset.position) < 30);
        assert.equal((await focused(page)).tag, "TR");
        await page.finish();
      });

      test("SEED and NAME stay in view when the table scrolls sideways", async () => {
        const page = await openPage("#seed=279", { viewport: { width: 600, height: 900 } });
        await catalogueReady(page);
        const place = () => page.evaluate(() => ["SEED", "NAME"].map((column) =>
          Math.round(document.querySelector(`#catalogue-body tr[data-position='0'] td[data-column=${column}]`).getBoundingClientRect().left)).join(","));
        const before = await place();
        await page.$eval("#table-scroller", (box) => { box.scrollLeft = 400; });
        await page.waitForFunction(() => document.getElementById("table-scroller").scrollLeft === 400);
        assert.equal(await place(), before);
        await page.finish();
      });
    });

    describe("plugin files looked up", () => {
      test("dropped files are all looked up, their answers shown by the weapon and kept until the next step", async () => {
        const page = await openPage("#seed=279");
        const clock = commandLine([], { TZ: "UTC" }, ["faketime", "-f", "2026-12-22 13:05:42"]);
        const [name] = Object.keys(clock.files);
        const edited = Buffer.from(expectedFile.toString("latin1").replace("SPEED: 270", "SPEED: 271"), "latin1");
        await drop(page, [{ name, bytes: clock.files[name] }, { name: "notes.txt", bytes: Buffer.from("shopping list\n") },
          { name: "RPSJL.QWX", bytes: edited }, { name: "EMPTY.QWX", bytes: Buffer.alloc(0) }, { name: "SEED5.QWX", bytes: fileOf(5) }]);
        await page.waitForFunction(() => document.querySelectorAll("#file-answers li").length === 5);
        const seed = /^#seed=(\d+)$/.exec(hashOf(page))[1];
        assert.deepEqual(commandLine(["-r", seed]).files[name], clock.files[name]);
        const answers = await texts(page, "#file-answers li");
        assert.equal(answers[0], `${name} is seed ${seed}, shown as the weapon. Open seed ${seed}Add seed ${seed} to collection`);
        assert.equal(answers[1], "notes.txt: not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN.");
        assert.match(answers[2], /^RPSJL\.QWX: no seed makes this file/);
        assert.equal(answers[3], "EMPTY.QWX: not a plugin file: the file is empty.");
        assert.equal(answers[4], "SEED5.QWX is seed 5. Open seed 5Add seed 5 to collection");
        // The answers are where the player looks: at the top, in view; a filter keeps them.
        assert.ok(await page.$eval("#file-answers", (box) => box.getBoundingClientRect().bottom <= innerHeight));
        await catalogueReady(page);
        await fill(page, "#name-filter", "KR");
        assert.equal((await texts(page, "#file-answers li")).length, 5);
        // The two found are added at once.
        await page.click("#file-answers > button");
        assert.equal((await texts(page, "#collection-list li")).length, 2);
        await page.click("#file-answers li:nth-child(5) button");
        assert.equal(hashOf(page), "#seed=5&name=KR"); // the catalogue's view stays in the address
        await makeSeed(page, "9");
        assert.equal(await text(page, "#file-answers"), "");
        assert.deepEqual(page.errors, []);
        await page.finish();
      });

      test("near misses of a plugin file get the answers kravo --seed-of gives them", async () => {
        // The end-to-end tests' own filters make the near misses of seed 279's file; a file
        // longer than any plugin file is one more.
        const filters = ["with_end_mark", "with_nul_padding", "with_byte_order_mark", "with_cr_alone", "with_lf_alone",
          "without_final_line_end", "as_utf16", "emptied"];
        const dir = join(work, `near-misses-${engine}`);
        mkdirSync(dir);
        const files = filters.map((filter) => ({
          name: `${filter}.QWX`,
          bytes: execFileSync("bash", ["-c", 'source "$1" && "$2" < "$3"', "near-miss", join(root, "tests/e2e/lib.sh"), filter,
            join(root, "tests/e2e/expected/RPSJL.QWX")]),
        }));
        files.push({ name: "longer.QWX", bytes: Buffer.concat([expectedFile, Buffer.alloc(4000, "x")]) });
        const page = await openPage("#seed=5");
        await drop(page, files);
        await page.waitForFunction((count) => document.querySelectorAll("#file-answers li").length === count, {}, files.length);
        const answers = await texts(page, "#file-answers li");
        files.forEach(({ name, bytes }, i) => {
          const path = join(dir, name);
          writeFileSync(path, bytes);
          const cli = commandLine(["--seed-of", path]);
          assert.equal(cli.status, 1, name);
          // A near miss of seed 279's file offers that weapon.
          const offer = /it is the file of seed 279/.test(cli.stderr) ? " Open seed 279Add seed 279 to collection" : "";
          assert.equal(answers[i], `${cli.stderr.trimEnd().replace(`kravo: ${path}: `, `${name}: `)}.${offer}`, name);
        });
        assert.match(answers[filters.indexOf("as_utf16")], /UTF-16 text.*it is the file of seed 279/);
        // None of them is a weapon: the one shown stays.
        assert.equal(hashOf(page), "#seed=5");
        await page.finish();
      });

      test("files dropped far down the page are answered where they were dropped, each answer with its own names", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        const files = [{ name: "RPSJL.QWX", bytes: expectedFile }, { name: "notes.txt", bytes: Buffer.from("shopping list\n") },
          { name: "SEED5.QWX", bytes: fileOf(5) }, { name: "SEED17.QWX", bytes: fileOf(17) }];
        // Where the answers stand: the element before them, and their box in the window (to the
        // pixel: Firefox scrolls them into view to a fraction of one).
        const placed = () => page.$eval("#file-answers", (box) => {
          const { top, bottom } = box.getBoundingClientRect();
          return { after: box.previousElementSibling?.id || box.previousElementSibling?.className, inWindow: top >= -1 && bottom <= innerHeight + 1 };
        });
        for (const [at, after] of [["#table-scroller", "table-scroller"], ["#collection-title", "collection-title"]]) {
          await page.$eval(at, (element) => element.scrollIntoView({ block: "start" }));
          const scrolled = await page.evaluate(() => scrollY);
          await fill(page, "#name-filter", "");
          assert.equal(await drop(page, files, at), true);
          await page.waitForFunction(() => document.querySelectorAll("#file-answers li").length === 4);
          assert.deepEqual(await placed(), { after, inWindow: true }, at);
          // The page stays where the player dropped.
          const moved = Math.abs((await page.evaluate(() => scrollY)) - scrolled);
          assert.ok(moved < (await page.evaluate(() => innerHeight / 2)), `${at}: the page moved ${moved} px`);
          // Each file's answer is its own line, and no two buttons share a name.
          const answers = await texts(page, "#file-answers li");
          assert.equal(answers[1], "notes.txt: not a plugin file: the first line is not TARVOLIN:WEAPONPLUGIN.");
          assert.equal(answers[3], "SEED17.QWX is seed 17. Open seed 17Add seed 17 to collection");
          const names = await texts(page, "#file-answers button");
          assert.equal(new Set(names).size, names.length, names.join(" | "));
          assert.equal(names.at(-1), "Add all 3 found to collection");
        }
        await page.click("#file-answers > button");
        assert.equal((await texts(page, "#collection-list li")).length, 3);
        // Chosen files are answered under the file chooser again.
        const path = join(work, "RPSJL.QWX");
        writeFileSync(path, expectedFile);
        await (await page.$("#open-file")).uploadFile(path);
        await page.waitForFunction(() => document.querySelectorAll("#file-answers li").length === 1);
        assert.equal((await placed()).after, "row file-open");
        assert.deepEqual(page.errors, []);
        await page.finish();
      });

      test("a file chosen twice is looked up twice", async () => {
        const page = await openPage("#seed=5");
        const path = join(work, "RPSJL.QWX");
        writeFileSync(path, expectedFile);
        const input = await page.$("#open-file");
        for (const start of ["5", "17"]) {
          await makeSeed(page, start);
          await input.uploadFile(path);
          await page.waitForFunction(() => location.hash === "#seed=279");
          assert.equal(await text(page, "#file-answers li"), "RPSJL.QWX is seed 279, shown as the weapon. Open seed 279Add seed 279 to collection", `after ${start}`);
        }
        await page.finish();
      });
    });

    describe("the collection", () => {
      // The collection sits below the weapon's card, which grows by the weapon's standing once
      // the catalogue is built (some 1,700 px at this size): a click made while it grows can
      // land elsewhere, so these tests act once the catalogue is ready.
      async function openSettled(hash) {
        const page = await openPage(hash);
        await catalogueReady(page);
        return page;
      }
      test("five weapons downloaded as one zip give the files kravo -r SEED writes, byte for byte", async () => {
        const page = await openSettled("#seed=279");
        await page.click("#add-shown");
        for (const seed of ["5", "17"]) {
          await makeSeed(page, seed);
          await page.click("#add-shown");
        }
        await fill(page, "#name-filter", "KR"); // the rest from the catalogue: a row's + and the shown
        await page.click("#catalogue-body tr[data-position='0'] td.add button");
        await fill(page, "#name-filter", "QJQYQXNC");
        await page.click("#add-filtered");
        const seeds = (await texts(page, "#collection-list li button:first-child")).map((label) => Number(label.split(" · ")[1]));
        assert.equal(seeds.length, 5, seeds.join(","));
        assert.deepEqual(seeds.slice(0, 3), [279, 5, 17]);
        const zip = await downloaded(page, "#download-collection");
        assert.equal(zip.name, "kravo-collection.zip");
        const dir = join(work, `unzipped-${engine}`);
        mkdirSync(dir);
        writeFileSync(join(dir, "collection.zip"), zip.bytes);
        execFileSync("unzip", ["-q", "collection.zip"], { cwd: dir });
        rmSync(join(dir, "collection.zip"));
        const unzipped = readdirSync(dir).sort();
        const expected = Object.fromEntries(seeds.map((seed) => Object.entries(commandLine(["-r", String(seed)]).files)[0]));
        assert.deepEqual(unzipped, Object.keys(expected).sort());
        for (const name of unzipped) {
          assert.deepEqual(readFileSync(join(dir, name)), expected[name], name);
        }
        await page.finish();
      });

      test("two tabs of the page share one collection, each showing the other's changes", async () => {
        const first = await openSettled("#seed=279");
        const second = await openTab(browser, `${pageUrl}#seed=5`, { beside: first });
        await pageShown(second);
        // A tab in the background is not drawn: each step brings its tab to the front.
        const act = async (page, selector) => {
          await page.bringToFront();
          await page.click(selector);
        };
        const listed = (page, count) => page.waitForFunction((wanted) => document.getElementById("collection-list").children.length === wanted, {}, count)
          .then(() => texts(page, "#collection-list li button:first-child"));
        const five = `${Object.keys(commandLine(["-r", "5"]).files)[0]} · 5`;
        await act(first, "#add-shown");
        assert.deepEqual(await listed(second, 1), ["RPSJL.QWX · 279"]);
        await act(second, "#add-shown");
        assert.deepEqual(await listed(first, 2), ["RPSJL.QWX · 279", five]);
        await act(first, "#collection-list li:first-child button:last-child");
        assert.deepEqual(await listed(second, 1), [five]);
        await act(second, "#clear-collection");
        await listed(first, 0);
        await first.bringToFront();
        await first.reload();
        await pageShown(first);
        assert.equal(await text(first, "#collection-count"), "(0)");
        await second.finish();
        await first.finish();
      });

      test("weapons added one at a time are listed in the stored order, and each × removes its own", async () => {
        const page = await openSettled("#seed=279");
        const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("kravo.collection")));
        const listed = async () => (await texts(page, "#collection-list li button:first-child")).map((item) => Number(item.split(" · ")[1]));
        const add = (position) => page.click(`#catalogue-body tr[data-position='${position}'] td.add button`);
        for (const position of [0, 1, 2]) {
          await add(position);
        }
        const seeds = await stored();
        assert.equal(seeds.length, 3);
        assert.deepEqual(await listed(), seeds);
        // The last one added, then one added before it, each removed by its own button.
        await page.click("#collection-list li:nth-child(3) button:last-child");
        assert.deepEqual(await listed(), seeds.slice(0, 2));
        await add(3);
        await add(4);
        const four = await stored();
        assert.equal(four.length, 4);
        assert.deepEqual(await listed(), four);
        // One added after the list was last drawn anew; focus goes to the one that takes its place.
        await page.click("#collection-list li:nth-child(3) button:last-child");
        assert.deepEqual(await listed(), [four[0], four[1], four[3]]);
        assert.deepEqual(await stored(), [four[0], four[1], four[3]]);
        assert.equal((await focused(page)).text, (await texts(page, "#collection-list li:nth-child(3) button"))[0]);
        await page.finish();
      });

      test("a weapon removed and the collection emptied are put back by Undo, in their order", async () => {
        const page = await openSettled("#seeds=279,5,17");
        await page.click("#add-shared");
        const kept = await texts(page, "#collection-list li button:first-child");
        await page.click("#collection-list li:nth-child(2) button:last-child");
        assert.equal(await text(page, "#collection-status"), `${kept[1].split(" · ")[0]} removed. Undo`);
        assert.equal((await texts(page, "#collection-list li")).length, 2);
        await page.click("#collection-status button");
        assert.deepEqual(await texts(page, "#collection-list li button:first-child"), kept);
        assert.equal(await text(page, "#collection-status"), "1 weapon put back.");
        await page.click("#clear-collection");
        assert.equal(await text(page, "#collection-status"), "The collection is empty. Undo");
        assert.equal((await focused(page)).text, "Undo");
        await press(page, "Enter");
        assert.deepEqual(await texts(page, "#collection-list li button:first-child"), kept);
        await page.reload();
        await page.waitForFunction(() => document.getElementById("collection-list").children.length === 3);
        await page.finish();
      });

      test("a crafted stored list is read by a link's rules, and a long one only up to the bound", async () => {
        const opened = async (stored, hash = "#seed=279") => {
          const page = await openTab(browser, "about:blank");
          await page.evaluateOnNewDocument((text) => {
            if (sessionStorage.getItem("crafted") === null) {
              sessionStorage.setItem("crafted", "yes");
              localStorage.setItem("kravo.collection", text);
            }
          }, stored);
          await page.goto(pageUrl + hash);
          await pageShown(page);
          return page;
        };
        const page = await opened("[1e300, 4294967575, 279, 279]");
        assert.deepEqual(await texts(page, "#collection-list li button:first-child"), ["RPSJL.QWX · 279"]);
        assert.equal(await text(page, "#collection-status"), "The stored collection held 3 entries that it cannot keep (not a whole seed, a second weapon of one name, or beyond its 500 weapons): they are left out.");
        const zip = await downloaded(page, "#download-collection");
        assert.equal(await text(page, "#collection-status"), "kravo-collection.zip: 1 plugin file.");
        const dir = join(work, `crafted-${engine}`);
        mkdirSync(dir);
        writeFileSync(join(dir, "c.zip"), zip.bytes);
        assert.equal(execFileSync("unzip", ["-Z1", "c.zip"], { cwd: dir }).toString(), "RPSJL.QWX\n");
        await page.finish();
        // 400,000 stored seeds and a link of 131,072: each is read up to the bound, and says so.
        const many = await opened(JSON.stringify(Array.from({ length: 400000 }, (_, seed) => seed)),
          `#seeds=${Array.from({ length: 131072 }, (_, seed) => seed).join(",")}`);
        assert.equal(await text(many, "#collection-count"), "(500)");
        assert.equal(await text(many, "#shared-count"), "(500)");
        assert.match(await text(many, "#shared-status"), /^The link lists 131,072 weapons; 130,572 are left out/);
        assert.match(await text(many, "#collection-status"), /^The stored collection held 399,500 entries that it cannot keep/);
        await many.finish();
      });

      test("with the browser's storage full, the page says the change is not kept", async () => {
        const page = await openTab(browser, "about:blank");
        await page.evaluateOnNewDocument(() => {
          Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        });
        await page.goto(`${pageUrl}#seed=279`);
        await catalogueReady(page);
        await page.click("#add-filtered");
        assert.equal(await text(page, "#catalogue-status"), "100 weapons added. This browser would not store the change (its storage for this page is full, or off): it lasts until the page is closed.");
        assert.equal(await text(page, "#collection-count"), "(100)");
        // Later changes keep this tab's list, which is the only one.
        await page.click("#add-shown");
        assert.equal(await text(page, "#collection-count"), "(101)");
        await page.click("#collection-list li:first-child button:last-child");
        assert.equal(await text(page, "#collection-count"), "(100)");
        assert.match(await text(page, "#collection-status"), /removed\. This browser would not store the change/);
        await page.reload();
        await pageShown(page);
        assert.equal(await text(page, "#collection-count"), "(0)");
        await page.finish();
      });

      test("two weapons of one name are not both kept, and the collection says so", async () => {
        const page = await openSettled("#seed=8613");
        await page.click("#add-shown");
        await makeSeed(page, "26536");
        await page.click("#add-shown");
        assert.equal(await text(page, "#collection-status"), "Nothing added. A weapon folder holds one file of each name, so this one was not added: AHVO.QWX (seed 26536: seed 8613 is kept).");
        await page.click("#add-shown");
        assert.deepEqual(await texts(page, "#collection-list li button:first-child"), ["AHVO.QWX · 8613"]);
        await page.finish();
      });

      test("is kept across visits and shared as one link", async () => {
        const page = await openSettled("#seed=279");
        for (const seed of ["279", "5", "17"]) {
          await makeSeed(page, seed);
          await page.click("#add-shown");
        }
        await page.reload();
        await page.waitForFunction(() => document.getElementById("collection-list").children.length === 3);
        assert.equal(await text(page, "#collection-count"), "(3)");
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: async (copied) => { globalThis.copied = copied; } } });
        });
        await page.reload();
        await page.waitForFunction(() => document.getElementById("collection-list").children.length === 3);
        await catalogueReady(page);
        await page.click("#copy-collection");
        await page.waitForFunction(() => globalThis.copied !== undefined);
        const link = await page.evaluate(() => globalThis.copied);
        assert.equal(link, `${pageUrl}#seeds=279,5,17`);
        // Opened elsewhere (a fresh browser profile), the link shows the three weapons as a list
        // of their own; they join the collection only when the player adds them.
        const other = await openSettled("#seeds=279,5,17");
        const three = ["RPSJL.QWX · 279", ...[5, 17].map((seed) => `${Object.keys(commandLine(["-r", String(seed)]).files)[0]} · ${seed}`)];
        assert.deepEqual(await texts(other, "#shared-list li button"), three);
        assert.equal(await isHidden(other, "#shared"), false);
        assert.equal(await text(other, "#collection-count"), "(0)");
        assert.equal(await reportText(other), shown(commandLine(["-r", "279"]).stdout));
        await other.click("#add-shared");
        assert.deepEqual(await texts(other, "#collection-list li button:first-child"), three);
        assert.equal(await text(other, "#collection-status"), "3 weapons added.");
        await page.finish();
        await other.finish();
      });

      test("Back and Forward through a shared link never change the stored collection", async () => {
        const page = await openSettled("#seed=279");
        await page.click("#add-shown");
        await page.evaluate(() => { location.hash = "#seeds=5,17"; });
        await page.waitForFunction(() => !document.getElementById("shared").hidden);
        assert.equal((await texts(page, "#shared-list li")).length, 2);
        await page.click("#clear-collection");
        await makeSeed(page, "9");
        assert.equal(await isHidden(page, "#shared"), false);
        await page.goBack();
        await page.waitForFunction(() => location.hash === "#seeds=5,17");
        await page.goBack();
        await page.waitForFunction(() => document.getElementById("shared").hidden);
        await page.goForward();
        await page.waitForFunction(() => !document.getElementById("shared").hidden);
        assert.equal(await text(page, "#collection-count"), "(0)");
        assert.equal(await page.evaluate(() => localStorage.getItem("kravo.collection")), "[]");
      });
    });

    describe("for every player", () => {
      test("every control has a name, the report has a text alternative, and the seed box comes first after the bar and the console", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        const unnamed = await page.evaluate(() =>
          [...document.querySelectorAll("input, select, button")]
            .filter((control) => control.labels?.length === 0 && !control.textContent.trim() && !control.getAttribute("aria-label"))
            .map((control) => control.outerHTML));
        assert.deepEqual(unnamed, []);
        const report = await attribute(page, "#report", "aria-labelledby");
        assert.equal(await text(page, `#${report}`), "Console report of RPSJL.QWX");
        // The skip link, the bar's five parts, the console (which scrolls by keyboard on a
        // phone), then the seed box.
        const order = [];
        for (let i = 0; i < 9; i += 1) {
          await press(page, "Tab");
          const { id, text: label } = await focused(page);
          order.push(id || label);
        }
        assert.deepEqual(order, ["Skip to the weapon", "Weapon", "Catalogue", "Compare", "Collection", "About", "report", "seed", "Make this weapon"]);
        await page.finish();
      });

      test("on a phone the console reads at 12 pixels or more and nothing scrolls sideways", async () => {
        for (const [width, height] of [[375, 800], [320, 640]]) {
          const page = await openPage("#seed=279", { viewport: { width, height, isMobile: engine === "chromium", hasTouch: engine === "chromium" } });
          await catalogueReady(page);
          const sizes = await page.evaluate(() => {
            const report = document.getElementById("report");
            return {
              page: document.documentElement.scrollWidth,
              font: parseFloat(getComputedStyle(report).fontSize),
              tall: report.scrollHeight <= report.clientHeight + 1,
              right: report.getBoundingClientRect().right,
            };
          });
          assert.ok(sizes.page <= width, `page ${sizes.page} wide at ${width}`);
          assert.ok(sizes.font >= 12, `console font ${sizes.font} px at ${width}`);
          assert.ok(sizes.tall, `the console box is shorter than its text at ${width}`);
          assert.ok(sizes.right <= width, `the console reaches ${sizes.right} at ${width}`);
          if (width === 375) {
            assert.equal(await page.$eval("#report", (report) => report.scrollWidth <= report.clientWidth), true, "a report line is cut off at 375");
          }
          await page.finish();
        }
      });

      test("at 1280, 768 and 320 px nothing of the console or the file is cut and the card's labels keep to one line", async () => {
        for (const [width, height] of [[1280, 800], [768, 1024], [320, 640]]) {
          const page = await openPage("#seed=279", { viewport: { width, height } });
          for (const seed of ["279", "1E39"]) {
            await makeSeed(page, seed);
            const at = `${seed} at ${width}`;
            const boxes = await page.evaluate(() => Object.fromEntries(["report", "plugin-file"].map((id) => {
              const element = document.getElementById(id);
              const { left, right } = element.getBoundingClientRect();
              return [id, { cut: element.scrollWidth > element.clientWidth, inWindow: left >= 0 && right <= document.documentElement.clientWidth }];
            })));
            // On the smallest phone the fatal report's 48 columns do not fit at 12 pixels: that
            // one scrolls sideways in its own box.
            assert.deepEqual(boxes.report, { cut: width === 320 && seed === "1E39" ? boxes.report.cut : false, inWindow: true }, `console, ${at}`);
            // On a phone the file is wider than the screen and scrolls sideways in its own box.
            assert.deepEqual(boxes["plugin-file"], { cut: width === 320 ? boxes["plugin-file"].cut : false, inWindow: true }, `file, ${at}`);
            assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth), `page, ${at}`);
          }
          await makeSeed(page, "279");
          const wrapped = await page.$$eval("#card-summary dt", (labels) => labels.filter((label) => {
            const range = document.createRange();
            range.selectNodeContents(label);
            return new Set([...range.getClientRects()].map((line) => Math.round(line.top))).size > 1;
          }).map((label) => label.textContent));
          assert.deepEqual(wrapped, [], `labels wrapped at ${width}`);
          assert.deepEqual(page.errors, []);
          await page.finish();
        }
      });

      test("the first paint is the console, and the card, the file and the rest follow without moving it", async () => {
        const page = await openTab(browser, "about:blank");
        // A collection kept from an earlier visit: it is read and drawn after the first paint.
        await page.evaluateOnNewDocument(() => {
          if (location.protocol === "file:") {
            localStorage.setItem("kravo.collection", "[5,17,279]");
          }
        });
        // The page as it is first shown (data-started): where the console is, what the card, the
        // file, the collection and the catalogue hold then.
        await page.evaluateOnNewDocument(() => {
          new MutationObserver((changes, observer) => {
            if (document.body?.dataset.started !== undefined) {
              observer.disconnect();
              const box = document.getElementById("report").getBoundingClientRect();
              globalThis.firstShown = {
                console: `${box.left},${box.top}`,
                report: document.getElementById("report").textContent !== "",
                card: document.getElementById("card-summary").children.length,
                file: document.getElementById("plugin-file").textContent,
                // The page is shown while it is still read: what follows the weapon may not be
                // there yet.
                collection: document.getElementById("collection-list")?.children.length ?? 0,
                catalogue: document.querySelector(".catalogue-section")?.getBoundingClientRect().height ?? 0,
                rest: document.body.dataset.rest !== undefined,
                // No text box nor file chooser yet: the first one in a page holds back Firefox's
                // first paint.
                inputs: document.querySelectorAll("input").length,
              };
            }
          }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-started"] });
        });
        await page.goto(`${pageUrl}#seed=279`);
        await catalogueReady(page);
        const first = await page.evaluate(() => globalThis.firstShown);
        assert.deepEqual({ ...first, console: undefined }, { console: undefined, report: true, card: 0, file: "", collection: 0, catalogue: 0, rest: false, inputs: 0 });
        // Put in place once painted, the seed box holding the seed shown.
        assert.deepEqual(await page.evaluate(() => [document.getElementById("seed").value, document.querySelectorAll("input").length,
          document.querySelectorAll("template[data-held], .held-place").length]), ["279", 6, 0]);
        assert.deepEqual(await page.$$eval("#collection-list li button:first-child", (buttons) => buttons.map((button) => button.textContent)),
          [5, 17, 279].map((seed) => `${Object.keys(commandLine(["-r", String(seed)]).files)[0]} · ${seed}`));
        assert.equal(await page.$eval("#report", (report) => {
          const box = report.getBoundingClientRect();
          return `${box.left},${box.top}`;
        }), first.console);
        assert.equal(await text(page, "#plugin-file"), fileOf(279).toString("latin1").replaceAll("\r\n", "\n"));
        assert.equal(await page.$eval("#card-summary", (list) => list.children.length), 18);
        assert.ok(await page.$eval(".catalogue-section", (section) => section.getBoundingClientRect().height) > 0);
        // Chromium measures shifts of what was painted (given only to an observer): none, each
        // named by what moved. A buffered observer holds every shift so far as soon as it
        // observes, and takeRecords hands them over at once, none included.
        const shifts = await page.evaluate(() => {
          if (!PerformanceObserver.supportedEntryTypes.includes("layout-shift")) {
            return [];
          }
          const observer = new PerformanceObserver(() => {});
          observer.observe({ type: "layout-shift", buffered: true });
          const entries = observer.takeRecords();
          observer.disconnect();
          return entries.flatMap((entry) => entry.sources.map((source) => {
            const node = source.node;
            return `${node?.id || node?.className || node?.nodeName}: ${source.previousRect.y} to ${source.currentRect.y}`;
          }));
        });
        assert.deepEqual(shifts, []);
        await page.finish();
      });

      test("the layout stays put whatever the weapon", async () => {
        const page = await openPage("#seed=279");
        // Where the console, the card and the file start, and how wide the last two are.
        const layout = () => page.evaluate(() => [".console-figure", ".card", ".file-figure"].map((selector) => {
          const box = document.querySelector(selector).getBoundingClientRect();
          return `${Math.round(box.left)},${Math.round(box.top)}${selector === ".console-figure" ? "" : `,${Math.round(box.width)}`}`;
        }).join(" "));
        const first = await layout();
        for (const seed of ["3", "2739", "1E39", "5"]) {
          await makeSeed(page, seed);
          assert.equal(await layout(), first, `seed ${seed}`);
        }
        await page.click("#new-weapon");
        assert.equal(await layout(), first, "New weapon");
        await page.finish();
      });

      test("the page declares its dark colour scheme and breaks none of its own security policy", async () => {
        const page = await openTab(browser, "about:blank");
        await page.evaluateOnNewDocument(() => {
          globalThis.violations = [];
          document.addEventListener("securitypolicyviolation", (event) => globalThis.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
        });
        await page.goto(`${pageUrl}#seed=279`);
        await catalogueReady(page);
        await page.click("#add-shown");
        await downloaded(page, "#download-collection");
        assert.deepEqual(await page.evaluate(() => globalThis.violations), []);
        assert.match(await attribute(page, "meta[http-equiv=Content-Security-Policy]", "content"), /^default-src 'none'; script-src 'sha256-/);
        assert.equal(await page.$eval("#plugin-file", (panel) => getComputedStyle(panel).colorScheme), "dark");
        assert.deepEqual(page.errors, []);
        await page.finish();
      });

      // The page in a browser that lacks what `path` names (the global or its property).
      async function openWithout(path) {
        const page = await openTab(browser, "about:blank");
        await page.evaluateOnNewDocument((lacking) => {
          const names = lacking.split(".");
          const last = names.pop();
          delete names.reduce((owner, name) => owner[name], globalThis)[last];
        }, path);
        await page.goto(`${pageUrl}#seed=279`);
        return page;
      }

      test("a start-up failure is said in words, and dropped files are still caught", async () => {
        const page = await openWithout("WebAssembly");
        await page.waitForFunction(() => !document.getElementById("startup-problem").hidden);
        assert.match(await text(page, "#startup-problem"), /^The weapon maker \(WebAssembly\) could not start/);
        assert.equal(await text(page, "#seed-status"), "No weapons can be made in this browser: it needs WebAssembly.");
        assert.equal(await drop(page, [{ name: "RPSJL.QWX", bytes: expectedFile }]), true);
        await page.waitForFunction(() => document.getElementById("file-answers").textContent !== "");
        assert.equal(await text(page, "#file-answers"), "RPSJL.QWX: cannot be looked up, the weapon maker did not start.");
        await page.finish();
      });

      test("a browser that cannot inflate shows and saves the weapon, and says the rest could not start", async () => {
        const page = await openWithout("DecompressionStream");
        await page.waitForFunction(() => !document.getElementById("startup-problem").hidden);
        assert.match(await text(page, "#startup-problem"), /^The page's parts could not start \(this browser cannot inflate compressed data/);
        assert.equal(await text(page, "#catalogue-status"), "The catalogue needs the rest of the page's script, which could not start.");
        assert.match(await text(page, "#report"), /RPSJL/);
        // The weapon's own buttons are the start's: they work without the rest.
        const file = await downloaded(page, "#download");
        assert.deepEqual(file.bytes, expectedFile);
        assert.deepEqual(page.errors, []);
        await page.finish();
      });

      test("a browser without its own base64 decoder starts the core all the same", async () => {
        const page = await openWithout("Uint8Array.fromBase64");
        const file = await downloaded(page, "#download");
        assert.deepEqual(file.bytes, expectedFile);
        assert.deepEqual(page.errors, []);
        await page.finish();
      });

      test("axe-core finds no violation at rest, with the catalogue in use, or with an error shown", async () => {
        const page = await openPage("#seed=279");
        await catalogueReady(page);
        assert.deepEqual(await axeViolations(page), [], "at rest");
        await page.click("#add-shown");
        await page.click("#catalogue-head th:nth-child(5) button");
        await fill(page, "#name-filter", "R");
        await fill(page, "#range-low", "4");
        await page.click("#add-range");
        await page.click("#catalogue-body tr[data-position='1'] td.add button");
        await page.focus("#catalogue-body tr[data-position='0']");
        await press(page, "ArrowDown", 3);
        assert.deepEqual(await axeViolations(page), [], "the catalogue in use");
        await makeSeed(page, "1E39");
        assert.deepEqual(await axeViolations(page), [], "an error shown");
        await page.finish();
      });

      test("in forced colours the focused row's ring and the open weapon's row are still drawn", async () => {
        const page = await openTabWith(browser, `${pageUrl}#seed=2`, { forcedColours: true });
        await catalogueReady(page);
        assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), true);
        await page.focus("#catalogue-body tr[data-position='2']");
        const drawn = await page.evaluate(() => {
          const style = (selector) => getComputedStyle(document.querySelector(selector));
          const ring = style("#catalogue-body tr[data-position='2'] td[data-column=NAME]");
          const current = style("#catalogue-body tr[aria-current] td[data-column=NAME]");
          return { ring: `${ring.outlineStyle} ${parseFloat(ring.outlineWidth) >= 2}`, current: current.textDecorationLine };
        });
        assert.deepEqual(drawn, { ring: "solid true", current: "underline" });
        await page.finish();
      });

      test("without JavaScript the page says what it needs", async () => {
        const page = await openTabWith(browser, `${pageUrl}#seed=279`, { javascript: false });
        // Parsed as a paragraph, and drawn, only when scripts are off.
        const seen = await page.$eval("noscript p", (element) => ({ text: element.textContent.replace(/\s+/g, " "), height: element.getBoundingClientRect().height }));
        assert.match(seen.text, /^This page makes its weapons with JavaScript and WebAssembly/);
        assert.ok(seen.height > 0);
        await page.finish();
      });
    });
  });
}
