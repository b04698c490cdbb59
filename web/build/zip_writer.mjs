// What the page takes from the zip library: the writer of a whole zip at once. Bundled alone,
// so that the page carries only this part of the library.
export { zipSync } from "fflate";
