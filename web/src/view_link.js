// A view of the catalogue as a part of the page's address, pure: the sort (a second key after a
// comma), the name filter and how it matches, and the ranges, written as
// `sort=-AMMO,NAME&name=KR&match=starts&AMMO=20..&BLOOD=..50&SHOTDELAY=5&columns=AMMO,BLOOD`, and
// read back with every part that cannot be read said, not dropped in silence.
// A view is { sort: column index, descending, then: null or { sort, descending }, name: text,
// match: "contains", "starts" or "is", ranges: [{ column, low, high }], columns: null (every
// one) or the number columns shown }, columns by their index in the header; the catalogue's own
// view (by SEED, no filter, every column) is "".

export const kPlainView = Object.freeze({
  sort: 0, descending: false, then: null, name: "", match: "contains", ranges: Object.freeze([]), columns: null,
});

// How the name filter matches a name: it holds the text, begins with it, or is it.
export const kNameMatches = Object.freeze(["contains", "starts", "is"]);

const end = (value) => (Number.isFinite(value) ? String(value) : "");

// The address part of a view, "" for the plain view.
export function viewPart(view, header) {
  const parts = [];
  const key = ({ sort, descending }) => `${descending ? "-" : ""}${header[sort]}`;
  const then = view.then ?? null;
  if (view.sort !== 0 || view.descending || then !== null) {
    parts.push(`sort=${key(view)}${then === null ? "" : `,${key(then)}`}`);
  }
  if (view.name !== "") {
    parts.push(`name=${encodeURIComponent(view.name)}`);
  }
  if ((view.match ?? "contains") !== "contains") {
    parts.push(`match=${view.match}`);
  }
  for (const { column, low, high } of view.ranges) {
    parts.push(`${header[column]}=${low === high ? end(low) : `${end(low)}..${end(high)}`}`);
  }
  if ((view.columns ?? null) !== null) {
    parts.push(`columns=${view.columns.map((column) => header[column]).join(",")}`);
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
  const view = { sort: 0, descending: false, then: null, name: "", match: "contains", ranges: [], columns: null };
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
      once("sort", value);
      const keys = [];
      for (const part of value.split(",")) {
        const descending = part.startsWith("-");
        const column = columnOf(descending ? part.slice(1) : part);
        if (column === -1) {
          problems.push(`sort=${cut(value)}: no column is called ${cut(descending ? part.slice(1) : part)}`);
        } else if (!keys.some((kept) => kept.sort === column)) {
          caseTold(descending ? part.slice(1) : part, column);
          keys.push({ sort: column, descending });
        }
      }
      if (keys.length > 2) {
        problems.push(`sort=${cut(value)}: only the first two columns are sorted by`);
      }
      if (keys.length > 0) {
        view.sort = keys[0].sort;
        view.descending = keys[0].descending;
        view.then = keys[1] ?? null;
      }
    } else if (key === "columns") {
      const columns = [];
      for (const name of value.split(",").filter((part) => part !== "")) {
        const column = columnOf(name);
        if (column < 2) {
          problems.push(`columns=${cut(value)}: ${cut(name)} is no number column`);
        } else if (!columns.includes(column)) {
          columns.push(column);
        }
      }
      view.columns = columns.sort((a, b) => a - b);
    } else if (key === "match") {
      if (kNameMatches.includes(value)) {
        view.match = value;
      } else {
        problems.push(`match=${cut(value)}: the name matches by "contains", "starts" or "is"`);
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
// (what follows, "sort=-AMMO&AMMO=20..", or ""). A list's notes ("notes=279:fast") are its
// weapons', wherever they stand: "#seeds=279,5&notes=279:fast" is a weapon part.
export function splitHash(hash) {
  const text = hash.startsWith("#") ? hash.slice(1) : hash;
  const parts = text === "" ? [] : text.split("&");
  const weapon = parts.length > 0 && /^seeds?=/.test(parts[0]) ? [parts.shift()] : [];
  const notes = weapon[0]?.startsWith("seeds=") ? parts.findIndex((part) => part.startsWith("notes=")) : -1;
  if (notes !== -1) {
    weapon.push(...parts.splice(notes, 1));
  }
  return { weapon: weapon.length === 0 ? "" : `#${weapon.join("&")}`, view: parts.join("&") };
}

// Whether a hash is a view alone, with no weapon part: its keys are the view's own ("sort",
// "name", "match", "columns" and column names, in capitals), and not only SEED, which is a
// mistyped "#seed=".
export function isViewOnly(hash) {
  const { weapon, view } = splitHash(hash);
  const keys = hashPairs(view).map(([key]) => key);
  return weapon === "" && keys.length > 0 && keys.every((key) => ["sort", "name", "match", "columns"].includes(key) || /^[A-Z0-9]+$/.test(key))
    && !keys.every((key) => key === "SEED");
}
