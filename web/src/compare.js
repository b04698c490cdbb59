// Two to four weapons side by side: every value of their files in one table, the values that
// differ marked, each with where it stands among all weapons, and the comparison as a link
// (the weapon's address with "&compare=279,5,17"). Weapons come from the weapon shown (which a
// row, a collection entry or a dropped file opens) and from the row open beside the list.

import { nameOf } from "./catalogue_data.js";
import { $, say } from "./dom.js";
import { rowOfSeed } from "./explorer.js";
import { standingsOf, standingText } from "./standing.js";

export const kMostCompared = 4;

// The seeds of a "compare=" part of an address, and the entries that are no weapon's seed.
export function readCompared(text, isRow) {
  const seeds = [];
  const unreadable = [];
  for (const entry of text.split(",")) {
    const seed = /^\d{1,6}$/.test(entry) ? Number(entry) : -1;
    if (seed >= 0 && isRow(seed) && !seeds.includes(seed) && seeds.length < kMostCompared) {
      seeds.push(seed);
    } else {
      unreadable.push(entry);
    }
  }
  return { seeds, unreadable };
}

export function createCompare({ catalogue }) {
  let seeds = [];
  let data = null;

  function show() {
    const section = $("compare-section");
    section.hidden = seeds.length === 0;
    $("compare-count").textContent = `(${seeds.length} of ${kMostCompared})`;
    const table = $("compare-table");
    table.replaceChildren();
    if (seeds.length === 0 || data === null) {
      return;
    }
    const { view, header, countsOf } = data;
    const rows = seeds.map((seed) => rowOfSeed(view, seed));
    const standings = standingsOf(view, rows, header.length, countsOf);
    const head = document.createElement("tr");
    const corner = document.createElement("th");
    corner.scope = "col";
    corner.textContent = "Value";
    head.append(corner);
    seeds.forEach((seed, i) => {
      const th = document.createElement("th");
      th.scope = "col";
      const name = document.createElement("span");
      name.textContent = `${nameOf(view, rows[i])} · ${seed}`;
      const remove = document.createElement("button");
      remove.type = "button";
      remove.textContent = "×";
      remove.setAttribute("aria-label", `Take ${nameOf(view, rows[i])}, seed ${seed}, out of the comparison`);
      remove.addEventListener("click", () => {
        seeds = seeds.filter((other) => other !== seed);
        show();
        $("compare-status").textContent = `Seed ${seed} taken out.`;
      });
      th.append(name, remove);
      head.append(th);
    });
    const thead = document.createElement("thead");
    thead.append(head);
    const body = document.createElement("tbody");
    for (let column = 2; column < header.length; column += 1) {
      const tr = document.createElement("tr");
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = header[column];
      tr.append(th);
      const values = standings.map((standing) => standing[column].value);
      const differs = values.some((value) => value !== values[0]);
      if (differs) {
        tr.className = "differs";
        th.append(" ", Object.assign(document.createElement("span"), { className: "visually-hidden", textContent: "(differs)" }));
      }
      standings.forEach((standing) => {
        const td = document.createElement("td");
        const value = document.createElement("span");
        value.className = "compare-value";
        value.textContent = String(standing[column].value);
        const where = document.createElement("span");
        where.className = "compare-standing";
        where.textContent = standingText(standing[column]);
        td.append(value, where);
        tr.append(td);
      });
      body.append(tr);
    }
    table.append(thead, body);
  }

  // Adds a weapon by its smallest seed; returns what happened, in words.
  function add(seed) {
    if (seed < 0) {
      return "No weapon to compare: the run stops before it draws one.";
    }
    if (seeds.includes(seed)) {
      return `Seed ${seed} is in the comparison already.`;
    }
    if (seeds.length === kMostCompared) {
      return `The comparison holds ${kMostCompared} weapons: take one out first.`;
    }
    seeds.push(seed);
    show();
    return seeds.length === 1 ? `Seed ${seed} is in the comparison: add one to four more to compare.` : `${seeds.length} weapons compared, below the weapon.`;
  }

  // The comparison's link: the first weapon's address with the seeds compared.
  const link = () => `${location.href.split("#")[0]}#seed=${seeds[0]}&compare=${seeds.join(",")}`;

  // Once the catalogue is built: the comparison a link asks for, if any.
  function start(text) {
    data = catalogue.data();
    if (text !== null) {
      const { seeds: linked, unreadable } = readCompared(text, (seed) => rowOfSeed(data.view, seed) !== -1);
      seeds = linked;
      if (unreadable.length > 0) {
        say("compare-status", `Of the link's comparison, ${unreadable.map((entry) => `"${entry.slice(0, 20)}"`).join(", ")} could not be read: a comparison is of two to four weapons by their smallest seeds.`, true);
      }
    }
    show();
    $("copy-compare").addEventListener("click", async () => {
      try {
        await navigator.clipboard.writeText(link());
        say("compare-status", "Link to this comparison copied.");
      } catch {
        say("compare-status", `This browser refused the clipboard: the comparison's link is ${link()}`);
      }
    });
    $("clear-compare").addEventListener("click", () => {
      seeds = [];
      show();
    });
  }

  return { start, add, link };
}
