// The program's core as the page calls it: the WebAssembly exports of weapon_exports.cpp and
// catalogue_exports.cpp, wrapped as plain functions. The only module that touches the core's
// memory; the others get values, and the catalogue a view of its rows.

// Starts the core, or throws when this browser cannot run it: synchronously, from the core's
// script (start_core.js).
export function startCore() {
  return globalThis.kravoStartCore();
}

// The core's functions, over a started core module.
export function wrapCore(module) {
  const text = (name, args = []) => module.cwrap(name, "string", args);
  const number = (name, args = []) => module.cwrap(name, "number", args);
  // The bytes the core holds at this address: a copy, handed over as it is.
  const bytesAt = (address, length) => module.HEAPU8.slice(address, address + length);
  const pluginFile = number("kravo_plugin_file");
  const pluginFileLength = number("kravo_plugin_file_length");
  const sideFile = number("kravo_side_file");
  const sideFileLength = number("kravo_side_file_length");
  const seedOfFile = number("kravo_seed_of_file", ["number", "number"]);
  // A function of a text handed in with its length, so that a NUL in it reaches the core too.
  const encoder = new TextEncoder();
  const ofText = (name, returns) => {
    const call = module.cwrap(name, returns, ["number", "number"]);
    return (given) => {
      const bytes = encoder.encode(given);
      const at = module._malloc(bytes.length + 1);
      module.HEAPU8.set(bytes, at);
      try {
        return call(at, bytes.length);
      } finally {
        module._free(at);
      }
    };
  };
  // A function of a text that answers with a text of the length kravo_typed_answer_length
  // gives, so that a NUL in the answer is kept too.
  const decoder = new TextDecoder();
  const typedAnswerLength = number("kravo_typed_answer_length");
  const ofTypedText = (name) => {
    const call = ofText(name, "number");
    return (given) => {
      const at = call(given);
      return decoder.decode(module.HEAPU8.subarray(at, at + typedAnswerLength()));
    };
  };
  const carriedLength = ofText("kravo_carried_seed_text_length", "number");
  const linesOf = (lines) => lines.split("\n").filter((line) => line !== "").map((line) => {
    const [key, value, source] = line.split("\t");
    return { key, value, source };
  });
  return {
    // The core's facts: the lookup's byte limit, the plugin file's extension, the number of
    // weapons, and the console the report is laid out for.
    lookupByteLimit: number("kravo_lookup_byte_limit")(),
    extension: text("kravo_plugin_extension")(),
    weaponCount: number("kravo_weapon_count")(),
    largestSeed: number("kravo_largest_seed")(),
    consoleWidth: number("kravo_console_width")(),
    defaultColour: number("kravo_default_colour")(),
    weaponOfSeedText: ofText("kravo_weapon_of_seed_text", "number"),
    weaponOfTime: number("kravo_weapon_of_time", ["number", "number", "number", "number"]),
    report: text("kravo_report"),
    failure: text("kravo_failure"),
    fileName: text("kravo_file_name"),
    pluginFile: () => bytesAt(pluginFile(), pluginFileLength()),
    smallestSeed: number("kravo_smallest_seed"),
    // The file's lines as { key, value, source }: source "fixed", "name", "summary", "drawn" or
    // "off" (a drawn line this weapon stores as the fixed 0).
    pluginLines: () => linesOf(text("kravo_plugin_lines")()),
    failureLine: ofText("kravo_seed_failure_line", "string"),
    seedNumber: ofText("kravo_seed_number", "number"),
    seedsOfName: ofText("kravo_seeds_of_name", "string"),
    // What of a seed text an address carries: the characters the program reads, and whether
    // that is less than the whole text.
    carriedSeedText(given) {
      const bytes = encoder.encode(given);
      const length = carriedLength(given);
      return { text: decoder.decode(bytes.subarray(0, length)), cut: length < bytes.length };
    },
    // A typed text without the blanks and tabs around it, and the part a name filter looks for.
    typedWithoutBlanks: ofTypedText("kravo_typed_without_blanks"),
    typedNamePart: ofTypedText("kravo_typed_name_part"),
    // A text the page did not make, as the command line's messages show it.
    quoted: ofText("kravo_quoted_text", "string"),
    sideWeapon: number("kravo_side_weapon", ["number"]),
    sideFileName: text("kravo_side_file_name"),
    sideFile: () => bytesAt(sideFile(), sideFileLength()),
    sideSummary: text("kravo_side_summary"),
    sideSmallestSeed: number("kravo_side_smallest_seed"),
    lookupProblem: text("kravo_lookup_problem"),
    // The seed whose file the last file looked up is apart from the flaws lookupProblem names, or -1.
    lookupNearSeed: number("kravo_lookup_near_seed"),
    // The smallest seed whose run writes exactly these bytes, or -1 (lookupProblem says why).
    seedOfBytes(bytes) {
      const at = module._malloc(bytes.length);
      module.HEAPU8.set(bytes, at);
      const seed = seedOfFile(at, bytes.length);
      module._free(at);
      return seed;
    },
  };
}

// The catalogue's functions, over the same started core: the catalogue is built and explored by
// the part of the page's script that comes after the first weapon, which alone carries these.
export function wrapCatalogue(module) {
  const text = (name, args = []) => module.cwrap(name, "string", args);
  const number = (name, args = []) => module.cwrap(name, "number", args);
  const weaponCount = number("kravo_weapon_count")();
  const catalogueNumbers = number("kravo_catalogue_step_numbers");
  const catalogueNames = number("kravo_catalogue_step_names");
  const rowNumbers = number("kravo_catalogue_row_numbers");
  const nameWidth = number("kravo_catalogue_name_width");
  const lowestNumber = number("kravo_catalogue_lowest_number");
  const highestNumber = number("kravo_catalogue_highest_number");
  const catalogueStanding = number("kravo_catalogue_standing", ["number"]);
  const catalogueStandingIndexStep = number("kravo_catalogue_standing_index_step", ["number"]);
  const catalogueNameOrder = number("kravo_catalogue_name_order", ["number"]);
  const catalogueNameOrderStep = number("kravo_catalogue_name_order_step", ["number", "number"]);
  const catalogueCsv = module.cwrap("kravo_catalogue_csv", "string", ["number", "number"]);
  const numberOfColumn = number("kravo_catalogue_number_of_column", ["number"]);
  const catalogueSpread = number("kravo_catalogue_spread", ["number", "number"]);
  const catalogueLike = number("kravo_catalogue_like", ["number", "number", "number", "number"]);
  const catalogueLikeRows = number("kravo_catalogue_like_rows");
  const catalogueLikeDistances = number("kravo_catalogue_like_distances");
  return {
    catalogueColumns: text("kravo_catalogue_columns"),
    catalogueStep: number("kravo_catalogue_step", ["number"]),
    // Where a built row stands among all rows: for each of its numbers (the seed, then the
    // file's), how many rows hold less (`below`) and how many the same (`equal`), as copies.
    catalogueStanding(row) {
      const at = catalogueStanding(row);
      if (at === 0) {
        throw new RangeError(`no row ${row} in the catalogue`);
      }
      const numbers = rowNumbers();
      const counts = new Uint32Array(module.HEAPU8.buffer, at, 2 * numbers);
      return { below: counts.slice(0, numbers), equal: counts.slice(numbers) };
    },
    // How a row number (the seed's is 0) spreads over every row, in up to `bins` spans (1 to 64):
    // { least, greatest, different, binWidth, rows: a count per span }, or null until the
    // standing is indexed.
    catalogueSpread(rowNumber, bins) {
      const at = catalogueSpread(rowNumber, bins);
      if (at === 0) {
        return null;
      }
      const [least, greatest, different, binWidth, spans, ...counts] = new Int32Array(module.HEAPU8.buffer, at, 5 + 64);
      return { least, greatest, different, binWidth, rows: counts.slice(0, spans).map((count) => count >>> 0) };
    },
    // The `count` (1 to 20) rows nearest to a row by their standings over these row numbers, as
    // [{ row, distance }], nearest first; [] until the standing is indexed.
    catalogueLike(row, rowNumbers, count) {
      const at = module._malloc(Math.max(1, rowNumbers.length) * 4);
      new Uint32Array(module.HEAPU8.buffer, at, rowNumbers.length).set(rowNumbers);
      let found = 0;
      try {
        found = catalogueLike(row, at, rowNumbers.length, count);
      } finally {
        module._free(at);
      }
      const rows = new Uint32Array(module.HEAPU8.buffer, catalogueLikeRows(), found);
      const distances = new Float64Array(module.HEAPU8.buffer, catalogueLikeDistances(), found);
      return Array.from(rows, (near, i) => ({ row: near, distance: distances[i] }));
    },
    // Indexes `numbers` more of the whole catalogue's numbers, so that each standing after it is
    // read at once, not counted over every row; returns how many are left (0: done).
    indexStanding: (numbers) => catalogueStandingIndexStep(numbers),
    // The rows at these row numbers (an array of them, in their order) as `kravo --list` writes
    // them, header first: the core's own lines.
    catalogueCsv(rows) {
      const at = module._malloc(Math.max(1, rows.length) * 4);
      new Uint32Array(module.HEAPU8.buffer, at, rows.length).set(rows);
      try {
        return catalogueCsv(at, rows.length);
      } finally {
        module._free(at);
      }
    },
    // The catalogue's rows where the core built them, read in place: the arrays are views of
    // the core's memory, read anew on each use, since a text the core makes (a CSV) may grow it.
    catalogueView() {
      const header = text("kravo_catalogue_columns")().split(",");
      return {
        get numbers() { return module.HEAP32; },
        numbersAt: catalogueNumbers() / 4,
        get names() { return module.HEAPU8; },
        namesAt: catalogueNames(),
        // Which of a row's numbers holds each column of the header; -1 for NAME.
        columnNumbers: Int32Array.from(header, (_, column) => numberOfColumn(column)),
        rowNumbers: rowNumbers(),
        nameBytes: nameWidth(),
        lowest: lowestNumber(),
        highest: highestNumber(),
        count: weaponCount,
        // Every row by name, ascending or descending, rows of one name in row order: a view
        // of the core's memory, valid until the next call.
        nameOrder: (descending) => new Uint32Array(module.HEAPU8.buffer, catalogueNameOrder(descending ? 1 : 0), weaponCount),
        // The same order made ahead in short steps: orders the rows by `characters` more of
        // their names' characters and returns how many are left (0: nameOrder only reads it).
        orderNames: (descending, characters) => catalogueNameOrderStep(descending ? 1 : 0, characters),
      };
    },
  };
}
