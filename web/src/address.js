// The page's address: what a link asks for, and the link of a weapon. Pure: the caller hands in
// the address's parts and writes the history.

// What the hash asks for: one seed text ("#seed=279") or a collection ("#seeds=279,5"), else
// null. A part that cannot be decoded ("50%") is taken as the literal text it is. A view of the
// catalogue may follow, after "&" (view_link.js), which a seed text written here never holds.
export function readAddress(hash) {
  const match = /^#(seeds?)=([^&]*)/s.exec(hash);
  if (match === null) {
    return null;
  }
  let value = match[2];
  try {
    value = decodeURIComponent(value);
  } catch {
    // Not an encoding: the text as written.
  }
  return match[1] === "seed" ? { seed: value } : { seeds: value };
}

// Whether a number is a whole seed a collection can hold: from 0 to the core's largest whole
// seed (`largest`, the core's largestSeed), of which a listed weapon is made.
export const isSeed = (number, largest) => Number.isInteger(number) && number >= 0 && number <= largest;

// The whole seeds of a "279,5,17" list, and the entries that are none (as written, trimmed);
// `largest` is the core's largest whole seed.
export function readSeedList(text, largest) {
  const seeds = [];
  const unreadable = [];
  for (const entry of text.split(",").map((part) => part.trim())) {
    if (/^\d{1,10}$/.test(entry) && isSeed(Number(entry), largest)) {
      seeds.push(Number(entry));
    } else {
      unreadable.push(entry);
    }
  }
  return { seeds, unreadable };
}

// The hash that names a seed text.
export const addressOf = (seedText) => `#seed=${encodeURIComponent(seedText)}`;

// How the history takes a weapon's address: "push" a new entry, "replace" the current one, or
// null for neither, as the view asks (`how`: "push", "replace" or anything else). A push of the
// address already shown replaces it, so that Back does not show the same weapon again.
export function historyStep(currentHash, address, how) {
  if (how === "push") {
    return currentHash === address ? "replace" : "push";
  }
  return how === "replace" ? "replace" : null;
}

// The page's own address with this hash in place of its own.
export const pageLink = (href, hash) => `${href.split("#")[0]}${hash}`;
