// The weapon shown: made by the core from a seed text or the clock, drawn as its console report,
// its card and its plugin file, and named in the address, the title and the seed box's answer.

import { addressOf, boundedSeedText } from "./address.js";
import { kSummaryMeanings } from "./column_meanings.js";
import { $, button, say } from "./dom.js";
import { drawReport } from "./report.js";
import { echo, grouped } from "./words.js";

// The weapon view over the core. `onShown` is called after each weapon is shown. Until
// `firstPaint` (a promise of the page's first paint) is kept, the card and the file's text wait,
// then show the weapon shown by then: the first paint holds the console alone, and the parts
// beside and below it follow in the next frame.
export function createWeapon({ core, onShown = () => {}, viewSuffix = () => "", firstPaint = Promise.resolve() }) {
  const shown = { text: "", addressText: "", failure: "", fileName: "", seed: -1, file: null };
  let painted = false;
  let detailsWaiting = false;
  firstPaint.then(() => {
    painted = true;
    linkDownload();
    if (detailsWaiting) {
      showDetails();
    }
  });
  const console = { columns: core.consoleWidth, colour: core.defaultColour };
  // A seed text as an answer repeats it: in quotes, or in the command line's quoted form.
  const said = (text) => {
    const shownText = echo(text, core.quoted);
    return shownText.startsWith("$'") ? shownText : `"${shownText}"`;
  };
  const nameOfFile = (fileName) => fileName.slice(0, fileName.length - core.extension.length);
  let downloadUrl = null;

  function showFile(name, bytes) {
    const link = $("download");
    if (downloadUrl !== null) {
      URL.revokeObjectURL(downloadUrl);
      downloadUrl = null;
    }
    shown.file = bytes;
    if (name === "") {
      link.hidden = true;
      $("file-caption").textContent = "Plugin file";
      return;
    }
    link.download = name;
    link.textContent = `Download ${name}`;
    link.hidden = false;
    $("file-caption").textContent = `Plugin file ${name}`;
    if (painted) {
      linkDownload();
    }
  }

  // The download's address: a blob the browser registers (some 2 ms in Chromium), made once the
  // first paint is done, as the link is not seen before it.
  function linkDownload() {
    if (shown.file !== null && downloadUrl === null) {
      downloadUrl = URL.createObjectURL(new Blob([shown.file], { type: "application/octet-stream" }));
      $("download").href = downloadUrl;
    }
  }

  function showFileText() {
    $("plugin-file").textContent = shown.file === null ? "No file: the run stops before it writes one."
      : new TextDecoder("latin1").decode(shown.file).replaceAll("\r\n", "\n");
  }

  function showCard() {
    const summary = $("card-summary");
    const values = $("card-values");
    summary.replaceChildren();
    values.replaceChildren();
    $("card-none").hidden = shown.failure === "";
    $("card-weapon").hidden = shown.failure !== "";
    $("weapon-more").hidden = shown.failure !== "";
    if (shown.failure !== "") {
      return;
    }
    core.sideWeapon(shown.seed);
    core.sideSummary().split(",").forEach((value, i) => {
      const [label, meaning] = kSummaryMeanings[i];
      const dt = document.createElement("dt");
      dt.textContent = label;
      const number = document.createElement("dd");
      number.className = "value";
      number.textContent = value;
      const note = document.createElement("dd");
      note.className = "meaning";
      note.textContent = meaning;
      summary.append(dt, number, note);
    });
    // The file's other numbers, drawn ones first (a drawn line this weapon leaves at 0 among
    // them), then the fixed ones; the name, the summary's lines above and the fixed texts at the
    // top of every file say nothing more about the weapon.
    const lines = core.pluginLines().filter(({ source, value }) =>
      source === "drawn" || source === "off" || (source === "fixed" && /^-?\d+$/.test(value)));
    const drawn = (line) => Number(line.source !== "fixed");
    lines.sort((a, b) => drawn(b) - drawn(a));
    for (const { key, value, source } of lines) {
      const pair = document.createElement("div");
      const dt = document.createElement("dt");
      dt.textContent = key;
      const dd = document.createElement("dd");
      dd.textContent = source === "fixed" ? `${value} (fixed)` : value;
      pair.append(dt, dd);
      values.append(pair);
    }
  }

  // The card and the file's text, of the weapon shown (whose file is the core's own weapon's).
  function showDetails() {
    detailsWaiting = false;
    showFileText();
    showCard();
  }

  // Shows the weapon the core holds now. `how` says what the address does: "push" a new
  // history entry, "replace" the current one, or nothing when the address already names it.
  function showCurrent(seedText, how) {
    drawReport($("report"), core.report(), console);
    shown.text = seedText;
    shown.failure = core.failure();
    shown.fileName = shown.failure === "" ? core.fileName() : "";
    shown.seed = shown.failure === "" ? core.smallestSeed() : -1;
    showFile(shown.fileName, shown.failure === "" ? core.pluginFile() : null);
    if (painted) {
      showDetails();
    } else {
      detailsWaiting = true;
    }
    shown.addressText = carriedText(seedText).text;
    // The catalogue's view stays in the address.
    const address = addressOf(shown.addressText) + viewSuffix();
    if (how === "push" && location.hash !== address) {
      history.pushState(null, "", address);
    } else if (how === "replace" || (how === "push" && location.hash === address)) {
      history.replaceState(null, "", address);
    }
    document.title = shown.failure === "" ? `${nameOfFile(shown.fileName)}, seed ${shown.seed} · kravo`
      : `${shown.failure} · kravo`;
    $("weapon-name").textContent = shown.fileName;
    $("report-caption").textContent = shown.failure === "" ? `Console report of ${shown.fileName}` : "Console report";
    for (const id of ["add-shown", "copy-seed", "copy-file"]) {
      $(id).disabled = shown.failure !== "";
    }
    say("share-status", "");
    onShown(shown);
  }

  function tellSeed(seedText) {
    const seedBox = $("seed");
    seedBox.removeAttribute("aria-invalid");
    if (shown.failure !== "") {
      // The command line's own words on standard error, and what the program does then.
      seedBox.setAttribute("aria-invalid", "true");
      const line = `kravo: ${core.failureLine(seedText)}`;
      const cut = line.length > 120 ? `${line.slice(0, 120)}… (${grouped(seedText.length)} characters)` : line;
      say("seed-status", `${cut}\nThe program stops there with "${shown.failure}" and writes no file: its report is below.`, true);
      return;
    }
    const text = seedText.trim();
    let told = `${shown.fileName}, made from seed ${echo(text, core.quoted)}.`;
    if (core.seedNumber(seedText) === 0 && !/[0-9]/.test(seedText)) {
      told = `${text === "" ? "An empty seed" : `${said(text)} has no digits: it`} reads as seed 0, as on the command line: ${shown.fileName}.`;
    } else if (text !== String(shown.seed)) {
      told += ` Seed ${shown.seed} makes it too.`;
    }
    say("seed-status", told);
  }

  // The smallest seeds of the weapons the text names (blanks around it, any case, with or
  // without the extension), smallest first; none when it names no weapon.
  function seedsNamed(seedText) {
    const asked = seedText.trim();
    const seeds = asked.length > core.longestFileName ? "" : core.seedsOfName(asked);
    return seeds === "" ? [] : seeds.split(",").map(Number);
  }

  // A weapon name typed in the box is offered as that weapon; once made, a name several
  // weapons share offers the others. `shownSeed` is the one shown, or none.
  function offerName(seedText, shownSeed = -1) {
    const offer = $("name-offer");
    const list = seedsNamed(seedText);
    offer.replaceChildren();
    offer.hidden = list.length === 0 || (list.length === 1 && shownSeed === list[0]);
    if (offer.hidden) {
      return;
    }
    core.sideWeapon(list[0]);
    const name = nameOfFile(core.sideFileName());
    offer.append(list.length === 1 ? `${name} is a weapon: ` : `${name} is the name of ${list.length} weapons: `);
    for (const seed of list.slice(0, 6)) {
      const choice = button(list.length === 1 ? `open it, seed ${seed}` : `seed ${seed}`, () => makeFromSeedText(String(seed), "push"));
      if (seed === shownSeed) {
        choice.setAttribute("aria-current", "true");
        choice.append(" (shown)");
      }
      offer.append(choice);
    }
    if (list.length > 6) {
      offer.append(` and ${list.length - 6} more in the catalogue.`);
    }
  }

  // A name shown as its weapon; what the same text reads as as a seed is said too.
  function tellName(seedText, seeds) {
    $("seed").removeAttribute("aria-invalid");
    const name = nameOfFile(shown.fileName);
    let told = seeds.length === 1 ? `${shown.fileName}, the weapon named ${name}: seed ${shown.seed} makes it.`
      : `${shown.fileName}, seed ${shown.seed}: the first of the ${seeds.length} weapons named ${name}, the others below.`;
    const asSeed = core.seedNumber(seedText);
    if (Number.isInteger(asSeed) && asSeed >= 0 && core.failureLine(seedText) === "") {
      core.sideWeapon(asSeed);
      told += ` As a seed, ${said(seedText.trim())} has no digits and reads as seed ${asSeed}, as on the command line: ${core.sideFileName()}.`;
    }
    say("seed-status", told);
  }

  // What of a seed text the address carries, so that a pasted 100,000 characters do not make a
  // link no one can send: a long name alone, else the characters the program reads. Should the
  // cut spell a name the whole text does not, the whole text is carried, as it alone makes
  // this weapon.
  function carriedText(seedText) {
    if (seedText.length > core.seedReadLimit && seedsNamed(seedText).length > 0) {
      return { text: seedText.trim(), cut: true };
    }
    const carried = boundedSeedText(seedText, core.seedReadLimit);
    return carried.cut && seedsNamed(carried.text).length > 0 ? { text: seedText, cut: false } : carried;
  }

  // Says when the address holds less than the box: what it holds, and that it makes this weapon.
  function tellCarried(seedText) {
    const carried = carriedText(seedText);
    if (!carried.cut) {
      return;
    }
    const what = seedsNamed(seedText).length > 0 ? "the name alone, without the blanks around it"
      : `its first ${carried.text.length.toLocaleString("en")} characters after any leading blanks: the program reads no further`;
    $("seed-status").append(`\nThe address and its link hold ${what}.`);
  }

  // Makes the weapon of a seed text, or of the weapon name it spells.
  function makeFromSeedText(seedText, how = "push") {
    $("seed").value = seedText;
    const named = seedsNamed(seedText);
    core.weaponOfSeedText(named.length > 0 ? String(named[0]) : seedText);
    showCurrent(seedText, how);
    if (named.length > 0) {
      tellName(seedText, named);
    } else {
      tellSeed(seedText);
    }
    tellCarried(seedText);
    offerName(seedText, shown.seed);
  }

  function makeFromClock(how = "push") {
    const now = new Date();
    const hundredths = Math.floor(now.getMilliseconds() / 10);
    core.weaponOfTime(now.getHours(), now.getMinutes(), now.getSeconds(), hundredths);
    const seed = String(core.smallestSeed());
    $("seed").value = seed;
    showCurrent(seed, how);
    $("seed").removeAttribute("aria-invalid");
    offerName("");
    const clock = [now.getHours(), now.getMinutes(), now.getSeconds()]
      .map((n) => String(n).padStart(2, "0")).join(":") + `.${String(hundredths).padStart(2, "0")}`;
    say("seed-status", `${shown.fileName}, made from the clock at ${clock}; seed ${seed} makes it again.`);
  }

  return { shown, makeFromSeedText, makeFromClock, offerName };
}
