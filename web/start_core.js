// Starts the core at once, when the page's script asks (kravoStartCore): its WebAssembly comes
// as it is, as the base64 text in front of this script (kravoCoreWasm), decoded by the browser's
// own decoder where there is one, and compiled and instantiated synchronously, so that the first
// weapon is drawn in the same task as the page's script starts. Compressed, it needed an
// asynchronous inflate, whose hand-offs missed a frame before the first weapon.
function kravoStartCore() {
  if (typeof WebAssembly !== "object") {
    throw new Error("this browser has no WebAssembly");
  }
  const wasmBinary = typeof Uint8Array.fromBase64 === "function" ? Uint8Array.fromBase64(kravoCoreWasm)
    : Uint8Array.from(atob(kravoCoreWasm), (character) => character.charCodeAt(0));
  // Compiled synchronously, the module is whole when createKravo returns it, and a failure is
  // thrown here; its promise (ready) says the same later, and is not waited for.
  const started = createKravo({ wasmBinary });
  started.ready.catch(() => {});
  globalThis.kravoCore = started;
  return started;
}
