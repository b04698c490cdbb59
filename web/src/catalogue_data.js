// The catalogue's rows as data, pure: a row's numbers and name read where the core built them,
// the rows' order by any column, and the rows that pass the name filter and the ranges. A view
// is { numbers (Int32Array), numbersAt, names (Uint8Array), namesAt, rowNumbers, nameBytes,
// lowest, highest, count, nameOrder }, all the core's: row r's numbers start at numbersAt + r *
// rowNumbers (the seed, then the row's file numbers), its NUL-padded name at namesAt + r *
// nameBytes, every number lies in lowest to highest, and nameOrder(descending) gives every row
// by name.

// The value a row sorts and filters by in a column of the header (SEED, NAME, then the file's
// numbers): the seed or a file number.
export function numberOf(view, row, column) {
  return view.numbers[view.numbersAt + row * view.rowNumbers + (column === 0 ? 0 : column - 1)];
}

export function nameOf(view, row) {
  const start = view.namesAt + row * view.nameBytes;
  const bytes = view.names.subarray(start, start + view.nameBytes);
  const end = bytes.indexOf(0);
  return String.fromCharCode(...(end === -1 ? bytes : bytes.subarray(0, end)));
}

// Puts the rows of `order` (a Uint32Array of every row) in the order of a column, ties by row.
export function sortRows(view, order, column, descending) {
  const count = view.count;
  if (column === 1) {
    // By name the core sorts, a radix sort of the names where they lie: in script, a native
    // sort of their first four bytes and a comparison of the rest took 15 to 20 ms (60 to 80
    // ms with the CPU slowed four times).
    order.set(view.nameOrder(descending));
    return;
  }
  // A value and its row in one Float64 key, sorted natively: (value - lowest) * count + row is
  // a whole number far below 2^53, so every key is exact and the row comes back as its rest.
  const { lowest, highest, numbers, rowNumbers } = view;
  const first = view.numbersAt + (column === 0 ? 0 : column - 1);
  const keys = new Float64Array(count);
  for (let row = 0; row < count; row += 1) {
    const value = numbers[first + row * rowNumbers];
    keys[row] = (descending ? highest - value : value - lowest) * count + row;
  }
  keys.sort();
  for (let i = 0; i < count; i += 1) {
    order[i] = keys[i] % count;
  }
}

// A range of one column as the player typed it, or null when both ends are empty.
export function readRange(column, lowText, highText) {
  const low = lowText === "" ? -Infinity : Number(lowText);
  const high = highText === "" ? Infinity : Number(highText);
  return low === -Infinity && high === Infinity ? null : { column, low, high };
}

// A range in words, by the column's name in the header.
export function rangeText(range, header) {
  const name = header[range.column];
  if (range.low === range.high) {
    return `${name} = ${range.low}`;
  }
  if (range.high === Infinity) {
    return `${name} ≥ ${range.low}`;
  }
  return range.low === -Infinity ? `${name} ≤ ${range.high}` : `${name} ${range.low} to ${range.high}`;
}

// The name filter's text as the character codes a name holds. `namePart` is the core's reading
// of a typed name: without the blanks around it, in capitals, a file name ("rpsjl.qwx") as its
// weapon's name.
export function needleOf(text, namePart) {
  return [...namePart(text)].map((c) => c.charCodeAt(0));
}

// Every name as one string, NUL-padded as the core keeps them, made on the first filter by name
// and kept with its view (half a megabyte): the browser's own search through it is some ten
// times as fast as comparing the bytes in script.
const namesTexts = new WeakMap();
function namesText(view) {
  let text = namesTexts.get(view);
  if (text === undefined) {
    const bytes = view.names.subarray(view.namesAt, view.namesAt + view.count * view.nameBytes);
    // Bytes below 0x80 decode to the same character codes in this encoding.
    text = new TextDecoder("windows-1252").decode(bytes);
    namesTexts.set(view, text);
  }
  return text;
}

// The rows whose names hold the needle, marked by row; null where the search cannot be by the
// string (a character that is not plain ASCII, or a NUL).
function rowsNamed(view, needle) {
  if (needle.some((code) => code === 0 || code > 0x7f)) {
    return null;
  }
  const text = namesText(view);
  const wanted = String.fromCharCode(...needle);
  const marked = new Uint8Array(view.count);
  for (let at = text.indexOf(wanted); at !== -1; at = text.indexOf(wanted, at + 1)) {
    const row = Math.floor(at / view.nameBytes);
    // A name filled to its width runs straight into the next: a match across them is none.
    if (at + needle.length <= (row + 1) * view.nameBytes) {
      marked[row] = 1;
    }
  }
  return marked;
}

// Whether a row's name holds the needle and its numbers lie in every range.
function passes(view, row, needle, ranges, named) {
  if (named !== null) {
    if (named[row] === 0) {
      return false;
    }
  } else if (needle.length > 0) {
    const start = view.namesAt + row * view.nameBytes;
    const names = view.names;
    let found = false;
    for (let at = 0; at + needle.length <= view.nameBytes && !found; at += 1) {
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
    const value = numberOf(view, row, range.column);
    if (value < range.low || value > range.high) {
      return false;
    }
  }
  return true;
}

// The rows that pass, in the order given; without a filter, the order itself.
export function matchingRows(view, order, needle, ranges) {
  if (needle.length === 0 && ranges.length === 0) {
    return order;
  }
  const named = needle.length === 0 ? null : rowsNamed(view, needle);
  const passing = new Uint32Array(view.count);
  let count = 0;
  for (let i = 0; i < view.count; i += 1) {
    if (passes(view, order[i], needle, ranges, named)) {
      passing[count] = order[i];
      count += 1;
    }
  }
  return passing.subarray(0, count);
}
