// The page's script: it asks the program's core (compiled to WebAssembly, see exports.cpp) for
// a weapon, draws the console report as the console draws it, offers the plugin file's exact
// bytes, keeps the address on the weapon shown, and shows the catalogue of every weapon with
// only the rows in view in the page.

const core = await globalThis.createKravo();
const exported = {
  weaponOfSeedText: core.cwrap("kravo_weapon_of_seed_text", "number", ["string"]),
  weaponOfTime: core.cwrap("kravo_weapon_of_time", "number", ["number", "number", "number", "number"]),
  report: core.cwrap("kravo_report", "string", []),
  failure: core.cwrap("kravo_failure", "string", []),
  fileName: core.cwrap("kravo_file_name", "string", []),
  pluginFile: core.cwrap("kravo_plugin_file", "string", []),
  smallestSeed: core.cwrap("kravo_smallest_seed", "number", []),
  catalogueHeader: core.cwrap("kravo_catalogue_header", "string", []),
  catalogueNumbers: core.cwrap("kravo_catalogue_numbers", "number", []),
  catalogueNames: core.cwrap("kravo_catalogue_names", "number", []),
  seedOfFile: core.cwrap("kravo_seed_of_file", "number", ["number", "number"]),
  lookupProblem: core.cwrap("kravo_lookup_problem", "string", []),
};

const $ = (id) => document.getElementById(id);
const kColumns = 80; // the console's width
const kWeapons = 65536;
const kRowNumbers = 32; // per catalogue row: the seed and 31 numbers

// --- One weapon ------------------------------------------------------------------------------

let downloadUrl = null;

// The report's lines as the console shows them: colour changes are 0x1B and a hexadecimal
// digit, line breaks CR LF, and a line wraps at the console's width.
function reportLines(bytes) {
  const lines = [];
  let colour = 7;
  for (const text of bytes.split("\r\n")) {
    let line = [];
    let width = 0;
    for (let at = 0; at < text.length; ) {
      if (text[at] === "\x1b") {
        colour = parseInt(text[at + 1], 16);
        at += 2;
        continue;
      }
      const end = text.indexOf("\x1b", at) === -1 ? text.length : text.indexOf("\x1b", at);
      let piece = text.slice(at, end);
      at = end;
      while (piece.length > 0) {
        if (width === kColumns) {
          lines.push(line);
          line = [];
          width = 0;
        }
        const part = piece.slice(0, kColumns - width);
        line.push({ colour, text: part });
        width += part.length;
        piece = piece.slice(part.length);
      }
    }
    lines.push(line);
  }
  if (lines.length > 0 && lines[lines.length - 1].length === 0) {
    lines.pop(); // the last line break leaves the cursor on an empty line
  }
  return lines;
}

function drawReport(bytes) {
  const report = $("report");
  report.replaceChildren();
  reportLines(bytes).forEach((line, number) => {
    if (number > 0) {
      report.append("\n");
    }
    for (const piece of line) {
      const span = document.createElement("span");
      span.className = `c${piece.colour}`;
      span.textContent = piece.text;
      report.append(span);
    }
  });
}

function showFile(name, bytes) {
  const link = $("download");
  if (downloadUrl !== null) {
    URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
  }
  if (name === "") {
    link.hidden = true;
    $("file-caption").textContent = "Plugin file";
    $("plugin-file").textContent = "No file: the run stops before it writes one.";
    return;
  }
  const exact = Uint8Array.from(bytes, (c) => c.charCodeAt(0)); // ASCII, byte for byte
  downloadUrl = URL.createObjectURL(new Blob([exact], { type: "application/octet-stream" }));
  link.href = downloadUrl;
  link.download = name;
  link.textContent = `Download ${name}`;
  link.hidden = false;
  $("file-caption").textContent = `Plugin file ${name}`;
  $("plugin-file").textContent = bytes.replaceAll("\r\n", "\n");
}

function say(id, text, problem = false) {
  $(id).textContent = text;
  $(id).classList.toggle("problem", problem);
}

// Shows the weapon the core holds now; `link` is what the address carries for it.
function showCurrent(link, told) {
  drawReport(exported.report());
  const failure = exported.failure();
  showFile(failure === "" ? exported.fileName() : "", exported.pluginFile());
  history.replaceState(null, "", `#seed=${encodeURIComponent(link)}`);
  if (failure !== "") {
    say("seed-status", `${failure}: the program would stop here with this report, and write no file.`, true);
  } else {
    say("seed-status", told);
  }
  $("report-caption").textContent = failure === "" ? `Console report of ${exported.fileName()}` : "Console report";
}

function makeFromSeedText(text) {
  $("seed").value = text;
  exported.weaponOfSeedText(text);
  showCurrent(text, `${exported.fileName()}, made from seed ${text.trim()}.`);
}

function makeFromClock() {
  const now = new Date();
  const hundredths = Math.floor(now.getMilliseconds() / 10);
  exported.weaponOfTime(now.getHours(), now.getMinutes(), now.getSeconds(), hundredths);
  const seed = String(exported.smallestSeed());
  $("seed").value = seed;
  const clock = [now.getHours(), now.getMinutes(), now.getSeconds()]
    .map((n) => String(n).padStart(2, "0")).join(":") + `.${String(hundredths).padStart(2, "0")}`;
  showCurrent(seed, `${exported.fileName()}, made from the clock at ${clock}; seed ${seed} makes it again.`);
}

function seedInAddress() {
  const match = /^#seed=(.*)$/.exec(location.hash);
  return match === null ? null : decodeURIComponent(match[1]);
}

$("seed-form").addEventListener("submit", (event) => {
  event.preventDefault();
  makeFromSeedText($("seed").value);
});
$("new-weapon").addEventListener("click", makeFromClock);
window.addEventListener("hashchange", () => {
  const seed = seedInAddress();
  if (seed !== null && seed !== $("seed").value) {
    makeFromSeedText(seed);
  }
});

const linked = seedInAddress();
if (linked !== null) {
  makeFromSeedText(linked);
} else {
  makeFromClock();
}
performance.mark("kravo:first-weapon");

// --- A plugin file, dropped or chosen ---------------------------------------------------------

async function lookUpFile(file) {
  // Anything longer than a plugin file is not one; the first kilobyte tells.
  const bytes = new Uint8Array(await file.slice(0, 1024).arrayBuffer());
  const at = core._malloc(Math.max(bytes.length, 1));
  core.HEAPU8.set(bytes, at);
  const seed = exported.seedOfFile(at, bytes.length);
  core._free(at);
  if (seed < 0) {
    say("catalogue-status", `${file.name}: ${exported.lookupProblem()}.`, true);
    return;
  }
  makeFromSeedText(String(seed));
  say("catalogue-status", `${file.name} is seed ${seed}: its weapon is shown above.`);
  $("report").focus();
}

$("open-file").addEventListener("change", () => {
  if ($("open-file").files.length > 0) {
    lookUpFile($("open-file").files[0]);
  }
});
let dragDepth = 0;
window.addEventListener("dragenter", (event) => {
  if (event.dataTransfer?.types.includes("Files")) {
    dragDepth += 1;
    $("drop-zone").hidden = false;
  }
});
window.addEventListener("dragleave", () => {
  dragDepth = Math.max(0, dragDepth - 1);
  $("drop-zone").hidden = dragDepth === 0;
});
window.addEventListener("dragover", (event) => event.preventDefault());
window.addEventListener("drop", (event) => {
  event.preventDefault();
  dragDepth = 0;
  $("drop-zone").hidden = true;
  const file = event.dataTransfer?.files[0];
  if (file !== undefined) {
    lookUpFile(file);
  }
});

// --- The catalogue ----------------------------------------------------------------------------

const catalogue = { columns: [], numbers: null, names: [] };
let order = null; // every row, in the sort order
let shown = new Uint32Array(0); // the rows that pass the filters, in the sort order
let sortColumn = 0;
let sortDescending = false;
let ranges = [];
let currentRow = 0; // the position in `shown` of the row that keyboard focus is on
let rowHeight = 0;

function buildCatalogue() {
  performance.mark("kravo:catalogue-start");
  catalogue.columns = exported.catalogueHeader().split(",");
  performance.measure("kravo:catalogue-core", "kravo:catalogue-start");
  const numbersAt = exported.catalogueNumbers() / 4;
  const namesAt = exported.catalogueNames();
  catalogue.numbers = core.HEAP32.slice(numbersAt, numbersAt + kWeapons * kRowNumbers);
  // All names in one decoding, then cut: a decoding per name cost more than the rest together.
  const names = new TextDecoder("latin1").decode(core.HEAPU8.subarray(namesAt, namesAt + kWeapons * 8));
  catalogue.names = new Array(kWeapons);
  for (let row = 0; row < kWeapons; row += 1) {
    const end = names.indexOf("\0", row * 8);
    catalogue.names[row] = names.slice(row * 8, end === -1 || end > row * 8 + 8 ? row * 8 + 8 : end);
  }
  order = new Uint32Array(kWeapons).map((_, row) => row);
  performance.measure("kravo:catalogue", "kravo:catalogue-start");
}

// The value a row sorts and filters by in a column: the name for NAME, else the number.
function numberOf(row, column) {
  return catalogue.numbers[row * kRowNumbers + (column === 0 ? 0 : column - 1)];
}

function sortRows() {
  const by = sortColumn;
  const sign = sortDescending ? -1 : 1;
  if (by === 1) {
    order.sort((a, b) => sign * (catalogue.names[a] < catalogue.names[b] ? -1 : catalogue.names[a] > catalogue.names[b] ? 1 : 0) || a - b);
  } else {
    order.sort((a, b) => sign * (numberOf(a, by) - numberOf(b, by)) || a - b);
  }
}

function rangeNow() {
  const column = Number($("range-column").value);
  const low = $("range-low").value === "" ? -Infinity : Number($("range-low").value);
  const high = $("range-high").value === "" ? Infinity : Number($("range-high").value);
  return low === -Infinity && high === Infinity ? null : { column, low, high };
}

function filterRows() {
  performance.mark("kravo:filter-start");
  const name = $("name-filter").value.trim().toUpperCase();
  const active = ranges.concat(rangeNow() ?? []);
  const passing = new Uint32Array(kWeapons);
  let count = 0;
  for (let i = 0; i < kWeapons; i += 1) {
    const row = order[i];
    if (name !== "" && !catalogue.names[row].includes(name)) {
      continue;
    }
    let inside = true;
    for (const range of active) {
      const value = numberOf(row, range.column);
      if (value < range.low || value > range.high) {
        inside = false;
        break;
      }
    }
    if (inside) {
      passing[count] = row;
      count += 1;
    }
  }
  shown = passing.subarray(0, count);
  currentRow = Math.min(currentRow, Math.max(0, count - 1));
  performance.measure("kravo:filter", "kravo:filter-start");
  $("catalogue").setAttribute("aria-rowcount", String(count + 1));
  say("catalogue-status", count === kWeapons ? `${kWeapons.toLocaleString("en")} weapons.`
    : `${count.toLocaleString("en")} of ${kWeapons.toLocaleString("en")} weapons match.`);
  $("table-scroller").scrollTop = 0;
  renderRows();
}

function cellsOf(row) {
  const cells = [String(numberOf(row, 0)), catalogue.names[row]];
  for (let column = 2; column < catalogue.columns.length; column += 1) {
    cells.push(String(numberOf(row, column)));
  }
  return cells;
}

function spacer(height) {
  const tr = document.createElement("tr");
  tr.className = "spacer";
  tr.setAttribute("aria-hidden", "true");
  tr.style.height = `${height}px`;
  const td = document.createElement("td");
  td.colSpan = catalogue.columns.length;
  tr.append(td);
  return tr;
}

// Only the rows in view (and a few around them) are in the page; spacers stand for the rest.
function renderRows() {
  const scroller = $("table-scroller");
  const headHeight = $("catalogue-head").getBoundingClientRect().height;
  const first = Math.max(0, Math.floor(scroller.scrollTop / rowHeight) - 5);
  const count = Math.ceil((scroller.clientHeight - headHeight) / rowHeight) + 10;
  const last = Math.min(shown.length, first + count);
  const body = $("catalogue-body");
  const rows = [spacer(first * rowHeight)];
  for (let position = first; position < last; position += 1) {
    const row = shown[position];
    const tr = document.createElement("tr");
    tr.dataset.position = String(position);
    tr.setAttribute("aria-rowindex", String(position + 2));
    tr.tabIndex = position === currentRow ? 0 : -1;
    for (const text of cellsOf(row)) {
      const td = document.createElement("td");
      td.textContent = text;
      tr.append(td);
    }
    rows.push(tr);
  }
  rows.push(spacer((shown.length - last) * rowHeight));
  body.replaceChildren(...rows);
}

function openRow(position) {
  if (position < shown.length) {
    makeFromSeedText(String(numberOf(shown[position], 0)));
    $("report").scrollIntoView({ block: "nearest" });
  }
}

// Keyboard focus on one row at a time; the arrows, Page Up/Down, Home and End move it.
function focusRow(position) {
  currentRow = Math.max(0, Math.min(shown.length - 1, position));
  const scroller = $("table-scroller");
  const headHeight = $("catalogue-head").getBoundingClientRect().height;
  const top = currentRow * rowHeight;
  if (top < scroller.scrollTop) {
    scroller.scrollTop = top;
  } else if (top + rowHeight > scroller.scrollTop + scroller.clientHeight - headHeight) {
    scroller.scrollTop = top + rowHeight - scroller.clientHeight + headHeight;
  }
  renderRows();
  $("catalogue-body").querySelector(`tr[data-position="${currentRow}"]`)?.focus();
}

function setUpTable() {
  const head = $("catalogue-head");
  catalogue.columns.forEach((name, column) => {
    const th = document.createElement("th");
    th.scope = "col";
    th.setAttribute("aria-sort", column === 0 ? "ascending" : "none");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = name;
    button.addEventListener("click", () => {
      sortDescending = sortColumn === column ? !sortDescending : false;
      sortColumn = column;
      for (const other of head.children) {
        other.setAttribute("aria-sort", "none");
      }
      th.setAttribute("aria-sort", sortDescending ? "descending" : "ascending");
      sortRows();
      filterRows();
    });
    th.append(button);
    head.append(th);
    if (column !== 1) {
      const option = document.createElement("option");
      option.value = String(column);
      option.textContent = name;
      $("range-column").append(option);
    }
  });
  $("range-column").value = "3"; // AMMO
  // One row measured: every row has the same height.
  const probe = document.createElement("tr");
  for (const text of cellsOf(0)) {
    const td = document.createElement("td");
    td.textContent = text;
    probe.append(td);
  }
  $("catalogue-body").replaceChildren(probe);
  rowHeight = probe.getBoundingClientRect().height;

  $("table-scroller").addEventListener("scroll", () => requestAnimationFrame(renderRows));
  $("catalogue-body").addEventListener("click", (event) => {
    const tr = event.target.closest("tr[data-position]");
    if (tr !== null) {
      currentRow = Number(tr.dataset.position);
      openRow(currentRow);
    }
  });
  $("catalogue-body").addEventListener("keydown", (event) => {
    const page = Math.max(1, Math.floor($("table-scroller").clientHeight / rowHeight) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    if (event.key in moves) {
      focusRow(currentRow + moves[event.key]);
    } else if (event.key === "Home") {
      focusRow(0);
    } else if (event.key === "End") {
      focusRow(shown.length - 1);
    } else if (event.key === "Enter" || event.key === " ") {
      openRow(currentRow);
    } else {
      return;
    }
    event.preventDefault();
  });
  for (const id of ["name-filter", "range-low", "range-high", "range-column"]) {
    $(id).addEventListener("input", filterRows);
  }
  $("filters").addEventListener("submit", (event) => event.preventDefault());
  $("add-range").addEventListener("click", () => {
    const range = rangeNow();
    if (range !== null) {
      ranges.push(range);
      $("range-low").value = "";
      $("range-high").value = "";
      showRanges();
      filterRows();
    }
  });
  $("clear-filters").addEventListener("click", () => {
    ranges = [];
    $("name-filter").value = "";
    $("range-low").value = "";
    $("range-high").value = "";
    showRanges();
    filterRows();
  });
  window.addEventListener("resize", () => requestAnimationFrame(renderRows));
}

function showRanges() {
  const list = $("ranges");
  list.replaceChildren();
  ranges.forEach((range, i) => {
    const item = document.createElement("li");
    const low = range.low === -Infinity ? "…" : range.low;
    const high = range.high === Infinity ? "…" : range.high;
    item.textContent = `${catalogue.columns[range.column]} ${low} to ${high}`;
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "×";
    remove.setAttribute("aria-label", `Remove the range ${item.textContent}`);
    remove.addEventListener("click", () => {
      ranges.splice(i, 1);
      showRanges();
      filterRows();
    });
    item.append(remove);
    list.append(item);
  });
}

// After the first weapon is on screen: the catalogue takes a moment to build.
setTimeout(() => {
  buildCatalogue();
  setUpTable();
  filterRows();
  document.body.dataset.catalogue = "ready";
}, 0);
