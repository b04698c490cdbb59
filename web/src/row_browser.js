// Browsing the catalogue without leaving it: a row opened from the list shows its weapon beside
// the list (over its right-hand columns, or as a sheet on a narrow screen) with its console
// report, where its documented values stand, its file to download and a way to keep it;
// Previous and Next (the buttons, or the arrow keys on the list) walk the list in its order;
// "The whole weapon" shows the full view above, from which "Back to the list" returns to the
// same row, with the list as it was. The weapon beside the list is always the weapon shown: when
// another is shown (Back, the seed box, a collection entry), it closes; when the rows shown
// change (a sort, a filter), it keeps its weapon and finds that weapon's new place.

import { numberOf } from "./catalogue_data.js";
import { betterOf } from "./column_meanings.js";
import { $, say } from "./dom.js";
import { drawReport } from "./report.js";
import { standingsOf, standingText } from "./standing.js";
import { grouped } from "./words.js";

const kShownColumns = ["AMMO", "NUMOBJECTS", "SHOTDELAY", "LOADINGTIME"];
// Where the weapon is a sheet over the lower part of the window (the style sheet's width).
const kSheet = "(max-width: 60rem)";

// `catalogue` is the grid, `weapon` the weapon view (which the opened row's weapon also fills),
// `core` the core, `add(seeds)` keeps weapons and returns words.
export function createRowBrowser({ core, catalogue, weapon, add }) {
  let openSeed = -1; // the seed of the weapon open beside the list, or -1 when none is
  let position = -1; // its place among the rows shown, or -1 when it is not among them

  // The open weapon's place in the list, and the ways along it from there.
  function showPlace() {
    const rows = catalogue.data().shown;
    $("row-weapon-place").textContent = position === -1 ? `seed ${openSeed}, not among the rows shown now`
      : `row ${grouped(position + 1)} of ${grouped(rows.length)}, seed ${openSeed}`;
    $("row-previous").disabled = position <= 0;
    $("row-next").disabled = position === -1 || position === rows.length - 1;
  }

  function fill() {
    const { view, header, shown: rows, countsOf } = catalogue.data();
    const { fileName } = weapon.shown;
    $("row-weapon-name").textContent = fileName;
    showPlace();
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
      dd.textContent = standingText(standing, betterOf(name));
      summary.append(dt, dd);
    }
    const link = $("row-download");
    link.href = $("download").href;
    link.download = fileName;
    link.textContent = `Download ${fileName}`;
    say("row-status", "");
  }

  // On a narrow screen the row with the keyboard's place is kept above the sheet, the page
  // scrolled as far as that needs (the page has room below for it while the sheet is open).
  function keepRowAboveSheet() {
    const row = $("catalogue-body").querySelector(`tr[data-position="${position}"]`);
    if (!matchMedia(kSheet).matches || row === null) {
      return;
    }
    const sheetTop = $("row-weapon").getBoundingClientRect().top;
    const { top, bottom } = row.getBoundingClientRect();
    if (bottom > sheetTop) {
      window.scrollBy(0, bottom - sheetTop + 8);
    } else if (top < 0) {
      window.scrollBy(0, top - 8);
    }
  }

  // Told by the grid of a row opened there.
  function opened(at) {
    position = at;
    openSeed = weapon.shown.seed;
    $("row-weapon").hidden = false;
    document.body.classList.add("row-open");
    fill();
    keepRowAboveSheet();
  }

  // Closes the panel where it is, the focus left where it was.
  function hide() {
    $("row-weapon").hidden = true;
    document.body.classList.remove("row-open");
    position = -1;
    openSeed = -1;
  }

  // Told of every weapon shown. One the list opens is opened() in the same task; any other
  // (Back and Forward, the seed box, the collection) closes the panel, whose buttons would act
  // on a weapon no longer shown.
  function weaponShown() {
    if (openSeed === -1 || weapon.shown.seed === openSeed) {
      return;
    }
    const was = openSeed;
    queueMicrotask(() => {
      if (openSeed === was) {
        hide();
        say("catalogue-status", `The weapon beside the list is closed: ${weapon.shown.fileName || "no weapon"} is shown above.`);
      }
    });
  }

  // Told when the rows shown changed (a sort, a filter): the open weapon's place among them.
  function rowsChanged() {
    if (openSeed === -1) {
      return;
    }
    const { view, shown: rows } = catalogue.data();
    position = rows.findIndex((row) => numberOf(view, row, 0) === openSeed);
    showPlace();
  }

  // The next or previous row from `from`: the open weapon's row, or on the list the row with
  // the keyboard's place (after a filter the two can differ, and the keys go from the focus).
  function step(by, fromList, from = position) {
    const rows = catalogue.data().shown;
    if (from !== -1 && from + by >= 0 && from + by < rows.length) {
      catalogue.openAt(from + by, { focus: fromList });
    }
  }

  // Closes the weapon beside the list; the keyboard's place stays on its row.
  function close() {
    const back = position;
    hide();
    if (back !== -1) {
      catalogue.focusAt(back);
    }
  }

  function start() {
    $("row-previous").addEventListener("click", () => step(-1, false));
    $("row-next").addEventListener("click", () => step(1, false));
    $("row-add").addEventListener("click", () => say("row-status", add([openSeed])));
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
      const focused = event.target.closest?.("tr[data-position]");
      if ($("row-weapon").hidden || focused === null) {
        return;
      }
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.stopImmediatePropagation();
        event.preventDefault();
        step(event.key === "ArrowDown" ? 1 : -1, true, Number(focused.dataset.position));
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
      hide();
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

  return { start, opened, weaponShown, rowsChanged, seed: () => openSeed };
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
