// The page's parts below the first weapon, wired together: the collection, the catalogue and
// what explores it, the comparison and the shared lists. Each part starts on its own, and one
// that fails says so and leaves the others going. Bundled into one classic script that the page
// carries compressed at its end (the first weapon needs none of it, and uncompressed it held the
// page over 200 KB); the page's start (start.js) inflates and runs it once the page has been
// read, and it takes over from what the start set up (globalThis.kravoPageStart).

import { createCatalogue } from "./src/catalogue_grid.js";
import { createCollection } from "./src/collection.js";
import { createCollectionTable } from "./src/collection_table.js";
import { createColumnPicker } from "./src/column_picker.js";
import { createCompare } from "./src/compare.js";
import { createExplorer } from "./src/explorer.js";
import { createRowBrowser, keepInPlace } from "./src/row_browser.js";
import { wrapCatalogue } from "./src/core.js";
import { showRest } from "./src/first_paint.js";
import { $, nextTask, putHeldInPlace, say, startupProblem } from "./src/dom.js";
import { wireSharing } from "./src/sharing.js";
import { createViewSync } from "./src/view_sync.js";

const started = globalThis.kravoPageStart;
started.taken = true;
const {
  core, coreModule, parts, painted, firstWeapon, addressChanges, pressesHeld, sortsHeld, viewInLink, followWeapon,
  followAddress, clearAnswers,
} = started;
// The catalogue's functions join the core's, for the parts below.
Object.assign(core, wrapCatalogue(coreModule));

(async () => {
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
      parts.compare.start(viewInLink);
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
