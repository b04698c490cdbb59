// Copying to the clipboard, with the older way for browsers that refuse the clipboard's
// permission; the answer goes to the share line.

import { addressOf, pageLink } from "./address.js";
import { $, say } from "./dom.js";

// Copies the text and says so, adding `note` to the answer.
export async function copy(text, what, note = "") {
  try {
    await navigator.clipboard.writeText(text);
    say("share-status", `${what} copied.${note}`);
  } catch {
    // Without the clipboard's permission: the older way, through a selected text.
    const area = document.createElement("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    const done = document.execCommand("copy");
    area.remove();
    say("share-status", done ? `${what} copied.${note}` : `${what} could not be copied: this browser refused.`, !done);
  }
}

// The weapon's and the collection's share buttons: the link, the seed, the file's text, and the
// collection's link (its notes too).
export function wireSharing({ weapon, collection }) {
  const { shown } = weapon;
  // A page opened from disk has an address that works on this computer only: the answer says
  // so, and what can be shared instead.
  const onlyHere = (what) => (location.protocol === "file:"
    ? ` It opens the page only on this computer, where the page is a file: to share, send ${what} with kravo.html.` : "");
  $("copy-link").addEventListener("click", () => copy(pageLink(location.href, addressOf(shown.addressText)), "Link",
    onlyHere(`the seed (${shown.seed})`)));
  $("copy-seed").addEventListener("click", () => copy(String(shown.seed), "Seed"));
  $("copy-file").addEventListener("click", () => copy(new TextDecoder("latin1").decode(shown.file), "File text"));
  $("copy-collection").addEventListener("click", async () => {
    const seeds = collection.seeds().join(",");
    await copy(pageLink(location.href, collection.link()), "Collection link", onlyHere(`the seeds (${seeds})`));
    say("collection-status", $("share-status").textContent);
  });
}
