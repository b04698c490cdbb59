// Two to four weapons side by side: every value of their files in one table, the values that
// differ marked, each with where it stands among all weapons, and the comparison as a link
// (the weapon's address with "&compare=279,5,17", and "&base=5" and "&hide=equal" when the others
// are shown against one and equal rows are hidden). Weapons come from the weapon shown (which a
// row, a collection entry or a dropped file opens) and from the row open beside the list.

import { nameOf, rowOfSeed } from "./catalogue_data.js";
import { betterOf } from "./column_meanings.js";
import { $, button, say } from "./dom.js";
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

// What of a link's comparison was left out, in words, each entry named ("" when nothing was): a
// weapon left out by its seed and its name (`nameOf(seed)`), as its heading would have named it.
export function comparedWords({ unreadable, repeated, beyond }, nameOf) {
  const told = [];
  if (unreadable.length > 0) {
    told.push(`${firstOf(unreadable, (entry) => `"${entry.slice(0, 20)}"`)} could not be read: a comparison is of weapons by their smallest seeds`);
  }
  if (repeated.length > 0) {
    told.push(`${repeated.length === 1 ? "seed" : "seeds"} ${firstOf(repeated, String)}, named more than once, ${repeated.length === 1 ? "is" : "are"} compared once`);
  }
  if (beyond.length > 0) {
    told.push(`${beyond.length === 1 ? "seed" : "seeds"} ${firstOf(beyond, (seed) => `${seed} (${nameOf(seed)})`)} ${beyond.length === 1 ? "is" : "are"} left out: it holds ${kMostCompared} weapons`);
  }
  return told.length === 0 ? "" : `Of the link's comparison, ${told.join("; ")}.`;
}

// Where a value stands, in a word or two for a narrow column: the lowest, the highest, the
// same in every weapon, or above how many weapons surely (the full words are its title).
export function shortStanding({ below, equal, count }) {
  if (equal === count) {
    return "same in all";
  }
  if (below === 0) {
    return "lowest";
  }
  if (count - below - equal === 0) {
    return "highest";
  }
  const more = Math.ceil((below * 100) / count) - 1;
  return more < 1 ? "above <1%" : `above ${more}%`;
}

// A value against the base weapon's, as it is shown under the value: "+3", "−2" (with a minus
// sign, which is read as "minus"), or "=".
export function difference(value, base) {
  if (value === base) {
    return "=";
  }
  return value > base ? `+${value - base}` : `\u2212${base - value}`;
}

// `changed()` is told whenever the weapons compared change (the address keeps them).
export function createCompare({ catalogue, changed = () => {} }) {
  let seeds = [];
  let data = null;
  let undone = null; // the weapons "Compare none" took out, until Undo or another is compared
  let base = null; // the weapon the others are shown against, or null for none
  let hideEqual = false;

  // The comparison's part of the address: "compare=279,5,17", then "base=5" and "hide=equal"
  // when they are chosen, or "" when none is in use.
  const part = () => (seeds.length === 0 ? ""
    : [`compare=${seeds.join(",")}`, ...(base === null ? [] : [`base=${base}`]), ...(hideEqual ? ["hide=equal"] : [])].join("&"));

  function show() {
    const section = $("compare-section");
    section.hidden = seeds.length === 0 && undone === null;
    $("compare-count").textContent = `(${seeds.length} of ${kMostCompared})`;
    const table = $("compare-table");
    table.replaceChildren();
    $("compare-hidden-count").textContent = "";
    if (seeds.length === 0 || data === null) {
      return;
    }
    const { view, header, countsOf } = data;
    const rows = seeds.map((seed) => rowOfSeed(view, seed));
    // A base taken out of the comparison is no longer one.
    base = seeds.includes(base) ? base : null;
    const choice = $("compare-base");
    choice.replaceChildren(new Option("none", ""), ...seeds.map((seed, i) => new Option(`${nameOf(view, rows[i])} · ${seed}`, String(seed))));
    choice.value = base === null ? "" : String(base);
    const baseAt = seeds.indexOf(base);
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
      if (seed === base) {
        th.classList.add("compare-base");
        name.append(" ", Object.assign(document.createElement("span"), { className: "compare-base-mark", textContent: "(base)" }));
      }
      const remove = document.createElement("button");
      remove.type = "button";
      remove.textContent = "×";
      remove.setAttribute("aria-label", `Take ${nameOf(view, rows[i])}, seed ${seed}, out of the comparison`);
      remove.addEventListener("click", () => {
        seeds = seeds.filter((other) => other !== seed);
        show();
        changed();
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
    let hidden = 0;
    for (let column = 2; column < header.length; column += 1) {
      const tr = document.createElement("tr");
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = header[column];
      tr.append(th);
      const values = standings.map((standing) => standing[column].value);
      const differs = values.some((value) => value !== values[0]);
      const [lowest, highest] = [Math.min(...values), Math.max(...values)];
      if (differs) {
        tr.className = "differs";
        th.append(" ", Object.assign(document.createElement("span"), { className: "visually-hidden", textContent: "(differs)" }));
      } else if (hideEqual) {
        tr.hidden = true;
        hidden += 1;
      }
      // Where it is known which way is better, the best of the weapons compared is marked.
      const better = betterOf(header[column]);
      const best = better === null || !differs ? null : (better.more ? Math.max(...values) : Math.min(...values));
      standings.forEach((standing, i) => {
        const td = document.createElement("td");
        const value = document.createElement("span");
        value.className = "compare-value";
        value.textContent = String(standing[column].value);
        // Where values differ, the row's highest and lowest are marked.
        const mark = !differs ? "" : standing[column].value === highest ? "highest" : standing[column].value === lowest ? "lowest" : "";
        const where = document.createElement("span");
        where.className = "compare-standing";
        // The short words keep the column narrow; the whole standing, with which way is better
        // where that is known, is the title.
        where.textContent = shortStanding(standing[column]);
        where.title = standingText(standing[column], better);
        td.append(value);
        if (baseAt !== -1 && i !== baseAt) {
          td.append(" ", Object.assign(document.createElement("span"), {
            className: "compare-difference", textContent: difference(standing[column].value, values[baseAt]),
            title: `against seed ${base}, which has ${values[baseAt]}`,
          }));
        }
        if (mark !== "") {
          td.classList.add(`compare-${mark}`);
          td.append(Object.assign(document.createElement("span"), { className: "compare-mark", textContent: `${mark} of these` }));
        }
        td.append(where);
        if (standing[column].value === best) {
          td.append(Object.assign(document.createElement("span"), { className: "compare-best", textContent: "the best of these" }));
        }
        tr.append(td);
      });
      // On a phone the value's name stands on a line of its own above its values, so that the
      // weapons' columns have the width (the row's heading is still what is read with each cell).
      const label = document.createElement("tr");
      label.className = differs ? "compare-label differs" : "compare-label";
      label.hidden = tr.hidden;
      label.setAttribute("aria-hidden", "true");
      label.append(Object.assign(document.createElement("td"), { colSpan: seeds.length + 1, textContent: header[column] }));
      body.append(label, tr);
    }
    table.append(thead, body);
    $("compare-hidden-count").textContent = !hideEqual ? ""
      : hidden === 0 ? "No row is the same in all of these." : `${hidden} of ${header.length - 2} rows, the same in all of these, hidden.`;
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
    undone = null;
    show();
    changed();
    return seeds.length === 1 ? `Seed ${seed} is in the comparison: add up to ${kMostCompared - 1} more to compare.`
      : `${seeds.length} weapons compared, below the weapon.`;
  }

  // The comparison's link: the first weapon's address with the seeds compared.
  const link = () => `${location.href.split("#")[0]}#seed=${seeds[0]}&${part()}`;

  // The comparison a link's view part asks for (its "compare", "base" and "hide"); one already
  // shown is not read again.
  let linkText = null;
  function fromLink(viewText) {
    const pairs = hashPairs(viewText ?? "");
    const value = (name) => pairs.find(([key]) => key === name)?.[1] ?? null;
    const [compared, baseText, hideText] = [value("compare"), value("base"), value("hide")];
    const text = compared === null ? null : `${compared}&${baseText}&${hideText}`;
    if (text === null || text === linkText) {
      return;
    }
    linkText = text;
    const reading = readCompared(compared, (seed) => rowOfSeed(data.view, seed) !== -1);
    seeds = reading.seeds;
    undone = null;
    base = baseText !== null && /^\d{1,6}$/.test(baseText) && seeds.includes(Number(baseText)) ? Number(baseText) : null;
    hideEqual = hideText === "equal";
    $("compare-hide-equal").checked = hideEqual;
    const told = [
      comparedWords(reading, (seed) => nameOf(data.view, rowOfSeed(data.view, seed))),
      baseText !== null && base === null ? `The link's base, "${baseText}", is none of the weapons compared.` : "",
      hideText !== null && !hideEqual ? `The link's "hide=${hideText}" is not "hide=equal", so no rows are hidden.` : "",
    ].filter((words) => words !== "").join(" ");
    say("compare-status", told, told !== "");
    show();
  }
  const inAddress = () => splitHash(location.hash).view;

  // Once the catalogue is built: the comparison the page's link asked for, if any, and from then
  // on one in an address typed or pasted into the open page.
  function start(text) {
    data = catalogue.data();
    fromLink(text);
    show();
    for (const event of ["hashchange", "popstate"]) {
      window.addEventListener(event, () => fromLink(inAddress()));
    }
    $("compare-base").addEventListener("change", (event) => {
      base = event.target.value === "" ? null : Number(event.target.value);
      show();
      changed();
    });
    $("compare-hide-equal").addEventListener("change", (event) => {
      hideEqual = event.target.checked;
      show();
      changed();
    });
    $("copy-compare").addEventListener("click", async () => {
      try {
        await navigator.clipboard.writeText(link());
        say("compare-status", "Link to this comparison copied.");
      } catch {
        say("compare-status", `This browser refused the clipboard: the comparison's link is ${link()}`);
      }
    });
    // "Compare none" can be undone until another weapon is compared.
    $("clear-compare").addEventListener("click", () => {
      if (seeds.length === 0) {
        return;
      }
      undone = seeds;
      seeds = [];
      show();
      changed();
      // The table is gone and the page shorter: the offer to undo gets the focus, and so is seen.
      const undo = button("Undo", () => {
        seeds = undone ?? seeds;
        undone = null;
        show();
        changed();
        say("compare-status", `${seeds.length} weapons compared again.`);
      });
      $("compare-status").replaceChildren(`${undone.length === 1 ? "1 weapon" : `${undone.length} weapons`} taken out of the comparison. `, undo);
      undo.focus();
    });
  }

  return { start, add, link, part };
}
