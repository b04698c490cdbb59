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

test("a standing in words is exact: the shares with less, the same and more", () => {
  const cases = [
    // AMMO 24: 49,152 weapons hold less, 8,192 each of 24 and 28.
    [{ below: 49152, equal: 8192, count: 65536 }, "75% of weapons have less, 12.5% the same, 12.5% more"],
    [{ below: 16384, equal: 16384, count: 65536 }, "25% of weapons have less, 25% the same, 50% more"],
    // 1,311 of 65,536 is 2.0004...%: not 2%, and said so.
    [{ below: 1311, equal: 64225, count: 65536 }, "about 2.0% of weapons have less, about 98.0% the same, none more"],
    [{ below: 3, equal: 10, count: 65536 }, "under 0.1% of weapons have less, under 0.1% the same, over 99.9% more"],
    [{ below: 0, equal: 8192, count: 65536 }, "no weapon has less, 12.5% the same, 87.5% more"],
    [{ below: 65535, equal: 1, count: 65536 }, "over 99.9% of weapons have less, under 0.1% the same, none more"],
    [{ below: 0, equal: 65536, count: 65536 }, "the same in every weapon"],
    // A share that needs two decimals is still said exactly.
    [{ below: 49, equal: 351, count: 400 }, "12.25% of weapons have less, 87.75% the same, none more"],
  ];
  for (const [standing, words] of cases) {
    assert.equal(standingText(standing), words, JSON.stringify(standing));
  }
  assert.equal(standingShare({ below: 2, equal: 2, count: 5 }), 0.6);
});

test("where the better way is known it is said after the shares; elsewhere nothing", () => {
  const ammo24 = { below: 49152, equal: 8192, count: 65536 };
  const more = { more: true, words: "more shots per load is better" };
  assert.equal(standingText(ammo24, more), "75% of weapons have less, 12.5% the same, 12.5% more; more shots per load is better");
  assert.equal(standingText(ammo24), "75% of weapons have less, 12.5% the same, 12.5% more");
  assert.equal(standingText({ below: 0, equal: 65536, count: 65536 }, more), "the same in every weapon");
});
