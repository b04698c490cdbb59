// The rows shown as CSV: the command line's bytes for the same rows, header first.
import assert from "node:assert/strict";
import { test } from "node:test";

import { catalogueCsv } from "./catalogue_csv.js";

test("rows are written in the order given, as --list writes them, each line ending in LF", () => {
  // Two rows of a seed and two numbers, their names NUL-padded to 8 bytes.
  const view = {
    numbers: new Int32Array([0, 4, -1, 279, 28, 1004]), numbersAt: 0, rowNumbers: 3,
    names: new Uint8Array([...Buffer.from("NSP\0\0\0\0\0"), ...Buffer.from("QJQYQXNC")]), namesAt: 0, nameBytes: 8, count: 2,
  };
  const header = ["SEED", "NAME", "AMMO", "TIMETOEXPLODE"];
  assert.equal(catalogueCsv(view, header, [1, 0]), "SEED,NAME,AMMO,TIMETOEXPLODE\n279,QJQYQXNC,28,1004\n0,NSP,4,-1\n");
  assert.equal(catalogueCsv(view, header, []), "SEED,NAME,AMMO,TIMETOEXPLODE\n");
});
