// The console report as the console draws it: the core's report bytes cut into coloured pieces
// of lines (pure), and those drawn into the page's console box.

// The report's lines as a console of this width shows them, starting in this colour: colour
// changes are 0x1B and a hexadecimal digit, line breaks CR LF, and a line wraps at the width.
// Each line is a list of { colour, text } pieces.
export function reportLines(bytes, { columns, colour: startColour }) {
  const lines = [];
  let colour = startColour;
  for (const text of bytes.split("\r\n")) {
    let line = [];
    let width = 0;
    for (let at = 0; at < text.length;) {
      if (text[at] === "\x1b") {
        colour = parseInt(text[at + 1], 16);
        at += 2;
        continue;
      }
      const next = text.indexOf("\x1b", at);
      const end = next === -1 ? text.length : next;
      let piece = text.slice(at, end);
      at = end;
      while (piece.length > 0) {
        if (width === columns) {
          lines.push(line);
          line = [];
          width = 0;
        }
        const part = piece.slice(0, columns - width);
        line.push({ colour, text: part });
        width += part.length;
        piece = piece.slice(part.length);
      }
    }
    lines.push(line);
  }
  if (lines.length > 0 && lines[lines.length - 1].length === 0) {
    lines.pop(); // the last line break leaves the cursor on an empty line
  }
  return lines;
}

// Draws the report into the box: a span per piece, classed by its colour, and the box as wide
// as the longest line, at most the console's width.
export function drawReport(box, bytes, console) {
  box.replaceChildren();
  let longest = 1;
  reportLines(bytes, console).forEach((line, number) => {
    if (number > 0) {
      box.append("\n");
    }
    let width = 0;
    for (const piece of line) {
      const span = document.createElement("span");
      span.className = `c${piece.colour}`;
      span.textContent = piece.text;
      box.append(span);
      width += piece.text.length;
    }
    longest = Math.max(longest, width);
  });
  box.style.setProperty("--columns", String(longest));
}
