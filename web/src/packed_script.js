// What the page carries compressed: the rest of its script and that script's style sheet, each
// the base64 text of its raw deflate stream in a <script type="text/plain"> element (which the
// browser never runs), inflated by the browser's DecompressionStream and put in as an inline
// script or style sheet. The page's content security policy allows each by the hash of its
// inflated text, as it allows the page's other scripts and its style sheet.

async function inflated(id) {
  if (typeof DecompressionStream !== "function") {
    throw new Error("this browser cannot inflate compressed data (it has no DecompressionStream)");
  }
  const packed = document.getElementById(id).textContent;
  const bytes = typeof Uint8Array.fromBase64 === "function" ? Uint8Array.fromBase64(packed)
    : Uint8Array.from(atob(packed), (character) => character.charCodeAt(0));
  return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"))).text();
}

// Puts in the style sheet of element `id`, after the page's own.
export async function addPackedStyle(id) {
  const style = document.createElement("style");
  style.textContent = await inflated(id);
  document.head.append(style);
}

// Runs the script of element `id`: an inline script put into the page runs as it is put in.
export async function runPackedScript(id) {
  const script = document.createElement("script");
  script.textContent = await inflated(id);
  document.body.append(script);
}
