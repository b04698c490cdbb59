// Browsing the catalogue without leaving it: a row opened from the list shows its weapon beside
// the list (in the layout, the list narrower, or as a sheet at the foot of a narrow window) with
// its console report, where its documented values stand, its file to download and a way to keep
// it; Previous and Next (the buttons, or the arrow keys on the list or on the panel's buttons)
// walk the list in its order. Opening a row is a history entry and walking from it replaces that
// entry, so one Back closes the panel, with the list left where it is in the window. "The whole
// weapon" shows the full view above, from which "Back to the list" returns to the same row, with
// the list as it was. The weapon beside the list is always the weapon shown: when another is
// shown (Back, the seed box, a collection entry), it closes; when the rows shown change (a sort,
// a filter), it keeps its weapon and finds that weapon's new place. What it says about the list
// is withdrawn as soon as it stops being true.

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
  let walking = false; // while Previous or Next opens the next row
  let told = ""; // what this panel said last in the catalogue's status line
  let place = null; // where "Back to the list" returns: the row, the page's and list's scrolls, the seed
  let closedFor = -1; // the weapon shown above when the panel closed for it

  // Says a line in the catalogue's status, and withdraws it once it is no longer true (a line
  // someone else has said since is theirs, and stays).
  function tell(text) {
    told = text;
    say("catalogue-status", text);
  }
  function withdraw() {
    if (told !== "" && $("catalogue-status").textContent === told) {
      say("catalogue-status", "");
    }
    told = "";
  }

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
    const [standings] = standingsOf(view, [rows[position]], header.length, countsOf);
    const summary = $("row-summary");
    summary.replaceChildren();
    for (const name of kShownColumns) {
      const standing = standings[header.indexOf(name)];
      const pair = document.createElement("div");
      const dt = document.createElement("dt");
      dt.textContent = `${name} ${standing.value}`;
      const dd = document.createElement("dd");
      dd.className = "meaning";
      dd.textContent = standingText(standing, betterOf(name));
      pair.append(dt, dd);
      summary.append(pair);
    }
    const link = $("row-download");
    link.href = $("download").href;
    link.download = fileName;
    // The file's name is the panel's title too: a phone's sheet shows it there alone.
    const name = Object.assign(document.createElement("span"), { className: "row-download-name", textContent: ` ${fileName}` });
    link.replaceChildren("Download", name);
    say("row-status", "");
  }

  // Keeps the open weapon in the window. On a narrow screen the list is as tall as the window
  // leaves above the sheet (the style sheet's --sheet), and the row with the keyboard's place is
  // kept above the sheet, the page scrolled as far as that needs.
  function keepInSight() {
    if (!matchMedia(kSheet).matches) {
      // Beside the list, the panel is brought wholly into the window (it stays there while the
      // list is in it).
      const { top, bottom } = $("row-weapon").getBoundingClientRect();
      if (bottom > innerHeight) {
        window.scrollBy(0, Math.min(bottom - innerHeight, top - 8));
      }
      return;
    }
    $("catalogue-browse").style.setProperty("--sheet", `${$("row-weapon").getBoundingClientRect().height}px`);
    if (position !== -1) {
      catalogue.focusAt(position, { focus: false });
    }
    const row = $("catalogue-body").querySelector(`tr[data-position="${position}"]`);
    if (row === null) {
      return;
    }
    // The list's top, with its headings, is kept in the window, so that its numbers can be told
    // by column (at 200% zoom the room above the sheet is a few rows).
    const list = $("table-scroller");
    if (list.getBoundingClientRect().top < 0) {
      window.scrollBy(0, list.getBoundingClientRect().top);
    }
    // Where the sheet's top is once the window has scrolled: at the window's foot, or higher at
    // its own place under the list (its box's position can lag behind the list's new height).
    const { height } = $("row-weapon").getBoundingClientRect();
    const sheetTop = Math.min(innerHeight, $("catalogue-browse").getBoundingClientRect().bottom) - height;
    const needed = row.getBoundingClientRect().bottom - sheetTop + 8;
    if (needed > 0) {
      // The window scrolls as far as the list's top; the rest of the way the list scrolls inside.
      const byWindow = Math.min(needed, Math.max(0, list.getBoundingClientRect().top));
      window.scrollBy(0, byWindow);
      if (needed > byWindow) {
        list.scrollTop += needed - byWindow;
      }
    }
  }

  // Back and Forward close the panel: the weapon above may change height, and the browser puts
  // back the page's scroll of the entry it returns to; the list is kept where it is in the window,
  // put back before the next frame. Listened to from the page's start, before the page's own
  // listener that shows the weapon: an engine that calls a window's listeners in the order they
  // were added, capturing or not, would call this one too late, with the panel closed and the
  // list moved already.
  for (const name of ["popstate", "hashchange"]) {
    window.addEventListener(name, () => {
      if (openSeed === -1) {
        return;
      }
      const list = $("table-scroller");
      const before = list.getBoundingClientRect().top;
      requestAnimationFrame(() => {
        const moved = list.getBoundingClientRect().top - before;
        if (moved !== 0) {
          window.scrollBy(0, moved);
        }
      });
    }, { capture: true });
  }

  // Told by the grid of a row opened there.
  function opened(at) {
    position = at;
    openSeed = weapon.shown.seed;
    $("row-weapon").hidden = false;
    document.body.classList.add("row-open");
    fill();
    tell(`Seed ${openSeed}, ${weapon.shown.fileName}, is open beside the list.`);
    keepInSight();
  }

  // Closes the panel where it is, the focus left where it was (or on the list's row, when it was
  // on the panel, which is gone).
  function hide() {
    const focusWasInside = $("row-weapon").contains(document.activeElement);
    const back = position;
    $("row-weapon").hidden = true;
    document.body.classList.remove("row-open");
    position = -1;
    openSeed = -1;
    withdraw();
    // The list is as tall as before the sheet, its rows drawn for that height.
    $("catalogue-browse").style.removeProperty("--sheet");
    if (back !== -1) {
      catalogue.focusAt(back, { focus: focusWasInside });
    }
  }

  // "Back to the list" is offered only while the weapon it left is the one shown.
  function dropWayBack() {
    $("back-to-list").hidden = true;
    place = null;
  }

  // Told of every weapon shown. One the list opens is opened() in the same task; any other
  // (Back and Forward, the seed box, the collection) closes the panel, whose buttons would act
  // on a weapon no longer shown.
  function weaponShown() {
    if (place !== null && weapon.shown.seed !== place.seed) {
      dropWayBack();
    }
    if (openSeed === -1) {
      // The line saying which weapon is shown above holds no longer.
      if (weapon.shown.seed !== closedFor) {
        withdraw();
      }
      return;
    }
    if (weapon.shown.seed === openSeed) {
      return;
    }
    const was = openSeed;
    queueMicrotask(() => {
      if (openSeed === was) {
        hide();
        closedFor = weapon.shown.seed;
        tell(`The weapon beside the list is closed: ${weapon.shown.fileName || "no weapon"} is shown above.`);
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
      walking = true;
      try {
        catalogue.openAt(from + by, { focus: fromList });
      } finally {
        walking = false;
      }
      // A button that can go no further would drop the focus: it moves to the other one.
      const pressed = document.activeElement;
      if (pressed?.disabled) {
        $(pressed.id === "row-next" ? "row-previous" : "row-next").focus();
      }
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
      } else if ((event.key === "ArrowDown" || event.key === "ArrowUp") && event.target.closest("button, a") !== null) {
        // On the panel's buttons (after Next, say) the arrow keys go on walking; on the console
        // they scroll it.
        event.preventDefault();
        step(event.key === "ArrowDown" ? 1 : -1, false);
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
    $("row-full").addEventListener("click", () => {
      place = { position, pageY: window.scrollY, listY: $("table-scroller").scrollTop, seed: openSeed };
      hide();
      $("back-to-list").hidden = false;
      $("weapon-title").scrollIntoView({ block: "start" });
      $("back-to-list-button").focus({ preventScroll: true });
    });
    $("back-to-list-button").addEventListener("click", () => {
      const back = place;
      dropWayBack();
      if (back !== null) {
        window.scrollTo(0, back.pageY);
        $("table-scroller").scrollTop = back.listY;
        catalogue.focusAt(back.position);
      }
    });
  }

  return { start, opened, weaponShown, rowsChanged, seed: () => openSeed, walking: () => walking };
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
