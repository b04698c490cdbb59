// The collection's rules, pure: which seeds a stored list holds, which weapons an addition
// keeps (one per name, as a weapon folder holds one file of each name), and the words for it.

// The whole seeds of a stored list's text; null when the text is no list.
export function readStored(text) {
  const kept = JSON.parse(text ?? "[]");
  return Array.isArray(kept) ? kept.filter((seed) => Number.isInteger(seed) && seed >= 0) : null;
}

// Adds whole seeds to the collection's list in place; a weapon whose name is in the collection
// already would replace that file in a weapon folder, so the one there stays. `nameOf` gives a
// seed's file name. Returns the names added and the clashes, as words.
export function addSeeds(collection, seeds, nameOf) {
  const names = new Map(collection.map((seed) => [nameOf(seed), seed]));
  const added = [];
  const clashes = [];
  for (const seed of seeds) {
    const name = nameOf(seed);
    if (!names.has(name)) {
      names.set(name, seed);
      collection.push(seed);
      added.push(name);
    } else if (names.get(name) !== seed) {
      clashes.push(`${name} (seed ${seed}: seed ${names.get(name)} is kept)`);
    }
  }
  return { added, clashes };
}

// What an addition did, in words.
export function toldOfAdding({ added, clashes }, seeds, nameOf) {
  let told = added.length === 0 ? "Nothing added." : added.length === 1 ? `${added[0]} added.` : `${added.length} weapons added.`;
  if (clashes.length > 0) {
    told += ` A weapon folder holds one file of each name, so ${clashes.length === 1 ? "this one was" : `${clashes.length} were`} not added: ${clashes.slice(0, 3).join(", ")}${clashes.length > 3 ? ", …" : ""}.`;
  } else if (added.length < seeds.length && seeds.length === 1) {
    told = `${nameOf(seeds[0])} is in the collection already.`;
  }
  return told;
}
