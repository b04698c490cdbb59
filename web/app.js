// The page's script: its modules (src/) wired together. The core (compiled to WebAssembly, see
// exports.cpp) makes every weapon; each part of the page starts on its own, and one that fails
// says so and leaves the others going. Bundled into one inline script, which the page reads right
// after the weapon's parts: the first weapon is drawn there, before the rest is read.

import { createCatalogue } from "./src/catalogue_grid.js";
import { createCollection } from "./src/collection.js";
import { createCollectionTable } from "./src/collection_table.js";
import { createColumnPicker } from "./src/column_picker.js";
import { createCompare } from "./src/compare.js";
import { createExplorer } from "./src/explorer.js";
import { createRowBrowser, keepInPlace } from "./src/row_browser.js";
import { startCore, wrapCore } from "./src/core.js";
import { firstPaintDone, showPage, showRest } from "./src/first_paint.js";
import { $, documentRead, holdPresses, nextTask, putHeldInPlace, say, startupProblem, urgentTask } from "./src/dom.js";
import { catchFiles, clearAnswers, lookUpFiles } from "./src/lookup.js";
import { followAddress, holdAddressChanges, showAskedWeapon, wireNavigation } from "./src/navigation.js";
import { wireSharing } from "./src/sharing.js";
import { hashPairs, splitHash } from "./src/view_link.js";
import { addressViewSuffix, createViewSync } from "./src/view_sync.js";
import { createWeapon } from "./src/weapon.js";

performance.mark("kravo:load-module");
// A comparison in the link, read before the weapon's address is written anew.
const comparedInLink = hashPairs(splitHash(location.hash).view).find(([key]) => key === "compare")?.[1] ?? null;
// Dropped files are caught from the start, whatever else fails; the parts below take them.
const parts = {};
let coreReady = null;
catchFiles((files, near) => lookUpFiles(files, {
  coreReady, near, open: (seed) => parts.weapon.makeFromSeedText(String(seed)), add: (seeds) => parts.collection.add(seeds),
}));
// The page's parts, the address's changes and the weapon's buttons are followed from here, while
// the page is still being read: a change or a press before its part is set up is acted on then.
wireNavigation();
const addressChanges = holdAddressChanges();
const pressesHeld = holdPresses(["download", "add-shown", "new-weapon", "copy-link", "copy-seed", "copy-file"], "#seed-form button");
// A sort asked while the rows are built is made once they are: made on the rows so far, it
// was undone by the build's last steps.
const sortsHeld = holdPresses([], "#catalogue-head button");

// The page's first paint: the weapon's card and file, what lies below it and the catalogue's
// steps all wait for it, as each would hold that paint back by its length.
const painted = firstPaintDone();

// What follows the weapon shown, of the parts set up by then.
function followWeapon() {
  parts.catalogue?.markCurrentRow();
  parts.explorer?.weaponShown();
  parts.browser?.weaponShown();
}

// The core starts here, while the page is read: this script stands right after the weapon's
// parts. The first weapon is drawn in a task of its own straight after (the page is held from
// view until it is in), and the page is shown with it: in one task, starting the core and
// drawing the weapon were a long task on a phone's single core.
let core = null;
try {
  core = wrapCore(startCore());
  coreReady = Promise.resolve(core);
  performance.mark("kravo:load-core-ready");
} catch (error) {
  coreReady = Promise.reject(error);
  coreReady.catch(() => {});
  startupProblem("The weapon maker (WebAssembly)", error);
  say("seed-status", typeof WebAssembly === "object" ? "No weapons can be made in this browser: the weapon maker could not start (above)."
    : "No weapons can be made in this browser: it needs WebAssembly.", true);
  showPage();
}
const firstWeapon = core === null ? Promise.resolve() : urgentTask().then(() => {
  try {
    performance.mark("kravo:load-weapon-start");
    parts.core = core;
    parts.weapon = createWeapon({
      core, viewSuffix: () => (parts.views === undefined ? addressViewSuffix() : parts.views.suffix()), firstPaint: painted,
      onShown: followWeapon,
    });
    showAskedWeapon(parts);
    performance.measure("kravo:load-first-weapon", "kravo:load-weapon-start");
    performance.mark("kravo:first-weapon");
    requestAnimationFrame(() => setTimeout(() => performance.mark("kravo:first-weapon-painted"), 0));
  } catch (error) {
    startupProblem("The weapon", error);
  }
  showPage();
});
if (core !== null) {
  // Dropped files are opened as weapons once the first weapon is drawn.
  coreReady = firstWeapon.then(() => core);
}

// The rest of the page, once it has all been read.
(async () => {
  await documentRead();
  if (core === null) {
    say("catalogue-status", "The catalogue needs the weapon maker, which could not start.", true);
    putHeldInPlace();
    showRest();
    return;
  }
  await firstWeapon;
  await painted;
  putHeldInPlace();
  // The weapon's card and file are filled in as the paint is done; the other parts are set up
  // in a task of their own, and shown in the next: in one, on a phone, they were a long task.
  await nextTask();
  try {
    performance.mark("kravo:load-parts-start");
    // The player's next step clears the answers of the files looked up last.
    const openSeed = (seed, how = "push") => {
      clearAnswers();
      parts.weapon.makeFromSeedText(String(seed), how);
    };
    parts.collection = createCollection({ core, open: openSeed, changed: () => parts.collectionTable?.show() });
    parts.catalogue = createCatalogue({
      core, currentSeed: () => parts.weapon.shown.seed, add: parts.collection.add,
      // A row opened is a history entry; walking on from it replaces that entry.
      open: (seed) => keepInPlace($("table-scroller"), () => openSeed(seed, parts.browser.walking() ? "replace" : "push")),
      opened: (position) => parts.browser.opened(position),
      viewChanged: () => {
        parts.views.viewChanged();
        parts.browser.rowsChanged();
        parts.picker.viewChanged();
      },
    });
    parts.views = createViewSync({ catalogue: parts.catalogue, compared: () => parts.compare.part() });
    parts.picker = createColumnPicker({ catalogue: parts.catalogue });
    parts.compare = createCompare({ catalogue: parts.catalogue, changed: () => parts.views.comparisonChanged() });
    $("compare-shown").addEventListener("click", () => say("share-status", parts.compare.add(parts.weapon.shown.seed)));
    $("row-compare").addEventListener("click", () => say("row-status", parts.compare.add(parts.browser.seed())));
    parts.browser = createRowBrowser({ core, catalogue: parts.catalogue, weapon: parts.weapon, add: parts.collection.add });
    parts.explorer = createExplorer({
      catalogue: parts.catalogue, shown: () => parts.weapon.shown, firstPaint: painted, open: openSeed, compare: (seed) => parts.compare.add(seed),
    });
    $("seed-form").addEventListener("submit", (event) => {
      event.preventDefault();
      clearAnswers();
      parts.weapon.makeFromSeedText($("seed").value);
    });
    $("seed").addEventListener("input", () => parts.weapon.offerName($("seed").value));
    $("new-weapon").addEventListener("click", () => {
      clearAnswers();
      parts.weapon.makeFromClock();
    });
    $("add-shown").addEventListener("click", () => say("share-status", parts.collection.add([parts.weapon.shown.seed])));
    $("download-collection").addEventListener("click", parts.collection.download);
    $("clear-collection").addEventListener("click", parts.collection.empty);
    wireSharing(parts);
    pressesHeld.release();
    performance.measure("kravo:load-parts", "kravo:load-parts-start");
  } catch (error) {
    startupProblem("The page's parts", error);
  }
  await nextTask();
  try {
    performance.mark("kravo:load-shown-start");
    followWeapon();
    followAddress(parts, addressChanges);
    parts.collection.start();
    performance.measure("kravo:load-shown", "kravo:load-shown-start");
  } catch (error) {
    startupProblem("The page's parts", error);
  }
  showRest();
  try {
    await parts.catalogue.start();
    // The parts that explore the rows start in a task of their own after the rows; then where
    // each value stands is indexed, a few numbers a task (counted over every row, one weapon's
    // standing was some 45 ms on a phone, and so was each row opened), and the weapon's shown.
    const step = async (name, run) => {
      await nextTask();
      performance.mark(`kravo:load-${name}-start`);
      run();
      performance.measure(`kravo:load-${name}`, `kravo:load-${name}-start`);
    };
    await step("explorer", () => {
      parts.explorer.start();
      parts.browser.start();
      parts.picker.start();
      parts.compare.start(comparedInLink);
      parts.collectionTable = createCollectionTable({ core, catalogue: parts.catalogue, seeds: parts.collection.seeds });
      parts.collectionTable.start();
      $("compare-shown").disabled = false;
      parts.views.start();
    });
    for (let left = 1; left > 0;) {
      await step("standing-index", () => { left = parts.core.indexStanding(8); });
    }
    await step("standing", () => parts.explorer.weaponShown());
    await step("spread", () => parts.explorer.spreadKnown());
    // The rows by name, kept by the core: the first sort by name then only copies them, where
    // sorting them was some 30 ms of the sort's time with the CPU slowed (48 ms in one task
    // while loading, so two characters a task).
    const view = parts.core.catalogueView();
    for (let left = view.nameBytes; left > 0;) {
      await step("name-order", () => { left = view.orderNames(false, 2); });
    }
    sortsHeld.release();
    document.body.dataset.catalogue = "ready";
  } catch (error) {
    startupProblem("The catalogue", error);
    say("catalogue-status", "The catalogue could not be built.", true);
  }
})();
