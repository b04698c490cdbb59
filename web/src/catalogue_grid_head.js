// The catalogue grid's headings: one sort button per column (the headings are one stop for Tab,
// the arrows move between them), the sort they set, and the columns' widths. `table` is the
// grid's state (catalogue_grid.js).

import { sortRows } from "./catalogue_data.js";
import { $ } from "./dom.js";

// `rows` are the grid's rows (catalogue_grid_rows.js); `sorted()` is told once the rows are in
// a new order.
export function createGridHead({ table, header, rows, sorted }) {
  // Sorts by a column, ascending or descending, and then by a second (`then`: { column,
  // descending }, or null), and shows both in the headings: the first by its aria-sort, the
  // second by a hollow arrow and words for a screen reader.
  function sortBy(column, descending = false, then = null) {
    table.sortColumn = column;
    table.sortDescending = descending;
    table.sortThen = then !== null && then.column !== column ? then : null;
    [...$("catalogue-head").children].slice(1).forEach((th, at) => {
      const first = at === column;
      const second = table.sortThen?.column === at;
      th.setAttribute("aria-sort", first ? (descending ? "descending" : "ascending") : "none");
      if (second) {
        th.dataset.sortThen = table.sortThen.descending ? "descending" : "ascending";
      } else {
        delete th.dataset.sortThen;
      }
      th.querySelector(".sort-then").textContent = second ? `, then sorted by this, ${th.dataset.sortThen}` : "";
    });
    sortRows(table.view, table.order, column, descending, table.sortThen);
    sorted();
  }

  // A heading's click: the first key, or its other way when it is the first already (the
  // second key kept); with Shift, the second key, or its other way.
  function sortFromHeading(column, second) {
    if (second && column !== table.sortColumn) {
      const then = table.sortThen;
      sortBy(table.sortColumn, table.sortDescending, { column, descending: then?.column === column ? !then.descending : false });
    } else if (column === table.sortColumn) {
      sortBy(column, !table.sortDescending, table.sortThen);
    } else {
      sortBy(column, false, null);
    }
  }

  // The columns' widths in characters, the add column's first, 0 for a column set aside (a
  // phone's column picker): the head, every row made and the table take them.
  function setColumns(characters) {
    const before = table.characters;
    table.characters = characters;
    rows.forgetTemplate();
    const shown = characters.filter((width) => width > 0);
    const total = shown.reduce((sum, width) => sum + width, 0);
    $("catalogue").style.width = `calc(${total}ch + ${(0.9 * shown.length).toFixed(1)}rem)`;
    for (const tr of [$("catalogue-head"), ...rows.rowPool]) {
      // Only the columns whose widths change: the picker sets them all once the catalogue is
      // built, and writing every cell's style again was as long as drawing the first rows.
      [...tr.children].forEach((cell, column) => {
        if (characters[column] !== before[column]) {
          rows.sizeCell(cell, column);
        }
      });
    }
  }

  function setUpHead() {
    const head = $("catalogue-head");
    // Fixed widths in characters: a column holds its heading and its widest value.
    const widest = Math.max(String(table.view.lowest).length, String(table.view.highest).length);
    table.ownCharacters = [3, ...header.map((name, i) => Math.max(name.length + 2, i === 1 ? table.view.nameBytes : widest))];
    const addHead = document.createElement("th");
    addHead.setAttribute("role", "columnheader");
    addHead.className = "pinned";
    addHead.innerHTML = '<span class="visually-hidden">Add</span>';
    head.append(addHead);
    header.forEach((name, column) => {
      const th = document.createElement("th");
      th.setAttribute("role", "columnheader");
      th.scope = "col";
      th.setAttribute("aria-sort", column === 0 ? "ascending" : "none");
      if (column < 2) {
        th.className = column === 1 ? "name pinned" : "pinned";
      }
      const sorter = document.createElement("button");
      sorter.type = "button";
      sorter.textContent = name;
      sorter.tabIndex = column === 0 ? 0 : -1; // the headings are one stop; arrows move between them
      sorter.addEventListener("click", (event) => sortFromHeading(column, event.shiftKey));
      // Shift with Enter or Space, which some browsers do not hand to the click.
      sorter.addEventListener("keydown", (event) => {
        if (event.shiftKey && (event.key === "Enter" || event.key === " ")) {
          event.preventDefault();
          sortFromHeading(column, true);
        }
      });
      const then = document.createElement("span");
      then.className = "sort-then visually-hidden";
      th.append(sorter, then);
      head.append(th);
    });
    setColumns(table.ownCharacters);
    head.addEventListener("keydown", (event) => {
      // The headings of columns set aside (a phone's column picker) are skipped.
      const buttons = [...head.querySelectorAll("th:not([data-set-aside]) button")];
      const at = buttons.indexOf(document.activeElement);
      const moves = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: buttons.length - 1 };
      if (at !== -1 && event.key in moves) {
        const next = buttons[Math.max(0, Math.min(buttons.length - 1, moves[event.key]))];
        buttons.forEach((other) => { other.tabIndex = other === next ? 0 : -1; });
        next.focus();
        next.scrollIntoView({ block: "nearest", inline: "nearest" });
        event.preventDefault();
      } else if (at !== -1 && event.key === "ArrowDown") {
        rows.focusRow(rows.firstInView());
        event.preventDefault();
      }
    });
  }

  return { sortBy, setColumns, setUpHead };
}
