// The page's start: the core, the first weapon and what must be caught from the page's first
// moment (dropped files, the address's changes, presses of the weapon's buttons). Bundled into
// one classic script that the page reads right after the weapon's parts: the core starts and the
// first weapon is drawn there, before the rest of the page is read. The rest of the page's script
// (app.js) comes compressed at the page's end and takes over from what this script started.

import { startCore, wrapCore } from "./src/core.js";
import { firstPaintDone, showPage, showRest } from "./src/first_paint.js";
import { documentRead, holdPresses, putHeldInPlace, say, startupProblem, urgentTask } from "./src/dom.js";
import { catchFiles, clearAnswers, lookUpFiles } from "./src/lookup.js";
import { followAddress, holdAddressChanges, showAskedWeapon, wireNavigation } from "./src/navigation.js";
import { addPackedStyle, runPackedScript } from "./src/packed_script.js";
import { splitHash } from "./src/view_link.js";
import { addressViewSuffix } from "./src/view_sync.js";
import { createWeapon } from "./src/weapon.js";

performance.mark("kravo:load-module");
// The view part of the link, which holds its comparison: read before the weapon's address is
// written anew.
const viewInLink = splitHash(location.hash).view;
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
let coreModule = null;
try {
  coreModule = startCore();
  core = wrapCore(coreModule);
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

// What the rest of the page's script takes over: the parts set up so far (the weapon's), the
// started core, the holds and the waits, and the functions whose state is this script's.
const started = {
  core, coreModule, parts, painted, firstWeapon, addressChanges, pressesHeld, sortsHeld, viewInLink, followWeapon,
  followAddress, clearAnswers, taken: false,
};
globalThis.kravoPageStart = started;

// The rest of the page, once it has all been read and the first weapon painted: its style sheet
// and its script are inflated and put in.
(async () => {
  await documentRead();
  if (core === null) {
    say("catalogue-status", "The catalogue needs the weapon maker, which could not start.", true);
    putHeldInPlace();
    showRest();
    return;
  }
  try {
    // Inflated, compiled and run before the first weapon's paint, the rest's script held that
    // paint back by some 8 ms in Chromium: it waits for the paint.
    await firstWeapon;
    await painted;
    await addPackedStyle("kravo-rest-style");
    await runPackedScript("kravo-app");
    if (!started.taken) {
      throw new Error("its script did not run");
    }
  } catch (error) {
    startupProblem("The page's parts", error);
    say("catalogue-status", "The catalogue needs the rest of the page's script, which could not start.", true);
    await firstWeapon;
    putHeldInPlace();
    pressesHeld.release();
    showRest();
  }
})();
