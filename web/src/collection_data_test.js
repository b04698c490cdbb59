// The collection's rules: what a stored list holds, and one weapon per name.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  addSeeds, leftOutWords, movedTo, notesPart, putBack, readNotes, readNotesPart, readStored, replaceSeeds, toldOfAdding, withNote,
} from "./collection_data.js";

// Made-up names: seeds 1 and 101 share one.
const nameOf = (seed) => `W${seed % 100}.QWX`;

test("a stored list keeps its whole seeds, as a link does; a text that is no list is none", () => {
  assert.deepEqual(readStored(null, 4294967295), { seeds: [], unreadable: 0 });
  assert.deepEqual(readStored("[279, 5, -1, 2.5, \"7\", null, 1e300, 4294967575, 4294967295]", 4294967295), { seeds: [279, 5, 4294967295], unreadable: 6 });
  assert.equal(readStored("{\"seeds\": [1]}", 4294967295), null);
  assert.throws(() => readStored("[1,", 4294967295));
});

test("a full collection names none of the seeds it cannot take", () => {
  let named = 0;
  const result = addSeeds([], Array.from({ length: 400000 }, (_, seed) => seed), (seed) => { named += 1; return nameOf(seed); }, 4);
  assert.equal(result.full, 400000 - 4);
  assert.equal(named, 4);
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
    // At the bound, nothing more finds room.
    [[5, 6], [7, 107, 8, 9, 10], [5, 6, 7, 8, 9], "3 weapons added. A weapon folder holds one file of each name, so this one was not added: W7.QWX (seed 107: seed 7 is kept). The collection holds at most 5 weapons: 1 was not added."],
    [[5, 6, 7, 8, 9], [10], [5, 6, 7, 8, 9], "Nothing added. The collection holds at most 5 weapons: 1 was not added."],
  ];
  for (const [before, added, after, words] of cases) {
    const collection = [...before];
    const result = addSeeds(collection, added, nameOf, 5);
    assert.deepEqual(collection, after, `${before} + ${added}`);
    assert.equal(toldOfAdding(result, added, nameOf), words, `${before} + ${added}`);
  }
});

test("a clash can be replaced: the new seed takes the kept one's place, unless that one is gone", () => {
  const collection = [1, 2, 3];
  const { clashing } = addSeeds(collection, [102, 4, 103], nameOf, 5);
  assert.deepEqual(clashing, [{ seed: 102, kept: 2 }, { seed: 103, kept: 3 }]);
  const cases = [
    [[1, 2, 3, 4], clashing, [1, 102, 103, 4], [102, 103]],
    // Seed 3 was taken out since: only 2 is replaced.
    [[1, 2, 4], clashing, [1, 102, 4], [102]],
    // Replaced already (in another tab): nothing twice.
    [[1, 102, 103, 4], clashing, [1, 102, 103, 4], []],
  ];
  for (const [before, pairs, after, put] of cases) {
    const list = [...before];
    assert.deepEqual(replaceSeeds(list, pairs), put, `${before}`);
    assert.deepEqual(list, after, `${before}`);
  }
});

test("notes are read by seed, texts only and bounded, and kept for the seeds kept", () => {
  assert.deepEqual(readNotes(null), {});
  assert.deepEqual(readNotes("[1]"), {});
  assert.deepEqual(readNotes(`{"279": "fast", "5": 7, "x": "no", "17": "${"n".repeat(300)}"}`), { 279: "fast", 17: "n".repeat(200) });
  assert.deepEqual(withNote({ 279: "fast", 5: "old" }, 17, "slow", [279, 17]), { 279: "fast", 17: "slow" });
  assert.deepEqual(withNote({ 279: "fast" }, 279, "", [279]), {});
});

test("Undo puts back only what its removal took out; what came or went since, here or in another tab, stays", () => {
  const cases = [
    // before, taken, now, after
    [[1, 2, 3], [2], [1, 3], [1, 2, 3]],
    [[1, 2, 3], [1, 2, 3], [], [1, 2, 3]],
    // Emptied since in another tab: only the weapon this removal took is back.
    [[1, 2, 3], [2], [], [2]],
    // Added since: stays, after the ones put back.
    [[1, 2, 3], [2], [1, 3, 4], [1, 2, 3, 4]],
    // Seed 3 taken out since, elsewhere: it stays out.
    [[1, 2, 3], [1], [2], [1, 2]],
    // A weapon of the name of one taken out was added since: it stays, and the one taken out does not come back.
    [[1, 2, 3], [2], [1, 3, 102], [1, 3, 102]],
  ];
  for (const [before, taken, now, after] of cases) {
    assert.deepEqual(putBack(before, taken, now, nameOf), after, `${before} - ${taken}, now ${now}`);
  }
});

test("a shared list names each weapon it leaves out, by its seed and name", () => {
  const cases = [
    [[1, 2, 3], 5, ""],
    [[1, 2, 101], 5, "The link lists 3 weapons; 1 is left out: seed 101 (W1.QWX, as seed 1 before it): a weapon folder holds one file of each name."],
    [[1, 2, 3, 4, 5, 6], 5, "The link lists 6 weapons; 1 is left out: seed 6 (W6.QWX): beyond the 5 weapons a list holds."],
    [[1, 101, 201, 301, 401, 2, 3, 4, 5, 6, 7, 8, 9, 10], 5,
      "The link lists 14 weapons; 9 are left out: seed 101 (W1.QWX, as seed 1 before it), seed 201 (W1.QWX, as seed 1 before it), "
      + "seed 301 (W1.QWX, as seed 1 before it), and 1 more: a weapon folder holds one file of each name; "
      + "seed 6 (W6.QWX), seed 7 (W7.QWX), seed 8 (W8.QWX), and 2 more: beyond the 5 weapons a list holds."],
  ];
  for (const [list, most, words] of cases) {
    assert.equal(leftOutWords(list, addSeeds([], list, nameOf, most), nameOf), words, `${list}`);
  }
  // Beyond the bound, only the three named are drawn, however long the list.
  let named = 0;
  const own = (seed) => { named += 1; return `W${seed}.QWX`; };
  const long = Array.from({ length: 131072 }, (_, seed) => seed);
  const result = addSeeds([], long, own, 500);
  named = 0;
  assert.equal(leftOutWords(long, result, own), "The link lists 131,072 weapons; 130,572 are left out: "
    + "seed 500 (W500.QWX), seed 501 (W501.QWX), seed 502 (W502.QWX), and 130,569 more: beyond the 500 weapons a list holds.");
  assert.equal(named, 3);
});

test("a list's notes travel in its link encoded, and come back as text, bounded, whatever the link holds", () => {
  const notes = { 279: "fast, light & #1: ok", 17: "50% <b>x</b>", 9: "not listed" };
  const part = notesPart([279, 5, 17], notes);
  assert.equal(part, "279:fast%2C%20light%20%26%20%231%3A%20ok,17:50%25%20%3Cb%3Ex%3C%2Fb%3E");
  assert.doesNotMatch(part, /[&#\s]/);
  assert.deepEqual(readNotesPart(part), { 279: "fast, light & #1: ok", 17: "50% <b>x</b>" });
  assert.equal(notesPart([279, 5], {}), "");
  const cases = [
    ["", {}],
    ["279", {}],
    ["279:", {}],
    ["x:fast,5:ok", { 5: "ok" }],
    ["5:50%", { 5: "50%" }], // no encoding: as written
    ["5:a%0Ab%09c%E2%80%AEd", { 5: "a b c\u202ed" }],
    [`5:${"n".repeat(300)}`, { 5: "n".repeat(200) }],
  ];
  for (const [text, read] of cases) {
    assert.deepEqual(readNotesPart(text), read, text);
  }
});

test("the arrow keys move within a list of entries of two buttons, and stop at its ends", () => {
  const cases = [
    ["ArrowDown", { entry: 0, column: 1 }, { entry: 1, column: 1 }],
    ["ArrowUp", { entry: 2, column: 0 }, { entry: 1, column: 0 }],
    ["ArrowRight", { entry: 0, column: 1 }, { entry: 1, column: 0 }],
    ["ArrowLeft", { entry: 1, column: 0 }, { entry: 0, column: 1 }],
    ["Home", { entry: 3, column: 1 }, { entry: 0, column: 1 }],
    ["End", { entry: 0, column: 0 }, { entry: 3, column: 0 }],
    ["ArrowUp", { entry: 0, column: 1 }, { entry: 0, column: 1 }],
    ["ArrowDown", { entry: 3, column: 0 }, { entry: 3, column: 0 }],
    ["ArrowRight", { entry: 3, column: 1 }, { entry: 3, column: 1 }],
    ["ArrowLeft", { entry: 0, column: 0 }, { entry: 0, column: 0 }],
    ["Enter", { entry: 1, column: 0 }, null],
  ];
  for (const [key, from, to] of cases) {
    assert.deepEqual(movedTo(key, from, 4, 2), to, `${key} from ${JSON.stringify(from)}`);
  }
  assert.deepEqual(movedTo("ArrowDown", { entry: 0, column: 0 }, 3, 1), { entry: 1, column: 0 });
});
