// The address and the history: the weapon or the collection a link asks for at the start, and
// Back and Forward (or an address typed by hand) walking through the weapons made.

import { readAddress } from "./address.js";

// Shows what the address asks for. `how` is "start" at the page's start, else "history".
function fromAddress(how, { weapon, collection }) {
  const asked = readAddress(location.hash);
  if (asked?.seeds !== undefined) {
    const seeds = asked.seeds.split(",").map((seed) => seed.trim()).filter((seed) => /^\d{1,7}$/.test(seed)).map(Number);
    if (seeds.length > 0) {
      collection.showShared(seeds);
      if (how === "start") {
        weapon.makeFromSeedText(String(seeds[0]), "none");
      }
      return;
    }
  }
  collection.showShared([]);
  if (asked?.seed !== undefined) {
    if (asked.seed !== weapon.shown.text || how === "start") {
      weapon.makeFromSeedText(asked.seed, how === "start" ? "replace" : "none");
    }
  } else if (how === "start") {
    weapon.makeFromClock("replace");
  }
}

// Shows what the address asks for now, and follows the history from here on.
export function followAddress(parts) {
  window.addEventListener("popstate", () => fromAddress("history", parts));
  window.addEventListener("hashchange", () => fromAddress("history", parts));
  fromAddress("start", parts);
}
