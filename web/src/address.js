// The page's address: what a link asks for, and the link of a weapon. Pure: the caller hands in
// the address's parts and writes the history.

// What the hash asks for: one seed text ("#seed=279") or a collection ("#seeds=279,5"), else
// null. A part that cannot be decoded ("50%") is taken as the literal text it is.
export function readAddress(hash) {
  const match = /^#(seeds?)=(.*)$/s.exec(hash);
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

// The hash that names a seed text.
export const addressOf = (seedText) => `#seed=${encodeURIComponent(seedText)}`;

// The page's own address with this hash in place of its own.
export const pageLink = (href, hash) => `${href.split("#")[0]}${hash}`;
