// The catalogue's loading: its rows built by the core in steps of a few milliseconds each, then
// the grid set up a part a task, so that the page keeps painting and taking input and no task is
// long. `table` is the grid's state (catalogue_grid.js).

import { $, nextTask, say } from "./dom.js";
import { grouped } from "./words.js";

const kCatalogueStep = 4096; // rows built per task: a few milliseconds, far below a long task

// The catalogue, built by the core in steps, each a task of its own.
function buildRows(core) {
  const all = core.weaponCount;
  return new Promise((resolve) => {
    // The first step only sets aside the catalogue's memory (9.4 MB, zeroed): with rows built
    // in the same task it was a long task on a phone.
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

// Builds the catalogue and its grid: `head`, `rows` and `filter` are the grid's parts
// (catalogue_grid_head.js, catalogue_grid_rows.js, catalogue_grid_filter.js).
export async function loadCatalogue({ core, table, head, rows, filter }) {
  $("catalogue-title").textContent = `All ${grouped(core.weaponCount)} weapons`;
  await buildRows(core);
  // The table in a task of its own, not in the last step's.
  await nextTask();
  performance.mark("kravo:load-table-start");
  table.view = core.catalogueView();
  table.order = new Uint32Array(table.view.count);
  for (let row = 0; row < table.view.count; row += 1) {
    table.order[row] = row; // the core built the rows smallest seed first
  }
  head.setUpHead();
  performance.measure("kravo:load-table", "kravo:load-table-start");
  // The head is measured (a layout of the page); the rest is set up in the next task.
  await nextTask();
  performance.mark("kravo:load-table-start");
  rows.setUpRows();
  filter.setUp();
  performance.measure("kravo:load-table", "kravo:load-table-start");
  // The head and a row measured (the first layout of the whole page), then the rows drawn,
  // each in a task of its own: in one, they were a long task on a phone.
  await nextTask();
  performance.mark("kravo:load-rows-start");
  rows.measure();
  performance.measure("kravo:load-measure", "kravo:load-rows-start");
  await nextTask();
  performance.mark("kravo:load-rows-start");
  // Every cell of the first rows is new: they are laid out in one frame, as a table's were,
  // where the rest written after it was a long task of its own on a phone.
  filter.filterRows({ seenFirst: false });
  performance.measure("kravo:load-rows", "kravo:load-rows-start");
}
