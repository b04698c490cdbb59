// The player's collection: whole seeds kept in this browser, one weapon per name, listed with
// open and remove buttons, shared as a link and downloaded as one zip of plugin files.

import { $, button, downloadBlob, say } from "./dom.js";
import {
  addSeeds, kMostWeapons, kNotesKey, leftOutWords, movedTo, notesPart, putBack, readNotes, readNotesPart, readStored, replaceSeeds,
  toldOfAdding,
} from "./collection_data.js";
import { hashPairs, splitHash } from "./view_link.js";
import { grouped } from "./words.js";

const kStore = "kravo.collection";

// Makes a list of entries one Tab stop: of its buttons only one is in the Tab order (the one last
// focused, kept when the list is drawn anew), and the arrow keys, Home and End move among them, so
// that 500 weapons kept are one step on the way through the page, not 1,000. Each button is made
// with tabIndex -1; returns what to call once the list is drawn.
function oneTabStop(list) {
  let place = { entry: 0, column: 0 };
  const buttonsOf = (entry) => list.children[entry].querySelectorAll("button");
  // The button becomes the list's one stop. Set from the key presses as well as from focusin,
  // which a browser whose window is not the one in front may hold back.
  const stopAt = (target) => {
    const entry = Array.prototype.indexOf.call(list.children, target.closest("li"));
    if (entry !== -1) {
      list.querySelector("button[tabindex='0']")?.setAttribute("tabindex", "-1");
      target.tabIndex = 0;
      place = { entry, column: [...buttonsOf(entry)].indexOf(target) };
    }
  };
  list.addEventListener("focusin", (event) => stopAt(event.target));
  list.addEventListener("keydown", (event) => {
    stopAt(event.target);
    const to = list.children.length === 0 ? null : movedTo(event.key, place, list.children.length, buttonsOf(0).length);
    if (to !== null) {
      event.preventDefault();
      const target = buttonsOf(to.entry)[to.column];
      stopAt(target);
      target.focus();
    }
  });
  return () => {
    if (list.children.length > 0 && list.querySelector("button[tabindex='0']") === null) {
      place.entry = Math.min(place.entry, list.children.length - 1);
      buttonsOf(place.entry)[place.column].tabIndex = 0;
    }
  };
}

// A button of a list made one Tab stop.
const entryButton = (text, action) => Object.assign(button(text, action), { tabIndex: -1 });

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
  let sharedNotes = {}; // the notes the shared link carries, by seed
  const listSettled = oneTabStop($("collection-list"));
  const sharedSettled = oneTabStop($("shared-list"));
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
      const opener = entryButton(`${name} · ${seed}`, () => open(seed));
      const remove = entryButton("×", () => {
        load();
        const before = seeds;
        seeds = seeds.filter((kept) => kept !== seed);
        const kept = save();
        show();
        offerUndo(`${name} removed.${kept ? "" : notKept}`, before, [seed]);
        (list.querySelectorAll("li button")[Math.min(i, seeds.length - 1) * 2] ?? $("add-shown")).focus();
      });
      remove.setAttribute("aria-label", `Remove ${name} from the collection`);
      item.append(opener, remove);
      return item;
    });
    list.append(...items);
    listSettled();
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

  // What the collection's last words say of it, so that a change another tab makes can take back
  // the words it made untrue, wherever they were shown (here, under the weapon, at the list):
  // `holds(seeds)` tells whether they still hold, `otherwise()` says what does instead.
  let claim = null;
  const claims = (text, holds, otherwise = null) => {
    claim = { text, holds, otherwise };
  };
  const holding = (wanted) => (now) => wanted.every((seed) => now.includes(seed));
  function withdrawUntrue() {
    if (claim === null || claim.holds(seeds)) {
      return;
    }
    const { text, otherwise } = claim;
    claim = null;
    const count = seeds.length === 0 ? "no weapons" : seeds.length === 1 ? "1 weapon" : `${grouped(seeds.length)} weapons`;
    for (const line of document.querySelectorAll(".status")) {
      if (line.textContent === text) {
        say(line.id, `Another tab changed the collection: it holds ${count} now.`);
      }
    }
    otherwise?.();
  }

  // Adds whole seeds, and the notes given for them where a weapon kept has none of its own, and
  // says what happened; returns the words. Every change starts from the stored list, which
  // another tab of the page may have changed a moment ago.
  function add(wanted, notes = {}) {
    load();
    const result = addSeeds(seeds, wanted, nameOfSeed);
    let told = toldOfAdding(result, wanted, nameOfSeed);
    if (!save() && result.added.length > 0) {
      told += notKept;
    }
    const noted = keepNotes(notes);
    if (noted > 0) {
      told += ` ${noted === 1 ? "1 note" : `${grouped(noted)} notes`} from the link kept.`;
    }
    show();
    say("collection-status", told, unsaved);
    offerReplace(result.clashing);
    // The words hold while the weapons added or kept already, and the ones kept in place of
    // those not added, are kept (and, if some found no room, while the collection is full).
    const kept = new Set(seeds);
    const named = [...wanted.filter((seed) => kept.has(seed)), ...result.clashing.map(({ kept: seed }) => seed)];
    claims(told, (now) => holding(named)(now) && (result.full === 0 || now.length >= kMostWeapons));
    return told;
  }

  // The notes stored beside the collection, by seed.
  function storedNotes() {
    try {
      return readNotes(localStorage.getItem(kNotesKey));
    } catch {
      return {};
    }
  }
  // Stores the notes given for weapons kept that have none; returns how many were stored.
  function keepNotes(notes) {
    const now = storedNotes();
    const fresh = Object.entries(notes).filter(([seed, note]) => seeds.includes(Number(seed)) && (now[seed] ?? "") === "" && note !== "");
    if (fresh.length > 0) {
      try {
        localStorage.setItem(kNotesKey, JSON.stringify({ ...now, ...Object.fromEntries(fresh) }));
      } catch {
        return 0;
      }
    }
    return fresh.length;
  }

  // A weapon of a name kept already was not added: a button beside the words puts it in the kept
  // one's place instead, offered while the kept one is kept and the other is not.
  let offered = [];
  function offerReplace(clashing) {
    offered = clashing;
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
      const told = (put.length === 0 ? "Nothing replaced: the weapons kept are gone from the collection."
        : put.length === 1 ? `${nameOfSeed(put[0])} is now seed ${put[0]}.` : `${put.length} weapons replaced.`) + (kept ? "" : notKept);
      say("collection-status", told, !kept);
      claims(told, holding(put));
      ($("collection-list").querySelector("button") ?? $("add-shown")).focus();
    });
    offer.append(replace);
  }

  // A shared link's weapons, listed apart from the collection, each with the note the link
  // carries for it: nothing is added until the player asks. An empty list hides them.
  function showShared(list) {
    shared = [];
    $("shared-download-status").textContent = "";
    $("shared-status").textContent = leftOutWords(list, addSeeds(shared, list, nameOfSeed), nameOfSeed);
    const notes = hashPairs(splitHash(location.hash).weapon).find(([key]) => key === "notes")?.[1];
    sharedNotes = list.length === 0 || notes === undefined ? {} : readNotesPart(notes);
    $("shared").hidden = shared.length === 0;
    $("shared-count").textContent = `(${shared.length})`;
    $("shared-list").replaceChildren(...shared.map((seed) => {
      const item = document.createElement("li");
      item.append(entryButton(`${nameOfSeed(seed)} · ${seed}`, () => open(seed)));
      if (sharedNotes[seed] !== undefined) {
        // Text the link's maker wrote: shown as text, never read as markup.
        item.append(" ", Object.assign(document.createElement("span"), { className: "shared-note", textContent: sharedNotes[seed] }));
      }
      return item;
    }));
    sharedSettled();
  }
  $("add-shared").addEventListener("click", () => add(shared, sharedNotes));

  // Says what a removal did, with a button that puts the weapons it took out (`taken`) back
  // where they were; what was added since (here or in another tab) stays. The words hold while
  // none of those is back (`holds`, by default), or as `holds` says.
  function offerUndo(words, before, taken, holds = (now) => !taken.some((seed) => now.includes(seed)), otherwise = null) {
    const status = $("collection-status");
    status.classList.remove("problem");
    status.replaceChildren(`${words} `, button("Undo", () => {
      load();
      const now = seeds;
      seeds = [];
      addSeeds(seeds, putBack(before, taken, now, nameOfSeed), nameOfSeed);
      const kept = save();
      show();
      const back = seeds.length - now.length;
      const told = (back === 1 ? "1 weapon put back." : `${back} weapons put back.`) + (kept ? "" : notKept);
      say("collection-status", told, !kept);
      claims(told, holding(taken.filter((seed) => seeds.includes(seed))));
      ($("collection-list").querySelector("button") ?? $("add-shown")).focus();
    }));
    claims(status.textContent, holds, otherwise);
  }

  function empty() {
    load();
    const before = seeds;
    seeds = [];
    const kept = save();
    show();
    // Once another tab adds a weapon the collection is no longer empty; what was taken out can
    // still be put back.
    const taken = before.length === 1 ? "1 weapon" : `${grouped(before.length)} weapons`;
    offerUndo(`The collection is empty.${kept ? "" : notKept}`, before, before, (now) => now.length === 0,
      () => offerUndo(`${taken} taken out.`, before, before));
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

  $("collection-hint").textContent = `Kept in this browser on this device, up to ${kMostWeapons} weapons. A weapon folder holds one file of each name, so the collection keeps one weapon per name. In the list, the arrow keys move from weapon to weapon.`;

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
  // What this tab said of the collection that the change made untrue is taken back, and so is an
  // offer to replace a weapon no longer kept.
  window.addEventListener("storage", (event) => {
    if (event.key === kStore || event.key === null) {
      load();
      show();
      withdrawUntrue();
      offerReplace(offered.filter(({ seed, kept }) => seeds.includes(kept) && !seeds.includes(seed)));
    }
  });
  // The collection's link: its seeds, and the notes on them.
  const link = () => {
    const notes = notesPart(seeds, storedNotes());
    return `#seeds=${seeds.join(",")}${notes === "" ? "" : `&notes=${notes}`}`;
  };
  return { start, add, show, showShared, empty, download, link, seeds: () => [...seeds] };
}
