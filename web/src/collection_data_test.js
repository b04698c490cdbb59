// The collection's rules: what a stored list holds, and one weapon per name.
import assert from "node:assert/strict";
import { test } from "node:test";

import { addSeeds, readStored, toldOfAdding } from "./collection_data.js";

// Made-up names: seeds 1 and 101 share one.
const nameOf = (seed) => `W${seed % 100}.QWX`;

test("a stored list keeps its whole seeds; a text that is no list is none", () => {
  assert.deepEqual(readStored(null), []);
  assert.deepEqual(readStored("[279, 5, -1, 2.5, \"7\", null]"), [279, 5]);
  assert.equal(readStored("{\"seeds\": [1]}"), null);
  assert.throws(() => readStored("[1,"));
});

test("one weapon per name: the one there stays, and the words say which were not added", () => {
  const cases = [
    [[], [1], [1], "W1.QWX added."],
    [[], [1, 2, 3], [1, 2, 3], "3 weapons added."],
    [[1], [1], [1], "W1.QWX is in the collection already."],
    [[1], [101], [1], "Nothing added. A weapon folder holds one file of each name, so this one was not added: W1.QWX (seed 101: seed 1 is kept)."],
    [[], [1, 101, 2], [1, 2], "2 weapons added. A weapon folder holds one file of each name, so this one was not added: W1.QWX (seed 101: seed 1 is kept)."],
    [[1, 2, 3, 4], [101, 102, 103, 104], [1, 2, 3, 4], "Nothing added. A weapon folder holds one file of each name, so 4 were not added: W1.QWX (seed 101: seed 1 is kept), W2.QWX (seed 102: seed 2 is kept), W3.QWX (seed 103: seed 3 is kept), …."],
    [[5], [5, 6], [5, 6], "W6.QWX added."],
  ];
  for (const [before, added, after, words] of cases) {
    const collection = [...before];
    const result = addSeeds(collection, added, nameOf);
    assert.deepEqual(collection, after, `${before} + ${added}`);
    assert.equal(toldOfAdding(result, added, nameOf), words, `${before} + ${added}`);
  }
});
