// Each column's meaning: the documented ones say it, the others say that nothing is known.
import assert from "node:assert/strict";
import { test } from "node:test";

import { isDocumented, meaningOf } from "./column_meanings.js";

test("the modders' table gives the documented meanings; the rest are said to be undocumented", () => {
  assert.equal(meaningOf("AMMO"), "Shots in one load: 1, 4, 8, … 28.");
  assert.match(meaningOf("LOADINGTIME"), /from temp2 to twice temp2/);
  for (const column of ["ACCADD", "DISTROBUTION", "TIMETOEXPLODEV"]) {
    assert.equal(isDocumented(column), false);
    assert.match(meaningOf(column), /^Not documented/);
  }
});
