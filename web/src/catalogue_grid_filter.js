// The catalogue grid's filtering: the rows shown are those of the order that pass the name box
// and the ranges (catalogue_filters.js), said in words with what can be done with them. `table`
// is the grid's state (catalogue_grid.js).

import { matchingRows, numberOf } from "./catalogue_data.js";
import { createFilters } from "./catalogue_filters.js";
import { $, say } from "./dom.js";
import { grouped } from "./words.js";

const kAddAtOnce = 100; // the most rows "Add the shown" puts in the collection at once

// `rows` are the grid's rows (catalogue_grid_rows.js), `add(seeds)` puts weapons in the
// collection and returns words, `viewChanged()` is told of the rows shown changed.
export function createGridFilter({ table, header, core, rows, add, viewChanged }) {
  let filters = null; // the filters' boxes, set up with the table

  // `seenFirst`: the cells out of sight sideways are written after the next frame (renderRows).
  function filterRows({ seenFirst = true } = {}) {
    performance.mark("kravo:filter-start");
    const { needle, match, ranges, typed } = filters.now();
    table.shown = matchingRows(table.view, table.order, needle, ranges, match);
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
    rows.renderRows({ seenFirst });
    performance.measure("kravo:filter", "kravo:filter-start");
    viewChanged();
  }

  function setUp() {
    filters = createFilters({ header, namePart: core.typedNamePart, changed: () => filterRows() });
    $("add-filtered").addEventListener("click", () => {
      const seeds = [...table.shown.subarray(0, kAddAtOnce)].map((row) => numberOf(table.view, row, 0));
      say("catalogue-status", add(seeds));
    });
  }

  // The filters' boxes: what a row must pass now, and a view's name and ranges set.
  const now = () => filters.now();
  const set = (name, match, ranges) => filters.set(name, match, ranges);

  return { filterRows, setUp, now, set };
}
