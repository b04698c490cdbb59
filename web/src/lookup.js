// Plugin files looked up: caught when dropped anywhere on the page or chosen, from the page's
// first moment, and answered with their seeds once the core has started.

import { $, button, say } from "./dom.js";

// Catches dropped and chosen files from now on and hands each batch to `lookUp`, with the
// element the files were dropped on (none when chosen).
export function catchFiles(lookUp) {
  const dropZone = $("drop-zone");
  let dragDepth = 0;
  window.addEventListener("dragenter", (event) => {
    if ([...(event.dataTransfer?.types ?? [])].includes("Files")) {
      dragDepth += 1;
      dropZone.hidden = false;
    }
  });
  window.addEventListener("dragleave", () => {
    dragDepth = Math.max(0, dragDepth - 1);
    dropZone.hidden = dragDepth === 0;
  });
  window.addEventListener("dragover", (event) => event.preventDefault());
  window.addEventListener("drop", (event) => {
    event.preventDefault();
    dragDepth = 0;
    dropZone.hidden = true;
    const files = [...(event.dataTransfer?.files ?? [])];
    if (files.length > 0) {
      // The zone covered the page while dragging: what lies under the drop is below it.
      lookUp(files, document.elementFromPoint(event.clientX, event.clientY) ?? event.target);
    }
  });
  $("open-file").addEventListener("change", () => {
    const files = [...$("open-file").files];
    $("open-file").value = ""; // the same file chosen again is looked up again
    if (files.length > 0) {
      lookUp(files);
    }
  });
}

// The player's next step clears the answers of the last files looked up.
export function clearAnswers() {
  $("file-answers").replaceChildren();
}

// Where the answers stand when files are chosen: under the file chooser.
let answersHome = null;

// Puts the answers where the player dropped: after the part of the page under the drop (the
// heading, the console and card, the catalogue's table ...), so that files dropped far down
// the page are answered there, in reading order; chosen files are answered under the chooser.
function placeAnswers(near) {
  const box = $("file-answers");
  answersHome ??= { parent: box.parentElement, next: box.nextElementSibling };
  const section = near instanceof Element ? near.closest("main > section") : null;
  // The list and the weapon beside it are parts of their own.
  const holder = near instanceof Element ? near.closest(".catalogue-browse") ?? section : section;
  const part = holder === null ? null : [...holder.children].find((child) => child.contains(near));
  if (part === undefined || part === null || part === box || box.contains(near)) {
    if (section === null) {
      answersHome.parent.insertBefore(box, answersHome.next);
    }
    return;
  }
  part.after(box);
}

// Looks the files up once the core is ready: `open(seed)` shows a weapon, `add(seeds)` puts
// weapons in the collection. `near` is the element the files were dropped on. Each answer that
// names a weapon, found or a near miss's, offers to open it (brought into view: the answers may
// stand far below it) and to add it; "Add all found" adds each weapon found once.
export async function lookUpFiles(files, { coreReady, open, add, near = null }) {
  placeAnswers(near);
  let core;
  try {
    core = await coreReady;
  } catch {
    // Without the core, names are shown as they are: nothing else is said about them.
    const names = files.map((file) => file.name).join(", ");
    say("file-answers", `${names}: cannot be looked up, the weapon maker did not start.`, true);
    return;
  }
  const answers = document.createElement("ul");
  const found = new Set();
  let opened = false;
  const openInView = (seed) => {
    open(seed);
    $("weapon-title").scrollIntoView({ block: "start" });
  };
  // Each button says its own seed: twenty answers give twenty names, not one.
  const offers = (seed) => [button(`Open seed ${seed}`, () => openInView(seed)), button(`Add seed ${seed} to collection`, () => add([seed]))];
  for (const file of files) {
    const item = document.createElement("li");
    // Anything longer than the longest file the core looks up is none; its first bytes tell.
    const bytes = new Uint8Array(await file.slice(0, core.lookupByteLimit).arrayBuffer());
    const seed = core.seedOfBytes(bytes);
    // A file's name as the command line shows it: no character in it can reorder the answer.
    const name = core.quoted(file.name);
    if (seed < 0) {
      item.textContent = `${name}: ${core.lookupProblem()}.`;
      item.className = "problem";
      const nearSeed = core.lookupNearSeed();
      if (nearSeed >= 0) {
        item.append(" ", ...offers(nearSeed));
      }
    } else {
      item.append(`${name} is seed ${seed}${opened ? "" : ", shown as the weapon"}. `, ...offers(seed));
      found.add(seed);
      if (!opened) {
        open(seed);
        opened = true;
      }
    }
    answers.append(item);
  }
  $("file-answers").replaceChildren(answers);
  if (found.size > 1) {
    $("file-answers").append(button(`Add all ${found.size} found to collection`, () => add([...found])));
  }
  $("file-answers").scrollIntoView({ block: "nearest" });
}
