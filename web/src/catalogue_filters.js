// The catalogue's filters: the name box and how it matches (contains, starts with, is), a column
// with its from and to boxes, and the ranges kept, read as what a row must pass. `changed()` is
// called after every change.

import { needleOf, rangeText, readRange } from "./catalogue_data.js";
import { $, button } from "./dom.js";

// `namePart` is the core's reading of a typed name: a file name typed in the name box finds its
// weapon.
export function createFilters({ header, namePart, changed }) {
  let ranges = [];
  const typed = () => readRange(Number($("range-column").value), $("range-low").value, $("range-high").value);

  function showRanges() {
    $("ranges").replaceChildren(...ranges.map((range, i) => {
      const item = document.createElement("li");
      item.textContent = rangeText(range, header);
      const remove = button("×", () => {
        ranges.splice(i, 1);
        showRanges();
        changed();
        $("name-filter").focus();
      });
      remove.setAttribute("aria-label", `Remove the range ${rangeText(range, header)}`);
      item.append(remove);
      return item;
    }));
  }

  // Every column but the name can be filtered by a range; AMMO, the first in the summary, is
  // offered first.
  header.forEach((name, column) => {
    if (column !== 1) {
      const option = document.createElement("option");
      option.value = String(column);
      option.textContent = name;
      $("range-column").append(option);
    }
  });
  $("range-column").value = String(Math.max(0, header.indexOf("AMMO")));
  for (const id of ["name-filter", "name-match", "range-low", "range-high", "range-column"]) {
    $(id).addEventListener("input", changed);
  }
  $("filters").addEventListener("submit", (event) => event.preventDefault());
  $("add-range").addEventListener("click", () => {
    const range = typed();
    if (range !== null) {
      ranges.push(range);
      $("range-low").value = "";
      $("range-high").value = "";
      showRanges();
      changed();
    }
  });
  $("no-match-clear").addEventListener("click", () => {
    $("clear-filters").click();
    $("name-filter").focus();
  });
  $("clear-filters").addEventListener("click", () => {
    ranges = [];
    $("name-filter").value = "";
    $("name-match").value = "contains";
    $("range-low").value = "";
    $("range-high").value = "";
    showRanges();
    changed();
  });

  return {
    // Sets the name box, how it matches and the ranges kept, as a link's view asks, with no
    // range typed; the caller shows the rows.
    set(name, match, kept) {
      ranges = kept.map((range) => ({ ...range }));
      $("name-filter").value = name;
      $("name-match").value = match;
      $("range-low").value = "";
      $("range-high").value = "";
      showRanges();
    },
    // What a row must pass now: the name's characters and how they match, and the ranges kept
    // and the one typed (`typed`, null when its boxes are empty).
    now() {
      const range = typed();
      return { needle: needleOf($("name-filter").value, namePart), match: $("name-match").value, ranges: ranges.concat(range ?? []), typed: range };
    },
  };
}
