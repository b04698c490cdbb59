// Where a weapon's values stand among all the catalogue's weapons, pure: for each column, how
// many weapons have less and how many the same (counted by the core over the rows it built, a
// catalogue view as catalogue_data.js describes it), and that standing in words.

// For each column of the header (SEED and NAME excepted: null), { value, below, equal, count }
// of each of the `wanted` rows: `countsOf(row)` is the core's count over every row of those
// below the row and the same as it in each of its numbers ({ below, equal }, by number).
export function standingsOf(view, wanted, columns, countsOf) {
  const { numbers, numbersAt, rowNumbers, columnNumbers, count } = view;
  return wanted.map((row) => {
    const { below, equal } = countsOf(row);
    // The seed stands nowhere (every row has its own) and the name is no number.
    return Array.from({ length: columns }, (_, column) => {
      const number = columnNumbers[column];
      return number <= 0 ? null : {
        value: numbers[numbersAt + row * rowNumbers + number], below: below[number], equal: equal[number], count,
      };
    });
  });
}

// A share of the weapons in words: whole percents, or tenths below 1%, never 0% for some.
function share(part, count) {
  const percent = (part * 100) / count;
  if (percent >= 1 || percent === 0) {
    return `${Math.round(percent)}%`;
  }
  return percent < 0.1 ? "under 0.1%" : `${percent.toFixed(1)}%`;
}

// "more than 88% of weapons": the whole percent that the weapons below are surely more than.
function moreThan(below, count) {
  return Math.ceil((below * 100) / count) - 1;
}

// A standing in words, true of every value: "more than 88% of weapons have less", the lowest
// or the highest (and how many share it), or the same in every weapon.
export function standingText({ below, equal, count }) {
  const above = count - below - equal;
  if (equal === count) {
    return "the same in every weapon";
  }
  if (below === 0) {
    return `the lowest, as in ${share(equal, count)} of weapons`;
  }
  if (above === 0) {
    return `the highest, as in ${share(equal, count)} of weapons; more than ${moreThan(below, count)}% have less`;
  }
  const more = moreThan(below, count);
  return more < 1 ? "fewer than 1% of weapons have less" : `more than ${more}% of weapons have less`;
}

// Where the value sits on a bar from the lowest to the highest, as a share from 0 to 1: the
// middle of the weapons that have the same.
export const standingShare = ({ below, equal, count }) => (below + equal / 2) / count;
