// The player's collection: whole seeds kept in this browser, one weapon per name, listed with
// open and remove buttons, shared as a link and downloaded as one zip of plugin files.

import { $, button, downloadBlob, say } from "./dom.js";
import { addSeeds, kMostWeapons, readStored, replaceSeeds, toldOfAdding } from "./collection_data.js";
import { grouped } from "./words.js";

const kStore = "kravo.collection";

// The collection over the core; `open(seed)` shows a weapon, `changed()` is told after the list
// is shown anew.
export function createCollection({ core, open, changed = () => {} }) {
  let seeds = []; // whole seeds, in the order added
  let stored = true; // whether this browser keeps the collection across visits
  let unsaved = false; // whether the last change could not be stored: then this tab's list holds
  let loadNote = ""; // what the stored list held that the collection does not
  let lastText = null; // the stored list's text as this tab last read or stored it
  let zipWriter = null; // the zip writer, set up on the first download

  let shared = []; // the seeds of a shared link, shown apart from the collection
  const names = new Map(); // the file name of each seed met, made once
  const nameOfSeed = (seed) => {
    if (!names.has(seed)) {
      core.sideWeapon(seed);
      names.set(seed, core.sideFileName());
    }
    return names.get(seed);
  };

  // Reads the stored list by a link's rules, one weapon per name, at most the bound of them.
  function load() {
    if (unsaved) {
      return;
    }
    try {
      const text = localStorage.getItem(kStore);
      // The list as this tab last read or stored it: nothing to read again.
      if (text === lastText && text !== null) {
        return;
      }
      lastText = text;
      const kept = readStored(text, core.largestSeed) ?? { seeds: [], unreadable: 0 };
      seeds = [];
      const { clashes, full } = addSeeds(seeds, kept.seeds, nameOfSeed);
      const dropped = kept.unreadable + clashes.length + full + (kept.seeds.length - new Set(kept.seeds).size);
      loadNote = dropped === 0 ? "" : `The stored collection held ${dropped === 1 ? "1 entry" : `${grouped(dropped)} entries`} that it cannot keep (not a whole seed, a second weapon of one name, or beyond its ${kMostWeapons} weapons): they are left out.`;
    } catch {
      stored = false;
    }
  }

  // Stores the list; false when this browser would not (its storage full, or off for the page).
  function save() {
    try {
      const text = JSON.stringify(seeds);
      localStorage.setItem(kStore, text);
      lastText = text;
      unsaved = false;
      return true;
    } catch {
      unsaved = true;
      return false;
    }
  }
  const notKept = " This browser would not store the change (its storage for this page is full, or off): it lasts until the page is closed.";

  // The list as it is shown: an addition, which only adds at the end, then adds only its own
  // items, not the whole list anew (500 weapons are 1,000 buttons).
  let listed = [];
  function show() {
    const list = $("collection-list");
    const onlyAdded = listed.length <= seeds.length && listed.every((seed, i) => seeds[i] === seed);
    const from = onlyAdded ? listed.length : 0;
    if (!onlyAdded) {
      list.replaceChildren();
    }
    const items = seeds.slice(from).map((seed, at) => {
      const i = from + at;
      const name = nameOfSeed(seed);
      const item = document.createElement("li");
      const opener = button(`${name} · ${seed}`, () => open(seed));
      const remove = button("×", () => {
        load();
        const before = seeds;
        seeds = seeds.filter((kept) => kept !== seed);
        const kept = save();
        show();
        offerUndo(`${name} removed.${kept ? "" : notKept}`, before);
        (list.querySelectorAll("li button")[Math.min(i, seeds.length - 1) * 2] ?? $("add-shown")).focus();
      });
      remove.setAttribute("aria-label", `Remove ${name} from the collection`);
      item.append(opener, remove);
      return item;
    });
    list.append(...items);
    listed = [...seeds];
    $("collection-count").textContent = `(${seeds.length})`;
    for (const id of ["download-collection", "copy-collection", "clear-collection"]) {
      $(id).disabled = seeds.length === 0;
    }
    if (!stored) {
      $("collection-hint").textContent = "This browser keeps nothing for this page: the collection lasts until the page is closed.";
    }
    changed();
  }

  // Adds whole seeds and says what happened; returns the words. Every change starts from the
  // stored list, which another tab of the page may have changed a moment ago.
  function add(wanted) {
    load();
    const result = addSeeds(seeds, wanted, nameOfSeed);
    let told = toldOfAdding(result, wanted, nameOfSeed);
    if (!save() && result.added.length > 0) {
      told += notKept;
    }
    show();
    say("collection-status", told, unsaved);
    offerReplace(result.clashing);
    return told;
  }

  // A weapon of a name kept already was not added: a button beside the words puts it in the kept
  // one's place instead.
  function offerReplace(clashing) {
    let offer = $("collection-replace");
    if (offer === null) {
      offer = document.createElement("p");
      offer.id = "collection-replace";
      $("collection-status").after(offer);
    }
    offer.replaceChildren();
    if (clashing.length === 0) {
      return;
    }
    const only = clashing.length === 1 ? clashing[0] : null;
    const replace = button(only !== null ? `Replace seed ${only.kept} with seed ${only.seed}`
      : `Replace the ${clashing.length} kept with the weapons not added`, () => {
      load();
      const put = replaceSeeds(seeds, clashing);
      const kept = save();
      show();
      offer.replaceChildren();
      say("collection-status", (put.length === 0 ? "Nothing replaced: the weapons kept are gone from the collection."
        : put.length === 1 ? `${nameOfSeed(put[0])} is now seed ${put[0]}.` : `${put.length} weapons replaced.`) + (kept ? "" : notKept), !kept);
      ($("collection-list").querySelector("button") ?? $("add-shown")).focus();
    });
    offer.append(replace);
  }

  // A shared link's weapons, listed apart from the collection: nothing is added until the
  // player asks. An empty list hides them.
  function showShared(list) {
    shared = [];
    $("shared-download-status").textContent = "";
    const { clashes, full } = addSeeds(shared, list, nameOfSeed);
    const left = clashes.length + full;
    $("shared-status").textContent = left === 0 ? ""
      : `The link lists ${grouped(list.length)} weapons; ${left === 1 ? "1 is" : `${grouped(left)} are`} left out (a second weapon of one name, or beyond ${kMostWeapons} weapons).`;
    $("shared").hidden = shared.length === 0;
    $("shared-count").textContent = `(${shared.length})`;
    $("shared-list").replaceChildren(...shared.map((seed) => {
      const item = document.createElement("li");
      item.append(button(`${nameOfSeed(seed)} · ${seed}`, () => open(seed)));
      return item;
    }));
  }
  $("add-shared").addEventListener("click", () => add(shared));

  // Says what a removal did, with a button that puts the weapons back where they were; what
  // was added since (here or in another tab) stays.
  function offerUndo(words, before) {
    const status = $("collection-status");
    status.classList.remove("problem");
    status.replaceChildren(`${words} `, button("Undo", () => {
      load();
      const now = seeds;
      seeds = [];
      addSeeds(seeds, [...before, ...now], nameOfSeed);
      const kept = save();
      show();
      const back = seeds.length - now.length;
      say("collection-status", (back === 1 ? "1 weapon put back." : `${back} weapons put back.`) + (kept ? "" : notKept), !kept);
      ($("collection-list").querySelector("button") ?? $("add-shown")).focus();
    }));
  }

  function empty() {
    load();
    const before = seeds;
    seeds = [];
    const kept = save();
    show();
    offerUndo(`The collection is empty.${kept ? "" : notKept}`, before);
    $("collection-status").querySelector("button").focus();
  }

  // One zip of the plugin files of `list`, named `zipName`, said in the status line `statusId`.
  async function downloadZip(list, zipName, statusId) {
    const files = {};
    for (const seed of list) {
      core.sideWeapon(seed);
      files[core.sideFileName()] = core.sideFile();
    }
    zipWriter ??= await import("./zip_writer.js");
    const count = Object.keys(files).length;
    const zip = zipWriter.zipSync(files, { level: 6 });
    downloadBlob(new Blob([zip], { type: "application/zip" }), zipName);
    say(statusId, `${zipName}: ${count === 1 ? "1 plugin file" : `${count} plugin files`}.`);
  }
  const download = () => downloadZip(seeds, "kravo-collection.zip", "collection-status");
  // A shared link's weapons are downloaded without being added to the collection.
  $("download-shared").addEventListener("click", () => downloadZip(shared, "kravo-shared.zip", "shared-download-status"));

  $("collection-hint").textContent = `Kept in this browser on this device, up to ${kMostWeapons} weapons. A weapon folder holds one file of each name, so the collection keeps one weapon per name.`;

  // The stored list read and shown: after the first weapon's paint, as naming every weapon kept
  // (the core draws each) held that paint back by some 40 ms with 500 kept.
  function start() {
    load();
    if (loadNote !== "") {
      say("collection-status", loadNote, true);
    }
    show();
  }

  // Every tab of the page shares one collection: a change another tab stores is shown here.
  window.addEventListener("storage", (event) => {
    if (event.key === kStore || event.key === null) {
      load();
      show();
    }
  });
  return { start, add, show, showShared, empty, download, seeds: () => [...seeds] };
}
