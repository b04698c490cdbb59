// The collection as a table: each weapon kept with its values (the catalogue's columns shown),
// sorted by a heading, a short note of the player's beside it, kept in this browser with the
// collection and shared by every tab of the page, and downloaded as CSV: the same bytes as
// `kravo --list`'s lines for those weapons.

import { nameOf, numberOf, rowOfSeed } from "./catalogue_data.js";
import { $, button, downloadBlob, say } from "./dom.js";
import { kNoteLimit, kNotesKey as kNotes, readNotes, withNote } from "./collection_data.js";

// `core` for each kept seed's row, `catalogue` the grid (its data and its columns shown),
// `seeds()` the collection's seeds in their order.
export function createCollectionTable({ core, catalogue, seeds }) {
  let data = null;
  let sort = { column: -1, descending: false }; // -1: the collection's own order
  const rows = new Map(); // a kept seed's catalogue row, found once

  const rowOf = (seed) => {
    if (!rows.has(seed)) {
      core.sideWeapon(seed);
      rows.set(seed, rowOfSeed(data.view, core.sideSmallestSeed()));
    }
    return rows.get(seed);
  };

  function notes() {
    try {
      return readNotes(localStorage.getItem(kNotes));
    } catch {
      return {};
    }
  }

  function keepNote(seed, text) {
    try {
      localStorage.setItem(kNotes, JSON.stringify(withNote(notes(), seed, text, seeds())));
      say("collection-table-status", "");
    } catch {
      say("collection-table-status", "This browser would not store the note: it lasts until the page is closed.", true);
    }
  }

  // The part's own elements, made once below the collection's list.
  function part() {
    if ($("collection-table-part") !== null) {
      return;
    }
    // Drawn only while open: 500 kept weapons are some 17,000 cells, too many to draw anew on
    // every change of a collection that is not being looked at.
    const section = document.createElement("details");
    section.id = "collection-table-part";
    const summary = document.createElement("summary");
    summary.textContent = "The collection as a table";
    section.addEventListener("toggle", () => show());
    section.append(summary);
    const scroller = document.createElement("div");
    scroller.className = "collection-table-scroller";
    scroller.tabIndex = 0;
    scroller.setAttribute("role", "region");
    scroller.setAttribute("aria-label", "The collection's weapons and their values");
    const table = document.createElement("table");
    table.id = "collection-table";
    scroller.append(table);
    const csv = button("Download the collection as CSV", download);
    csv.id = "collection-csv";
    const status = document.createElement("p");
    status.id = "collection-table-status";
    status.className = "status";
    status.setAttribute("role", "status");
    section.append(scroller, csv, status);
    $("collection-list").after(section);
  }

  // A note is shown as a button that turns into a text box when pressed, and back when the box
  // is left or Enter pressed: the page holds few text boxes (each one made Firefox's first paint
  // later), and 500 kept weapons would be 500 more.
  function noteButton(seed, name, text) {
    const shown = button(text === "" ? "Add a note" : text, () => {
      const box = document.createElement("input");
      box.type = "text";
      box.maxLength = kNoteLimit;
      box.value = text;
      box.setAttribute("aria-label", `Note on ${name}, seed ${seed}`);
      box.addEventListener("input", () => keepNote(seed, box.value));
      // Once: taking the box away blurs it, which would end it again.
      let ended = false;
      const done = () => {
        if (!ended && box.isConnected) {
          ended = true;
          box.replaceWith(noteButton(seed, name, box.value));
        }
      };
      box.addEventListener("blur", done);
      box.addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          // Not handed on: the button put back in focus would take the Enter as a press.
          event.preventDefault();
          done();
          $("collection-table").querySelector(`tr[data-seed="${seed}"] .note`)?.focus();
        }
      });
      shown.replaceWith(box);
      box.focus();
    });
    shown.className = "note";
    shown.setAttribute("aria-label", text === "" ? `Add a note on ${name}, seed ${seed}` : `Note on ${name}, seed ${seed}: ${text}`);
    return shown;
  }

  // The kept weapons' rows in the table's order.
  function ordered() {
    const kept = seeds().map((seed) => ({ seed, row: rowOf(seed) })).filter(({ row }) => row !== -1);
    if (sort.column >= 0) {
      const value = (row) => (sort.column === 1 ? nameOf(data.view, row) : numberOf(data.view, row, sort.column));
      kept.sort((a, b) => {
        const [x, y] = [value(a.row), value(b.row)];
        const by = x < y ? -1 : x > y ? 1 : 0;
        return (sort.descending ? -by : by) || a.row - b.row;
      });
    }
    return kept;
  }

  function show() {
    if (data === null) {
      return;
    }
    part();
    $("collection-table-part").hidden = seeds().length === 0;
    if (!$("collection-table-part").open) {
      return;
    }
    const { header } = data;
    const columns = catalogue.shownColumns();
    const kept = ordered();
    const noted = notes();
    const head = document.createElement("tr");
    for (const column of [...columns.slice(0, 2), "note", ...columns.slice(2)]) {
      const th = document.createElement("th");
      th.scope = "col";
      if (column === "note") {
        th.textContent = "Note";
      } else {
        th.setAttribute("aria-sort", sort.column === column ? (sort.descending ? "descending" : "ascending") : "none");
        th.append(button(header[column], () => {
          sort = { column, descending: sort.column === column ? !sort.descending : false };
          show();
          $("collection-table").querySelector(`th:nth-child(${[...columns.slice(0, 2), "note", ...columns.slice(2)].indexOf(column) + 1}) button`).focus();
        }));
      }
      head.append(th);
    }
    const body = kept.map(({ seed, row }) => {
      const tr = document.createElement("tr");
      tr.dataset.seed = String(seed);
      for (const column of [...columns.slice(0, 2), "note", ...columns.slice(2)]) {
        const td = document.createElement("td");
        if (column === "note") {
          td.append(noteButton(seed, nameOf(data.view, row), noted[seed] ?? ""));
        } else {
          td.dataset.column = header[column];
          td.textContent = column === 1 ? nameOf(data.view, row) : String(numberOf(data.view, row, column));
        }
        tr.append(td);
      }
      return tr;
    });
    const thead = document.createElement("thead");
    thead.append(head);
    const tbody = document.createElement("tbody");
    tbody.append(...body);
    $("collection-table").replaceChildren(thead, tbody);
  }

  function download() {
    const kept = ordered();
    downloadBlob(new Blob([data.csvOf(kept.map(({ row }) => row))], { type: "text/csv" }), "kravo-collection.csv");
    say("collection-table-status", `kravo-collection.csv: ${kept.length === 1 ? "1 weapon" : `${kept.length} weapons`}, as kravo --list writes them.`);
  }

  // Once the catalogue is built.
  function start() {
    data = catalogue.data();
    show();
    // A note another tab stored is shown here.
    window.addEventListener("storage", (event) => {
      if (event.key === kNotes || event.key === null) {
        show();
      }
    });
  }

  return { start, show };
}
