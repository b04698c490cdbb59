// A view of the catalogue as a part of the page's address, pure: the sort, the name filter and
// the ranges, written as `sort=-AMMO&name=KR&AMMO=20..&BLOOD=..50&SHOTDELAY=5`, and read back
// with every part that cannot be read said, not dropped in silence.
// A view is { sort: column index, descending, name: text, ranges: [{ column, low, high }] },
// columns by their index in the header; the catalogue's own view (by SEED, no filter) is "".

export const kPlainView = Object.freeze({ sort: 0, descending: false, name: "", ranges: Object.freeze([]) });

const end = (value) => (Number.isFinite(value) ? String(value) : "");

// The address part of a view, "" for the plain view.
export function viewPart(view, header) {
  const parts = [];
  if (view.sort !== 0 || view.descending) {
    parts.push(`sort=${view.descending ? "-" : ""}${header[view.sort]}`);
  }
  if (view.name !== "") {
    parts.push(`name=${encodeURIComponent(view.name)}`);
  }
  for (const { column, low, high } of view.ranges) {
    parts.push(`${header[column]}=${low === high ? end(low) : `${end(low)}..${end(high)}`}`);
  }
  return parts.join("&");
}

const kNumber = /^-?\d+(\.\d+)?$/;
const kRange = /^(-?\d+(?:\.\d+)?)?\.\.(-?\d+(?:\.\d+)?)?$/;
// The most characters of a name filter a link carries: names are far shorter, and a longer
// text matches nothing.
export const kNameLimit = 255;
// A part as a problem names it: its first 20 characters.
const cut = (text) => (text.length > 20 ? `${text.slice(0, 20)}…` : text);

// Reads the view out of an address's parts ([key, value] pairs, values still encoded). The
// parts that are not the view's (a seed, say) come back in `rest`; each part of the view that
// cannot be read is in `problems`, in words, and the rest of the view is kept. What is read
// otherwise than written is told too: a column's name in another letter case (read as the
// column), a sort or a name given twice (the last is kept), a range whose ends are the wrong
// way round (kept: no weapon matches it) and an empty part ("&&").
export function readView(pairs, header) {
  const view = { sort: 0, descending: false, name: "", ranges: [] };
  const problems = [];
  const rest = [];
  // A column by its name, in any letter case (the page writes them in capitals). A key "seed"
  // is the weapon's, never the SEED column's.
  const columnOf = (name) => header.findIndex((column) => column.toUpperCase() === name.toUpperCase());
  const caseTold = (written, column) => {
    if (written !== header[column]) {
      problems.push(`${cut(written)}: read as ${header[column]}`);
    }
  };
  const given = new Set();
  const once = (key, value) => {
    if (given.has(key)) {
      problems.push(`${key} given more than once: the last, ${key}=${cut(value)}, is kept`);
    }
    given.add(key);
  };
  let empty = false;
  for (const [key, raw] of pairs) {
    if (key === "" && raw === "") {
      empty = true;
      continue;
    }
    let value = raw;
    try {
      value = decodeURIComponent(raw);
    } catch {
      // Not an encoding: the text as written.
    }
    if (key === "sort") {
      const descending = value.startsWith("-");
      const column = columnOf(descending ? value.slice(1) : value);
      if (column === -1) {
        problems.push(`sort=${cut(value)}: no column is called ${cut(descending ? value.slice(1) : value)}`);
      } else {
        once("sort", value);
        caseTold(descending ? value.slice(1) : value, column);
        view.sort = column;
        view.descending = descending;
      }
    } else if (key === "name") {
      once("name", value);
      view.name = value.slice(0, kNameLimit);
      if (value.length > kNameLimit) {
        problems.push(`name: only its first ${kNameLimit} characters are kept`);
      }
    } else if (columnOf(key) >= 2 || key === "SEED") {
      const column = columnOf(key);
      caseTold(key, column);
      const range = kRange.exec(value);
      // A number too large for the page to hold (1e400) is no end of a range.
      const finite = [value, range?.[1], range?.[2]].every((end) => end === undefined || !kNumber.test(end) || Number.isFinite(Number(end)));
      if (!finite) {
        problems.push(`${key}=${cut(value)}: a number too large`);
      } else if (kNumber.test(value)) {
        view.ranges.push({ column, low: Number(value), high: Number(value) });
      } else if (range !== null && (range[1] !== undefined || range[2] !== undefined)) {
        const low = range[1] === undefined ? -Infinity : Number(range[1]);
        const high = range[2] === undefined ? Infinity : Number(range[2]);
        if (low > high) {
          problems.push(`${key}=${cut(value)}: its first end is above its second, so no weapon matches it`);
        }
        view.ranges.push({ column, low, high });
      } else {
        problems.push(`${key}=${cut(value)}: not a range (${key}=20..30, ${key}=20.., ${key}=..30 or ${key}=28)`);
      }
    } else {
      rest.push([key, raw]);
    }
  }
  if (empty) {
    problems.push('an empty part ("&&", or "&" at the end): left out');
  }
  return { view, problems, rest };
}

// An address's hash as [key, value] pairs ("#a=1&b" gives [["a", "1"], ["b", ""]]).
export function hashPairs(hash) {
  const text = hash.startsWith("#") ? hash.slice(1) : hash;
  return text === "" ? [] : text.split("&").map((part) => {
    const at = part.indexOf("=");
    return at === -1 ? [part, ""] : [part.slice(0, at), part.slice(at + 1)];
  });
}

// A hash as its weapon part ("#seed=279", "#seeds=279,5", or "" for none) and its view part
// (what follows, "sort=-AMMO&AMMO=20..", or "").
export function splitHash(hash) {
  const text = hash.startsWith("#") ? hash.slice(1) : hash;
  const parts = text === "" ? [] : text.split("&");
  const weapon = parts.length > 0 && /^seeds?=/.test(parts[0]) ? `#${parts.shift()}` : "";
  return { weapon, view: parts.join("&") };
}

// Whether a hash is a view alone, with no weapon part: its keys are the view's own ("sort",
// "name" and column names, in capitals), and not only SEED, which is a mistyped "#seed=".
export function isViewOnly(hash) {
  const { weapon, view } = splitHash(hash);
  const keys = hashPairs(view).map(([key]) => key);
  return weapon === "" && keys.length > 0 && keys.every((key) => key === "sort" || key === "name" || /^[A-Z]+$/.test(key))
    && !keys.every((key) => key === "SEED");
}
