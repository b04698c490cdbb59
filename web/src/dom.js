// The page's few shared helpers over its own document: an element by id, a status line, the
// box that says a part of the page could not start, and a wait for the next task.

export const $ = (id) => document.getElementById(id) ?? heldElement(id);

// The page's text boxes and file chooser wait in templates until its first paint is done
// (putHeldInPlace): the first box in a page cost Firefox some 25 ms before that paint. Until
// then each is found, and can be set, where it waits.
function heldElement(id) {
  for (const held of document.querySelectorAll("template[data-held]")) {
    const element = held.content.getElementById(id);
    if (element !== null) {
      return element;
    }
  }
  return null;
}

// Puts each held control in its place, where a box of its size (`.held-place`) stood for it.
export function putHeldInPlace() {
  for (const held of document.querySelectorAll("template[data-held]")) {
    const place = held.previousElementSibling;
    held.replaceWith(held.content);
    if (place?.classList.contains("held-place")) {
      place.remove();
    }
  }
}

// Sets a status line's text; a problem is drawn as one.
export function say(id, text, problem = false) {
  $(id).textContent = text;
  $(id).classList.toggle("problem", problem);
}

// Says in the box at the top that one part of the page could not start, and why.
export function startupProblem(part, error) {
  const box = $("startup-problem");
  const line = document.createElement("span");
  line.textContent = `${part} could not start (${error?.message ?? error}). `;
  box.append(line);
  box.hidden = false;
}

// Resolves in a task of its own: work after it no longer lengthens the task that awaited it.
export const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// The same, for work the next frame waits for: ahead of the page's other tasks where the
// browser ranks them (scheduler.postTask), else a message to itself, which no timer's
// clamping or ordering holds back.
export function urgentTask() {
  if (typeof scheduler === "object" && typeof scheduler.postTask === "function") {
    return scheduler.postTask(() => {}, { priority: "user-blocking" });
  }
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

// Hands `blob` to the browser as a download named `fileName`; its address is let go once the
// browser has had time to read it.
export function downloadBlob(blob, fileName) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// A button of this text that calls `action` when pressed.
export function button(text, action) {
  const element = document.createElement("button");
  element.type = "button";
  element.textContent = text;
  element.addEventListener("click", action);
  return element;
}

// Resolves once the whole page has been read: the page's script runs while its end is still
// to come.
export const documentRead = () => new Promise((resolve) => {
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", () => resolve(), { once: true });
  } else {
    resolve();
  }
});

// Holds the presses of these controls (by id, or matched by `selector`) made before their part of
// the page is set up: each is kept, in order and once, and pressed again by release(), when it
// does what it says. Without this a press in the first moments did nothing, and a press of the
// download link, whose file is linked after the first paint, saved the page itself.
export function holdPresses(ids, selector = "") {
  const wanted = [...ids.map((id) => `#${id}`), ...(selector === "" ? [] : [selector])].join(", ");
  const held = [];
  const hold = (event) => {
    const control = event.target instanceof Element ? event.target.closest(wanted) : null;
    if (control !== null) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!held.includes(control)) {
        held.push(control);
      }
    }
  };
  document.addEventListener("click", hold, true);
  return {
    release() {
      document.removeEventListener("click", hold, true);
      for (const control of held.splice(0)) {
        if (!control.disabled && !control.hidden) {
          control.click();
        }
      }
    },
  };
}
