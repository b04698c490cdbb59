// The catalogue's rows as the command line's `--list` writes them, pure: the header line, then
// one line per row of the seed, the name and the file's numbers, each line ending in LF, so
// that the rows shown are the same bytes as the matching lines of `kravo --list`.

import { nameOf, numberOf } from "./catalogue_data.js";

// The CSV of these rows (indexes into the view), in their order, header first.
export function catalogueCsv(view, header, rows) {
  const lines = [header.join(",")];
  const cells = new Array(header.length);
  for (const row of rows) {
    for (let column = 0; column < header.length; column += 1) {
      cells[column] = column === 1 ? nameOf(view, row) : String(numberOf(view, row, column));
    }
    lines.push(cells.join(","));
  }
  return `${lines.join("\n")}\n`;
}
