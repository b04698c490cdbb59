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

// The largest whole seed a collection holds: the core makes a listed weapon from a 32-bit seed.
export const kLargestSeed = 4294967295;

// Whether a number is a whole seed a collection can hold.
export const isSeed = (number) => Number.isInteger(number) && number >= 0 && number <= kLargestSeed;

// The whole seeds of a "279,5,17" list, and the entries that are none (as written, trimmed).
export function readSeedList(text) {
  const seeds = [];
  const unreadable = [];
  for (const entry of text.split(",").map((part) => part.trim())) {
    if (/^\d{1,10}$/.test(entry) && isSeed(Number(entry))) {
      seeds.push(Number(entry));
    } else {
      unreadable.push(entry);
    }
  }
  return { seeds, unreadable };
}

// The hash that names a seed text.
export const addressOf = (seedText) => `#seed=${encodeURIComponent(seedText)}`;

// The part of a seed text an address carries: the whole text when it is within `readLimit`
// characters, else the text without the leading blanks the command line drops, cut to the
// `readLimit` characters the number reader looks at. The core reads bytes and a character is at
// least one, so the cut keeps every byte it reads; a character of two halves is kept whole, as
// an address cannot carry half of one.
export function boundedSeedText(text, readLimit) {
  if (text.length <= readLimit) {
    return { text, cut: false };
  }
  const unblanked = text.replace(/^ +/, "");
  let end = Math.min(readLimit, unblanked.length);
  if (end < unblanked.length && /[\uD800-\uDBFF]/.test(unblanked[end - 1])) {
    end += 1;
  }
  const kept = unblanked.slice(0, end);
  return { text: kept, cut: kept !== text };
}

// The page's own address with this hash in place of its own.
export const pageLink = (href, hash) => `${href.split("#")[0]}${hash}`;
