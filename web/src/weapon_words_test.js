// The weapon view's words: what the seed box says of what a text made, cut where it must be.
import assert from "node:assert/strict";
import { test } from "node:test";

import { carriedAnswer, clockAnswer, failureAnswer, nameAnswer, offerLead, seedAnswer, titleOf } from "./weapon_words.js";

// The command line's quoted form for the two texts below that need it; others as they are.
const quoted = (text) => ({ "\x01279": "$'\\x01279'", "\n": "$'\\n'" })[text] ?? text;
const whole = (text) => ({ text, cut: false });

test("the seed box says what a seed text was read as, as the command line reads it", () => {
  const blanks = " ".repeat(300);
  const cases = [
    // [seed text, what the program reads of it, that without blanks around it, the number, the smallest seed, the answer]
    ["279", whole("279"), "279", 279, 279, "RPSJL.QWX, made from seed 279."],
    [" 279 ", whole(" 279 "), "279", 279, 279, "RPSJL.QWX, made from seed 279."],
    ["2.5", whole("2.5"), "2.5", 2.5, 3, "X.QWX, made from seed 2.5. Seed 3 makes it too."],
    ["\x01279", whole("\x01279"), "\x01279", 0, 0, "X.QWX, made from seed $'\\x01279'. Seed 0 makes it too."],
    ["abc", whole("abc"), "abc", 0, 0, "\"abc\" has no digits: it reads as seed 0, as on the command line: X.QWX."],
    ["  ", whole("  "), "", 0, 0, "An empty seed reads as seed 0, as on the command line: X.QWX."],
    ["\n", whole("\n"), "\n", 0, 0, "$'\\n' has no digits: it reads as seed 0, as on the command line: X.QWX."],
    // Digits past the characters read are never seen.
    [`${blanks}279`, { text: " ".repeat(255), cut: true }, "", 0, 0,
      `"${" ".repeat(40)}… (303 characters)" has no digits in the 255 characters the program reads: it reads as seed 0, as on the command line: X.QWX.`],
    // A number cut by the limit is said as far as it is read.
    [`${" ".repeat(250)}123456789`, { text: `${" ".repeat(250)}12345`, cut: true }, "12345", 12345, 12345, "X.QWX, made from seed 12345."],
  ];
  for (const [seedText, read, trimmed, number, seed, answer] of cases) {
    const fileName = answer.startsWith("RPSJL") ? "RPSJL.QWX" : "X.QWX";
    assert.equal(seedAnswer({ fileName, seed, seedText, read, trimmed, number, quoted }), answer, JSON.stringify(seedText));
  }
});

test("a failure is the command line's line, cut after 120 characters with the text's length", () => {
  assert.equal(failureAnswer("seed number out of range: 1E39", "1E39", "Overflow"),
    "kravo: seed number out of range: 1E39\nThe program stops there with \"Overflow\" and writes no file: its report is below.");
  const long = `1E39${"0".repeat(99996)}`;
  const line = `seed number out of range: ${long.slice(0, 255)}`;
  const [first, second] = failureAnswer(line, long, "Overflow").split("\n");
  assert.equal(first, `kravo: ${line}`.slice(0, 120) + "… (100,000 characters)");
  assert.equal(second, "The program stops there with \"Overflow\" and writes no file: its report is below.");
});

test("a name's answer says how many weapons have it and what the text makes as a seed", () => {
  const asSeed = { trimmed: "rpsjl.qwx", number: 0, fileName: "NSP.QWX" };
  assert.equal(nameAnswer({ fileName: "RPSJL.QWX", name: "RPSJL", seed: 279, count: 1, asSeed, quoted }),
    "RPSJL.QWX, the weapon named RPSJL: seed 279 makes it. As a seed, \"rpsjl.qwx\" has no digits and reads as seed 0, as on the command line: NSP.QWX.");
  assert.equal(nameAnswer({ fileName: "CON.QWX", name: "CON", seed: 2066, count: 3, asSeed: null, quoted }),
    "CON.QWX, seed 2066: the first of the 3 weapons named CON, the others below.");
  assert.equal(offerLead("AHVO", 2), "AHVO is the name of 2 weapons: ");
  assert.equal(offerLead("RPSJL", 1), "RPSJL is a weapon: ");
});

test("the address's note, the clock's answer and the title", () => {
  assert.equal(carriedAnswer(false, 1255), "\nThe address and its link hold its first 1,255 characters, blanks included: the program reads no further.");
  assert.equal(carriedAnswer(true, 5), "\nThe address and its link hold the name alone, without the blanks around it.");
  assert.equal(clockAnswer("NSP.QWX", { hours: 7, minutes: 5, seconds: 0, hundredths: 3 }, "0"),
    "NSP.QWX, made from the clock at 07:05:00.03; seed 0 makes it again.");
  assert.equal(titleOf({ failure: "", name: "RPSJL", seed: 279 }), "RPSJL, seed 279 · kravo");
  assert.equal(titleOf({ failure: "Overflow", name: "", seed: -1 }), "Overflow · kravo");
});
