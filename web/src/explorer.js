// Exploring the catalogue once it is built: where each value of the weapon shown stands among
// all weapons (on the weapon's card, with a bar), what each column's heading means (on hover,
// on focus and for a screen reader), a random weapon from the rows shown, and the rows shown
// as the CSV `kravo --list` writes.

import { rowOfSeed } from "./catalogue_data.js";
import { createLikeList } from "./catalogue_like.js";
import { betterOf, isDocumented, meaningOf } from "./column_meanings.js";
import { createColumnSpread, spreadText } from "./column_spread.js";
import { $, downloadBlob, say } from "./dom.js";
import { standingShare, standingsOf, standingText } from "./standing.js";
import { grouped } from "./words.js";

// `catalogue` is the grid (its data once started), `shown()` the weapon shown, `firstPaint` a
// promise of the page's first paint; `open(seed)` shows a weapon and `compare(seed)` puts one in
// the comparison, for the weapons like the one shown.
export function createExplorer({ catalogue, shown, firstPaint = Promise.resolve(), open = () => {}, compare = () => "" }) {
  const like = createLikeList({ catalogue, shown, open, compare });
  let data = null;
  let painted = false;
  firstPaint.then(() => {
    painted = true;
  });

  // One value's place in the standing list: its column and value, its words, and its bar (at
  // `share` from the lowest to the highest, none while it is counted).
  function standingItem(label, words, share) {
    const item = document.createElement("div");
    const dt = document.createElement("dt");
    dt.textContent = label;
    const dd = document.createElement("dd");
    dd.textContent = words;
    const bar = document.createElement("span");
    bar.className = "standing-bar";
    bar.setAttribute("aria-hidden", "true");
    if (share !== null) {
      bar.style.setProperty("--at", String(share));
    }
    dd.append(bar);
    item.append(dt, dd);
    return item;
  }

  // Where every drawn value of the weapon shown stands, listed under the weapon. Until the
  // catalogue is counted the list stands there already, each value's place its own height, so
  // that filling it in moves nothing below it.
  function showStanding() {
    const list = $("card-standing");
    const seed = shown().seed;
    $("standing-part").hidden = seed < 0;
    if (seed < 0) {
      list.replaceChildren();
      return;
    }
    if (data === null) {
      // The first paint holds the console alone: what lies beside and below it follows.
      if (!painted) {
        firstPaint.then(showStanding);
        return;
      }
      list.replaceChildren(...catalogue.header.slice(2).map((name) => standingItem(name, "counting…", null)));
      list.setAttribute("aria-busy", "true");
      // The weapons like it below, its button waiting for the count: nothing moves when it is done.
      like.weaponShown();
      return;
    }
    like.weaponShown();
    const [standings] = standingsOf(data.view, [rowOfSeed(data.view, seed)], data.header.length, data.countsOf);
    list.replaceChildren(...standings.flatMap((standing, column) => (standing === null ? []
      : [standingItem(`${data.header[column]} ${standing.value}`, standingText(standing, betterOf(data.header[column])), standingShare(standing))])));
    list.removeAttribute("aria-busy");
  }

  // Each heading's meaning as a tip shown on hover and on focus, and as its button's
  // description for a screen reader.
  function explainHeadings() {
    for (const th of $("catalogue-head").querySelectorAll("th[scope=col]")) {
      const sorter = th.querySelector("button");
      const tip = document.createElement("span");
      tip.id = `meaning-${sorter.textContent}`;
      tip.className = "meaning-tip";
      tip.setAttribute("role", "tooltip");
      tip.textContent = meaningOf(sorter.textContent);
      sorter.setAttribute("aria-describedby", tip.id);
      th.append(tip);
      // Escape hides a tip that covers what the player wants to see, until focus or the pointer
      // leaves the heading.
      sorter.addEventListener("keydown", (event) => {
        if (event.key === "Escape") {
          th.classList.add("tip-dismissed");
        }
      });
      for (const leave of ["focusout", "mouseleave"]) {
        th.addEventListener(leave, () => th.classList.remove("tip-dismissed"));
      }
    }
  }

  function downloadCsv() {
    const { shown: rows, csvOf } = catalogue.data();
    downloadBlob(new Blob([csvOf(rows)], { type: "text/csv" }), "kravo-weapons.csv");
    say("catalogue-status", `kravo-weapons.csv: ${grouped(rows.length)} weapons, as kravo --list writes them.`);
  }

  // Opens a random one of the rows shown beside the list, at its row, as a click on it does.
  function openRandom() {
    const rows = catalogue.data().shown;
    if (rows.length > 0) {
      catalogue.openAt(Math.floor(Math.random() * rows.length));
      say("catalogue-status", `A random one of the ${grouped(rows.length)} shown: seed ${shown().seed}, ${shown().fileName}.`);
    }
  }

  // Once the standing is indexed: each column's range and spread beside the range boxes, and in
  // the words of the headings whose meaning is not documented.
  let spread = null;
  function spreadKnown() {
    spread.start();
    like.start();
    for (const th of $("catalogue-head").querySelectorAll("th[scope=col]")) {
      const name = th.querySelector("button").textContent;
      const column = data.header.indexOf(name);
      const known = spread.spreadOf(column);
      // The documented ones say their range already.
      if (known !== null && !isDocumented(name)) {
        th.querySelector(".meaning-tip").textContent = `${meaningOf(name)} The file's ${name}: line. ${spreadText(known)}`;
      }
    }
  }

  // Once the catalogue is built; the weapon shown then gets its standing by weaponShown().
  function start() {
    data = catalogue.data();
    spread = createColumnSpread({
      header: data.header, columnNumbers: data.view.columnNumbers, spreadOfNumber: data.spreadOf, ranges: () => catalogue.getView().ranges,
    });
    explainHeadings();
    $("download-csv").addEventListener("click", downloadCsv);
    $("random-shown").addEventListener("click", openRandom);
    for (const id of ["download-csv", "random-shown"]) {
      $(id).disabled = false;
    }
  }

  return { start, spreadKnown, weaponShown: showStanding };
}
