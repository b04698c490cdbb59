// The address and the history: the weapon or the collection a link asks for at the start, and
// Back and Forward (or an address typed by hand) walking through the weapons made.

import { readAddress, readSeedList } from "./address.js";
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
function unreadableWords(unreadable, largest) {
  const listed = unreadable.slice(0, 3).map(quoted).join(", ") + (unreadable.length > 3 ? `, and ${unreadable.length - 3} more` : "");
  return `${unreadable.length === 1 ? "One entry" : `${unreadable.length} entries`} of the link's list could not be read (${listed}): a seed is a whole number from 0 to ${largest}.`;
}

// Shows what the address asks for. At the page's start it is shown in two steps: the weapon
// ("start-weapon"), which the first paint waits for, then what the address says besides
// ("start-rest": the list shared and what of the link could not be read), which lies below the
// weapon and follows it; on Back and Forward ("history") both at once.
function fromAddress(how, { core, weapon, collection }) {
  const start = how !== "history";
  const weaponToo = how !== "start-rest";
  const restToo = how !== "start-weapon";
  const asked = readAddress(location.hash);
  if (restToo) {
    say("link-status", "");
  }
  if (asked?.seeds !== undefined) {
    const { seeds, unreadable } = readSeedList(asked.seeds, core.largestSeed);
    if (restToo) {
      if (unreadable.length > 0) {
        say("link-status", seeds.length > 0 ? unreadableWords(unreadable, core.largestSeed)
          : `${unreadableWords(unreadable, core.largestSeed)} The link lists no weapon, so a weapon from the clock is shown.`, true);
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

// Notes the address's changes from the page's start until followAddress takes them over: one
// that comes while the page starts (a link followed, the address typed) is acted on then, where
// it was lost before.
export function holdAddressChanges() {
  const held = { changed: false };
  held.note = () => {
    held.changed = true;
  };
  window.addEventListener("popstate", held.note);
  window.addEventListener("hashchange", held.note);
  return held;
}

// Shows what else the address asks for, after its weapon, and follows the history from here on;
// an address changed since the start (`held`, of holdAddressChanges) is shown as Back would.
export function followAddress(parts, held = null) {
  quote = parts.core.quoted;
  window.addEventListener("popstate", () => fromAddress("history", parts));
  window.addEventListener("hashchange", () => fromAddress("history", parts));
  if (held !== null) {
    window.removeEventListener("popstate", held.note);
    window.removeEventListener("hashchange", held.note);
  }
  fromAddress("start-rest", parts);
  if (held?.changed) {
    fromAddress("history", parts);
  }
}

// Whether a key press is typed into a field (or meant for one), not a command to the page.
const isTyping = (event) => event.ctrlKey || event.metaKey || event.altKey
  || (event.target instanceof Element && event.target.closest("input, select, textarea, [contenteditable]") !== null);

// The links to the page's parts (the navigation and the skip link) move the view and the focus
// to the part's heading without touching the address, which names the weapon; a part not shown
// (nothing compared yet) sends the focus to the control that starts it (data-else). "/" goes
// to the catalogue's name filter, as in other lists that filter by name.
export function wireNavigation() {
  document.addEventListener("click", (event) => {
    const link = event.target instanceof Element ? event.target.closest("a.skip-link, .top-bar nav a") : null;
    if (link === null) {
      return;
    }
    event.preventDefault();
    let target = document.getElementById(link.hash.slice(1));
    if ((target === null || target.closest("[hidden]") !== null) && link.dataset.else !== undefined) {
      target = document.getElementById(link.dataset.else);
    }
    if (target !== null) {
      target.scrollIntoView({ block: "start" });
      target.focus({ preventScroll: true });
    }
  });
  document.addEventListener("keydown", (event) => {
    if (event.key !== "/" || isTyping(event)) {
      return;
    }
    const filter = document.getElementById("name-filter");
    if (filter !== null) {
      event.preventDefault();
      filter.scrollIntoView({ block: "center" });
      filter.focus({ preventScroll: true });
    }
  });
}
