// Copying to the clipboard, with the older way for browsers that refuse the clipboard's
// permission; the answer goes to the share line.

import { addressOf, pageLink } from "./address.js";
import { $, say } from "./dom.js";

export async function copy(text, what) {
  try {
    await navigator.clipboard.writeText(text);
    say("share-status", `${what} copied.`);
  } catch {
    // Without the clipboard's permission: the older way, through a selected text.
    const area = document.createElement("textarea");
    area.value = text;
    document.body.append(area);
    area.select();
    const done = document.execCommand("copy");
    area.remove();
    say("share-status", done ? `${what} copied.` : `${what} could not be copied: this browser refused.`, !done);
  }
}

// The weapon's and the collection's share buttons: the link, the seed, the file's text, and the
// collection's link.
export function wireSharing({ weapon, collection }) {
  const { shown } = weapon;
  $("copy-link").addEventListener("click", () => copy(pageLink(location.href, addressOf(shown.text)), "Link"));
  $("copy-seed").addEventListener("click", () => copy(String(shown.seed), "Seed"));
  $("copy-file").addEventListener("click", () => copy(new TextDecoder("latin1").decode(shown.file), "File text"));
  $("copy-collection").addEventListener("click", async () => {
    await copy(pageLink(location.href, `#seeds=${collection.seeds().join(",")}`), "Collection link");
    say("collection-status", $("share-status").textContent);
  });
}
