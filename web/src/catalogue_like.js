// "Weapons like this one": the weapons nearest to the one shown by where their values stand,
// over the columns the catalogue shows, as the core finds them; each is opened or compared as
// any row. Listed under the weapon's standing, on the player's asking (the core looks at every
// weapon for it).

import { nameOf, numberOf, rowOfSeed } from "./catalogue_data.js";
import { $, say } from "./dom.js";

const kLike = 8; // weapons listed

// `catalogue` is the grid, `shown()` the weapon shown, `open(seed)` shows a weapon,
// `compare(seed)` puts one in the comparison and returns words.
export function createLikeList({ catalogue, shown, open, compare }) {
  let data = null;

  // The part's own elements, made once under the standing.
  function part() {
    if ($("like-part") !== null) {
      return;
    }
    const section = document.createElement("div");
    section.id = "like-part";
    const find = document.createElement("button");
    find.type = "button";
    find.id = "like-find";
    find.textContent = "Find weapons like this one";
    find.disabled = true;
    find.addEventListener("click", list);
    const words = document.createElement("p");
    words.id = "like-status";
    words.setAttribute("role", "status");
    const items = document.createElement("ol");
    items.id = "like-list";
    section.append(find, words, items);
    $("card-standing").after(section);
  }

  // The columns the distance is taken over: the numbers shown, the seed left out (every weapon
  // has its own).
  function numbersShown() {
    const { header, view } = data;
    const columns = catalogue.shownColumns().filter((column) => view.columnNumbers[column] > 0);
    return { names: columns.map((column) => header[column]), numbers: columns.map((column) => view.columnNumbers[column]) };
  }

  function list() {
    const seed = shown().seed;
    const row = rowOfSeed(data.view, seed);
    const { names, numbers } = numbersShown();
    const near = data.likeOf(row, numbers, kLike);
    $("like-list").replaceChildren(...near.map(({ row: other, distance }) => {
      const item = document.createElement("li");
      const otherSeed = numberOf(data.view, other, 0);
      const name = nameOf(data.view, other);
      item.dataset.seed = String(otherSeed);
      item.dataset.distance = String(distance);
      const opener = document.createElement("button");
      opener.type = "button";
      opener.textContent = `${name} · ${otherSeed}`;
      opener.addEventListener("click", () => open(otherSeed));
      const far = document.createElement("span");
      far.className = "like-distance";
      far.textContent = ` distance ${distance.toFixed(3)} `;
      const comparer = document.createElement("button");
      comparer.type = "button";
      comparer.textContent = "Compare";
      comparer.setAttribute("aria-label", `Compare ${name}, seed ${otherSeed}`);
      comparer.addEventListener("click", () => say("like-status", compare(otherSeed)));
      item.append(opener, far, comparer);
      return item;
    }));
    say("like-status", near.length === 0 ? "Where each weapon stands is still being counted."
      : `The ${near.length} weapons nearest to seed ${seed} by where their values stand over the ${names.length} columns shown: the distance adds up, column by column, how far apart the shares of weapons below them lie (0 to 1 a column).`);
  }

  // A weapon shown anew: the list was of another.
  function weaponShown() {
    part();
    $("like-list").replaceChildren();
    say("like-status", "");
    $("like-find").disabled = data === null || shown().seed < 0;
  }

  // Once the standing is indexed.
  function start() {
    data = catalogue.data();
    weaponShown();
  }

  return { start, weaponShown };
}
