// The report's renderer: colour marks, CR LF line breaks and the console's wrap, without a page.
import assert from "node:assert/strict";
import { test } from "node:test";

import { reportLines as linesOn } from "./report.js";

// The page's console: 80 columns, starting in light grey.
const reportLines = (bytes, columns = 80) => linesOn(bytes, { columns, colour: 7 });

const plain = (lines) => lines.map((line) => line.map((piece) => `${piece.colour}:${piece.text}`).join("|"));

test("colour marks change the colour until the next mark, across line breaks", () => {
  assert.deepEqual(plain(reportLines("a\x1bbammo\x1b7 → 4\r\nrest\r\n\x1bfNAME\r\n")),
    ["7:a|11:ammo|7: → 4", "7:rest", "15:NAME"]);
});

test("the report starts in the console's own colour", () => {
  assert.deepEqual(plain(linesOn("a\x1bfb", { columns: 80, colour: 2 })), ["2:a|15:b"]);
});

test("the last line break leaves no line, an empty line inside the report stays", () => {
  const cases = [
    ["one\r\n", ["7:one"]],
    ["one", ["7:one"]],
    ["one\r\n\r\ntwo\r\n", ["7:one", "", "7:two"]],
    ["", []],
    ["\x1bc\r\n", [""]], // a line of only a colour change is an empty line
  ];
  for (const [bytes, wanted] of cases) {
    assert.deepEqual(plain(reportLines(bytes)), wanted, JSON.stringify(bytes));
  }
});

test("a line wraps at the console's width, in the middle of a piece and at a colour change", () => {
  const lines = reportLines(`${"x".repeat(78)}\x1bcabcd\r\n`, 80);
  assert.deepEqual(plain(lines), [`7:${"x".repeat(78)}|12:ab`, "12:cd"]);
  // Exactly the width fills the line without an empty one after it.
  assert.deepEqual(plain(reportLines(`${"y".repeat(80)}\r\nz\r\n`, 80)), [`7:${"y".repeat(80)}`, "7:z"]);
  assert.deepEqual(plain(reportLines("abcdefg", 3)), ["7:abc", "7:def", "7:g"]);
});
