// Where a value stands: counts over made-up rows, and the words true of each standing.
import assert from "node:assert/strict";
import { test } from "node:test";

import { standingShare, standingsOf, standingText } from "./standing.js";

// Rows of a seed and two numbers (header SEED, NAME, A, B), starting past two numbers of other
// memory, as the core's rows lie in its memory; the core's layout here holds B before A, so a
// standing that took column c as number c - 1 would read the other column.
function viewOf(rows) {
  const numbers = new Int32Array(2 + rows.length * 3);
  rows.forEach(([seed, a, b], r) => numbers.set([seed, b, a], 2 + r * 3));
  return { numbers, numbersAt: 2, rowNumbers: 3, columnNumbers: Int32Array.of(0, -1, 2, 1), count: rows.length };
}

test("each weapon's standing takes its values from its row and its counts by column", () => {
  const view = viewOf([[0, 5, 7], [1, 3, 7], [2, 5, 7], [3, 9, 7], [4, -2, 7]]);
  // Counts as the core gives them, by number: the seed's, then B's and A's.
  const counts = { 0: { below: [0, 0, 2], equal: [1, 5, 2] }, 4: { below: [4, 0, 0], equal: [1, 5, 1] } };
  const [first, last] = standingsOf(view, [0, 4], 4, (row) => counts[row]);
  assert.deepEqual(first, [null, null, { value: 5, below: 2, equal: 2, count: 5 }, { value: 7, below: 0, equal: 5, count: 5 }]);
  assert.deepEqual(last[2], { value: -2, below: 0, equal: 1, count: 5 });
});

test("a standing in words is true of the counts", () => {
  const cases = [
    [{ below: 57672, equal: 1000, count: 65536 }, "more than 88% of weapons have less"],
    [{ below: 57672, equal: 7864, count: 65536 }, "the highest, as in 12% of weapons; more than 88% have less"],
    // Exactly 50% have less: not "more than 50%".
    [{ below: 32768, equal: 10, count: 65536 }, "more than 49% of weapons have less"],
    [{ below: 3, equal: 10, count: 65536 }, "fewer than 1% of weapons have less"],
    [{ below: 0, equal: 8192, count: 65536 }, "the lowest, as in 13% of weapons"],
    [{ below: 0, equal: 30, count: 65536 }, "the lowest, as in under 0.1% of weapons"],
    [{ below: 0, equal: 300, count: 65536 }, "the lowest, as in 0.5% of weapons"],
    [{ below: 65535, equal: 1, count: 65536 }, "the highest, as in under 0.1% of weapons; more than 99% have less"],
    [{ below: 0, equal: 65536, count: 65536 }, "the same in every weapon"],
  ];
  for (const [standing, words] of cases) {
    assert.equal(standingText(standing), words, JSON.stringify(standing));
  }
  assert.equal(standingShare({ below: 2, equal: 2, count: 5 }), 0.6);
});
