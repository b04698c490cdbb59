// How the page repeats a player's own text in its answers. Pure: no document, no core.

export const kEchoLength = 40; // the longest piece of a seed text that an answer repeats

// A whole number as English writes it, thousands set apart by commas ("65,536"). Not the
// browser's toLocaleString: its first call on a cold page sets up the number formats, 15 to 30
// ms in Chromium (four times that on a phone), in the middle of loading or of the first filter.
export function grouped(count) {
  return String(count).replace(/\B(?=(\d{3})+(?!\d))/g, ",");
}

// A seed text as an answer repeats it: short enough to read, and saying how long it was; the
// piece shown in the form `shown` gives it (the command line's quoted form, say).
export function echo(text, shown = (piece) => piece) {
  return text.length <= kEchoLength ? shown(text)
    : `${shown(text.slice(0, kEchoLength))}… (${grouped(text.length)} characters)`;
}
