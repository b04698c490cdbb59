// Writes a script compressed for the page: the base64 text of its raw deflate stream, which
// the page's start inflates with the browser's DecompressionStream (src/packed_script.js).
// zlib's output is the same bytes for the same input, level and zlib, as a reproducible
// release needs.
// Usage: node pack_script.mjs SCRIPT.js OUTPUT.txt
import { readFileSync, writeFileSync } from "node:fs";
import { deflateRawSync } from "node:zlib";

const [script, output] = process.argv.slice(2);
writeFileSync(output, deflateRawSync(readFileSync(script), { level: 9 }).toString("base64"));
