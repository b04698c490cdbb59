// A comparison in a link: the weapons read from it, and what was left out said apart.
import assert from "node:assert/strict";
import { test } from "node:test";

import { comparedWords, difference, readCompared, shortStanding } from "./compare.js";

// Seeds below 100 that are even stand for the weapons' smallest seeds.
const isRow = (seed) => seed < 100 && seed % 2 === 0;
const nameOf = (seed) => `W${seed}`;

test("a link's comparison keeps up to four weapons and tells repeats, extras and unreadable entries apart", () => {
  const cases = [
    ["2,4,6", { seeds: [2, 4, 6], unreadable: [], repeated: [], beyond: [] }, ""],
    ["2,4,6,8,10", { seeds: [2, 4, 6, 8], unreadable: [], repeated: [], beyond: [10] },
      "Of the link's comparison, seed 10 (W10) is left out: it holds 4 weapons."],
    ["2,4,6,8,10,12,10,14,16", { seeds: [2, 4, 6, 8], unreadable: [], repeated: [10], beyond: [10, 12, 14, 16] },
      "Of the link's comparison, seed 10, named more than once, is compared once; seeds 10 (W10), 12 (W12), 14 (W14), and 1 more are left out: it holds 4 weapons."],
    ["abc,4,4,4,6,6", { seeds: [4, 6], unreadable: ["abc"], repeated: [4, 6], beyond: [] },
      "Of the link's comparison, \"abc\" could not be read: a comparison is of weapons by their smallest seeds; seeds 4, 6, named more than once, are compared once."],
    ["3,1000000,,x,y,z", { seeds: [], unreadable: ["3", "1000000", "", "x", "y", "z"], repeated: [], beyond: [] },
      "Of the link's comparison, \"3\", \"1000000\", \"\", and 3 more could not be read: a comparison is of weapons by their smallest seeds."],
  ];
  for (const [text, reading, words] of cases) {
    assert.deepEqual(readCompared(text, isRow), reading, text);
    assert.equal(comparedWords(reading, nameOf), words, text);
  }
});

test("a long link's comparison is said in a few words, however many entries it has", () => {
  const many = Array.from({ length: 20000 }, (_, i) => String(i)).join(",");
  const words = comparedWords(readCompared(many, isRow), nameOf);
  assert.ok(words.length < 300, words);
  assert.match(words, /"1", "3", "5", and 19947 more could not be read/);
  assert.match(words, /seeds 8 \(W8\), 10 \(W10\), 12 \(W12\), and 43 more are left out: it holds 4 weapons/);
});

test("a value's standing in a narrow column is a word or two, true of every value", () => {
  const cases = [
    [{ below: 0, equal: 100, count: 100 }, "same in all"],
    [{ below: 0, equal: 13, count: 100 }, "lowest"],
    [{ below: 50, equal: 50, count: 100 }, "highest"],
    // Above more than 88% surely: 89 of 100 below is "above 88%", 88.5 of 100 too, 88 is 87.
    [{ below: 89, equal: 1, count: 100 }, "above 88%"],
    [{ below: 177, equal: 1, count: 200 }, "above 88%"],
    [{ below: 88, equal: 1, count: 100 }, "above 87%"],
    [{ below: 1, equal: 1, count: 65536 }, "above <1%"],
    [{ below: 655, equal: 1, count: 65536 }, "above <1%"],
    [{ below: 656, equal: 1, count: 65536 }, "above 1%"],
  ];
  for (const [standing, words] of cases) {
    assert.equal(shortStanding(standing), words, JSON.stringify(standing));
  }
});

test("a value against the base weapon's is its difference with its sign, or = for the same", () => {
  const cases = [[24, 24, "="], [27, 24, "+3"], [20, 24, "\u22124"], [-1, 5, "\u22126"], [5, -1, "+6"], [0, 27622, "\u221227622"]];
  for (const [value, base, words] of cases) {
    assert.equal(difference(value, base), words, `${value} against ${base}`);
  }
});
