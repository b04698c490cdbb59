// How the page repeats a player's own text in its answers. Pure: no document, no core.

export const kEchoLength = 40; // the longest piece of a seed text that an answer repeats

// A seed text as an answer repeats it: short enough to read, and saying how long it was; the
// piece shown in the form `shown` gives it (the command line's quoted form, say).
export function echo(text, shown = (piece) => piece) {
  return text.length <= kEchoLength ? shown(text)
    : `${shown(text.slice(0, kEchoLength))}… (${text.length.toLocaleString("en")} characters)`;
}
