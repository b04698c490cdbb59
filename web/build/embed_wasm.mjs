// Writes the core's script with its WebAssembly in front of it, compressed (raw deflate) and as
// the base64 text of one variable (kravoCoreWasm) that the script's start inflates and hands to
// the core: the page stays one file, and some 50 KB smaller than with the WebAssembly as it is
// (in Firefox the page's bytes alone, its scripts unread, held its first paint back).
// Usage: node embed_wasm.mjs CORE.wasm CORE.js OUTPUT.js
import { readFileSync, writeFileSync } from "node:fs";
import { deflateRawSync } from "node:zlib";

const [wasm, script, output] = process.argv.slice(2);
const base64 = deflateRawSync(readFileSync(wasm), { level: 9 }).toString("base64");
writeFileSync(output, `var kravoCoreWasm = "${base64}";\n${readFileSync(script, "utf8")}`);
