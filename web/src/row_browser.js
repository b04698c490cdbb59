// Browsing the catalogue without leaving it: a row opened from the list shows its weapon beside
// the list (over its right-hand columns, or as a sheet on a narrow screen) with its console
// report, where its documented values stand, its file to download and a way to keep it;
// Previous and Next (the buttons, or the arrow keys on the list) walk the list in its order;
// "The whole weapon" shows the full view above, from which "Back to the list" returns to the
// same row, with the list as it was.

import { $, say } from "./dom.js";
import { drawReport } from "./report.js";
import { standingsOf, standingText } from "./standing.js";
import { grouped } from "./words.js";

const kShownColumns = ["AMMO", "NUMOBJECTS", "SHOTDELAY", "LOADINGTIME"];

// `catalogue` is the grid, `weapon` the weapon view (which the opened row's weapon also fills),
// `core` the core, `add(seeds)` keeps weapons and returns words.
export function createRowBrowser({ core, catalogue, weapon, add }) {
  let position = -1; // the row open beside the list, or -1

  function fill() {
    const { view, header, shown: rows, countsOf } = catalogue.data();
    const { fileName, seed } = weapon.shown;
    $("row-weapon-name").textContent = fileName;
    $("row-weapon-place").textContent = `row ${grouped(position + 1)} of ${grouped(rows.length)}, seed ${seed}`;
    drawReport($("row-report"), core.report(), { columns: core.consoleWidth, colour: core.defaultColour });
    $("row-report").setAttribute("aria-label", `Console report of ${fileName}`);
    const [standings] = standingsOf(view, [rows[position]], header.length, countsOf);
    const summary = $("row-summary");
    summary.replaceChildren();
    for (const name of kShownColumns) {
      const standing = standings[header.indexOf(name)];
      const dt = document.createElement("dt");
      dt.textContent = `${name} ${standing.value}`;
      const dd = document.createElement("dd");
      dd.className = "meaning";
      dd.textContent = standingText(standing);
      summary.append(dt, dd);
    }
    const link = $("row-download");
    link.href = $("download").href;
    link.download = fileName;
    link.textContent = `Download ${fileName}`;
    $("row-previous").disabled = position === 0;
    $("row-next").disabled = position === rows.length - 1;
    say("row-status", "");
  }

  // Told by the grid of a row opened there.
  function opened(at) {
    position = at;
    $("row-weapon").hidden = false;
    fill();
  }

  function step(by, fromList) {
    const rows = catalogue.data().shown;
    if (position !== -1 && position + by >= 0 && position + by < rows.length) {
      catalogue.openAt(position + by, { focus: fromList });
    }
  }

  // Closes the weapon beside the list; the keyboard's place stays on its row.
  function close() {
    const back = position;
    $("row-weapon").hidden = true;
    position = -1;
    if (back !== -1) {
      catalogue.focusAt(back);
    }
  }

  function start() {
    $("row-previous").addEventListener("click", () => step(-1, false));
    $("row-next").addEventListener("click", () => step(1, false));
    $("row-add").addEventListener("click", () => say("row-status", add([weapon.shown.seed])));
    $("row-close").addEventListener("click", close);
    $("row-weapon").addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        close();
        event.preventDefault();
      }
    });
    // On the list, with a row's weapon open beside it, the arrow keys walk the list and the
    // weapon follows; Escape closes it and leaves the list's focus where it is.
    $("catalogue-body").addEventListener("keydown", (event) => {
      if ($("row-weapon").hidden) {
        return;
      }
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.stopImmediatePropagation();
        event.preventDefault();
        step(event.key === "ArrowDown" ? 1 : -1, true);
      } else if (event.key === "Escape") {
        close();
        event.preventDefault();
      }
    }, { capture: true });
    // The whole weapon above, and the way back to the same row with the page and the list
    // scrolled as they were.
    let place = null;
    $("row-full").addEventListener("click", () => {
      place = { position, pageY: window.scrollY, listY: $("table-scroller").scrollTop };
      $("row-weapon").hidden = true;
      position = -1;
      $("back-to-list").hidden = false;
      $("weapon-title").scrollIntoView({ block: "start" });
      $("back-to-list-button").focus({ preventScroll: true });
    });
    $("back-to-list-button").addEventListener("click", () => {
      $("back-to-list").hidden = true;
      if (place !== null) {
        window.scrollTo(0, place.pageY);
        $("table-scroller").scrollTop = place.listY;
        catalogue.focusAt(place.position);
        place = null;
      }
    });
  }

  return { start, opened };
}

// Runs `action` (which changes the weapon above the list, and so the page's height there) with
// `element` kept where it is in the window.
export function keepInPlace(element, action) {
  const before = element.getBoundingClientRect().top;
  action();
  const moved = element.getBoundingClientRect().top - before;
  if (moved !== 0) {
    window.scrollBy(0, moved);
  }
}
