// A column's spread in words and bars: the ranges marked, and what is known of a column from its
// values alone.
import assert from "node:assert/strict";
import { test } from "node:test";

import { rangeOf, spreadBars, spreadText } from "./column_spread.js";

// GRAVITY-like: -1000 to 1000 in four spans of 501 values, the last cut short at the greatest.
const gravity = { least: -1000, greatest: 1000, different: 2001, binWidth: 501, rows: [10, 20, 30, 40] };

test("each bar spans its values, the last ending at the greatest, and meets a range at its ends", () => {
  assert.deepEqual(spreadBars(gravity).map(({ low, high, rows, marked }) => [low, high, rows, marked]), [
    [-1000, -500, 10, false], [-499, 1, 20, false], [2, 502, 30, false], [503, 1000, 40, false],
  ]);
  const cases = [
    [{ low: -500, high: -500 }, [true, false, false, false]], // a range on a bar's last value
    [{ low: -499, high: 2 }, [false, true, true, false]], // on the first values of two bars
    [{ low: 1001, high: Infinity }, [false, false, false, false]], // past the greatest
    [{ low: -Infinity, high: -1000 }, [true, false, false, false]],
    [{ low: 5, high: 4 }, [false, false, false, false]], // from above to: nothing can match
  ];
  for (const [range, marked] of cases) {
    assert.deepEqual(spreadBars(gravity, range).map((bar) => bar.marked), marked, JSON.stringify(range));
  }
});

test("the range a column must lie in is where every range asked of it meets", () => {
  const ranges = [{ column: 3, low: 4, high: Infinity }, { column: 5, low: 0, high: 9 }, { column: 3, low: -Infinity, high: 20 }];
  assert.deepEqual(rangeOf(3, ranges), { low: 4, high: 20 });
  assert.deepEqual(rangeOf(5, ranges), { low: 0, high: 9 });
  assert.equal(rangeOf(4, ranges), null);
});

test("the words say the range, an on/off switch as such, and a value that never changes", () => {
  const cases = [
    [gravity, "-1,000 to 1,000 over the weapons, 2,001 different values."],
    [{ least: 0, greatest: 1, different: 2, binWidth: 1, rows: [5, 5] }, "An on/off switch: 0 or 1 in every weapon."],
    // Two values that are not 0 and 1 are no switch the page can name.
    [{ least: 0, greatest: 100, different: 2, binWidth: 4, rows: [5] }, "0 to 100 over the weapons, 2 different values."],
    [{ least: 7, greatest: 7, different: 1, binWidth: 1, rows: [5] }, "7 in every weapon."],
  ];
  for (const [spread, words] of cases) {
    assert.equal(spreadText(spread), words);
  }
});
