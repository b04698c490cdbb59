// What each column of the catalogue and each value of the weapon's summary means, as the
// README's table for modders says it: the one place the page's words on them are written. Of the
// file's other values nothing is documented, and the page says so rather than guess.

const kMeanings = {
  SEED: "The smallest seed that makes the weapon: kravo -r SEED writes it again.",
  NAME: "The weapon's name, three to eight capital letters; its file is NAME.QWX.",
  AMMO: "Shots in one load: 1, 4, 8, … 28.",
  NUMOBJECTS: "Objects each shot fires, 1 to 100.",
  SHOTDELAY: "The delay between two shots, 0 to 49.",
  LOADINGTIME: "The loading time, drawn from temp2 to twice temp2, so a stronger load takes longer to reload.",
  TEMP: "The fire rate step, worked out from SHOTDELAY and not in the file: a third of the delay, plus one, 1 to 17.",
  TEMP2: "The load strength, worked out and not in the file: AMMO × NUMOBJECTS × 10 ÷ TEMP, rounded, 1 to 28,000: what one load can do, fast-firing weapons counting more.",
};

// The weapon's summary as its card names and explains it, in the order of the core's summary
// (ammo, numobj, tbs, temp, temp2, reload): [label, meaning].
export const kSummaryMeanings = [
  ["Shots per load", "ammo, AMMO in the file: 1, 4, 8, … 28"],
  ["Objects per shot", "numobj, NUMOBJECTS in the file: 1 to 100"],
  ["Delay between shots", "tbs, SHOTDELAY in the file: 0 to 49"],
  ["Fire rate step (temp)", "worked out from the delay, not in the file: a third of it, plus one"],
  ["Load strength (temp2)", "worked out, not in the file: shots × objects × 10 ÷ the fire rate step, rounded: what one load can do, fast-firing weapons counting more"],
  ["Loading time", "reload, LOADINGTIME in the file: drawn from temp2 to twice temp2, so a stronger load takes longer"],
];

// Which way is better, for the columns where that is known: more shots per load, less loading
// time. Elsewhere the page stays neutral.
const kBetter = {
  AMMO: { more: true, words: "more shots per load is better" },
  LOADINGTIME: { more: false, words: "less loading time is better" },
};

// { more, words } of a column whose better way is known, or null.
export const betterOf = (column) => kBetter[column] ?? null;

// The meaning of a column by its key, or "not documented" where nothing is known of it.
export function meaningOf(column) {
  return kMeanings[column] ?? "Not documented: a value of the plugin file whose meaning in the game is not known.";
}

export const isDocumented = (column) => column in kMeanings;
