// A script the page carries compressed: the base64 text of its raw deflate stream, in a
// <script type="text/plain"> element (which the browser never runs), inflated by the browser's
// DecompressionStream and run as an inline script. The page's content security policy allows
// it by the hash of its inflated text, as it allows the page's other scripts.

export async function runPackedScript(id) {
  if (typeof DecompressionStream !== "function") {
    throw new Error("this browser cannot inflate compressed data (it has no DecompressionStream)");
  }
  const packed = document.getElementById(id).textContent;
  const bytes = typeof Uint8Array.fromBase64 === "function" ? Uint8Array.fromBase64(packed)
    : Uint8Array.from(atob(packed), (character) => character.charCodeAt(0));
  const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  const script = document.createElement("script");
  script.textContent = await new Response(inflated).text();
  // An inline script put into the page runs as it is put in.
  document.body.append(script);
}
