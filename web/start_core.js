// Starts the core as soon as its script has been read: the WebAssembly is inflated and
// instantiated while the page's module is still being prepared, and the module takes the core
// from here. Its bytes come compressed, as base64 (kravoCoreWasm, in front of the script), read
// by the browser's own decoder where there is one: decoded in script, they took some 3.5 ms
// before the first weapon.
globalThis.kravoCoreReady = (async () => {
  if (typeof DecompressionStream !== "function") {
    throw new Error("this browser cannot inflate it: it has no DecompressionStream, which browsers have since 2023");
  }
  const packed = typeof Uint8Array.fromBase64 === "function" ? Uint8Array.fromBase64(kravoCoreWasm)
    : Uint8Array.from(atob(kravoCoreWasm), (character) => character.charCodeAt(0));
  const inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return createKravo({ wasmBinary: new Uint8Array(await new Response(inflated).arrayBuffer()) });
})();
