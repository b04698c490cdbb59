// The page's script: it asks the program's core (compiled to WebAssembly, see exports.cpp) for
// a weapon, draws the console report as the console draws it, explains the weapon, offers the
// plugin file's exact bytes, keeps the address and the history on the weapon shown, keeps a
// collection on this device, and shows the catalogue of every weapon with only the rows in view
// in the page. Each part starts on its own: one that fails says so and leaves the others going.

performance.mark("kravo:load-module");
const $ = (id) => document.getElementById(id);
const kColumns = 80; // the console's width
const kWeapons = 65536;
const kRowNumbers = 32; // per catalogue row: the seed and 31 numbers
const kNameBytes = 8; // per catalogue row: the name, NUL-padded
const kCatalogueStep = 4096; // rows built per task: a few milliseconds, far below a long task
const kAddAtOnce = 100; // the most rows "Add the shown" puts in the collection at once
const kEchoLength = 40; // the longest piece of a seed text that an answer repeats
const kSummaryFields = ["ammo", "numobj", "tbs", "temp", "temp2", "reload"];

function startupProblem(part, error) {
  const box = $("startup-problem");
  const line = document.createElement("span");
  line.textContent = `${part} could not start (${error?.message ?? error}). `;
  box.append(line);
  box.hidden = false;
}

function say(id, text, problem = false) {
  $(id).textContent = text;
  $(id).classList.toggle("problem", problem);
}

// A seed text as an answer repeats it: short enough to read, and saying how long it was.
function echo(text) {
  return text.length <= kEchoLength ? text
    : `${text.slice(0, kEchoLength)}… (${text.length.toLocaleString("en")} characters)`;
}

// --- Dropped files are caught from the start, whatever else fails ----------------------------

let coreReady = null; // resolves to the core, or rejects when it cannot start
const dropZone = $("drop-zone");
let dragDepth = 0;
window.addEventListener("dragenter", (event) => {
  if ([...(event.dataTransfer?.types ?? [])].includes("Files")) {
    dragDepth += 1;
    dropZone.hidden = false;
  }
});
window.addEventListener("dragleave", () => {
  dragDepth = Math.max(0, dragDepth - 1);
  dropZone.hidden = dragDepth === 0;
});
window.addEventListener("dragover", (event) => event.preventDefault());
window.addEventListener("drop", (event) => {
  event.preventDefault();
  dragDepth = 0;
  dropZone.hidden = true;
  const files = [...(event.dataTransfer?.files ?? [])];
  if (files.length > 0) {
    lookUpFiles(files);
  }
});
$("open-file").addEventListener("change", () => {
  const files = [...$("open-file").files];
  $("open-file").value = ""; // the same file chosen again is looked up again
  if (files.length > 0) {
    lookUpFiles(files);
  }
});

// --- The core ----------------------------------------------------------------------------------

let core = null;
let exported = null;
try {
  coreReady = globalThis.kravoCoreReady ?? (async () => globalThis.createKravo())();
  core = await coreReady;
  performance.mark("kravo:load-core-ready");
  const text = (name, args = []) => core.cwrap(name, "string", args);
  const number = (name, args = []) => core.cwrap(name, "number", args);
  exported = {
    weaponOfSeedText: number("kravo_weapon_of_seed_text", ["string"]),
    weaponOfTime: number("kravo_weapon_of_time", ["number", "number", "number", "number"]),
    report: text("kravo_report"),
    failure: text("kravo_failure"),
    fileName: text("kravo_file_name"),
    pluginFile: number("kravo_plugin_file"),
    pluginFileLength: number("kravo_plugin_file_length"),
    smallestSeed: number("kravo_smallest_seed"),
    failureLine: text("kravo_seed_failure_line", ["string"]),
    seedNumber: number("kravo_seed_number", ["string"]),
    seedsOfName: text("kravo_seeds_of_name", ["string"]),
    sideWeapon: number("kravo_side_weapon", ["number"]),
    sideFileName: text("kravo_side_file_name"),
    sideFile: number("kravo_side_file"),
    sideFileLength: number("kravo_side_file_length"),
    sideSummary: text("kravo_side_summary"),
    catalogueColumns: text("kravo_catalogue_columns"),
    catalogueStep: number("kravo_catalogue_step", ["number"]),
    catalogueNumbers: number("kravo_catalogue_step_numbers"),
    catalogueNames: number("kravo_catalogue_step_names"),
    seedOfFile: number("kravo_seed_of_file", ["number", "number"]),
    lookupProblem: text("kravo_lookup_problem"),
  };
} catch (error) {
  startupProblem("The weapon maker (WebAssembly)", error);
  say("seed-status", "No weapons can be made in this browser: it needs WebAssembly.", true);
  say("catalogue-status", "The catalogue needs the weapon maker, which could not start.", true);
}

// The bytes the core holds at this address: a copy, handed over as it is.
const bytesAt = (address, length) => core.HEAPU8.slice(address, address + length);

// The catalogue's columns as its CSV header names them: SEED, NAME, then the drawn lines' keys.
const header = exported === null ? [] : exported.catalogueColumns().split(",");

// --- The address and the history ------------------------------------------------------------

// What the address asks for: one seed text ("#seed=279") or a collection ("#seeds=279,5").
// A part that cannot be decoded ("50%") is taken as the literal text it is.
function readAddress() {
  const match = /^#(seeds?)=(.*)$/s.exec(location.hash);
  if (match === null) {
    return null;
  }
  let value = match[2];
  try {
    value = decodeURIComponent(value);
  } catch {
    // Not an encoding: the text as written.
  }
  return match[1] === "seed" ? { seed: value } : { seeds: value };
}

const addressOf = (seedText) => `#seed=${encodeURIComponent(seedText)}`;

// --- One weapon ------------------------------------------------------------------------------

const shown = { text: "", failure: "", fileName: "", seed: -1, file: null, fromClock: "" };
let downloadUrl = null;

// The report's lines as the console shows them: colour changes are 0x1B and a hexadecimal
// digit, line breaks CR LF, and a line wraps at the console's width.
function reportLines(bytes) {
  const lines = [];
  let colour = 7;
  for (const text of bytes.split("\r\n")) {
    let line = [];
    let width = 0;
    for (let at = 0; at < text.length;) {
      if (text[at] === "\x1b") {
        colour = parseInt(text[at + 1], 16);
        at += 2;
        continue;
      }
      const next = text.indexOf("\x1b", at);
      const end = next === -1 ? text.length : next;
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
  let longest = 1;
  reportLines(bytes).forEach((line, number) => {
    if (number > 0) {
      report.append("\n");
    }
    let width = 0;
    for (const piece of line) {
      const span = document.createElement("span");
      span.className = `c${piece.colour}`;
      span.textContent = piece.text;
      report.append(span);
      width += piece.text.length;
    }
    longest = Math.max(longest, width);
  });
  // The box is as wide as the longest line, at most the console's 80 columns.
  report.style.setProperty("--columns", String(longest));
}

function showFile(name, bytes) {
  const link = $("download");
  if (downloadUrl !== null) {
    URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
  }
  shown.file = bytes;
  if (name === "") {
    link.hidden = true;
    $("file-caption").textContent = "Plugin file";
    $("plugin-file").textContent = "No file: the run stops before it writes one.";
    return;
  }
  downloadUrl = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.href = downloadUrl;
  link.download = name;
  link.textContent = `Download ${name}`;
  link.hidden = false;
  $("file-caption").textContent = `Plugin file ${name}`;
  $("plugin-file").textContent = new TextDecoder("latin1").decode(bytes).replaceAll("\r\n", "\n");
}

// What each summary value is, as the modders' table of the README says.
const kMeanings = {
  ammo: ["Shots per load", "ammo, AMMO in the file: 1, 4, 8, … 28"],
  numobj: ["Objects per shot", "numobj, NUMOBJECTS in the file: 1 to 100"],
  tbs: ["Delay between shots", "tbs, SHOTDELAY in the file: 0 to 49"],
  temp: ["temp", "worked out, shown only: a third of the delay, plus one"],
  temp2: ["temp2", "worked out, shown only: shots × objects × 10 ÷ temp, rounded: what one load can do, fast-firing weapons counting more"],
  reload: ["Loading time", "reload, LOADINGTIME in the file: drawn from temp2 to twice temp2, so a stronger load takes longer"],
};
const kSummaryKeys = new Set(["AMMO:", "SHOTDELAY:", "LOADINGTIME:", "NUMOBJECTS:"]);

function showCard() {
  const summary = $("card-summary");
  const values = $("card-values");
  summary.replaceChildren();
  values.replaceChildren();
  if (shown.failure !== "") {
    const dd = document.createElement("dd");
    dd.textContent = "No weapon: the run stops before it draws one.";
    summary.append(dd);
    return;
  }
  exported.sideWeapon(shown.seed);
  exported.sideSummary().split(",").forEach((value, i) => {
    const [label, meaning] = kMeanings[kSummaryFields[i]];
    const dt = document.createElement("dt");
    dt.textContent = label;
    const number = document.createElement("dd");
    number.className = "value";
    number.textContent = value;
    const note = document.createElement("dd");
    note.className = "meaning";
    note.textContent = meaning;
    summary.append(dt, number, note);
  });
  // The file's other lines, key and value, drawn ones first; the name and the two fixed texts
  // at the top of every file say nothing about the weapon.
  const lines = $("plugin-file").textContent.split("\n").filter((line) => line !== "");
  const drawn = new Set(header.slice(2).map((key) => `${key}:`));
  const other = lines.map((line) => [line.slice(0, line.indexOf(":") + 1), line.slice(line.indexOf(":") + 1).trim()])
    .filter(([key]) => !kSummaryKeys.has(key) && !["TARVOLIN:", "PROMPT:", "NAME:"].includes(key));
  other.sort(([a], [b]) => Number(drawn.has(b)) - Number(drawn.has(a)));
  for (const [key, value] of other) {
    const pair = document.createElement("div");
    const dt = document.createElement("dt");
    dt.textContent = key.slice(0, -1);
    const dd = document.createElement("dd");
    dd.textContent = drawn.has(key) ? value : `${value} (fixed)`;
    pair.append(dt, dd);
    values.append(pair);
  }
}

// Shows the weapon the core holds now. `how` says what the address does: "push" a new history
// entry, "replace" the current one, or nothing when the address already names it.
function showCurrent(seedText, how) {
  drawReport(exported.report());
  shown.text = seedText;
  shown.failure = exported.failure();
  shown.fileName = shown.failure === "" ? exported.fileName() : "";
  shown.seed = shown.failure === "" ? exported.smallestSeed() : -1;
  showFile(shown.fileName, shown.failure === "" ? bytesAt(exported.pluginFile(), exported.pluginFileLength()) : null);
  showCard();
  const address = addressOf(seedText);
  if (how === "push" && location.hash !== address) {
    history.pushState(null, "", address);
  } else if (how === "replace" || (how === "push" && location.hash === address)) {
    history.replaceState(null, "", address);
  }
  document.title = shown.failure === "" ? `${shown.fileName.replace(".QWX", "")}, seed ${shown.seed} · kravo`
    : `${shown.failure} · kravo`;
  $("weapon-name").textContent = shown.fileName;
  $("report-caption").textContent = shown.failure === "" ? `Console report of ${shown.fileName}` : "Console report";
  for (const id of ["add-shown", "copy-seed", "copy-file"]) {
    $(id).disabled = shown.failure !== "";
  }
  say("share-status", "");
  markCurrentRow();
}

function tellSeed(seedText) {
  const seedBox = $("seed");
  seedBox.removeAttribute("aria-invalid");
  if (shown.failure !== "") {
    // The command line's own words on standard error, and what the program does then.
    seedBox.setAttribute("aria-invalid", "true");
    const line = `kravo: ${exported.failureLine(seedText)}`;
    const cut = line.length > 120 ? `${line.slice(0, 120)}… (${seedText.length.toLocaleString("en")} characters)` : line;
    say("seed-status", `${cut}\nThe program stops there with "${shown.failure}" and writes no file: its report is below.`, true);
    return;
  }
  const text = seedText.trim();
  let told = `${shown.fileName}, made from seed ${echo(text)}.`;
  if (exported.seedNumber(seedText) === 0 && !/[0-9]/.test(seedText)) {
    told = `${text === "" ? "An empty seed" : `"${echo(text)}" has no digits: it`} reads as seed 0, as on the command line: ${shown.fileName}.`;
  } else if (text !== String(shown.seed)) {
    told += ` Seed ${shown.seed} makes it too.`;
  }
  say("seed-status", told);
}

// A weapon name typed in the box is offered as that weapon, without changing the seed text.
function offerName(seedText) {
  const offer = $("name-offer");
  const seeds = seedText.length > 12 ? "" : exported.seedsOfName(seedText);
  offer.replaceChildren();
  offer.hidden = seeds === "";
  if (seeds === "") {
    return;
  }
  const list = seeds.split(",").map(Number);
  const name = seedText.trim().toUpperCase().replace(/\.QWX$/, "");
  offer.append(list.length === 1 ? `${name} is a weapon: ` : `${name} is the name of ${list.length} weapons: `);
  for (const seed of list.slice(0, 6)) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = list.length === 1 ? `open it, seed ${seed}` : `seed ${seed}`;
    button.addEventListener("click", () => makeFromSeedText(String(seed), "push"));
    offer.append(button);
  }
  if (list.length > 6) {
    offer.append(` and ${list.length - 6} more in the catalogue.`);
  }
}

function makeFromSeedText(seedText, how = "push") {
  $("seed").value = seedText;
  exported.weaponOfSeedText(seedText);
  showCurrent(seedText, how);
  tellSeed(seedText);
  offerName(seedText);
}

function makeFromClock(how = "push") {
  const now = new Date();
  const hundredths = Math.floor(now.getMilliseconds() / 10);
  exported.weaponOfTime(now.getHours(), now.getMinutes(), now.getSeconds(), hundredths);
  const seed = String(exported.smallestSeed());
  $("seed").value = seed;
  showCurrent(seed, how);
  $("seed").removeAttribute("aria-invalid");
  offerName("");
  const clock = [now.getHours(), now.getMinutes(), now.getSeconds()]
    .map((n) => String(n).padStart(2, "0")).join(":") + `.${String(hundredths).padStart(2, "0")}`;
  say("seed-status", `${shown.fileName}, made from the clock at ${clock}; seed ${seed} makes it again.`);
}

// The player's next step clears the answers of the last files looked up.
function clearAnswers() {
  $("file-answers").replaceChildren();
}

// --- Sharing ----------------------------------------------------------------------------------

async function copy(text, what) {
  try {
    await navigator.clipboard.writeText(text);
    say("share-status", `${what} copied.`);
  } catch {
    // Without the clipboard's permission: the older way, through a selected text.
    const area = document.createElement("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    const done = document.execCommand("copy");
    area.remove();
    say("share-status", done ? `${what} copied.` : `${what} could not be copied: this browser refused.`, !done);
  }
}

function pageLink(hash) {
  return `${location.href.split("#")[0]}${hash}`;
}

// --- Files looked up -----------------------------------------------------------------------------

async function lookUpFiles(files) {
  try {
    await coreReady;
  } catch {
    const names = files.map((file) => file.name).join(", ");
    say("file-answers", `${names}: cannot be looked up, the weapon maker did not start.`, true);
    return;
  }
  const answers = document.createElement("ul");
  let opened = false;
  for (const file of files) {
    const item = document.createElement("li");
    // Anything longer than a plugin file is not one; the first kilobyte and one byte tell.
    const bytes = new Uint8Array(await file.slice(0, 1025).arrayBuffer());
    if (bytes.length === 0) {
      item.textContent = `${file.name} is empty: a plugin file has 49 lines.`;
      item.className = "problem";
      answers.append(item);
      continue;
    }
    const at = core._malloc(bytes.length);
    core.HEAPU8.set(bytes, at);
    const seed = exported.seedOfFile(at, bytes.length);
    core._free(at);
    if (seed < 0) {
      item.textContent = `${file.name}: ${exported.lookupProblem()}.`;
      item.className = "problem";
    } else {
      item.append(`${file.name} is seed ${seed}${opened ? "" : ", shown below"}. `);
      const open = document.createElement("button");
      open.type = "button";
      open.textContent = `Open seed ${seed}`;
      open.addEventListener("click", () => makeFromSeedText(String(seed)));
      const keep = document.createElement("button");
      keep.type = "button";
      keep.textContent = "Add to collection";
      keep.addEventListener("click", () => addToCollection([seed]));
      item.append(open, keep);
      if (!opened) {
        makeFromSeedText(String(seed));
        opened = true;
      }
    }
    answers.append(item);
  }
  $("file-answers").replaceChildren(answers);
  $("file-answers").scrollIntoView({ block: "nearest" });
}

// --- The collection ---------------------------------------------------------------------------

const kStore = "kravo.collection";
let collection = []; // whole seeds, in the order added
let stored = true; // whether this browser keeps the collection across visits

function loadCollection() {
  try {
    const kept = JSON.parse(localStorage.getItem(kStore) ?? "[]");
    collection = Array.isArray(kept) ? kept.filter((seed) => Number.isInteger(seed) && seed >= 0) : [];
  } catch {
    stored = false;
  }
}

function saveCollection() {
  try {
    localStorage.setItem(kStore, JSON.stringify(collection));
  } catch {
    stored = false;
  }
}

function nameOfSeed(seed) {
  exported.sideWeapon(seed);
  return exported.sideFileName();
}

// Adds whole seeds; a weapon whose name is in the collection already would replace that file in
// a weapon folder, so the one there stays. Returns what happened, in words.
function addToCollection(seeds) {
  const names = new Map(collection.map((seed) => [nameOfSeed(seed), seed]));
  const added = [];
  const clashes = [];
  for (const seed of seeds) {
    const name = nameOfSeed(seed);
    if (!names.has(name)) {
      names.set(name, seed);
      collection.push(seed);
      added.push(name);
    } else if (names.get(name) !== seed) {
      clashes.push(`${name} (seed ${seed}: seed ${names.get(name)} is kept)`);
    }
  }
  saveCollection();
  showCollection();
  let told = added.length === 0 ? "Nothing added." : added.length === 1 ? `${added[0]} added.` : `${added.length} weapons added.`;
  if (clashes.length > 0) {
    told += ` A weapon folder holds one file of each name, so ${clashes.length === 1 ? "this one was" : `${clashes.length} were`} not added: ${clashes.slice(0, 3).join(", ")}${clashes.length > 3 ? ", …" : ""}.`;
  } else if (added.length < seeds.length && seeds.length === 1) {
    told = `${nameOfSeed(seeds[0])} is in the collection already.`;
  }
  say("collection-status", told);
  return told;
}

function showCollection() {
  const list = $("collection-list");
  list.replaceChildren();
  collection.forEach((seed, i) => {
    const name = nameOfSeed(seed);
    const item = document.createElement("li");
    const open = document.createElement("button");
    open.type = "button";
    open.textContent = `${name} · ${seed}`;
    open.setAttribute("aria-label", `Open ${name}, seed ${seed}`);
    open.addEventListener("click", () => makeFromSeedText(String(seed)));
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "×";
    remove.setAttribute("aria-label", `Remove ${name} from the collection`);
    remove.addEventListener("click", () => {
      collection.splice(i, 1);
      saveCollection();
      showCollection();
      say("collection-status", `${name} removed.`);
      (list.querySelectorAll("li button")[Math.min(i, collection.length - 1) * 2] ?? $("add-shown")).focus();
    });
    item.append(open, remove);
    list.append(item);
  });
  $("collection-count").textContent = `(${collection.length})`;
  for (const id of ["download-collection", "copy-collection", "clear-collection"]) {
    $(id).disabled = collection.length === 0;
  }
  if (!stored) {
    $("collection-hint").textContent = "This browser keeps nothing for this page: the collection lasts until the page is closed.";
  }
}

let zipWriter = null; // fflate's zip writer, set up on the first download

function downloadCollection() {
  const files = {};
  for (const seed of collection) {
    exported.sideWeapon(seed);
    files[exported.sideFileName()] = bytesAt(exported.sideFile(), exported.sideFileLength());
  }
  zipWriter ??= globalThis.kravoZipWriter();
  const zip = zipWriter.zipSync(files, { level: 6 });
  const url = URL.createObjectURL(new Blob([zip], { type: "application/zip" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = "kravo-collection.zip";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
  say("collection-status", `kravo-collection.zip: ${collection.length} plugin files.`);
}

// --- The catalogue ----------------------------------------------------------------------------

const table = {
  numbersAt: 0, namesAt: 0, order: null, shown: new Uint32Array(0),
  sortColumn: 0, sortDescending: false, ranges: [], current: 0, rowHeight: 28, drawn: "",
};
// The value a row sorts and filters by in a header column: the seed or a file number. The rows
// stay where the core built them: the page reads them out of the WebAssembly memory.
function numberOf(heap, row, column) {
  return heap[table.numbersAt + row * kRowNumbers + (column === 0 ? 0 : column - 1)];
}
function nameOf(row) {
  const start = table.namesAt + row * kNameBytes;
  const bytes = core.HEAPU8.subarray(start, start + kNameBytes);
  const end = bytes.indexOf(0);
  return String.fromCharCode(...(end === -1 ? bytes : bytes.subarray(0, end)));
}

function sortRows() {
  const by = table.sortColumn;
  const heap = core.HEAP32;
  if (by === 1) {
    // Names as two big-endian words: NUL padding sorts a shorter name first.
    const keys = new Uint32Array(kWeapons * 2);
    const names = new DataView(core.HEAPU8.buffer, table.namesAt, kWeapons * kNameBytes);
    for (let row = 0; row < kWeapons; row += 1) {
      keys[row * 2] = names.getUint32(row * 8);
      keys[row * 2 + 1] = names.getUint32(row * 8 + 4);
    }
    const sign = table.sortDescending ? -1 : 1;
    table.order.sort((a, b) => sign * (keys[a * 2] - keys[b * 2] || keys[a * 2 + 1] - keys[b * 2 + 1]) || a - b);
    return;
  }
  // A number and the row in one 32-bit key, sorted natively: values lie in -1000 to 131071.
  const keys = new Float64Array(kWeapons);
  for (let row = 0; row < kWeapons; row += 1) {
    const value = numberOf(heap, row, by);
    keys[row] = (table.sortDescending ? 200000 - value : value + 1000) * kWeapons + row;
  }
  keys.sort();
  for (let i = 0; i < kWeapons; i += 1) {
    table.order[i] = keys[i] % kWeapons;
  }
}

function rangeText(range) {
  const name = header[range.column];
  if (range.low === range.high) {
    return `${name} = ${range.low}`;
  }
  if (range.high === Infinity) {
    return `${name} ≥ ${range.low}`;
  }
  return range.low === -Infinity ? `${name} ≤ ${range.high}` : `${name} ${range.low} to ${range.high}`;
}

function rangeNow() {
  const column = Number($("range-column").value);
  const low = $("range-low").value === "" ? -Infinity : Number($("range-low").value);
  const high = $("range-high").value === "" ? Infinity : Number($("range-high").value);
  return low === -Infinity && high === Infinity ? null : { column, low, high };
}

// Whether a row's name holds the needle (character codes) and its numbers lie in every range.
function passes(row, needle, ranges, heap, names) {
  if (needle.length > 0) {
    const start = table.namesAt + row * kNameBytes;
    let found = false;
    for (let at = 0; at + needle.length <= kNameBytes && !found; at += 1) {
      let k = 0;
      while (k < needle.length && names[start + at + k] === needle[k]) {
        k += 1;
      }
      found = k === needle.length;
    }
    if (!found) {
      return false;
    }
  }
  for (const range of ranges) {
    const value = numberOf(heap, row, range.column);
    if (value < range.low || value > range.high) {
      return false;
    }
  }
  return true;
}

// The rows that pass, in the sort order; without a filter, the order itself.
function matchingRows(needle, ranges) {
  if (needle.length === 0 && ranges.length === 0) {
    return table.order;
  }
  const heap = core.HEAP32;
  const names = core.HEAPU8;
  const passing = new Uint32Array(kWeapons);
  let count = 0;
  for (let i = 0; i < kWeapons; i += 1) {
    if (passes(table.order[i], needle, ranges, heap, names)) {
      passing[count] = table.order[i];
      count += 1;
    }
  }
  return passing.subarray(0, count);
}

function filterRows() {
  performance.mark("kravo:filter-start");
  const needle = [...$("name-filter").value.trim().toUpperCase()].map((c) => c.charCodeAt(0));
  const typed = rangeNow();
  table.shown = matchingRows(needle, table.ranges.concat(typed ?? []));
  const count = table.shown.length;
  table.current = 0;
  $("catalogue").setAttribute("aria-rowcount", String(count + 1));
  let told = count === kWeapons ? `${kWeapons.toLocaleString("en")} weapons.`
    : `${count.toLocaleString("en")} of ${kWeapons.toLocaleString("en")} weapons match.`;
  if (typed !== null && typed.low > typed.high) {
    told += ` From is above to in ${header[typed.column]}: no weapon can match.`;
  }
  say("catalogue-status", told, typed !== null && typed.low > typed.high);
  $("add-filtered").textContent = count > kAddAtOnce ? `Add the first ${kAddAtOnce} shown to collection`
    : `Add the ${count} shown to collection`;
  $("add-filtered").disabled = count === 0;
  $("table-scroller").scrollTop = 0;
  table.drawn = "";
  renderRows();
  performance.measure("kravo:filter", "kravo:filter-start");
}

function spacer(height) {
  const tr = document.createElement("tr");
  tr.className = "spacer";
  tr.setAttribute("aria-hidden", "true");
  tr.style.height = `${height}px`;
  const td = document.createElement("td");
  td.colSpan = header.length + 1;
  tr.append(td);
  return tr;
}

// A row's element with its cells, filled by fillRow.
function newRow() {
  const tr = document.createElement("tr");
  const add = document.createElement("td");
  add.className = "add pinned";
  add.style.left = "0";
  const button = document.createElement("button");
  button.type = "button";
  button.tabIndex = -1;
  button.textContent = "+";
  add.append(button);
  tr.append(add);
  for (let column = 0; column < header.length; column += 1) {
    const td = document.createElement("td");
    td.dataset.column = header[column];
    td.append("");
    if (column < 2) {
      td.className = column === 1 ? "name pinned" : "pinned";
      td.style.left = `${table.pinnedLeft[column + 1]}px`;
    }
    tr.append(td);
  }
  return tr;
}

// Fills a row's element with the row at this position among those shown.
function fillRow(tr, position) {
  const row = table.shown[position];
  const heap = core.HEAP32;
  const seed = numberOf(heap, row, 0);
  tr.dataset.position = String(position);
  tr.setAttribute("aria-rowindex", String(position + 2));
  tr.tabIndex = position === table.current ? 0 : -1;
  if (seed === shown.seed) {
    tr.setAttribute("aria-current", "true");
  } else {
    tr.removeAttribute("aria-current");
  }
  tr.firstChild.firstChild.setAttribute("aria-label", `Add seed ${seed} to the collection`);
  for (let column = 0; column < header.length; column += 1) {
    const text = tr.children[column + 1].firstChild;
    const value = column === 1 ? nameOf(row) : String(numberOf(heap, row, column));
    if (text.data !== value) {
      text.data = value;
    }
  }
}

// The row elements, made once and filled anew for the rows in view: a scroll or a filter then
// changes texts in place, which the browser lays out faster than new rows.
const rowPool = [];
const spacers = { above: null, below: null };

// The first row wholly in view under the headings.
function firstInView() {
  const scroller = $("table-scroller");
  return Math.min(Math.max(0, table.shown.length - 1), Math.ceil(scroller.scrollTop / table.rowHeight));
}

// Only the rows in view (and a few around them) are in the page; spacers stand for the rest.
// The row that holds the keyboard's place is always one of them: when the view moves away from
// it, the place moves to the first row in view, so that focus and Tab always find a row.
function renderRows() {
  const scroller = $("table-scroller");
  const body = $("catalogue-body");
  const focused = body.contains(document.activeElement);
  const headHeight = $("catalogue-head").getBoundingClientRect().height;
  const inView = Math.ceil((scroller.clientHeight - headHeight) / table.rowHeight);
  const first = Math.max(0, Math.floor(scroller.scrollTop / table.rowHeight) - 5);
  const last = Math.min(table.shown.length, first + inView + 10);
  if (table.current < first || table.current >= last) {
    table.current = firstInView();
  }
  const key = `${first},${last},${table.current},${shown.seed}`;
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
  rows.forEach((tr, i) => fillRow(tr, first + i));
  if (body.children.length !== rows.length + 2 || body.firstChild !== spacers.above) {
    body.replaceChildren(spacers.above, ...rows, spacers.below);
  }
  if (focused) {
    body.querySelector(`tr[data-position="${table.current}"]`)?.focus({ preventScroll: true });
  }
}

function markCurrentRow() {
  if (table.order !== null) {
    table.drawn = "";
    renderRows();
  }
}

function openRow(position, byMouse = false) {
  if (position < table.shown.length) {
    clearAnswers();
    makeFromSeedText(String(numberOf(core.HEAP32, table.shown[position], 0)));
    say("catalogue-status", `Seed ${shown.seed}, ${shown.fileName}, is shown above.`);
    if (byMouse) {
      $("weapon-title").scrollIntoView({ block: "nearest" });
    }
  }
}

// Keyboard focus on one row at a time; the arrows, Page Up/Down, Home and End move it, and the
// box scrolls to keep it in view under the headings.
function focusRow(position) {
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
  $("catalogue-body").querySelector(`tr[data-position="${table.current}"]`)?.focus({ preventScroll: true });
}

function sortBy(column, th) {
  table.sortDescending = table.sortColumn === column ? !table.sortDescending : false;
  table.sortColumn = column;
  for (const other of $("catalogue-head").children) {
    if (other.hasAttribute("aria-sort")) {
      other.setAttribute("aria-sort", "none");
    }
  }
  th.setAttribute("aria-sort", table.sortDescending ? "descending" : "ascending");
  sortRows();
  filterRows();
}

function setUpTable() {
  const head = $("catalogue-head");
  const columns = $("catalogue-columns");
  // Fixed widths in characters: a column holds its heading and its widest value.
  const characters = [3, ...header.map((name, i) => Math.max(name.length + 2, i === 1 ? 8 : 6))];
  characters.forEach((width) => {
    const col = document.createElement("col");
    col.style.width = `calc(${width}ch + 0.9rem)`;
    columns.append(col);
  });
  // A fixed layout takes the columns' widths only from a table of a set width.
  const total = characters.reduce((sum, width) => sum + width, 0);
  $("catalogue").style.width = `calc(${total}ch + ${0.9 * characters.length}rem)`;
  const addHead = document.createElement("th");
  addHead.className = "pinned";
  addHead.innerHTML = '<span class="visually-hidden">Add</span>';
  head.append(addHead);
  header.forEach((name, column) => {
    const th = document.createElement("th");
    th.scope = "col";
    th.setAttribute("aria-sort", column === 0 ? "ascending" : "none");
    if (column < 2) {
      th.className = column === 1 ? "name pinned" : "pinned";
    }
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = name;
    button.tabIndex = column === 0 ? 0 : -1; // the headings are one stop; arrows move between them
    button.addEventListener("click", () => sortBy(column, th));
    th.append(button);
    head.append(th);
    if (column !== 1) {
      const option = document.createElement("option");
      option.value = String(column);
      option.textContent = name;
      $("range-column").append(option);
    }
  });
  $("range-column").value = String(header.indexOf("AMMO"));
  // SEED and NAME stay in view sideways, beside the add column.
  const pinned = [...head.querySelectorAll(".pinned")];
  const widths = pinned.map((th) => th.getBoundingClientRect().width);
  table.pinnedLeft = [0, widths[0], widths[0] + widths[1]];
  pinned.forEach((th, i) => { th.style.left = `${table.pinnedLeft[i]}px`; });
  // One row measured: every row has the same height.
  table.shown = new Uint32Array(1);
  const probe = newRow();
  fillRow(probe, 0);
  $("catalogue-body").replaceChildren(probe);
  table.rowHeight = probe.getBoundingClientRect().height;

  head.addEventListener("keydown", (event) => {
    const buttons = [...head.querySelectorAll("button")];
    const at = buttons.indexOf(document.activeElement);
    const moves = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: buttons.length - 1 };
    if (at !== -1 && event.key in moves) {
      const next = buttons[Math.max(0, Math.min(buttons.length - 1, moves[event.key]))];
      buttons.forEach((button) => { button.tabIndex = button === next ? 0 : -1; });
      next.focus();
      next.scrollIntoView({ block: "nearest", inline: "nearest" });
      event.preventDefault();
    } else if (at !== -1 && event.key === "ArrowDown") {
      focusRow(firstInView());
      event.preventDefault();
    }
  });
  $("table-scroller").addEventListener("scroll", () => requestAnimationFrame(renderRows));
  $("catalogue-body").addEventListener("click", (event) => {
    const tr = event.target.closest("tr[data-position]");
    if (tr === null) {
      return;
    }
    table.current = Number(tr.dataset.position);
    if (event.target.closest("td.add") !== null) {
      say("catalogue-status", addToCollection([numberOf(core.HEAP32, table.shown[table.current], 0)]));
      focusRow(table.current);
    } else {
      openRow(table.current, true);
      focusRow(table.current);
    }
  });
  $("catalogue-body").addEventListener("keydown", (event) => {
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
      say("catalogue-status", addToCollection([numberOf(core.HEAP32, table.shown[table.current], 0)]));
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
      table.ranges.push(range);
      $("range-low").value = "";
      $("range-high").value = "";
      showRanges();
      filterRows();
    }
  });
  $("clear-filters").addEventListener("click", () => {
    table.ranges = [];
    $("name-filter").value = "";
    $("range-low").value = "";
    $("range-high").value = "";
    showRanges();
    filterRows();
  });
  $("add-filtered").addEventListener("click", () => {
    const seeds = [...table.shown.subarray(0, kAddAtOnce)].map((row) => numberOf(core.HEAP32, row, 0));
    say("catalogue-status", addToCollection(seeds));
  });
  window.addEventListener("resize", () => requestAnimationFrame(() => {
    table.drawn = "";
    renderRows();
  }));
}

function showRanges() {
  const list = $("ranges");
  list.replaceChildren();
  table.ranges.forEach((range, i) => {
    const item = document.createElement("li");
    item.textContent = rangeText(range);
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "×";
    remove.setAttribute("aria-label", `Remove the range ${rangeText(range)}`);
    remove.addEventListener("click", () => {
      table.ranges.splice(i, 1);
      showRanges();
      filterRows();
      $("name-filter").focus();
    });
    item.append(remove);
    list.append(item);
  });
}

// The catalogue, built by the core in steps of a few milliseconds each so that the page keeps
// painting and taking input, then its table.
function buildCatalogue() {
  return new Promise((resolve) => {
    const step = () => {
      performance.mark("kravo:load-step");
      const built = exported.catalogueStep(kCatalogueStep);
      performance.measure("kravo:load-catalogue-step", "kravo:load-step");
      if (built < kWeapons) {
        say("catalogue-status", `Building the catalogue… ${Math.floor((built * 100) / kWeapons)}%`);
        setTimeout(step, 0);
      } else {
        resolve();
      }
    };
    setTimeout(step, 0);
  });
}

// --- Starting ----------------------------------------------------------------------------------

function fromAddress(how) {
  const asked = readAddress();
  if (asked?.seeds !== undefined) {
    const seeds = asked.seeds.split(",").map((seed) => seed.trim()).filter((seed) => /^\d{1,7}$/.test(seed)).map(Number);
    if (seeds.length > 0) {
      const told = addToCollection(seeds);
      say("collection-status", `The link's ${seeds.length} weapons: ${told}`);
      makeFromSeedText(String(seeds[0]), "none");
      return;
    }
  }
  if (asked?.seed !== undefined) {
    if (asked.seed !== shown.text || how === "start") {
      makeFromSeedText(asked.seed, how === "start" ? "replace" : "none");
    }
  } else if (how === "start") {
    makeFromClock("replace");
  }
}

if (exported !== null) {
  try {
    performance.mark("kravo:load-weapon-start");
    loadCollection();
    showCollection();
    $("seed-form").addEventListener("submit", (event) => {
      event.preventDefault();
      clearAnswers();
      makeFromSeedText($("seed").value);
    });
    $("seed").addEventListener("input", () => offerName($("seed").value));
    $("new-weapon").addEventListener("click", () => {
      clearAnswers();
      makeFromClock();
    });
    $("copy-link").addEventListener("click", () => copy(pageLink(addressOf(shown.text)), "Link"));
    $("copy-seed").addEventListener("click", () => copy(String(shown.seed), "Seed"));
    $("copy-file").addEventListener("click", () => copy(new TextDecoder("latin1").decode(shown.file), "File text"));
    $("add-shown").addEventListener("click", () => {
      const told = addToCollection([shown.seed]);
      say("share-status", told);
    });
    $("download-collection").addEventListener("click", downloadCollection);
    $("copy-collection").addEventListener("click", async () => {
      await copy(pageLink(`#seeds=${collection.join(",")}`), "Collection link");
      say("collection-status", $("share-status").textContent);
    });
    $("clear-collection").addEventListener("click", () => {
      collection = [];
      saveCollection();
      showCollection();
      say("collection-status", "The collection is empty.");
    });
    // Back and Forward walk through the weapons made; an address typed by hand is one too.
    window.addEventListener("popstate", () => fromAddress("history"));
    window.addEventListener("hashchange", () => fromAddress("history"));
    fromAddress("start");
    performance.measure("kravo:load-first-weapon", "kravo:load-weapon-start");
    performance.mark("kravo:first-weapon");
    requestAnimationFrame(() => setTimeout(() => performance.mark("kravo:first-weapon-painted"), 0));
  } catch (error) {
    startupProblem("The weapon", error);
  }
  try {
    // The catalogue's first step waits for the frame that paints the weapon: run before it, the
    // step would hold that paint back by its own length.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    await buildCatalogue();
    performance.mark("kravo:load-table-start");
    table.numbersAt = exported.catalogueNumbers() / 4;
    table.namesAt = exported.catalogueNames();
    table.order = new Uint32Array(kWeapons);
    for (let row = 0; row < kWeapons; row += 1) {
      table.order[row] = row; // the core built the rows smallest seed first
    }
    setUpTable();
    performance.measure("kravo:load-table", "kravo:load-table-start");
    // The rows in a task of their own: each task of the start stays short.
    await new Promise((resolve) => setTimeout(resolve, 0));
    performance.mark("kravo:load-rows-start");
    filterRows();
    performance.measure("kravo:load-rows", "kravo:load-rows-start");
    document.body.dataset.catalogue = "ready";
  } catch (error) {
    startupProblem("The catalogue", error);
    say("catalogue-status", "The catalogue could not be built.", true);
  }
}
