// The collection's rules, pure: which seeds a stored list holds, which weapons an addition
// keeps (one per name, as a weapon folder holds one file of each name, and at most a bound of
// them, so that no load or click grows slow), and the words for it.

import { isSeed } from "./address.js";
import { grouped } from "./words.js";

// The most weapons a collection, or a shared list, holds.
export const kMostWeapons = 500;

// The seeds of a stored list's text, read by a link's rules (whole seeds up to `largest`, the
// core's largest whole seed), and how many entries were none; null when the text is no list.
export function readStored(text, largest) {
  const kept = JSON.parse(text ?? "[]");
  if (!Array.isArray(kept)) {
    return null;
  }
  const seeds = kept.filter((seed) => isSeed(seed, largest));
  return { seeds, unreadable: kept.length - seeds.length };
}

// Adds whole seeds to the collection's list in place, up to `most` of them; a weapon whose name
// is in the collection already would replace that file in a weapon folder, so the one there
// stays. `nameOf` gives a seed's file name. Returns the names added, the clashes as words and as
// { seed, kept } (the seed not added, and the one of its name kept), how many found no room, and
// where in `seeds` the first of those stands (-1 for none: from there on, none found room).
export function addSeeds(collection, seeds, nameOf, most = kMostWeapons) {
  const names = new Map(collection.map((seed) => [nameOf(seed), seed]));
  const added = [];
  const clashes = [];
  const clashing = [];
  let full = 0;
  let fullAt = -1;
  for (const [at, seed] of seeds.entries()) {
    // A full collection takes nothing more: the rest are not even named, however many.
    if (collection.length >= most) {
      fullAt = full === 0 ? at : fullAt;
      full += 1;
      continue;
    }
    const name = nameOf(seed);
    if (!names.has(name)) {
      names.set(name, seed);
      collection.push(seed);
      added.push(name);
    } else if (names.get(name) !== seed) {
      clashes.push(`${name} (seed ${seed}: seed ${names.get(name)} is kept)`);
      clashing.push({ seed, kept: names.get(name) });
    }
  }
  return { added, clashes, clashing, full, fullAt, most };
}

// Puts each clash's seed where the seed of its name is kept, in its place in the list, as the
// player asks when a weapon of a kept name was not added. A kept seed no longer in the list (taken
// out since, here or in another tab) is left be. Returns the seeds put in.
export function replaceSeeds(collection, clashing) {
  const put = [];
  for (const { seed, kept } of clashing) {
    const at = collection.indexOf(kept);
    if (at !== -1 && !collection.includes(seed)) {
      collection[at] = seed;
      put.push(seed);
    }
  }
  return put;
}

// The list an Undo makes: the weapons a removal took out (`taken`) back where they stood in
// `before`, the list before it. What was added since (here or in another tab) stays, and wins
// over a weapon taken out whose name it has; what was taken out since stays out.
export function putBack(before, taken, now, nameOf) {
  const names = new Set(now.map(nameOf));
  const wanted = new Set([...now, ...taken.filter((seed) => !names.has(nameOf(seed)))]);
  const old = new Set(before);
  return [...before.filter((seed) => wanted.has(seed)), ...now.filter((seed) => !old.has(seed))];
}

// The first three of a list in words, and how many more of `count` (their number by default).
const firstOf = (items, show, count = items.length) => items.slice(0, 3).map(show).join(", ")
  + (count > 3 ? `, and ${grouped(count - 3)} more` : "");

// What a shared list of `count` weapons left out, each named by its seed and file name (the first
// three of each kind): those of a name listed before them, and those beyond the bound (`list` is
// the shared list, `result` what addSeeds made of it). "" when nothing was left out.
export function leftOutWords(list, { clashing, full, fullAt, most }, nameOf) {
  const left = clashing.length + full;
  if (left === 0) {
    return "";
  }
  const told = [];
  if (clashing.length > 0) {
    told.push(`${firstOf(clashing, ({ seed, kept }) => `seed ${seed} (${nameOf(seed)}, as seed ${kept} before it)`)}: a weapon folder holds one file of each name`);
  }
  if (full > 0) {
    told.push(`${firstOf(list.slice(fullAt, fullAt + 3), (seed) => `seed ${seed} (${nameOf(seed)})`, full)}: beyond the ${grouped(most)} weapons a list holds`);
  }
  return `The link lists ${grouped(list.length)} weapons; ${left === 1 ? "1 is" : `${grouped(left)} are`} left out: ${told.join("; ")}.`;
}

// What an addition did, in words.
export function toldOfAdding({ added, clashes, full, most }, seeds, nameOf) {
  let told = added.length === 0 ? "Nothing added." : added.length === 1 ? `${added[0]} added.` : `${added.length} weapons added.`;
  if (clashes.length > 0) {
    told += ` A weapon folder holds one file of each name, so ${clashes.length === 1 ? "this one was" : `${clashes.length} were`} not added: ${clashes.slice(0, 3).join(", ")}${clashes.length > 3 ? ", …" : ""}.`;
  } else if (added.length < seeds.length && seeds.length === 1 && full === 0) {
    told = `${nameOf(seeds[0])} is in the collection already.`;
  }
  if (full > 0) {
    told += ` The collection holds at most ${grouped(most)} weapons: ${full === 1 ? "1 was" : `${full} were`} not added.`;
  }
  return told;
}

// The most characters a note on a kept weapon holds.
export const kNoteLimit = 200;
// Where this browser keeps the notes, beside the collection.
export const kNotesKey = "kravo.collection.notes";

// The notes of a stored text, by seed: { "279": "fast" }; only texts, each at most the limit.
export function readNotes(text) {
  const kept = JSON.parse(text ?? "{}");
  if (kept === null || typeof kept !== "object" || Array.isArray(kept)) {
    return {};
  }
  return Object.fromEntries(Object.entries(kept).filter(([seed, note]) => /^\d+$/.test(seed) && typeof note === "string")
    .map(([seed, note]) => [seed, note.slice(0, kNoteLimit)]));
}

// The notes with this seed's set (an empty text takes it away), of the seeds kept only.
export function withNote(notes, seed, text, kept) {
  const next = { ...notes, [seed]: text.slice(0, kNoteLimit) };
  if (text === "") {
    delete next[seed];
  }
  return Object.fromEntries(Object.entries(next).filter(([at]) => kept.includes(Number(at))));
}

// The notes of the seeds listed, as a link carries them: "279:fast%2C%20light,17:slow", each
// note encoded (so that no comma, colon, "&" or "#" in it ends it), the seeds without one left
// out; "" when none has a note.
export function notesPart(seeds, notes) {
  return seeds.filter((seed) => (notes[seed] ?? "") !== "").map((seed) => `${seed}:${encodeURIComponent(notes[seed])}`).join(",");
}

// The notes a link carries, by seed, as notesPart writes them: each cut to the limit, its control
// characters as spaces (it is shown as text, on one line); an entry that is no seed and note is
// left out, and a note that is no encoding is taken as written.
export function readNotesPart(text) {
  const notes = {};
  for (const entry of text.split(",")) {
    const match = /^(\d{1,10}):(.+)$/s.exec(entry);
    if (match !== null) {
      let note = match[2];
      try {
        note = decodeURIComponent(note);
      } catch {
        // Not an encoding: the text as written.
      }
      notes[Number(match[1])] = note.replace(/[\u0000-\u001f\u007f-\u009f]/g, " ").slice(0, kNoteLimit);
    }
  }
  return notes;
}

// Where a key moves the keyboard's place in a list of `count` entries of `width` buttons each (an
// entry's own and its ×), the place being { entry, column }: Up and Down to the entry before or
// after, in the same column; Left and Right to the button before or after, across entries; Home
// and End to the first or the last entry. At either end the place stays; null for other keys.
export function movedTo(key, { entry, column }, count, width) {
  const at = entry * width + column;
  const to = {
    ArrowUp: at - width, ArrowDown: at + width, ArrowLeft: at - 1, ArrowRight: at + 1, Home: column, End: (count - 1) * width + column,
  }[key];
  if (to === undefined) {
    return null;
  }
  const kept = to < 0 || to >= count * width ? at : to;
  return { entry: Math.floor(kept / width), column: kept % width };
}
