// The collection's rules, pure: which seeds a stored list holds, which weapons an addition
// keeps (one per name, as a weapon folder holds one file of each name, and at most a bound of
// them, so that no load or click grows slow), and the words for it.

import { isSeed } from "./address.js";
import { grouped } from "./words.js";

// The most weapons a collection, or a shared list, holds.
export const kMostWeapons = 500;

// The seeds of a stored list's text, read by a link's rules (whole seeds the core takes), and
// how many entries were none; null when the text is no list.
export function readStored(text) {
  const kept = JSON.parse(text ?? "[]");
  if (!Array.isArray(kept)) {
    return null;
  }
  const seeds = kept.filter(isSeed);
  return { seeds, unreadable: kept.length - seeds.length };
}

// Adds whole seeds to the collection's list in place, up to `most` of them; a weapon whose name
// is in the collection already would replace that file in a weapon folder, so the one there
// stays. `nameOf` gives a seed's file name. Returns the names added, the clashes as words, and
// how many found no room.
export function addSeeds(collection, seeds, nameOf, most = kMostWeapons) {
  const names = new Map(collection.map((seed) => [nameOf(seed), seed]));
  const added = [];
  const clashes = [];
  let full = 0;
  for (const seed of seeds) {
    // A full collection takes nothing more: the rest are not even named, however many.
    if (collection.length >= most) {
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
    }
  }
  return { added, clashes, full, most };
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
