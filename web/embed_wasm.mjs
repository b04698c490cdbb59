// Writes the core's script with its WebAssembly in front of it, as the base64 text of one
// variable (kravoCoreWasm) that the script's start hands to the core: the page stays one file.
// Usage: node embed_wasm.mjs CORE.wasm CORE.js OUTPUT.js
import { readFileSync, writeFileSync } from "node:fs";

const [wasm, script, output] = process.argv.slice(2);
const base64 = readFileSync(wasm).toString("base64");
writeFileSync(output, `var kravoCoreWasm = "${base64}";\n${readFileSync(script, "utf8")}`);
