// Starts the core as soon as its script has been read: the WebAssembly is instantiated while
// the page's module is still being prepared, and the module takes the core from here.
globalThis.kravoCoreReady = createKravo();
