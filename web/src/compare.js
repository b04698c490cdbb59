// Two to four weapons side by side: every value of their files in one table, the values that
// differ marked, each with where it stands among all weapons, and the comparison as a link
// (the weapon's address with "&compare=279,5,17"). Weapons come from the weapon shown (which a
// row, a collection entry or a dropped file opens) and from the row open beside the list.

import { nameOf } from "./catalogue_data.js";
import { $, say } from "./dom.js";
import { rowOfSeed } from "./explorer.js";
import { standingsOf, standingText } from "./standing.js";
import { hashPairs, splitHash } from "./view_link.js";

export const kMostCompared = 4;

// The seeds of a "compare=" part of an address, the entries that are no weapon's smallest
// seed, the seeds named more than once (each once), and the seeds left out as more than the
// comparison holds.
export function readCompared(text, isRow) {
  const seeds = [];
  const unreadable = [];
  const repeated = [];
  const beyond = [];
  for (const entry of text.split(",")) {
    const seed = /^\d{1,6}$/.test(entry) ? Number(entry) : -1;
    if (seed < 0 || !isRow(seed)) {
      unreadable.push(entry);
    } else if (seeds.includes(seed) || beyond.includes(seed)) {
      if (!repeated.includes(seed)) {
        repeated.push(seed);
      }
    } else if (seeds.length === kMostCompared) {
      beyond.push(seed);
    } else {
      seeds.push(seed);
    }
  }
  return { seeds, unreadable, repeated, beyond };
}

// The first three of a list, and how many more.
const firstOf = (items, show) => items.slice(0, 3).map(show).join(", ") + (items.length > 3 ? `, and ${items.length - 3} more` : "");

// What of a link's comparison was left out, in words, each entry named ("" when nothing was).
export function comparedWords({ unreadable, repeated, beyond }) {
  const told = [];
  if (unreadable.length > 0) {
    told.push(`${firstOf(unreadable, (entry) => `"${entry.slice(0, 20)}"`)} could not be read: a comparison is of weapons by their smallest seeds`);
  }
  if (repeated.length > 0) {
    told.push(`${repeated.length === 1 ? "seed" : "seeds"} ${firstOf(repeated, String)}, named more than once, ${repeated.length === 1 ? "is" : "are"} compared once`);
  }
  if (beyond.length > 0) {
    told.push(`${beyond.length === 1 ? "seed" : "seeds"} ${firstOf(beyond, String)} ${beyond.length === 1 ? "is" : "are"} left out: it holds ${kMostCompared} weapons`);
  }
  return told.length === 0 ? "" : `Of the link's comparison, ${told.join("; ")}.`;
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
    // The buttons that take a weapon out stand in a row of their own, so that a column's
    // heading, read with each of its cells, is the weapon's name alone.
    const removals = document.createElement("tr");
    removals.append(document.createElement("td"));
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
      th.append(name);
      head.append(th);
      const cell = document.createElement("td");
      cell.className = "compare-remove";
      cell.append(remove);
      removals.append(cell);
    });
    const thead = document.createElement("thead");
    thead.append(head, removals);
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
    return seeds.length === 1 ? `Seed ${seed} is in the comparison: add up to ${kMostCompared - 1} more to compare.`
      : `${seeds.length} weapons compared, below the weapon.`;
  }

  // The comparison's link: the first weapon's address with the seeds compared.
  const link = () => `${location.href.split("#")[0]}#seed=${seeds[0]}&compare=${seeds.join(",")}`;

  // The comparison a link asks for; one already shown is not read again.
  let linkText = null;
  function fromLink(text) {
    if (text === null || text === linkText) {
      return;
    }
    linkText = text;
    const reading = readCompared(text, (seed) => rowOfSeed(data.view, seed) !== -1);
    seeds = reading.seeds;
    const told = comparedWords(reading);
    say("compare-status", told, told !== "");
    show();
  }
  const inAddress = () => hashPairs(splitHash(location.hash).view).find(([key]) => key === "compare")?.[1] ?? null;

  // Once the catalogue is built: the comparison the page's link asked for, if any, and from then
  // on one in an address typed or pasted into the open page.
  function start(text) {
    data = catalogue.data();
    fromLink(text);
    show();
    for (const event of ["hashchange", "popstate"]) {
      window.addEventListener(event, () => fromLink(inAddress()));
    }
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
