// The catalogue grid's rows: only the rows in view are in the page (spacers stand for the rest),
// filled anew as the view scrolls, with the keyboard's place on one row at a time and a row
// opened by a click, Enter or Space. `table` is the grid's state (catalogue_grid.js).

import { nameOf, numberOf } from "./catalogue_data.js";
import { $, say } from "./dom.js";

const kRowsAround = 2; // rows drawn above and below those in view, for a scroll's next frame

// `currentSeed()` is the seed of the weapon shown (its row is marked), `open(seed)` shows a
// weapon, `add(seeds)` puts weapons in the collection and returns words, `opened(position)` is
// told of a row opened from the grid.
export function createGridRows({ table, header, core, currentSeed, open, add, opened }) {
  // The row elements, made once and filled anew for the rows in view: a scroll or a filter then
  // changes texts in place, which the browser lays out faster than new rows.
  const rowPool = [];
  const cellTexts = new WeakMap(); // a row's element: the text of each of its header columns' cells
  const unfilled = new Set(); // the rows whose cells out of sight sideways are not yet written
  let restPlanned = false;
  let rowTemplate = null; // made anew when the columns' widths or places change
  const spacers = { above: null, below: null };
  const seedAt = (position) => numberOf(table.view, table.shown[position], 0);
  // A column's width as a cell's style gives it: its characters and its padding.
  const widthOf = (characters) => `calc(${characters}ch + 0.9rem)`;

  // A cell, the add column's (0) or a header column's (its index + 1), at its column's width,
  // or out of the layout when its column is set aside.
  // A new cell (`made`) takes one style write: each was a measurable part of the first rows' set up.
  function sizeCell(cell, column, made = false) {
    const characters = table.characters[column];
    if (characters === 0) {
      cell.style.display = "none";
    } else {
      if (!made) {
        cell.style.display = "";
      }
      cell.style.width = widthOf(characters);
    }
  }


  function spacer(height) {
    const tr = document.createElement("tr");
    tr.className = "spacer";
    tr.setAttribute("role", "row");
    tr.setAttribute("aria-hidden", "true");
    tr.style.height = `${height}px`;
    const td = document.createElement("td");
    td.colSpan = header.length + 1;
    tr.append(td);
    return tr;
  }

  // A row's element with its cells, filled by fillRow: a copy of one made with the columns' widths
  // (the first rows' set up took twice as long with each cell's attributes set one by one).
  function newRow() {
    rowTemplate ??= rowElement();
    const tr = rowTemplate.cloneNode(true);
    cellTexts.set(tr, [...tr.children].slice(1).map((td) => td.firstChild));
    return tr;
  }

  function rowElement() {
    const tr = document.createElement("tr");
    tr.setAttribute("role", "row");
    const addCell = document.createElement("td");
    addCell.setAttribute("role", "cell");
    addCell.className = "add pinned";
    addCell.style.left = "0";
    sizeCell(addCell, 0, true);
    const plus = document.createElement("button");
    plus.type = "button";
    plus.tabIndex = -1;
    plus.textContent = "+";
    addCell.append(plus);
    tr.append(addCell);
    for (let column = 0; column < header.length; column += 1) {
      const td = document.createElement("td");
      td.setAttribute("role", "cell");
      td.dataset.column = header[column];
      sizeCell(td, column + 1, true);
      td.append(document.createTextNode(""));
      if (column < 2) {
        td.className = column === 1 ? "name pinned" : "pinned";
        td.style.left = `${table.pinnedLeft[column + 1]}px`;
      }
      tr.append(td);
    }
    return tr;
  }

  // Fills a row's element with the row at this position among those shown.
  // `seen` (from, to) limits the texts written to the header columns in that span and the two
  // pinned ones; the row is then left for fillTheRest.
  function fillRow(tr, position, seen = null) {
    const row = table.shown[position];
    const seed = numberOf(table.view, row, 0);
    tr.dataset.position = String(position);
    tr.setAttribute("aria-rowindex", String(position + 2));
    tr.tabIndex = position === table.current ? 0 : -1;
    if (seed === currentSeed()) {
      tr.setAttribute("aria-current", "true");
    } else {
      tr.removeAttribute("aria-current");
    }
    tr.firstChild.firstChild.setAttribute("aria-label", `Add seed ${seed} to the collection`);
    // Only the texts that change are written: a text written anew is laid out anew.
    const texts = cellTexts.get(tr);
    if (seen === null) {
      unfilled.delete(tr);
    } else {
      unfilled.add(tr);
    }
    for (let column = 0; column < header.length; column += 1) {
      if (seen !== null && column >= 2 && (column < seen.from || column > seen.to)) {
        continue;
      }
      const value = column === 1 ? nameOf(table.view, row) : String(numberOf(table.view, row, column));
      if (texts[column].data !== value) {
        texts[column].data = value;
      }
    }
  }

  // The header columns seen sideways in the box now, as a span of their indices.
  function columnsSeen() {
    const scroller = $("table-scroller");
    const left = scroller.scrollLeft;
    const right = left + scroller.clientWidth;
    const heads = $("catalogue-head").children; // the add column's first
    let from = header.length;
    let to = 1;
    for (let column = 2; column < header.length; column += 1) {
      const th = heads[column + 1];
      if (th.offsetWidth > 0 && th.offsetLeft < right && th.offsetLeft + th.offsetWidth > left) {
        from = Math.min(from, column);
        to = column;
      }
    }
    return { from, to };
  }

  // The texts of the rows' cells out of sight sideways, left by a sort or a filter, written
  // after the frame that shows the rest.
  // Until then the rows are busy: a screen reader, which reads the cells out of sight too, waits
  // for them rather than read the last rows' numbers there.
  function fillTheRest() {
    for (const tr of unfilled) {
      if (tr.isConnected) {
        fillRow(tr, Number(tr.dataset.position));
      } else {
        unfilled.delete(tr); // filled whole when it is drawn again
      }
    }
    $("catalogue-body").removeAttribute("aria-busy");
  }

  // The first row wholly in view under the headings.
  function firstInView() {
    const scroller = $("table-scroller");
    return Math.min(Math.max(0, table.shown.length - 1), Math.ceil(scroller.scrollTop / table.rowHeight));
  }

  // Only the rows in view (and two on either side) are in the page; spacers stand for the rest.
  // A sort's or a filter's time is mostly the layout of these rows' cells: five rows on either
  // side (ten below the view at the top) were a quarter to a third more rows to lay out.
  // The row that holds the keyboard's place is always one of them: when the view moves away
  // from it, the place moves to the first row in view, so that focus and Tab always find a row.
  // With `seenFirst`, only the cells seen sideways are written at once (and the pinned ones),
  // the rest after the next frame: with about half of the columns out of sight, a sort's or a
  // filter's layout was twice as long.
  function renderRows({ seenFirst = false } = {}) {
    const scroller = $("table-scroller");
    const body = $("catalogue-body");
    const focused = body.contains(document.activeElement);
    const headHeight = $("catalogue-head").getBoundingClientRect().height;
    const inView = Math.ceil((scroller.clientHeight - headHeight) / table.rowHeight);
    const top = Math.floor(scroller.scrollTop / table.rowHeight);
    const first = Math.max(0, top - kRowsAround);
    const last = Math.min(table.shown.length, top + inView + kRowsAround);
    if (table.current < first || table.current >= last) {
      table.current = firstInView();
    }
    const key = `${first},${last},${table.current},${currentSeed()}`;
    if (key === table.drawn && (!focused || document.activeElement.dataset.position === String(table.current))) {
      return;
    }
    table.drawn = key;
    spacers.above ??= spacer(0);
    spacers.below ??= spacer(0);
    spacers.above.style.height = `${first * table.rowHeight}px`;
    spacers.below.style.height = `${(table.shown.length - last) * table.rowHeight}px`;
    while (rowPool.length < last - first) {
      rowPool.push(newRow());
    }
    const rows = rowPool.slice(0, last - first);
    const seen = seenFirst ? columnsSeen() : null;
    rows.forEach((tr, i) => fillRow(tr, first + i, seen));
    if (seen !== null) {
      body.setAttribute("aria-busy", "true");
    }
    if (seen !== null && !restPlanned) {
      restPlanned = true;
      // Laid out in the same task: left to the next frame, it fell to a sort or a filter that
      // came first, and made it as long as before.
      requestAnimationFrame(() => setTimeout(() => {
        restPlanned = false;
        fillTheRest();
        $("catalogue-body").getBoundingClientRect();
      }, 0));
    }
    if (body.firstChild !== spacers.above) {
      body.replaceChildren(spacers.above, ...rows, spacers.below);
    } else {
      // Rows are added or taken away only at the end, the spacers left in place: Chromium
      // scrolled the box back to the top when every row was put in anew.
      const inBody = body.children.length - 2;
      for (let i = inBody; i < rows.length; i += 1) {
        body.insertBefore(rows[i], spacers.below);
      }
      for (let i = rows.length; i < inBody; i += 1) {
        rowPool[i].remove();
      }
    }
    if (focused) {
      body.querySelector(`tr[data-position="${table.current}"]`)?.focus({ preventScroll: true });
    }
  }

  // The row of the weapon shown is marked anew.
  function markCurrentRow() {
    if (table.order !== null) {
      table.drawn = "";
      renderRows();
    }
  }

  // The row's weapon is shown beside the list (`opened`), which stays where it is.
  function openRow(position) {
    if (position >= 0 && position < table.shown.length) {
      open(seedAt(position));
      opened(position);
    }
  }

  // Keyboard focus on one row at a time; the arrows, Page Up/Down, Home and End move it, and
  // the box scrolls to keep it in view under the headings.
  function focusRow(position, { focus = true } = {}) {
    table.current = Math.max(0, Math.min(table.shown.length - 1, position));
    const scroller = $("table-scroller");
    const headHeight = $("catalogue-head").getBoundingClientRect().height;
    const top = table.current * table.rowHeight;
    if (top < scroller.scrollTop) {
      scroller.scrollTop = top;
    } else if (top + table.rowHeight > scroller.scrollTop + scroller.clientHeight - headHeight) {
      scroller.scrollTop = top + table.rowHeight - scroller.clientHeight + headHeight;
    }
    table.drawn = "";
    renderRows();
    if (!focus) {
      return;
    }
    $("catalogue-body").querySelector(`tr[data-position="${table.current}"]`)?.focus({ preventScroll: true });
    // The row is in the box; the box, never taller than the window, is brought wholly into the
    // window when the row is not in it, so the row and its ring are always seen.
    const row = document.activeElement.getBoundingClientRect();
    if (row.top < 0 || row.bottom > innerHeight) {
      scroller.scrollIntoView({ block: "nearest" });
    }
  }

  // The head's pinned cells and one row, measured in the task that draws the rows, which lays
  // out the page anyway: measured with the head, it was a second layout of the whole page.
  function measure() {
    const head = $("catalogue-head");
    const pinned = [...head.querySelectorAll(".pinned")];
    table.shown = new Uint32Array(1);
    const probe = newRow();
    fillRow(probe, 0);
    $("catalogue-body").replaceChildren(probe);
    // SEED and NAME stay in view sideways, beside the add column.
    const widths = pinned.map((th) => th.getBoundingClientRect().width);
    // Every row has the same height.
    table.rowHeight = probe.getBoundingClientRect().height;
    table.pinnedLeft = [0, widths[0], widths[0] + widths[1]];
    pinned.forEach((th, i) => { th.style.left = `${table.pinnedLeft[i]}px`; });
    rowTemplate = null;
  }

  function setUpRows() {
    $("table-scroller").addEventListener("scroll", () => {
      // Sideways, the cells not yet written come into sight.
      fillTheRest();
      requestAnimationFrame(() => renderRows());
    });
    $("catalogue-body").addEventListener("click", (event) => {
      const tr = event.target.closest("tr[data-position]");
      if (tr === null) {
        return;
      }
      table.current = Number(tr.dataset.position);
      if (event.target.closest("td.add") !== null) {
        say("catalogue-status", add([seedAt(table.current)]));
        focusRow(table.current);
      } else {
        focusRow(table.current);
        openRow(table.current);
      }
    });
    $("catalogue-body").addEventListener("keydown", (event) => {
      // The keys act from the row with the focus, however it got there (a screen reader moves
      // the focus without the arrow keys).
      const focused = event.target.closest?.("tr[data-position]");
      if (focused) {
        table.current = Number(focused.dataset.position);
      }
      const page = Math.max(1, Math.floor(($("table-scroller").clientHeight - $("catalogue-head").getBoundingClientRect().height) / table.rowHeight) - 1);
      const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
      if (event.key in moves) {
        focusRow(table.current + moves[event.key]);
      } else if (event.key === "Home") {
        focusRow(0);
      } else if (event.key === "End") {
        focusRow(table.shown.length - 1);
      } else if (event.key === "Enter" || event.key === " ") {
        openRow(table.current);
      } else if (event.key === "+" || event.key === "a" || event.key === "A") {
        say("catalogue-status", add([seedAt(table.current)]));
      } else {
        return;
      }
      event.preventDefault();
    });
    window.addEventListener("resize", () => requestAnimationFrame(() => {
      table.drawn = "";
      renderRows();
    }));
  }

  // The columns' widths or places changed: rows are made from a new template.
  const forgetTemplate = () => {
    rowTemplate = null;
  };

  return { sizeCell, renderRows, focusRow, openRow, firstInView, markCurrentRow, measure, setUpRows, seedAt, rowPool, forgetTemplate };
}
