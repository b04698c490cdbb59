// Plugin files looked up: caught when dropped anywhere on the page or chosen, from the page's
// first moment, and answered with their seeds once the core has started.

import { $, button, say } from "./dom.js";

// Catches dropped and chosen files from now on and hands each batch to `lookUp`.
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
      lookUp(files);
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

// Looks the files up once the core is ready: `open(seed)` shows a weapon, `add(seeds)` puts
// weapons in the collection.
export async function lookUpFiles(files, { coreReady, open, add }) {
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
  const found = [];
  let opened = false;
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
    } else {
      item.append(`${name} is seed ${seed}${opened ? "" : ", shown below"}. `);
      // Each button says its own seed: twenty answers give twenty names, not one.
      item.append(button(`Open seed ${seed}`, () => open(seed)), button(`Add seed ${seed} to collection`, () => add([seed])));
      found.push(seed);
      if (!opened) {
        open(seed);
        opened = true;
      }
    }
    answers.append(item);
  }
  $("file-answers").replaceChildren(answers);
  if (found.length > 1) {
    $("file-answers").append(button(`Add all ${found.length} found to collection`, () => add(found)));
  }
  $("file-answers").scrollIntoView({ block: "nearest" });
}
