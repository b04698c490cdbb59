// The address and the history: the weapon or the collection a link asks for at the start, and
// Back and Forward (or an address typed by hand) walking through the weapons made.

import { kLargestSeed, readAddress, readSeedList } from "./address.js";
import { say } from "./dom.js";
import { isViewOnly } from "./view_link.js";
import { echo } from "./words.js";

// A text of the address as the answer repeats it: in quotes, or in the command line's quoted
// form when it holds a character that is not plain to see.
let quote = (text) => text;
const quoted = (text) => (text === "" ? "an empty entry" : echo(text, (piece) => {
  const shown = quote(piece);
  return shown === piece ? `"${piece}"` : shown;
}));

// What could not be read of a seed list, in words.
function unreadableWords(unreadable) {
  const listed = unreadable.slice(0, 3).map(quoted).join(", ") + (unreadable.length > 3 ? `, and ${unreadable.length - 3} more` : "");
  return `${unreadable.length === 1 ? "One entry" : `${unreadable.length} entries`} of the link's list could not be read (${listed}): a seed is a whole number from 0 to ${kLargestSeed}.`;
}

// Shows what the address asks for. `how` is "start" at the page's start, else "history".
function fromAddress(how, { weapon, collection }) {
  const asked = readAddress(location.hash);
  say("link-status", "");
  if (asked?.seeds !== undefined) {
    const { seeds, unreadable } = readSeedList(asked.seeds);
    if (unreadable.length > 0) {
      say("link-status", seeds.length > 0 ? unreadableWords(unreadable)
        : `${unreadableWords(unreadable)} The link lists no weapon, so a weapon from the clock is shown.`, true);
    }
    collection.showShared(seeds);
    if (seeds.length > 0 && how === "start") {
      weapon.makeFromSeedText(String(seeds[0]), "none");
    } else if (seeds.length === 0 && how === "start") {
      weapon.makeFromClock("none");
    }
    return;
  }
  collection.showShared([]);
  if (asked === null && location.hash.length > 1 && !isViewOnly(location.hash)) {
    // An address this page does not read is said, and left as it is for the player to see.
    say("link-status", `The link's address ${quoted(location.hash)} is not one this page reads (#seed=279 for a weapon, #seeds=279,5,17 for a list), so a weapon from the clock is shown.`, true);
    if (how === "start") {
      weapon.makeFromClock("none");
    }
    return;
  }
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
  quote = parts.core.quoted;
  window.addEventListener("popstate", () => fromAddress("history", parts));
  window.addEventListener("hashchange", () => fromAddress("history", parts));
  fromAddress("start", parts);
}
