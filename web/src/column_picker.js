// The columns the catalogue shows. On every width a chooser lists the number columns, each shown
// or set aside (out of the layout, so their headings are skipped by the keyboard too), kept in
// the view's link. On a narrow screen the catalogue shows SEED, NAME and one number column,
// picked from a list, and the table is as wide as the three.

import { $ } from "./dom.js";

// Below this width (480 pixels) the table shows fewer than three number columns beside the name.
const kNarrow = "(max-width: 30rem)";
const kPickedCharacters = 10; // the widest number is 6 characters

export function createColumnPicker({ catalogue }) {
  const narrow = matchMedia(kNarrow);
  let sorted = 0; // the column the rows were sorted by when last told
  let applied = ""; // the columns' widths last set

  // Whether a number column is one the chooser shows, among the columns chosen (null: every one).
  const chosenIn = (columns, column) => columns === null || columns.includes(column);

  function apply() {
    const picked = Number($("column-pick").value);
    const heads = [...$("catalogue-head").children]; // the add column, then one per header column
    const columns = catalogue.chosenColumns();
    const chosen = (column) => chosenIn(columns, column);
    const shownAt = (column) => column < 2 || (narrow.matches ? column === picked : chosen(column));
    // The picked column at most 10 characters wide, so that the three fit 320 pixels: a longer
    // heading is cut short on screen (the picker names it whole).
    const widths = catalogue.ownColumns().map((characters, i) => {
      const column = i - 1;
      if (!shownAt(column)) {
        return 0;
      }
      return narrow.matches && column >= 2 ? kPickedCharacters : characters;
    });
    for (const box of $("column-chooser").querySelectorAll("input")) {
      box.checked = chosen(Number(box.value));
    }
    // Told of every view's change (each letter typed), it changes the table only when the
    // columns do.
    if (widths.join() === applied) {
      return;
    }
    applied = widths.join();
    catalogue.setColumns(widths);
    heads.forEach((th, i) => {
      if (i === 0 || shownAt(i - 1)) {
        delete th.dataset.setAside;
      } else {
        th.dataset.setAside = "";
      }
    });
    // The three columns fill the box: it does not scroll sideways.
    $("table-scroller").classList.toggle("one-column", narrow.matches);
    // A heading set aside that had the keyboard's place hands it to SEED's.
    const stop = $("catalogue-head").querySelector("button[tabindex='0']");
    if (stop !== null && stop.closest("th").dataset.setAside !== undefined) {
      stop.tabIndex = -1;
      heads[1].querySelector("button").tabIndex = 0;
    }
  }

  // The chooser: a part that opens and closes, at every width, with a box per number column,
  // made when it is first opened (a page's inputs are few until then).
  function makeChooser() {
    const chooser = document.createElement("details");
    chooser.id = "column-chooser";
    chooser.className = "filter column-chooser";
    const summary = document.createElement("summary");
    summary.textContent = "Columns shown";
    chooser.append(summary);
    summary.addEventListener("click", () => {
      if (chooser.querySelector("fieldset") === null) {
        chooser.append(...chooserBoxes());
      }
    });
    // On the filters' last line, before the buttons for the rows shown: their last, the view's
    // link, stays the last control before the table.
    $("add-filtered").closest(".filter").before(chooser);
  }

  function chooserBoxes() {
    const boxes = document.createElement("fieldset");
    const legend = document.createElement("legend");
    legend.className = "visually-hidden";
    legend.textContent = "The number columns the catalogue shows";
    boxes.append(legend);
    catalogue.header.forEach((name, column) => {
      if (column >= 2) {
        const label = document.createElement("label");
        const box = document.createElement("input");
        box.type = "checkbox";
        box.value = String(column);
        box.checked = chosenIn(catalogue.chosenColumns(), column);
        label.append(box, ` ${name}`);
        boxes.append(label);
      }
    });
    const all = document.createElement("button");
    all.type = "button";
    all.id = "columns-all";
    all.textContent = "Show every column";
    all.addEventListener("click", () => catalogue.setChosen(null));
    boxes.addEventListener("change", () => {
      const ticked = [...boxes.querySelectorAll("input:checked")].map((box) => Number(box.value));
      catalogue.setChosen(ticked.length === boxes.querySelectorAll("input").length ? null : ticked);
    });
    return [boxes, all];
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
    makeChooser();
    narrow.addEventListener("change", apply);
    apply();
  }

  // Told when the view changed: a sort by a number column shows that column, so that the order
  // of the rows can be seen; the player's own pick stands until the next sort.
  // The columns chosen are shown anew, from the chooser or a link.
  function viewChanged() {
    const { sort } = catalogue.getView();
    if (sort !== sorted && sort >= 2 && $("column-pick").options.length > 0) {
      $("column-pick").value = String(sort);
    }
    sorted = sort;
    if ($("column-pick").options.length > 0) {
      apply();
    }
  }

  return { start, viewChanged };
}
