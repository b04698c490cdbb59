// The catalogue's grid: every weapon's row, built by the core in steps, shown with only the
// rows in view in the page, sorted by a heading, filtered by name and ranges, and walked by the
// keyboard one focused row at a time. This module holds the grid's state and wires its parts:
// the loading, the rows, the headings and sorting, and the filtering.

import { createGridFilter } from "./catalogue_grid_filter.js";
import { createGridHead } from "./catalogue_grid_head.js";
import { createGridRows } from "./catalogue_grid_rows.js";
import { loadCatalogue } from "./catalogue_loading.js";
import { $ } from "./dom.js";

// The grid over the core. `currentSeed()` is the seed of the weapon shown (its row is marked),
// `open(seed)` shows a weapon, `add(seeds)` puts weapons in the collection and returns words,
// `opened(position)` is told of a row opened from the grid, `viewChanged()` of the rows shown
// changed (a sort, the name filter, a range).
export function createCatalogue({ core, currentSeed, open, add, opened = () => {}, viewChanged = () => {} }) {
  // The catalogue's columns as its CSV header names them: SEED, NAME, then the numbers' keys.
  const header = core.catalogueColumns().split(",");
  // The state the parts share: the core's rows, their order and the rows shown, the sort, the
  // row that holds the keyboard's place, the rows' height and what is drawn, the columns' widths.
  const table = {
    view: null, order: null, shown: new Uint32Array(0), pinnedLeft: [0, 0, 0],
    sortColumn: 0, sortDescending: false, sortThen: null, current: 0, rowHeight: 28, drawn: "",
    chosen: null, // the number columns the player chose to show, by index; null: every one
    // Each column's width in characters, the add column first; 0 for a column set aside.
    characters: [], ownCharacters: [],
  };
  const rows = createGridRows({ table, header, core, currentSeed, open, add, opened });
  const filter = createGridFilter({ table, header, core, rows, add, viewChanged });
  const head = createGridHead({ table, header, rows, sorted: () => filter.filterRows() });

  // Builds the catalogue and its grid, each task of it short.
  const start = () => loadCatalogue({ core, table, head, rows, filter });

  // The rows as data for the parts that explore them: the view of the core's rows, the header,
  // the rows shown now, in their order, the core's counts of where a row stands, the core's CSV
  // of rows, and how a row number spreads over the rows (null until the standing is indexed).
  const data = () => ({
    view: table.view, header, shown: table.shown, countsOf: core.catalogueStanding, csvOf: core.catalogueCsv, spreadOf: core.catalogueSpread,
    likeOf: core.catalogueLike,
  });

  // The view as the player set it: the sort and its second key, the name filter and how it
  // matches, the ranges (a range typed and not yet added among them), the columns chosen,
  // columns by their index in the header.
  function getView() {
    const then = table.sortThen === null ? null : { sort: table.sortThen.column, descending: table.sortThen.descending };
    const { match, ranges } = filter.now();
    return { sort: table.sortColumn, descending: table.sortDescending, then, name: $("name-filter").value, match, ranges, columns: table.chosen };
  }

  // Shows a view, as a link asks for it.
  function setView(view) {
    table.chosen = view.columns ?? null;
    filter.set(view.name, view.match ?? "contains", view.ranges);
    const then = view.then ?? null;
    const thenNow = table.sortThen;
    if (view.sort !== table.sortColumn || view.descending !== table.sortDescending
      || (then === null) !== (thenNow === null) || (then !== null && (then.sort !== thenNow.column || then.descending !== thenNow.descending))) {
      head.sortBy(view.sort, view.descending, then === null ? null : { column: then.sort, descending: then.descending });
    } else {
      filter.filterRows();
    }
  }

  // Opens the row at a position among those shown, with the keyboard's place on it, for the
  // parts that walk the list.
  function openAt(position, { focus = true } = {}) {
    rows.focusRow(position, { focus });
    rows.openRow(table.current);
  }

  // The number columns to show (their indices, or null for every one), as the column chooser
  // sets them: kept in the view.
  function setChosen(columns) {
    table.chosen = columns === null ? null : [...columns].sort((a, b) => a - b);
    viewChanged();
  }

  // The columns' own widths in characters, the add column's first.
  const ownColumns = () => table.ownCharacters;

  // The header's columns shown now (none set aside), by their index.
  const shownColumns = () => header.flatMap((_, column) => (table.characters[column + 1] > 0 ? [column] : []));

  return {
    start, markCurrentRow: rows.markCurrentRow, data, openAt, focusAt: rows.focusRow, getView, setView, setChosen, chosenColumns: () => table.chosen, header, ownColumns, shownColumns, setColumns: head.setColumns,
  };
}
