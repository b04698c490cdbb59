// The browser the page's tests and benchmark drive: Debian's Chromium (or the one KRAVO_CHROMIUM
// names), headless, through playwright-core. Nothing is downloaded: playwright's own browsers are
// never used.
import { existsSync } from "node:fs";
import { delimiter, join } from "node:path";

import { chromium } from "playwright-core";

function onPath(name) {
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    if (existsSync(join(dir, name))) {
      return join(dir, name);
    }
  }
  return null;
}

export async function launchChromium() {
  const executablePath = process.env.KRAVO_CHROMIUM ?? onPath("chromium");
  if (executablePath === null) {
    throw new Error("no chromium on the path: install Debian's chromium, or set KRAVO_CHROMIUM");
  }
  // This machine's network is closed: the flags keep Chromium from reaching out at start.
  return chromium.launch({
    executablePath,
    headless: true,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic"],
  });
}
