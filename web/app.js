// The page's script: its modules (src/) wired together. The core (compiled to WebAssembly, see
// exports.cpp) makes every weapon; each part of the page starts on its own, and one that fails
// says so and leaves the others going. Bundled into the page's one inline module.

import { createCatalogue } from "./src/catalogue_grid.js";
import { createCollection } from "./src/collection.js";
import { coreStarting, wrapCore } from "./src/core.js";
import { $, say, startupProblem } from "./src/dom.js";
import { catchFiles, clearAnswers, lookUpFiles } from "./src/lookup.js";
import { followAddress } from "./src/navigation.js";
import { wireSharing } from "./src/sharing.js";
import { createWeapon } from "./src/weapon.js";

performance.mark("kravo:load-module");
const coreReady = (async () => wrapCore(await coreStarting()))();
// Dropped files are caught from the start, whatever else fails; the parts below take them.
const parts = {};
catchFiles((files, near) => lookUpFiles(files, {
  coreReady, near, open: (seed) => parts.weapon.makeFromSeedText(String(seed)), add: (seeds) => parts.collection.add(seeds),
}));

let core = null;
try {
  core = await coreReady;
  performance.mark("kravo:load-core-ready");
} catch (error) {
  startupProblem("The weapon maker (WebAssembly)", error);
  say("seed-status", "No weapons can be made in this browser: it needs WebAssembly.", true);
  say("catalogue-status", "The catalogue needs the weapon maker, which could not start.", true);
}

if (core !== null) {
  try {
    performance.mark("kravo:load-weapon-start");
    // The player's next step clears the answers of the files looked up last.
    const openSeed = (seed) => {
      clearAnswers();
      parts.weapon.makeFromSeedText(String(seed));
    };
    parts.core = core;
    parts.weapon = createWeapon({ core, onShown: () => parts.catalogue?.markCurrentRow() });
    parts.collection = createCollection({ core, open: openSeed });
    parts.catalogue = createCatalogue({ core, currentSeed: () => parts.weapon.shown.seed, open: openSeed, add: parts.collection.add });
    parts.collection.show();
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
    followAddress(parts);
    performance.measure("kravo:load-first-weapon", "kravo:load-weapon-start");
    performance.mark("kravo:first-weapon");
    requestAnimationFrame(() => setTimeout(() => performance.mark("kravo:first-weapon-painted"), 0));
  } catch (error) {
    startupProblem("The weapon", error);
  }
  try {
    // The catalogue's first step waits for the frame that paints the weapon: run before it, the
    // step would hold that paint back by its own length.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    await parts.catalogue.start();
    document.body.dataset.catalogue = "ready";
  } catch (error) {
    startupProblem("The catalogue", error);
    say("catalogue-status", "The catalogue could not be built.", true);
  }
}
