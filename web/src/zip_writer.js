// What the page takes from the zip library: the writer of a whole zip at once, and nothing
// else of it in the page's script. The collection imports it the first time it makes a zip, so
// the library's tables are built then, not while the page starts.
export { zipSync } from "fflate";
