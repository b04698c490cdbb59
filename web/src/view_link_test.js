// A view of the catalogue in the address: written, read back the same, and every part that
// cannot be read said.
import assert from "node:assert/strict";
import { test } from "node:test";

import { hashPairs, isViewOnly, kPlainView, readView, splitHash, viewPart } from "./view_link.js";

const header = ["SEED", "NAME", "AMMO", "BLOOD", "LOADINGTIME", "TEMP2"];
// A view with these fields, the rest as the plain view's.
const viewOf = (fields) => ({ ...kPlainView, ranges: [], ...fields });

test("a view is written as a short part of the address and read back as the same view", () => {
  const cases = [
    [kPlainView, ""],
    [viewOf({ sort: 4, descending: true }), "sort=-LOADINGTIME"],
    [viewOf({ sort: 1, name: "K R&" }), "sort=NAME&name=K%20R%26"],
    [viewOf({ ranges: [{ column: 2, low: 20, high: Infinity }, { column: 3, low: -Infinity, high: 50 },
      { column: 2, low: 28, high: 28 }, { column: 0, low: -5, high: 2.5 }] }), "AMMO=20..&BLOOD=..50&AMMO=28&SEED=-5..2.5"],
    // A second sort key, and one after the seed's own order.
    [viewOf({ sort: 4, descending: true, then: { sort: 2, descending: false } }), "sort=-LOADINGTIME,AMMO"],
    [viewOf({ then: { sort: 1, descending: true } }), "sort=SEED,-NAME"],
    [viewOf({ name: "KR", match: "starts" }), "name=KR&match=starts"],
    [viewOf({ name: "RPSJL", match: "is", ranges: [{ column: 5, low: 500, high: Infinity }] }), "name=RPSJL&match=is&TEMP2=500.."],
    [viewOf({ columns: [2, 5] }), "columns=AMMO,TEMP2"],
    [viewOf({ columns: [] }), "columns="], // every number column set aside
  ];
  for (const [view, part] of cases) {
    assert.equal(viewPart(view, header), part);
    assert.deepEqual(readView(hashPairs(part), header), { view: { ...view, ranges: [...view.ranges] }, problems: [], rest: [] }, part);
  }
});

test("what cannot be read is said, what can is kept, and what is not the view's is left", () => {
  const { view, problems, rest } = readView(hashPairs("#seed=279&sort=FOO&AMMO=abc&AMMO=..&BLOOD=5..9&name=50%&NAME=X"), header);
  assert.deepEqual(view, viewOf({ name: "50%", ranges: [{ column: 3, low: 5, high: 9 }] }));
  assert.deepEqual(problems, [
    "sort=FOO: no column is called FOO",
    "AMMO=abc: not a range (AMMO=20..30, AMMO=20.., AMMO=..30 or AMMO=28)",
    "AMMO=..: not a range (AMMO=20..30, AMMO=20.., AMMO=..30 or AMMO=28)",
  ]);
  assert.deepEqual(rest, [["seed", "279"], ["NAME", "X"]]);
  assert.deepEqual(hashPairs("#a=1&b"), [["a", "1"], ["b", ""]]);
  // Sort keys: a column named twice counts once, an unknown one is said, a third is dropped.
  const sorts = readView(hashPairs("#sort=AMMO,-AMMO,FOO,BLOOD,NAME&match=begins"), header);
  assert.deepEqual(sorts.view, viewOf({ sort: 2, then: { sort: 3, descending: false } }));
  const columns = readView(hashPairs("#columns=TEMP2,NAME,AMMO,TEMP2,FOO"), header);
  assert.deepEqual(columns.view, viewOf({ columns: [2, 5] }));
  assert.deepEqual(columns.problems, ["columns=TEMP2,NAME,AMMO,TEMP…: NAME is no number column", "columns=TEMP2,NAME,AMMO,TEMP…: FOO is no number column"]);
  assert.deepEqual(sorts.problems, [
    "sort=AMMO,-AMMO,FOO,BLOOD…: no column is called FOO",
    "sort=AMMO,-AMMO,FOO,BLOOD…: only the first two columns are sorted by",
    'match=begins: the name matches by "contains", "starts" or "is"',
  ]);
});

test("a hash splits into its weapon and its view; a view alone is known as one", () => {
  assert.deepEqual(splitHash("#seed=279&sort=-AMMO&AMMO=20.."), { weapon: "#seed=279", view: "sort=-AMMO&AMMO=20.." });
  assert.deepEqual(splitHash("#seeds=279,5"), { weapon: "#seeds=279,5", view: "" });
  // A list's notes go with its seeds, wherever they stand; a single weapon has none.
  assert.deepEqual(splitHash("#seeds=279,5&sort=NAME&notes=279:fast&AMMO=5"), { weapon: "#seeds=279,5&notes=279:fast", view: "sort=NAME&AMMO=5" });
  assert.deepEqual(splitHash("#seed=279&notes=279:fast"), { weapon: "#seed=279", view: "notes=279:fast" });
  assert.deepEqual(splitHash("#sort=NAME"), { weapon: "", view: "sort=NAME" });
  assert.deepEqual(splitHash(""), { weapon: "", view: "" });
  assert.equal(isViewOnly("#sort=NAME&BLOOD=..5"), true);
  assert.equal(isViewOnly("#SEED=5..9&sort=AMMO"), true);
  assert.equal(isViewOnly("#TEMP2=500..&name=K&match=is"), true);
  for (const hash of ["#seed=279&sort=NAME", "#foo", "#SEED=279", ""]) {
    assert.equal(isViewOnly(hash), false, hash);
  }
});

test("a link's view is bounded: a number too large is no range end, a long name is cut, and what is said is short", () => {
  const nines = "9".repeat(400);
  const { view, problems } = readView(hashPairs(`#AMMO=${nines}..&BLOOD=..-${nines}&AMMO=${nines}&BLOOD=3..4&name=${"k".repeat(300)}&sort=${"X".repeat(50)}`), header);
  assert.deepEqual(view.ranges, [{ column: 3, low: 3, high: 4 }]);
  assert.equal(view.name, "k".repeat(255));
  assert.deepEqual(problems, [
    `AMMO=${"9".repeat(20)}…: a number too large`,
    `BLOOD=..-${"9".repeat(17)}…: a number too large`,
    `AMMO=${"9".repeat(20)}…: a number too large`,
    "name: only its first 255 characters are kept",
    `sort=${"X".repeat(20)}…: no column is called ${"X".repeat(20)}…`,
  ]);
  // Written back, the view reads as itself.
  assert.deepEqual(readView(hashPairs(viewPart(view, header)), header).problems, []);
});

test("what is read otherwise than written is told: letter case, a key given twice, ends the wrong way round, empty parts", () => {
  const plain = { sort: 0, descending: false, then: null, name: "", match: "contains", ranges: [], columns: null };
  const cases = [
    ["sort=ammo", { ...plain, sort: 2 }, ["ammo: read as AMMO"]],
    ["sort=-Loadingtime&blood=5", { ...plain, sort: 4, descending: true, ranges: [{ column: 3, low: 5, high: 5 }] },
      ["Loadingtime: read as LOADINGTIME", "blood: read as BLOOD"]],
    ["sort=-LOADINGTIME&sort=AMMO", { ...plain, sort: 2 }, ["sort given more than once: the last, sort=AMMO, is kept"]],
    ["name=K&name=R", { ...plain, name: "R" }, ["name given more than once: the last, name=R, is kept"]],
    ["AMMO=30..20", { ...plain, ranges: [{ column: 2, low: 30, high: 20 }] },
      ["AMMO=30..20: its first end is above its second, so no weapon matches it"]],
    ["AMMO=20..20", { ...plain, ranges: [{ column: 2, low: 20, high: 20 }] }, []],
    ["&&AMMO=5&", { ...plain, ranges: [{ column: 2, low: 5, high: 5 }] }, ['an empty part ("&&", or "&" at the end): left out']],
    ["&", plain, ['an empty part ("&&", or "&" at the end): left out']],
  ];
  for (const [part, view, problems] of cases) {
    assert.deepEqual(readView(hashPairs(part), header), { view, problems, rest: [] }, part);
  }
  // "seed" is the weapon's key, not the SEED column's, in any case but capitals.
  assert.deepEqual(readView(hashPairs("seed=5&SEED=1..3"), header).rest, [["seed", "5"]]);
});
