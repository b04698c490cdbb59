// The catalogue's rows as data, pure: a row's numbers and name read where the core built them,
// the rows' order by any column, and the rows that pass the name filter and the ranges. A view
// is { numbers (Int32Array), numbersAt, names (Uint8Array), namesAt, columnNumbers, rowNumbers,
// nameBytes, lowest, highest, count, nameOrder }, all the core's: row r's numbers start at
// numbersAt + r * rowNumbers, column c of the header is its number columnNumbers[c] (-1 for the
// name), its NUL-padded name is at namesAt + r * nameBytes, every number lies in lowest to
// highest, and nameOrder(descending) gives every row by name.

// The value a row sorts and filters by in a number column of the header.
export function numberOf(view, row, column) {
  return view.numbers[view.numbersAt + row * view.rowNumbers + view.columnNumbers[column]];
}

// The row of a seed in the core's rows, which are in the order of their smallest seeds; -1 for
// a seed that is no row's (a larger seed of the same weapon).
export function rowOfSeed(view, seed) {
  let low = 0;
  let high = view.count - 1;
  while (low <= high) {
    const middle = (low + high) >> 1;
    const at = numberOf(view, middle, 0);
    if (at === seed) {
      return middle;
    }
    if (at < seed) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

export function nameOf(view, row) {
  const start = view.namesAt + row * view.nameBytes;
  const bytes = view.names.subarray(start, start + view.nameBytes);
  const end = bytes.indexOf(0);
  return String.fromCharCode(...(end === -1 ? bytes : bytes.subarray(0, end)));
}

// Each row's place in one key's order as a whole number from 0 to span - 1, lower first: a
// number's distance from the lowest (or, descending, from the highest) value, or a name's place
// in the core's name order.
function keyOf(view, column, descending) {
  const { count } = view;
  const places = new Float64Array(count);
  if (column === 1) {
    const byName = view.nameOrder(descending);
    for (let i = 0; i < count; i += 1) {
      places[byName[i]] = i;
    }
    return { places, span: count };
  }
  const { lowest, highest, numbers, rowNumbers } = view;
  const first = view.numbersAt + view.columnNumbers[column];
  for (let row = 0; row < count; row += 1) {
    const value = numbers[first + row * rowNumbers];
    places[row] = descending ? highest - value : value - lowest;
  }
  return { places, span: highest - lowest + 1 };
}

// Puts the rows of `order` (a Uint32Array of every row) in the order of a column, then of a
// second one (`then`: { column, descending }, or null), ties by row.
export function sortRows(view, order, column, descending, then = null) {
  const count = view.count;
  if (column === 1 && then === null) {
    // By name the core sorts, a radix sort of the names where they lie: in script, a native
    // sort of their first four bytes and a comparison of the rest took 15 to 20 ms (60 to 80
    // ms with the CPU slowed four times).
    order.set(view.nameOrder(descending));
    return;
  }
  // Each row's places and the row in one Float64 key, sorted natively: first * span of the
  // second * count + second * count + row stays below 132,072² × 65,536 (about 1.1e15), far
  // below 2^53, so every key is exact and the row comes back as its rest.
  const first = keyOf(view, column, descending);
  const second = then === null ? { places: null, span: 1 } : keyOf(view, then.column, then.descending);
  const keys = new Float64Array(count);
  for (let row = 0; row < count; row += 1) {
    keys[row] = (first.places[row] * second.span + (second.places === null ? 0 : second.places[row])) * count + row;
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

// Whether the needle found at `at` in a name of `nameBytes` (`after`: the code after it, 0 for
// the NUL padding or the name's end) is a match by `match`: anywhere ("contains"), at its start
// ("starts"), or the whole name ("is").
function matchesAt(match, at, after) {
  return match === "contains" || (at === 0 && (match === "starts" || after === 0));
}

// The rows whose names hold the needle as `match` asks, marked by row; null where the search
// cannot be by the string (a character that is not plain ASCII, or a NUL).
function rowsNamed(view, needle, match) {
  if (needle.some((code) => code === 0 || code > 0x7f)) {
    return null;
  }
  const text = namesText(view);
  const wanted = String.fromCharCode(...needle);
  const marked = new Uint8Array(view.count);
  for (let at = text.indexOf(wanted); at !== -1; at = text.indexOf(wanted, at + 1)) {
    const row = Math.floor(at / view.nameBytes);
    const end = at + needle.length;
    // A name filled to its width runs straight into the next: a match across them is none.
    if (end <= (row + 1) * view.nameBytes
      && matchesAt(match, at - row * view.nameBytes, end === (row + 1) * view.nameBytes ? 0 : text.charCodeAt(end))) {
      marked[row] = 1;
    }
  }
  return marked;
}

// Whether a row's name holds the needle as `match` asks and its numbers lie in every range.
function passes(view, row, needle, match, ranges, named) {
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
      const end = at + needle.length;
      found = k === needle.length && matchesAt(match, at, end === view.nameBytes ? 0 : names[start + end]);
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

// The rows that pass, in the order given; without a filter, the order itself. `match` is how
// the name holds the needle: "contains", "starts" (begins with it) or "is".
export function matchingRows(view, order, needle, ranges, match = "contains") {
  if (needle.length === 0 && ranges.length === 0) {
    return order;
  }
  const named = needle.length === 0 ? null : rowsNamed(view, needle, match);
  const passing = new Uint32Array(view.count);
  let count = 0;
  for (let i = 0; i < view.count; i += 1) {
    if (passes(view, order[i], needle, match, ranges, named)) {
      passing[count] = order[i];
      count += 1;
    }
  }
  return passing.subarray(0, count);
}
