// Writes the core's script with its WebAssembly in front of it, as it is, as the base64 text of
// one variable (kravoCoreWasm) that the script's start decodes and compiles at once: the page
// stays one file. Uncompressed, it starts synchronously (inflating needs the browser's
// asynchronous DecompressionStream), for some 50 KB more page.
// Usage: node embed_wasm.mjs CORE.wasm CORE.js OUTPUT.js
import { readFileSync, writeFileSync } from "node:fs";

const [wasm, script, output] = process.argv.slice(2);
const base64 = readFileSync(wasm).toString("base64");
writeFileSync(output, `var kravoCoreWasm = "${base64}";\n${readFileSync(script, "utf8")}`);
