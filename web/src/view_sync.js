// The catalogue's view kept in the page's address, after the weapon's part: a sort, a name
// filter or a range set is a history entry (typing in quick succession replaces the entry it
// began), Back and Forward walk through the views, and a link's view is shown once the catalogue
// is built; what of it cannot be read is said at the table and under the seed box, where the
// player who opened the link is looking, and withdrawn once the player changes the view.

import { $, say } from "./dom.js";
import { hashPairs, isViewOnly, kPlainView, readView, splitHash, viewPart } from "./view_link.js";

const kTyping = 1000; // ms: changes closer than this make one history entry

const suffixOf = (part) => (part === "" ? "" : `&${part}`);

// The view's part of the address as it stands, for a weapon's address to carry before the
// catalogue has a view.
export function addressViewSuffix() {
  return suffixOf(splitHash(location.hash).view);
}

// `compared()` is the comparison's part of the address ("compare=279,5", or "" for none), kept
// after the view's while a comparison is in use.
export function createViewSync({ catalogue, compared = () => "" }) {
  let ready = false;
  let applying = false;
  let lastWrite = -Infinity; // the first change is an entry of its own, however soon it comes
  let toldAtSeedBox = ""; // this part's line among the seed box's words on the link

  // The line under the seed box: the link's other words (a list's unreadable entries, said by
  // the navigation) are kept, this part's own line replaced.
  function tellAtSeedBox(text) {
    const others = $("link-status").textContent.split("\n").filter((line) => line !== "" && line !== toldAtSeedBox);
    const wasProblem = $("link-status").classList.contains("problem");
    toldAtSeedBox = text;
    say("link-status", [...others, ...(text === "" ? [] : [text])].join("\n"), text !== "" || (wasProblem && others.length > 0));
  }

  // The view's part of the address for a weapon's address to carry: the catalogue's view once
  // it is built, else the one the address holds now.
  const ownPart = () => [viewPart(catalogue.getView(), catalogue.header), compared()].filter((part) => part !== "").join("&");
  function suffix() {
    return ready ? suffixOf(ownPart()) : addressViewSuffix();
  }

  // The address as it stands with this view and comparison after its weapon.
  function hashNow() {
    const { weapon } = splitHash(location.hash);
    const part = ownPart();
    return weapon === "" && part === "" ? "" : `${weapon === "" ? "#" : weapon}${weapon !== "" && part !== "" ? "&" : ""}${part}`;
  }

  // The comparison changed: the current history entry says so, without a new one.
  function comparisonChanged() {
    if (ready && hashNow() !== location.hash) {
      history.replaceState(null, "", `${location.href.split("#")[0]}${hashNow()}`);
    }
  }

  // The catalogue's view changed: into the address.
  function viewChanged() {
    if (!ready || applying) {
      return;
    }
    // What the link's view lacked is no longer what is shown.
    say("view-status", "");
    tellAtSeedBox("");
    const hash = hashNow();
    if (hash === location.hash || (hash === "" && location.hash === "")) {
      return;
    }
    const url = `${location.href.split("#")[0]}${hash}`;
    const now = performance.now();
    if (now - lastWrite < kTyping) {
      history.replaceState(null, "", url);
    } else {
      history.pushState(null, "", url);
    }
    lastWrite = now;
  }

  // Shows the view the address asks for, and says what of it could not be read.
  function fromAddress() {
    // A view comes after a weapon's part, or alone; any other address is the weapon's to say.
    const { weapon, view: viewText } = splitHash(location.hash);
    const part = weapon !== "" || isViewOnly(location.hash) ? viewText : "";
    // A comparison in the link is the comparison's to read, with its base and hidden rows.
    const pairs = hashPairs(part).filter(([key]) => !["compare", "base", "hide"].includes(key));
    const { view, problems, rest } = readView(pairs, catalogue.header);
    for (const [key] of rest) {
      problems.push(`${key}: not a column, "sort" or "name"`);
    }
    const wanted = pairs.length === 0 ? kPlainView : view;
    const told = problems.length === 0 ? "" : `The link's view is shown as far as it could be read: ${problems.join("; ")}.`;
    say("view-status", told, problems.length > 0);
    tellAtSeedBox(told === "" ? "" : `${told} The catalogue is below.`);
    if (viewPart(wanted, catalogue.header) !== viewPart(catalogue.getView(), catalogue.header)) {
      applying = true;
      try {
        catalogue.setView(wanted);
      } finally {
        applying = false;
      }
    }
  }

  // Once the catalogue is built.
  function start() {
    ready = true;
    fromAddress();
    window.addEventListener("popstate", fromAddress);
    window.addEventListener("hashchange", fromAddress);
    $("copy-view").addEventListener("click", async () => {
      try {
        await navigator.clipboard.writeText(location.href);
        say("view-status", "Link to this view copied.");
      } catch {
        say("view-status", `This browser refused the clipboard: the view's link is the page's address, ${location.href}`, true);
      }
    });
  }

  return { start, suffix, viewChanged, comparisonChanged };
}
