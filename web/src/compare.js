// Two to four weapons side by side: every value of their files in one table, the values that
// differ marked, each with where it stands among all weapons, and the comparison as a link
// (the weapon's address with "&compare=279,5,17"). Weapons come from the weapon shown (which a
// row, a collection entry or a dropped file opens) and from the row open beside the list.

import { nameOf, rowOfSeed } from "./catalogue_data.js";
import { betterOf } from "./column_meanings.js";
import { $, say } from "./dom.js";
import { standingsOf, standingText } from "./standing.js";
import { hashPairs, splitHash } from "./view_link.js";

export const kMostCompared = 4;

// The seeds of a "compare=" part of an address, the entries that are no weapon's smallest
// seed, and how many were left out as repeats or as more than the comparison holds.
export function readCompared(text, isRow) {
  const seeds = [];
  const unreadable = [];
  let repeated = 0;
  let beyond = 0;
  for (const entry of text.split(",")) {
    const seed = /^\d{1,6}$/.test(entry) ? Number(entry) : -1;
    if (seed < 0 || !isRow(seed)) {
      unreadable.push(entry);
    } else if (seeds.includes(seed)) {
      repeated += 1;
    } else if (seeds.length === kMostCompared) {
      beyond += 1;
    } else {
      seeds.push(seed);
    }
  }
  return { seeds, unreadable, repeated, beyond };
}

// What of a link's comparison was left out, in words ("" when nothing was).
export function comparedWords({ unreadable, repeated, beyond }) {
  const told = [];
  if (unreadable.length > 0) {
    const listed = unreadable.slice(0, 3).map((entry) => `"${entry.slice(0, 20)}"`).join(", ")
      + (unreadable.length > 3 ? `, and ${unreadable.length - 3} more` : "");
    told.push(`${listed} could not be read: a comparison is of weapons by their smallest seeds`);
  }
  if (repeated > 0) {
    told.push(`${repeated === 1 ? "a seed" : `${repeated} seeds`} named twice ${repeated === 1 ? "is" : "are"} compared once`);
  }
  if (beyond > 0) {
    told.push(`${beyond === 1 ? "one more weapon" : `${beyond} more weapons`} than the ${kMostCompared} it holds ${beyond === 1 ? "is" : "are"} left out`);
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
      // Where it is known which way is better, the best of the weapons compared is marked.
      const better = betterOf(header[column]);
      const best = better === null || !differs ? null : (better.more ? Math.max(...values) : Math.min(...values));
      standings.forEach((standing) => {
        const td = document.createElement("td");
        const value = document.createElement("span");
        value.className = "compare-value";
        value.textContent = String(standing[column].value);
        const where = document.createElement("span");
        where.className = "compare-standing";
        where.textContent = standingText(standing[column], better);
        td.append(value, where);
        if (standing[column].value === best) {
          td.append(Object.assign(document.createElement("span"), { className: "compare-best", textContent: "the best of these" }));
        }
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
