// The catalogue's grid: every weapon's row, built by the core in steps, shown with only the
// rows in view in the page, sorted by a heading, filtered by name and ranges, and walked by the
// keyboard one focused row at a time.

import { matchingRows, nameOf, numberOf, sortRows } from "./catalogue_data.js";
import { createFilters } from "./catalogue_filters.js";
import { $, nextTask, say } from "./dom.js";
import { grouped } from "./words.js";

const kCatalogueStep = 4096; // rows built per task: a few milliseconds, far below a long task
const kAddAtOnce = 100; // the most rows "Add the shown" puts in the collection at once
const kRowsAround = 2; // rows drawn above and below those in view, for a scroll's next frame

// The grid over the core. `currentSeed()` is the seed of the weapon shown (its row is marked),
// `open(seed)` shows a weapon, `add(seeds)` puts weapons in the collection and returns words,
// `opened(position)` is told of a row opened from the grid, `viewChanged()` of the rows shown
// changed (a sort, the name filter, a range).
export function createCatalogue({ core, currentSeed, open, add, opened = () => {}, viewChanged = () => {} }) {
  // The catalogue's columns as its CSV header names them: SEED, NAME, then the drawn lines' keys.
  const header = core.catalogueColumns().split(",");
  const table = {
    view: null, order: null, shown: new Uint32Array(0), pinnedLeft: [0, 0, 0],
    sortColumn: 0, sortDescending: false, current: 0, rowHeight: 28, drawn: "",
    // Each column's width in characters, the add column first; 0 for a column set aside.
    characters: [], ownCharacters: [],
  };
  let filters = null; // the filters' boxes, set up with the table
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

  // `seenFirst`: the cells out of sight sideways are written after the next frame (renderRows).
  function filterRows({ seenFirst = true } = {}) {
    performance.mark("kravo:filter-start");
    const { needle, ranges, typed } = filters.now();
    table.shown = matchingRows(table.view, table.order, needle, ranges);
    const count = table.shown.length;
    const all = table.view.count;
    table.current = 0;
    $("catalogue").setAttribute("aria-rowcount", String(count + 1));
    let told = count === all ? `${grouped(all)} weapons.`
      : `${grouped(count)} of ${grouped(all)} weapons match.`;
    if (typed !== null && typed.low > typed.high) {
      told += ` From is above to in ${header[typed.column]}: no weapon can match.`;
    }
    say("catalogue-status", told, typed !== null && typed.low > typed.high);
    $("add-filtered").textContent = count > kAddAtOnce ? `Add the first ${kAddAtOnce} shown to collection`
      : `Add the ${count} shown to collection`;
    $("add-filtered").disabled = count === 0;
    $("random-shown").disabled = count === 0;
    // An empty result is said where the rows would be, with the way back.
    $("no-match").hidden = count !== 0;
    $("table-scroller").scrollTop = 0;
    table.drawn = "";
    renderRows({ seenFirst });
    performance.measure("kravo:filter", "kravo:filter-start");
    viewChanged();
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

  function sortBy(column, th, descending = table.sortColumn === column ? !table.sortDescending : false) {
    table.sortDescending = descending;
    table.sortColumn = column;
    for (const other of $("catalogue-head").children) {
      if (other.hasAttribute("aria-sort")) {
        other.setAttribute("aria-sort", "none");
      }
    }
    th.setAttribute("aria-sort", table.sortDescending ? "descending" : "ascending");
    sortRows(table.view, table.order, table.sortColumn, table.sortDescending);
    filterRows();
  }

  // The columns' widths in characters, the add column's first, 0 for a column set aside (a
  // phone's column picker): the head, every row made and the table take them.
  function setColumns(characters) {
    const before = table.characters;
    table.characters = characters;
    rowTemplate = null;
    const shown = characters.filter((width) => width > 0);
    const total = shown.reduce((sum, width) => sum + width, 0);
    $("catalogue").style.width = `calc(${total}ch + ${(0.9 * shown.length).toFixed(1)}rem)`;
    for (const tr of [$("catalogue-head"), ...rowPool]) {
      // Only the columns whose widths change: the picker sets them all once the catalogue is
      // built, and writing every cell's style again was as long as drawing the first rows.
      [...tr.children].forEach((cell, column) => {
        if (characters[column] !== before[column]) {
          sizeCell(cell, column);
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
      sorter.addEventListener("click", () => sortBy(column, th));
      th.append(sorter);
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
        focusRow(firstInView());
        event.preventDefault();
      }
    });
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

  function setUpFilters() {
    filters = createFilters({ header, namePart: core.typedNamePart, changed: () => filterRows() });
    $("add-filtered").addEventListener("click", () => {
      const seeds = [...table.shown.subarray(0, kAddAtOnce)].map((row) => numberOf(table.view, row, 0));
      say("catalogue-status", add(seeds));
    });
  }

  // The catalogue, built by the core in steps of a few milliseconds each so that the page keeps
  // painting and taking input.
  function buildRows() {
    const all = core.weaponCount;
    return new Promise((resolve) => {
      // The first step only sets aside the catalogue's memory (8.5 MB, zeroed): with rows
      // built in the same task it was a long task on a phone.
      let rows = 0;
      const step = () => {
        performance.mark("kravo:load-step");
        const built = core.catalogueStep(rows);
        rows = kCatalogueStep;
        performance.measure("kravo:load-catalogue-step", "kravo:load-step");
        if (built < all) {
          say("catalogue-status", `Building the catalogue… ${Math.floor((built * 100) / all)}%`);
          setTimeout(step, 0);
        } else {
          resolve();
        }
      };
      setTimeout(step, 0);
    });
  }

  // Builds the catalogue and its grid, each task of it short.
  async function start() {
    $("catalogue-title").textContent = `All ${grouped(core.weaponCount)} weapons`;
    await buildRows();
    // The table in a task of its own, not in the last step's.
    await nextTask();
    performance.mark("kravo:load-table-start");
    table.view = core.catalogueView();
    table.order = new Uint32Array(table.view.count);
    for (let row = 0; row < table.view.count; row += 1) {
      table.order[row] = row; // the core built the rows smallest seed first
    }
    setUpHead();
    performance.measure("kravo:load-table", "kravo:load-table-start");
    // The head is measured (a layout of the page); the rest is set up in the next task.
    await nextTask();
    performance.mark("kravo:load-table-start");
    setUpRows();
    setUpFilters();
    performance.measure("kravo:load-table", "kravo:load-table-start");
    // The head and a row measured (the first layout of the whole page), then the rows drawn,
    // each in a task of its own: in one, they were a long task on a phone.
    await nextTask();
    performance.mark("kravo:load-rows-start");
    measure();
    performance.measure("kravo:load-measure", "kravo:load-rows-start");
    await nextTask();
    performance.mark("kravo:load-rows-start");
    // Every cell of the first rows is new: they are laid out in one frame, as a table's were,
    // where the rest written after it was a long task of its own on a phone.
    filterRows({ seenFirst: false });
    performance.measure("kravo:load-rows", "kravo:load-rows-start");
  }

  // The rows as data for the parts that explore them: the view of the core's rows, the header,
  // the rows shown now, in their order, and the core's counts of where a row stands.
  const data = () => ({ view: table.view, header, shown: table.shown, countsOf: core.catalogueStanding });

  // The view as the player set it: the sort, the name filter, the ranges (a range typed and not
  // yet added among them), columns by their index in the header.
  function getView() {
    return { sort: table.sortColumn, descending: table.sortDescending, name: $("name-filter").value, ranges: filters.now().ranges };
  }

  // Shows a view, as a link asks for it.
  function setView(view) {
    filters.set(view.name, view.ranges);
    if (view.sort !== table.sortColumn || view.descending !== table.sortDescending) {
      sortBy(view.sort, $("catalogue-head").children[view.sort + 1], view.descending);
    } else {
      filterRows();
    }
  }

  // Opens the row at a position among those shown, with the keyboard's place on it, for the
  // parts that walk the list.
  function openAt(position, { focus = true } = {}) {
    focusRow(position, { focus });
    openRow(table.current);
  }

  // The columns' own widths in characters, the add column's first.
  const ownColumns = () => table.ownCharacters;

  return { start, markCurrentRow, data, openAt, focusAt: focusRow, getView, setView, header, ownColumns, setColumns };
}
