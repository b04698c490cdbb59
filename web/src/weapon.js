// The weapon shown: made by the core from a seed text or the clock, drawn as its console report,
// its card and its plugin file, and named in the address, the title and the seed box's answer
// (whose words weapon_words.js makes).

import { addressOf, historyStep } from "./address.js";
import { kSummaryMeanings } from "./column_meanings.js";
import { $, button, say } from "./dom.js";
import { drawReport } from "./report.js";
import {
  carriedAnswer, clockAnswer, failureAnswer, nameAnswer, offerChoice, offerLead, offerRest, reportCaption, seedAnswer, titleOf,
} from "./weapon_words.js";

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
    const step = historyStep(location.hash, address, how);
    if (step === "push") {
      history.pushState(null, "", address);
    } else if (step === "replace") {
      history.replaceState(null, "", address);
    }
    document.title = titleOf({ failure: shown.failure, name: nameOfFile(shown.fileName), seed: shown.seed });
    $("weapon-name").textContent = shown.fileName;
    $("report-caption").textContent = reportCaption(shown);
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
      say("seed-status", failureAnswer(core.failureLine(seedText), seedText, shown.failure), true);
      return;
    }
    // What the program reads of the text: its first characters, blanks included.
    const read = core.carriedSeedText(seedText);
    say("seed-status", seedAnswer({
      fileName: shown.fileName, seed: shown.seed, seedText, read, trimmed: core.typedWithoutBlanks(read.text),
      number: core.seedNumber(seedText), quoted: core.quoted,
    }));
  }

  // The smallest seeds of the weapons the text names (blanks and tabs around it, any case, with
  // or without the extension), smallest first; none when it names no weapon.
  function seedsNamed(seedText) {
    const seeds = core.seedsOfName(seedText);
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
    offer.append(offerLead(name, list.length));
    for (const seed of list.slice(0, 6)) {
      const choice = button(offerChoice(seed, list.length), () => makeFromSeedText(String(seed), "push"));
      if (seed === shownSeed) {
        choice.setAttribute("aria-current", "true");
        choice.append(" (shown)");
      }
      offer.append(choice);
    }
    if (list.length > 6) {
      offer.append(offerRest(list.length - 6));
    }
  }

  // A name shown as its weapon; what the same text reads as as a seed is said too.
  function tellName(seedText, seeds) {
    $("seed").removeAttribute("aria-invalid");
    const number = core.seedNumber(seedText);
    let asSeed = null;
    if (Number.isInteger(number) && number >= 0 && core.failureLine(seedText) === "") {
      core.sideWeapon(number);
      asSeed = { trimmed: core.typedWithoutBlanks(seedText), number, fileName: core.sideFileName() };
    }
    say("seed-status", nameAnswer({
      fileName: shown.fileName, name: nameOfFile(shown.fileName), seed: shown.seed, count: seeds.length, asSeed, quoted: core.quoted,
    }));
  }

  // What of a seed text the address carries, so that a pasted 100,000 characters do not make a
  // link no one can send: a long name alone, else the characters the program reads. Should the
  // cut spell a name the whole text does not, the whole text is carried, as it alone makes
  // this weapon.
  function carriedText(seedText) {
    const carried = core.carriedSeedText(seedText);
    if (!carried.cut) {
      return carried;
    }
    if (seedsNamed(seedText).length > 0) {
      return { text: core.typedWithoutBlanks(seedText), cut: true };
    }
    return seedsNamed(carried.text).length > 0 ? { text: seedText, cut: false } : carried;
  }

  // Says when the address holds less than the box: what it holds, and that it makes this weapon.
  function tellCarried(seedText) {
    const carried = carriedText(seedText);
    if (!carried.cut) {
      return;
    }
    $("seed-status").append(carriedAnswer(seedsNamed(seedText).length > 0, carried.text.length));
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
    const time = { hours: now.getHours(), minutes: now.getMinutes(), seconds: now.getSeconds(), hundredths: Math.floor(now.getMilliseconds() / 10) };
    core.weaponOfTime(time.hours, time.minutes, time.seconds, time.hundredths);
    const seed = String(core.smallestSeed());
    $("seed").value = seed;
    showCurrent(seed, how);
    $("seed").removeAttribute("aria-invalid");
    offerName("");
    say("seed-status", clockAnswer(shown.fileName, time, seed));
  }

  return { shown, makeFromSeedText, makeFromClock, offerName };
}
