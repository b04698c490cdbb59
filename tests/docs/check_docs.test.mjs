// The documents read as a reader's Markdown renderer shows them: every table keeps all its
// columns, every link between the documents leads to a file and a heading that exist, and the
// usage written in four places (--help, the man page, the README, the shell completions) names
// the same options. Run by CTest with the built program:
//
//   KRAVO_BINARY=build/kravo node --test tests/docs/check_docs.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import MarkdownIt from 'markdown-it';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const documents = [
  'README.md', 'doc/GUIDE.md', 'doc/FAQ.md', 'CONTRIBUTING.md', 'ARCHITECTURE.md',
  'doc/releasing.md', 'bench/README.md', 'bench/HISTORY.md',
];
const markdown = new MarkdownIt();
const read = (path) => readFileSync(join(root, path), 'utf8');
const tokensOf = (path) => markdown.parse(read(path), {});

// A heading's anchor as the common hosts make it: lower case, punctuation dropped, blanks to
// hyphens.
function slugOf(text) {
  return text.trim().toLowerCase().replace(/[^\p{L}\p{N} _-]/gu, '').replace(/ /g, '-');
}

function anchorsOf(path) {
  const tokens = tokensOf(path);
  const anchors = new Set();
  tokens.forEach((token, i) => {
    if (token.type === 'heading_open') {
      anchors.add(slugOf(tokens[i + 1].children.map((child) => child.content).join('')));
    }
  });
  return anchors;
}

function linksOf(path) {
  const links = [];
  let line = 0;
  for (const token of tokensOf(path)) {
    line = token.map ? token.map[0] + 1 : line;
    for (const child of token.children ?? []) {
      if (child.type === 'link_open') {
        links.push({ href: child.attrGet('href'), line });
      }
    }
  }
  return links;
}

// Every table's rows as rendered: the cells of its heading row and of each body row.
function tablesOf(path) {
  const tables = [];
  let table = null;
  let row = null;
  for (const token of tokensOf(path)) {
    if (token.type === 'table_open') {
      table = { line: token.map[0] + 1, lines: token.map, rows: [] };
    } else if (token.type === 'tr_open') {
      row = [];
    } else if (token.type === 'inline' && row) {
      row.push(token.content);
    } else if (token.type === 'tr_close') {
      table.rows.push(row);
      row = null;
    } else if (token.type === 'table_close') {
      tables.push(table);
      table = null;
    }
  }
  return tables;
}

// The cells a table row's source line holds: split on pipes that are not escaped.
function sourceCellsOf(line) {
  const cells = line.trim().replace(/^\|/, '').replace(/(?<!\\)\|$/, '').split(/(?<!\\)\|/);
  return cells.length;
}

test('every table renders with every column of every row', () => {
  for (const path of documents) {
    const lines = read(path).split('\n');
    for (const table of tablesOf(path)) {
      const columns = table.rows[0].length;
      const [first, last] = table.lines;
      for (let n = first; n < last; n++) {
        if (n === first + 1) {
          continue;  // the line under the heading
        }
        assert.equal(sourceCellsOf(lines[n]), columns,
                     `${path}:${n + 1}: ${sourceCellsOf(lines[n])} cells under ${columns} headings`);
      }
    }
  }
});

test("the README's table of release files has every column and every file", () => {
  const table = tablesOf('README.md').find((t) => t.rows[0][0] === 'file');
  assert.ok(table, 'README.md has no table headed "file"');
  assert.deepEqual(table.rows[0], ['file', 'what it is', 'runs on', 'how to install']);
  const files = table.rows.slice(1).map((row) => row[0]);
  const version = read('CMakeLists.txt').match(/project\(kravo VERSION ([0-9.]+)/)[1];
  assert.deepEqual(files, [
    `\`kravo_${version}_amd64.deb\``, `\`kravo_${version}_arm64.deb\``,
    `\`kravo-${version}-linux-x86_64.tar.gz\``,
    `\`kravo-${version}-linux-aarch64.tar.gz\``,
    `\`kravo-${version}-windows-x86_64.zip\``, '`kravo.html`', `\`kravo-${version}-source.tar.gz\``,
    `\`kravo_${version}_amd64.deb.cdx.json\` and the same beside the tarball, the zip, the page and the source archive`,
    `\`kravo-${version}-build-record.txt\``, '`SHA256SUMS`', '`SHA256SUMS.asc`',
  ]);
  for (const row of table.rows.slice(1, 7)) {
    assert.ok(row[2] !== '' && row[3] !== '', `${row[0]}: says where it runs and how to install it`);
  }
});

test('every link between the documents leads to a file and a heading that exist', () => {
  for (const path of documents) {
    for (const { href, line } of linksOf(path)) {
      if (/^[a-z]+:/.test(href)) {
        continue;  // another site
      }
      const [file, anchor] = href.split('#');
      const target = file === '' ? path : relative(root, resolve(root, dirname(path), file));
      assert.ok(existsSync(join(root, target)), `${path}:${line}: ${href}: no file ${target}`);
      if (anchor !== undefined) {
        assert.ok(target.endsWith('.md'), `${path}:${line}: ${href}: an anchor into no Markdown`);
        assert.ok(anchorsOf(target).has(anchor), `${path}:${line}: ${href}: no such heading`);
      }
    }
  }
});

// The options a text names: words of one or two hyphens and a letter.
const optionsIn = (text) => new Set(text.match(/(?<![\w-])--?[a-z][a-z-]*(?![\w-])/g) ?? []);

test('--help, the man page, the README and the completions name the same options', () => {
  const help = execFileSync(process.env.KRAVO_BINARY, ['--help'], { encoding: 'utf8' });
  const helpOptions = optionsIn(help.split('\n\nAnything else')[0]);
  assert.deepEqual([...helpOptions].sort(), ['--help', '--list', '--seed-of', '--version', '-h', '-r']);

  // The man page's OPTIONS: the tagged paragraphs' tags, roff's \- read as a hyphen.
  const man = read('doc/kravo.1').replace(/\\-/g, '-');
  const section = man.split(/^\.SH OPTIONS$/m)[1].split(/^\.SH /m)[0];
  const tags = section.split('\n').filter((line, i, all) => i > 0 && all[i - 1] === '.TP');
  assert.deepEqual([...optionsIn(tags.join('\n'))].sort(), [...helpOptions].sort(),
                   'the man page has a paragraph for each option --help names, and no other');
  const synopsis = man.split(/^\.SH SYNOPSIS$/m)[1].split(/^\.SH /m)[0];

  const readme = read('README.md');
  const usage = readme.split(/^## Usage$/m)[1].split(/^## /m)[0];
  const places = {
    'the man page SYNOPSIS': synopsis, "the README's usage": usage,
    'completions/kravo.bash': read('completions/kravo.bash'), 'completions/_kravo': read('completions/_kravo'),
    'completions/kravo.ps1': read('completions/kravo.ps1'),
  };
  for (const [place, text] of Object.entries(places)) {
    for (const option of helpOptions) {
      assert.ok(optionsIn(text).has(option), `${place} does not name ${option}`);
    }
  }
  // fish names its options without their hyphens.
  const fish = read('completions/kravo.fish');
  for (const option of helpOptions) {
    const [, dashes, name] = option.match(/^(--?)(.*)$/);
    const flag = dashes === '-' ? `-s ${name} ` : `-l ${name} `;
    assert.ok(fish.includes(flag), `completions/kravo.fish does not name ${option}`);
  }
});

test("the README's quick-start commands are what CI runs, word for word", () => {
  const ci = read('.ci/run');
  const start = read('README.md').split(/^## Build from source$/m)[1].split(/^## /m)[0];
  const commands = start.split('\n').filter((line) => /^ {4}cmake -S/.test(line)).map((l) => l.trim());
  assert.equal(commands.length, 2, 'the quick start shows its build-and-run and its test command');
  for (const command of commands) {
    assert.ok(ci.split('\n').some((line) => line.trim() === command), `.ci/run does not run: ${command}`);
  }
});

// The source's folders: what is checked in, not what builds and installs leave beside it.
function sourceFolders(folder = '') {
  const found = [];
  for (const entry of readdirSync(join(root, folder), { withFileTypes: true })) {
    const path = folder === '' ? entry.name : `${folder}/${entry.name}`;
    const leftBeside = entry.name === 'node_modules' || (folder === '' && /^build/.test(entry.name));
    if (entry.isDirectory() && !leftBeside && (!entry.name.startsWith('.') || path === '.ci')) {
      found.push(path, ...sourceFolders(path));
    }
  }
  return found;
}

test("ARCHITECTURE.md's table names every folder, and only folders that exist", () => {
  const table = tablesOf('ARCHITECTURE.md').find((t) => t.rows[0][0] === 'folder');
  const listed = table.rows.slice(1).map((row) => row[0].replace(/^`|\/`$|`$/g, ''));
  assert.deepEqual([...listed].sort(), sourceFolders().sort());
});

test("CONTRIBUTING.md's table of CI stages is .ci/run's list, in its order", () => {
  const listed = execFileSync('bash', [join(root, '.ci/run'), '--list'], { encoding: 'utf8' })
    .trim().split('\n').map((line) => line.split(/\s+/)[0]);
  const table = tablesOf('CONTRIBUTING.md').find((t) => t.rows[0][0] === 'stage');
  assert.deepEqual(table.rows.slice(1).map((row) => row[0].replace(/`/g, '')), listed);
});
