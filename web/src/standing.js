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

// A share of the weapons in words, exact where it can be: "75%" or "12.5%" when that is the
// share to the last digit (up to two decimals), else "about 74.3%" (a tenth), "under 0.1%" for
// some and "over 99.9%" for all but some.
export function shareText(part, count) {
  for (const decimals of [0, 1, 2]) {
    const scaled = (part * 100 * 10 ** decimals) / count;
    if (Number.isInteger(scaled)) {
      return `${(scaled / 10 ** decimals).toFixed(decimals)}%`;
    }
  }
  const percent = (part * 100) / count;
  if (percent < 0.1) {
    return "under 0.1%";
  }
  return percent > 99.9 ? "over 99.9%" : `about ${percent.toFixed(1)}%`;
}

// A standing in words, exact: the share of weapons with less, the same and more ("75% of
// weapons have less, 12.5% the same, 12.5% more"), or the same in every weapon. Where it is
// known which way is better (`better`: { more: true or false, words }), it is said after them;
// elsewhere the words stay neutral.
export function standingText({ below, equal, count }, better = null) {
  if (equal === count) {
    return "the same in every weapon";
  }
  const above = count - below - equal;
  const less = below === 0 ? "no weapon has less" : `${shareText(below, count)} of weapons have less`;
  const more = above === 0 ? "none more" : `${shareText(above, count)} more`;
  const words = `${less}, ${shareText(equal, count)} the same, ${more}`;
  return better === null ? words : `${words}; ${better.words}`;
}

// Where the value sits on a bar from the lowest to the highest, as a share from 0 to 1: the
// middle of the weapons that have the same.
export const standingShare = ({ below, equal, count }) => (below + equal / 2) / count;
