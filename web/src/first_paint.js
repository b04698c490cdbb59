// The moment the page's first contentful paint is done: work that would hold that paint back
// (the catalogue's steps) waits for it. A frame requested by the page is not always the frame
// that paints (Chromium can run a frame's callbacks while the first paint is still held back),
// so this waits for the paint's own entry, or at most `limit` ms where the browser gives none.

export function firstPaintDone(limit = 1000) {
  return new Promise((resolve) => {
    let done = false;
    let observer = null;
    const finish = () => {
      if (!done) {
        done = true;
        observer?.disconnect();
        // The paint's own task ends first.
        setTimeout(resolve, 0);
      }
    };
    if (performance.getEntriesByName("first-contentful-paint").length > 0) {
      finish();
      return;
    }
    if (PerformanceObserver.supportedEntryTypes?.includes("paint")) {
      // The first contentful paint alone: a paint of the page's background before it is no
      // paint of the weapon.
      observer = new PerformanceObserver((list) => {
        if (list.getEntriesByName("first-contentful-paint").length > 0) {
          finish();
        }
      });
      observer.observe({ type: "paint", buffered: true });
    }
    setTimeout(finish, limit);
  });
}

// Shows the page, kept from view by the style sheet until the weapon is in it (or its part has
// failed and said so), so that the first paint is the page with the weapon: without this,
// Chromium paints the page once before the page's module has run, weapon-less.
export function showPage() {
  document.body.dataset.started = "";
}

// Shows what lies below the weapon, which the style sheet leaves out of the first paint's style
// and layout (data-rest): called once that paint is done, or at once when a part has failed.
export function showRest() {
  document.body.dataset.rest = "";
}
