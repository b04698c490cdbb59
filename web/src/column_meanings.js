// What each column of the catalogue means, as the README's table for modders says it; of the
// file's other values nothing is documented, and the page says so rather than guess.

const kMeanings = {
  SEED: "The smallest seed that makes the weapon: kravo -r SEED writes it again.",
  NAME: "The weapon's name, three to eight capital letters; its file is NAME.QWX.",
  AMMO: "Shots in one load: 1, 4, 8, … 28.",
  NUMOBJECTS: "Objects each shot fires, 1 to 100.",
  SHOTDELAY: "The delay between two shots, 0 to 49.",
  LOADINGTIME: "The loading time, drawn from temp2 to twice temp2, so a stronger load takes longer to reload.",
};

// The meaning of a column by its key, or "not documented" where nothing is known of it.
export function meaningOf(column) {
  return kMeanings[column] ?? "Not documented: a value of the plugin file whose meaning in the game is not known.";
}

export const isDocumented = (column) => column in kMeanings;
