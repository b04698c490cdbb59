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

// Shows what the address asks for. At the page's start it is shown in two steps: the weapon
// ("start-weapon"), which the first paint waits for, then what the address says besides
// ("start-rest": the list shared and what of the link could not be read), which lies below the
// weapon and follows it; on Back and Forward ("history") both at once.
function fromAddress(how, { weapon, collection }) {
  const start = how !== "history";
  const weaponToo = how !== "start-rest";
  const restToo = how !== "start-weapon";
  const asked = readAddress(location.hash);
  if (restToo) {
    say("link-status", "");
  }
  if (asked?.seeds !== undefined) {
    const { seeds, unreadable } = readSeedList(asked.seeds);
    if (restToo) {
      if (unreadable.length > 0) {
        say("link-status", seeds.length > 0 ? unreadableWords(unreadable)
          : `${unreadableWords(unreadable)} The link lists no weapon, so a weapon from the clock is shown.`, true);
      }
      collection.showShared(seeds);
    }
    if (start && weaponToo) {
      if (seeds.length > 0) {
        weapon.makeFromSeedText(String(seeds[0]), "none");
      } else {
        weapon.makeFromClock("none");
      }
    }
    return;
  }
  if (restToo) {
    collection.showShared([]);
  }
  if (asked === null && location.hash.length > 1 && !isViewOnly(location.hash)) {
    // An address this page does not read is said, and left as it is for the player to see.
    if (restToo) {
      say("link-status", `The link's address ${quoted(location.hash)} is not one this page reads (#seed=279 for a weapon, #seeds=279,5,17 for a list), so a weapon from the clock is shown.`, true);
    }
    if (start && weaponToo) {
      weapon.makeFromClock("none");
    }
    return;
  }
  if (!weaponToo) {
    return;
  }
  if (asked?.seed !== undefined) {
    if (asked.seed !== weapon.shown.text || start) {
      weapon.makeFromSeedText(asked.seed, start ? "replace" : "none");
    }
  } else if (start) {
    weapon.makeFromClock("replace");
  }
}

// Shows the weapon the address asks for at the page's start.
export function showAskedWeapon(parts) {
  fromAddress("start-weapon", parts);
}

// Shows what else the address asks for, after its weapon, and follows the history from here on.
export function followAddress(parts) {
  quote = parts.core.quoted;
  window.addEventListener("popstate", () => fromAddress("history", parts));
  window.addEventListener("hashchange", () => fromAddress("history", parts));
  fromAddress("start-rest", parts);
}
