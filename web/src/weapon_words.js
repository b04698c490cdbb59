// What the weapon view says: the seed box's answers, the name offer's words, the title and the
// captions. Pure: the view hands in what the core told it and puts the words on the page.

import { echo, grouped } from "./words.js";

// The longest standard-error line an answer repeats whole; a longer one is cut there.
const kLongestLine = 120;

// A seed text as an answer repeats it: in quotes, or in the command line's quoted form that
// `quoted` gives.
export function said(text, quoted) {
  const shownText = echo(text, quoted);
  return shownText.startsWith("$'") ? shownText : `"${shownText}"`;
}

// The answer to a seed text the program stops on: the command line's own line on standard error
// (`failureLine`, without "kravo: "), and what the program does then.
export function failureAnswer(failureLine, seedText, failure) {
  const line = `kravo: ${failureLine}`;
  const cut = line.length > kLongestLine ? `${line.slice(0, kLongestLine)}… (${grouped(seedText.length)} characters)` : line;
  return `${cut}\nThe program stops there with "${failure}" and writes no file: its report is below.`;
}

// The answer to a seed text that made `fileName`, whose smallest seed is `seed`. `read` is what
// the program reads of the text (the core's carried text: { text, cut }), `trimmed` that without
// the blanks around it, and `number` the seed number the text reads as.
export function seedAnswer({ fileName, seed, seedText, read, trimmed, number, quoted }) {
  if (number === 0 && !/[0-9]/.test(read.text)) {
    const what = read.cut ? `${said(seedText, quoted)} has no digits in the ${grouped(read.text.length)} characters the program reads: it`
      : trimmed === "" ? "An empty seed" : `${said(trimmed, quoted)} has no digits: it`;
    return `${what} reads as seed 0, as on the command line: ${fileName}.`;
  }
  const told = `${fileName}, made from seed ${echo(trimmed, quoted)}.`;
  return trimmed === String(seed) ? told : `${told} Seed ${seed} makes it too.`;
}

// The answer to a weapon's name `name`, which `count` weapons have, shown as `fileName` of seed
// `seed`. `asSeed` is what the same text makes as a seed ({ trimmed, number, fileName }), or
// null when it stops the program.
export function nameAnswer({ fileName, name, seed, count, asSeed, quoted }) {
  const told = count === 1 ? `${fileName}, the weapon named ${name}: seed ${seed} makes it.`
    : `${fileName}, seed ${seed}: the first of the ${count} weapons named ${name}, the others below.`;
  return asSeed === null ? told
    : `${told} As a seed, ${said(asSeed.trimmed, quoted)} has no digits and reads as seed ${asSeed.number}, as on the command line: ${asSeed.fileName}.`;
}

// Said when the address holds less than the box: the name alone, or the `length` characters the
// program reads.
export function carriedAnswer(named, length) {
  const what = named ? "the name alone, without the blanks around it"
    : `its first ${grouped(length)} characters, blanks included: the program reads no further`;
  return `\nThe address and its link hold ${what}.`;
}

// The name offer: its lead, and each seed's button, for a name `count` weapons have.
export function offerLead(name, count) {
  return count === 1 ? `${name} is a weapon: ` : `${name} is the name of ${count} weapons: `;
}
export const offerChoice = (seed, count) => (count === 1 ? `open it, seed ${seed}` : `seed ${seed}`);
export const offerRest = (more) => ` and ${more} more in the catalogue.`;

// The answer to a weapon made from the clock at this local time.
export function clockAnswer(fileName, { hours, minutes, seconds, hundredths }, seed) {
  const clock = [hours, minutes, seconds].map((n) => String(n).padStart(2, "0")).join(":") + `.${String(hundredths).padStart(2, "0")}`;
  return `${fileName}, made from the clock at ${clock}; seed ${seed} makes it again.`;
}

// The page's title and the report's caption for the weapon shown, or for a run that stopped.
export const titleOf = ({ failure, name, seed }) => (failure === "" ? `${name}, seed ${seed} · kravo` : `${failure} · kravo`);
export const reportCaption = ({ failure, fileName }) => (failure === "" ? `Console report of ${fileName}` : "Console report");
