// Each number column's range and spread over every weapon, as the core reads it from its index
// of where each value stands (no pass over the rows): the least and greatest value in words, and
// a small histogram beside the range boxes with the range being filtered marked on it.

import { $ } from "./dom.js";
import { grouped } from "./words.js";

const kBins = 32; // bars of the histogram: few enough to tell apart on a phone

// The histogram's bars: for each span of the spread, its first and last value, its rows, and
// whether it meets the range asked for (`low` to `high`, either end infinite; null: none).
export function spreadBars(spread, range = null) {
  return spread.rows.map((rows, i) => {
    const low = spread.least + i * spread.binWidth;
    const high = Math.min(spread.greatest, low + spread.binWidth - 1);
    return { low, high, rows, marked: range !== null && range.low <= range.high && high >= range.low && low <= range.high };
  });
}

// The range a column must lie in to pass every range asked of it; null when none is.
export function rangeOf(column, ranges) {
  const own = ranges.filter((range) => range.column === column);
  if (own.length === 0) {
    return null;
  }
  return { low: Math.max(...own.map((range) => range.low)), high: Math.min(...own.map((range) => range.high)) };
}

// What is known of a column from its values alone: its range over the weapons and, where it
// takes only 0 and 1, that it is an on/off switch.
export function spreadText(spread) {
  if (spread.least === spread.greatest) {
    return `${grouped(spread.least)} in every weapon.`;
  }
  if (spread.different === 2 && spread.least === 0 && spread.greatest === 1) {
    return "An on/off switch: 0 or 1 in every weapon.";
  }
  return `${grouped(spread.least)} to ${grouped(spread.greatest)} over the weapons, ${grouped(spread.different)} different values.`;
}

// The part over the core's rows: `header` the catalogue's columns, `columnNumbers` which of a
// row's numbers holds each, `spreadOfNumber(number, bins)` the core's spread of a row number,
// `ranges()` the ranges the filters ask for now ({ column, low, high }).
export function createColumnSpread({ header, columnNumbers, spreadOfNumber, ranges }) {
  const spreads = new Map(); // by column; the index never changes once whole
  let known = false;

  // The spread of a number column, or null before the core's index is whole.
  function spreadOf(column) {
    if (!known || columnNumbers[column] < 0) {
      return null;
    }
    if (!spreads.has(column)) {
      spreads.set(column, spreadOfNumber(columnNumbers[column], kBins));
    }
    return spreads.get(column);
  }

  // The figure beside the range boxes, made once.
  function figure() {
    let shown = $("range-spread");
    if (shown === null) {
      shown = document.createElement("figure");
      shown.id = "range-spread";
      shown.className = "filter range-spread";
      shown.style.margin = "0";
      const caption = document.createElement("figcaption");
      caption.id = "range-spread-words";
      const bars = document.createElementNS("http://www.w3.org/2000/svg", "svg");
      bars.setAttribute("aria-hidden", "true");
      bars.setAttribute("viewBox", `0 0 ${kBins * 4} 24`);
      bars.setAttribute("preserveAspectRatio", "none");
      bars.setAttribute("width", "128");
      bars.setAttribute("height", "24");
      shown.append(caption, bars);
      $("range-high").closest(".filter").after(shown);
    }
    return shown;
  }

  // Draws the chosen column's spread, its bars in the range asked for marked.
  function show() {
    const column = Number($("range-column").value);
    const spread = spreadOf(column);
    const shown = figure();
    shown.hidden = spread === null;
    if (spread === null) {
      return;
    }
    const range = rangeOf(column, ranges());
    const bars = spreadBars(spread, range);
    const most = Math.max(...bars.map((bar) => bar.rows));
    const width = (kBins * 4) / bars.length;
    const svg = shown.querySelector("svg");
    svg.replaceChildren(...bars.map((bar, i) => {
      const rect = document.createElementNS("http://www.w3.org/2000/svg", "rect");
      // A span that holds any weapon is at least a sliver high, so that it can be seen.
      const height = bar.rows === 0 ? 0 : Math.max(1, (bar.rows * 24) / most);
      rect.setAttribute("x", String(i * width));
      rect.setAttribute("width", String(Math.max(width - 0.5, 0.5)));
      rect.setAttribute("y", String(24 - height));
      rect.setAttribute("height", String(height));
      rect.setAttribute("fill", "currentColor");
      rect.setAttribute("opacity", range === null || bar.marked ? "1" : "0.35");
      rect.dataset.low = String(bar.low);
      rect.dataset.high = String(bar.high);
      rect.dataset.rows = String(bar.rows);
      if (bar.marked) {
        rect.dataset.marked = "";
      }
      return rect;
    }));
    // On screen the range alone, beside the boxes; the rest for a screen reader.
    const caption = $("range-spread-words");
    caption.replaceChildren(`${grouped(spread.least)} to ${grouped(spread.greatest)}`,
      Object.assign(document.createElement("span"), { className: "visually-hidden", textContent: ` in ${header[column]}: ${spreadText(spread)}` }));
    for (const id of ["range-low", "range-high"]) {
      $(id).min = String(spread.least);
      $(id).max = String(spread.greatest);
    }
    $("range-low").placeholder = String(spread.least);
    $("range-high").placeholder = String(spread.greatest);
  }

  // Once the core's index is whole.
  function start() {
    known = true;
    // Every change of the ranges (a range box typed in, a range added or taken away) and a view
    // from a link; not the name box's, which each letter typed would make a drawing longer.
    for (const id of ["range-column", "range-low", "range-high"]) {
      $(id).addEventListener("input", () => show());
    }
    $("filters").addEventListener("click", (event) => {
      if (event.target.closest("button") !== null) {
        show();
      }
    });
    addEventListener("hashchange", () => show());
    show();
  }

  return { start, show, spreadOf };
}
