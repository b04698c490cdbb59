// A comparison in a link: the weapons read from it, and what was left out said apart.
import assert from "node:assert/strict";
import { test } from "node:test";

import { comparedWords, readCompared } from "./compare.js";

// Seeds below 100 that are even stand for the weapons' smallest seeds.
const isRow = (seed) => seed < 100 && seed % 2 === 0;

test("a link's comparison keeps up to four weapons and tells repeats, extras and unreadable entries apart", () => {
  const cases = [
    ["2,4,6", { seeds: [2, 4, 6], unreadable: [], repeated: 0, beyond: 0 }, ""],
    ["2,4,6,8,10", { seeds: [2, 4, 6, 8], unreadable: [], repeated: 0, beyond: 1 },
      "Of the link's comparison, one more weapon than the 4 it holds is left out."],
    ["abc,4,4,4,6", { seeds: [4, 6], unreadable: ["abc"], repeated: 2, beyond: 0 },
      "Of the link's comparison, \"abc\" could not be read: a comparison is of weapons by their smallest seeds; 2 seeds named twice are compared once."],
    ["3,1000000,,x,y,z", { seeds: [], unreadable: ["3", "1000000", "", "x", "y", "z"], repeated: 0, beyond: 0 },
      "Of the link's comparison, \"3\", \"1000000\", \"\", and 3 more could not be read: a comparison is of weapons by their smallest seeds."],
  ];
  for (const [text, reading, words] of cases) {
    assert.deepEqual(readCompared(text, isRow), reading, text);
    assert.equal(comparedWords(reading), words, text);
  }
});

test("a long link's comparison is said in a few words, however many entries it has", () => {
  const many = Array.from({ length: 20000 }, (_, i) => String(i)).join(",");
  const words = comparedWords(readCompared(many, isRow));
  assert.ok(words.length < 300, words);
  assert.match(words, /"1", "3", "5", and 19947 more could not be read/);
  assert.match(words, /46 more weapons than the 4 it holds are left out/);
});
