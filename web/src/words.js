// How the page repeats a player's own text in its answers. Pure: no document, no core.

export const kEchoLength = 40; // the longest piece of a seed text that an answer repeats

// A seed text as an answer repeats it: short enough to read, and saying how long it was.
export function echo(text) {
  return text.length <= kEchoLength ? text
    : `${text.slice(0, kEchoLength)}… (${text.length.toLocaleString("en")} characters)`;
}
