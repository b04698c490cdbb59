// The address: what a hash asks for, and the hash of a seed text read back as that text.
import assert from "node:assert/strict";
import { test } from "node:test";

import { addressOf, historyStep, pageLink, readAddress, readSeedList } from "./address.js";

// The core's largest whole seed, as the page is handed it.
const kLargestSeed = 4294967295;

test("a hash asks for one seed text, a collection, or nothing", () => {
  const cases = [
    ["#seed=279", { seed: "279" }],
    ["#seed=", { seed: "" }],
    ["#seeds=279,5,17", { seeds: "279,5,17" }],
    ["#seed=%26H1F", { seed: "&H1F" }],
    ["#seed=12%2034", { seed: "12 34" }],
    // Not an encoding: the text as written.
    ["#seed=50%", { seed: "50%" }],
    ["#seed=%E0%A4%A", { seed: "%E0%A4%A" }],
    ["#seed=a\nb", { seed: "a\nb" }],
    ["", null],
    ["#", null],
    ["#foo", null],
    ["#seedx=1", null],
  ];
  for (const [hash, wanted] of cases) {
    assert.deepEqual(readAddress(hash), wanted, hash);
  }
});

test("every seed text's address reads back as the same text", () => {
  for (const text of ["279", "&H1F", "50%", "12 34", "1E39", "#seeds=1", "é→", "", "   279\t", "\x00279", `${" ".repeat(250)}123456789`]) {
    assert.deepEqual(readAddress(addressOf(text)), { seed: text }, text);
  }
});

test("a seed list keeps its whole seeds and names the entries that are none", () => {
  const cases = [
    ["279,5,17", [279, 5, 17], []],
    [" 279 , 5 ", [279, 5], []],
    ["", [], [""]],
    ["abc", [], ["abc"]],
    ["279,,abc,2.5,-1,1e3,5", [279, 5], ["", "abc", "2.5", "-1", "1e3"]],
    [`${kLargestSeed},${kLargestSeed + 1},1${"0".repeat(300)}`, [kLargestSeed], [`${kLargestSeed + 1}`, `1${"0".repeat(300)}`]],
  ];
  for (const [text, seeds, unreadable] of cases) {
    assert.deepEqual(readSeedList(text, kLargestSeed), { seeds, unreadable }, text);
  }
});

test("a page link keeps the page's address and puts the hash in place of its own", () => {
  assert.equal(pageLink("file:///home/p/kravo.html#seed=5", "#seed=279"), "file:///home/p/kravo.html#seed=279");
  assert.equal(pageLink("https://example.org/kravo.html", "#seeds=1,2"), "https://example.org/kravo.html#seeds=1,2");
});

test("a weapon's address is pushed, replaces the one shown, or leaves the history alone", () => {
  const cases = [
    // [current hash, the weapon's address, how the view asks, the step]
    ["#seed=5", "#seed=279", "push", "push"],
    ["#seed=279", "#seed=279", "push", "replace"],  // the same weapon: no second entry
    ["#seed=5", "#seed=279", "replace", "replace"],
    ["#seed=279", "#seed=279", "replace", "replace"],
    ["#seed=5", "#seed=279", "none", null],
    ["#seed=5", "#seed=279", undefined, null],
  ];
  for (const [current, address, how, step] of cases) {
    assert.equal(historyStep(current, address, how), step, `${current} ${address} ${how}`);
  }
});
