// On a narrow screen the catalogue shows SEED, NAME and one number column, picked from a list:
// the other columns are set aside (out of the layout, so their headings are skipped by the
// keyboard too), and the table is as wide as the three. On a wider screen every column is back.

import { $ } from "./dom.js";

// Below this width (480 pixels) the table shows fewer than three number columns beside the name.
const kNarrow = "(max-width: 30rem)";
const kPickedCharacters = 10; // the widest number is 6 characters

export function createColumnPicker({ catalogue }) {
  const narrow = matchMedia(kNarrow);
  let sorted = 0; // the column the rows were sorted by when last told

  function apply() {
    const picked = Number($("column-pick").value);
    const heads = [...$("catalogue-head").children]; // the add column, then one per header column
    // The picked column at most 10 characters wide, so that the three fit 320 pixels: a longer
    // heading is cut short on screen (the picker names it whole).
    catalogue.setColumns(catalogue.ownColumns().map((characters, i) => {
      const column = i - 1;
      if (!narrow.matches || column < 2) {
        return characters;
      }
      return column === picked ? kPickedCharacters : 0;
    }));
    heads.forEach((th, i) => {
      if (!narrow.matches || i < 3 || i === picked + 1) {
        delete th.dataset.setAside;
      } else {
        th.dataset.setAside = "";
      }
    });
    // The three columns fill the box: it does not scroll sideways.
    $("table-scroller").classList.toggle("one-column", narrow.matches);
    // A heading set aside that had the keyboard's place hands it to the picked one.
    const stop = $("catalogue-head").querySelector("button[tabindex='0']");
    if (stop !== null && stop.closest("th").dataset.setAside !== undefined) {
      stop.tabIndex = -1;
      heads[picked + 1].querySelector("button").tabIndex = 0;
    }
  }

  // Once the catalogue is built.
  function start() {
    const pick = $("column-pick");
    catalogue.header.forEach((name, column) => {
      if (column >= 2) {
        const option = document.createElement("option");
        option.value = String(column);
        option.textContent = name;
        pick.append(option);
      }
    });
    pick.value = String(catalogue.header.indexOf("AMMO"));
    pick.addEventListener("input", apply);
    narrow.addEventListener("change", apply);
    apply();
  }

  // Told when the view changed: a sort by a number column shows that column, so that the order
  // of the rows can be seen; the player's own pick stands until the next sort.
  function viewChanged() {
    const { sort } = catalogue.getView();
    if (sort !== sorted && sort >= 2 && $("column-pick").options.length > 0) {
      $("column-pick").value = String(sort);
      apply();
    }
    sorted = sort;
  }

  return { start, viewChanged };
}
