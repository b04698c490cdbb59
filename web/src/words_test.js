// How answers repeat a player's text.
import assert from "node:assert/strict";
import { test } from "node:test";

import { echo, grouped, kEchoLength } from "./words.js";

test("a short text is repeated whole, a long one cut with its length said", () => {
  assert.equal(echo("x".repeat(kEchoLength)), "x".repeat(kEchoLength));
  assert.equal(echo("7".repeat(100000)), `${"7".repeat(kEchoLength)}… (100,000 characters)`);
  // Only the piece shown is put in the given form.
  assert.equal(echo("\n".repeat(100), (piece) => `<${piece.length}>`), `<${kEchoLength}>… (100 characters)`);
});

test("whole numbers are grouped by thousands as English writes them", () => {
  for (const count of [0, 7, 999, 1000, 9999, 65536, 100000, 999999, 1000000, 4294967295, -1, -1234, -100000]) {
    assert.equal(grouped(count), count.toLocaleString("en"), String(count));
  }
});
