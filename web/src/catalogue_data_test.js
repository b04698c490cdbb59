// The catalogue's data: sorting and filtering rows laid out as the core lays them out, over a
// few made-up rows.
import assert from "node:assert/strict";
import { test } from "node:test";

import { matchingRows, nameOf, needleOf, numberOf, rangeText, readRange, sortRows } from "./catalogue_data.js";

const header = ["SEED", "NAME", "AMMO", "GRAVITY"];
// Rows as the core builds them: the seed, then the file's numbers; names NUL-padded to 8 bytes.
// A few numbers stand before the rows and a few bytes before the names, as in the core's memory.
const rows = [
  [0, "NSP", 8, -300],
  [2, "ABCDEFGH", 28, 0],
  [5, "AB", 8, -1000],
  [17, "ABC", 1, 131071],
  [279, "RPSJL", 4, -300],
];
function viewOf(list) {
  const numbers = new Int32Array(3 + list.length * 3);
  const names = new Uint8Array(5 + list.length * 8);
  list.forEach(([seed, name, ammo, gravity], row) => {
    numbers.set([seed, ammo, gravity], 3 + row * 3);
    names.set([...name].map((c) => c.charCodeAt(0)), 5 + row * 8);
  });
  // The core orders by name: here, as it would, for these rows only.
  const byName = [...list.keys()].sort((a, b) => (list[a][1] < list[b][1] ? -1 : list[a][1] > list[b][1] ? 1 : a - b));
  const nameOrder = (descending) => Uint32Array.from(descending ? byName.toReversed() : byName);
  return { numbers, numbersAt: 3, names, namesAt: 5, columnNumbers: Int32Array.of(0, -1, 1, 2), rowNumbers: 3, nameBytes: 8, lowest: -1000, highest: 131071, count: list.length, nameOrder };
}
const view = viewOf(rows);
const seedsOf = (order) => [...order].map((row) => numberOf(view, row, 0));
const sorted = (column, descending) => {
  const order = new Uint32Array([0, 1, 2, 3, 4]);
  sortRows(view, order, column, descending);
  return seedsOf(order);
};

test("a row's numbers and name are read where the core put them", () => {
  assert.deepEqual(header.map((_, column) => (column === 1 ? nameOf(view, 4) : numberOf(view, 4, column))), [279, "RPSJL", 4, -300]);
  assert.equal(nameOf(view, 1), "ABCDEFGH"); // eight letters leave no NUL
});

test("rows sort by any column both ways, ties kept in the rows' order", () => {
  const cases = [
    [0, false, [0, 2, 5, 17, 279]],
    [0, true, [279, 17, 5, 2, 0]],
    [2, false, [17, 279, 0, 5, 2]],
    [2, true, [2, 0, 5, 279, 17]],
    [3, false, [5, 0, 279, 2, 17]],
    [3, true, [17, 2, 0, 279, 5]],
    // Names: the core's order, whichever way it is asked for.
    [1, false, [5, 17, 2, 0, 279]],
    [1, true, [279, 0, 2, 17, 5]],
  ];
  for (const [column, descending, wanted] of cases) {
    assert.deepEqual(sorted(column, descending), wanted, `${header[column]} ${descending ? "descending" : "ascending"}`);
  }
});

test("rows sort by a second column where the first is the same, either way, ties still by row", () => {
  const twice = (column, descending, then) => {
    const order = new Uint32Array([0, 1, 2, 3, 4]);
    sortRows(view, order, column, descending, then);
    return seedsOf(order);
  };
  const cases = [
    // AMMO 8 is seeds 0 (GRAVITY -300) and 5 (-1000).
    [[2, false, { column: 3, descending: true }], [17, 279, 0, 5, 2]],
    [[2, false, { column: 3, descending: false }], [17, 279, 5, 0, 2]],
    [[2, true, { column: 3, descending: false }], [2, 5, 0, 279, 17]],
    // GRAVITY -300 is NSP (0) and RPSJL (279): by name, from the last.
    [[3, false, { column: 1, descending: true }], [5, 279, 0, 2, 17]],
    [[3, false, { column: 1, descending: false }], [5, 0, 279, 2, 17]],
    // Names are all different: a second key changes nothing.
    [[1, true, { column: 2, descending: false }], [279, 0, 2, 17, 5]],
  ];
  for (const [[column, descending, then], wanted] of cases) {
    assert.deepEqual(twice(column, descending, then), wanted, `${header[column]} then ${header[then.column]}`);
  }
});

test("a sorted order stays exact over 65,536 rows of the widest values", () => {
  const many = Array.from({ length: 65536 }, (_, row) => [row, "A", row % 2 === 0 ? 131071 : -1000, (row * 7919) % 65536]);
  const big = viewOf(many);
  const order = Uint32Array.from({ length: 65536 }, (_, row) => row);
  sortRows(big, order, 2, true);
  assert.deepEqual([order[0], order[1], order[32767], order[32768], order[65535]], [0, 2, 65534, 1, 65535]);
  sortRows(big, order, 3, false);
  assert.ok(order.every((row, i) => i === 0 || numberOf(big, order[i - 1], 3) < numberOf(big, row, 3)));
  // Two keys at their widest spans: the first's order, within it the second's, exact.
  sortRows(big, order, 2, true, { column: 0, descending: true });
  assert.deepEqual([order[0], order[1], order[32767], order[32768], order[65535]], [65534, 65532, 0, 65535, 1]);
  sortRows(big, order, 2, false, { column: 3, descending: true });
  const pairOf = (row) => [numberOf(big, row, 2), -numberOf(big, row, 3)];
  assert.ok(order.every((row, i) => {
    if (i === 0) {
      return true;
    }
    const [a, b] = [pairOf(order[i - 1]), pairOf(row)];
    return a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]);
  }));
});

test("the filters: a name anywhere in the eight letters, ranges with both ends in, all at once", () => {
  const order = new Uint32Array([4, 3, 2, 1, 0]); // a sort order: the filter keeps it
  const cases = [
    ["", [], [279, 17, 5, 2, 0]],
    ["ab", [], [17, 5, 2]],
    ["gh", [], [2]],
    ["rpsjl", [], [279]],
    ["ABCDEFGHI", [], []],
    // Row 1's eight letters are followed at once by row 2's "AB": no name holds "HAB".
    ["hab", [], []],
    ["GH", [], [2]],
    ["é", [], []],
    ["", [readRange(2, "8", "")], [5, 2, 0]],
    ["", [readRange(3, "", "-300")], [279, 5, 0]],
    ["", [readRange(3, "-300", "-300")], [279, 0]],
    ["", [readRange(2, "4", "8"), readRange(3, "-500", "")], [279, 0]],
    ["a", [readRange(2, "1", "8")], [17, 5]],
    ["", [readRange(2, "30", "20")], []],
  ];
  for (const [name, ranges, wanted] of cases) {
    assert.deepEqual(seedsOf(matchingRows(view, order, needleOf(name, (typed) => typed.toUpperCase()), ranges)), wanted, `${name} ${ranges.map((r) => rangeText(r, header)).join(" ")}`);
  }
  assert.equal(matchingRows(view, order, [], []), order);
});

test("a name can be asked to start with the text or to be it", () => {
  const order = new Uint32Array([0, 1, 2, 3, 4]);
  const cases = [
    ["ab", "starts", [2, 5, 17]],
    ["bc", "starts", []],
    ["bc", "contains", [2, 17]],
    ["ab", "is", [5]],
    ["abc", "is", [17]],
    // A name of the full eight letters has no NUL after it, and is still the whole name.
    ["ABCDEFGH", "is", [2]],
    ["abcdefg", "is", []],
    ["ABCDEFGH", "starts", [2]],
    ["rpsjl", "is", [279]],
    // Row 1's letters run into row 2's "AB": "HAB" is no name's start either.
    ["hab", "starts", []],
    ["", "is", [0, 2, 5, 17, 279]],
  ];
  for (const [name, match, wanted] of cases) {
    assert.deepEqual(seedsOf(matchingRows(view, order, needleOf(name, (typed) => typed.toUpperCase()), [], match)), wanted, `${match} ${name}`);
  }
});

test("a range reads from the two boxes and is said as the player reads it", () => {
  assert.equal(readRange(2, "", ""), null);
  const cases = [
    [["20", ""], "AMMO ≥ 20"],
    [["", "-500"], "AMMO ≤ -500"],
    [["4", "4"], "AMMO = 4"],
    [["1", "8"], "AMMO 1 to 8"],
  ];
  for (const [[low, high], wanted] of cases) {
    assert.equal(rangeText(readRange(2, low, high), header), wanted);
  }
});
