// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web edition as one HTML file: the page's template with its styles, the sounds and
// the page's scripts inlined, and the worker's script (Emscripten's loader with the WebAssembly
// inside, then worker.js) in an element the page starts its worker from, so that it runs from a
// USB stick or a learning platform without anything beside it.
// What the page shows as the desktop does (captions, spoken texts, colours, layout) comes from the
// desktop's table (--table, written by the native build's make_page_table): the script gets it as
// ProtarionTable, and the template and styles name its values as {{path.to.value}}.
// Usage: node make_page.js --out FILE --version V --page DIR --program JS --table JSON --sound WAV...
'use strict';
const fs = require('fs');
const path = require('path');

function parseArguments(argv) {
  const options = { sounds: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name}: missing value`);
    if (name === '--sound') options.sounds.push(value);
    else if (['--out', '--version', '--page', '--program', '--table'].includes(name)) options[name.slice(2)] = value;
    else throw new Error(`unknown option ${name}`);
  }
  for (const required of ['out', 'version', 'page', 'program', 'table']) {
    if (!options[required]) throw new Error(`--${required} is required`);
  }
  return options;
}

// A script's text inside <script>: "</script" would end the element early.
function scriptText(text) {
  return text.replace(/<\/script/gi, '<\\/script');
}

// The page's window, its sections in this order in one closure: each section sees the names the
// ones before it declared, and start.js, last, starts the page.
const WindowSections = ['common', 'options', 'captions', 'sound', 'gauges', 'layout', 'run', 'view_menu', 'saving',
  'about', 'menus', 'keys', 'assistive', 'statistics', 'start'];

function windowScript(pageFolder, read) {
  const present = fs.readdirSync(path.join(pageFolder, 'sections')).filter((f) => f.endsWith('.js'));
  const missing = present.filter((f) => !WindowSections.includes(f.slice(0, -3)));
  if (missing.length > 0) throw new Error(`sections not in WindowSections: ${missing.join(', ')}`);
  const sections = WindowSections.map((name) => read(path.join(pageFolder, 'sections', `${name}.js`)));
  return ["'use strict';", '(() => {', ...sections, '})();'].join('\n');
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');

// Replaces each {{path.to.value}} with the table's value, as the text needs it (escape); a path
// the table lacks is an error, so that no caption or number is left unfilled.
function fillFromTable(text, table, escape) {
  return text.replace(/\{\{([A-Za-z0-9_.]+)\}\}/g, (mark, dotted) => {
    const value = dotted.split('.').reduce((node, key) => (node === undefined || node === null ? undefined : node[key]), table);
    if (typeof value !== 'string' && typeof value !== 'number') throw new Error(`the table has no text or number ${dotted}`);
    return escape(String(value));
  });
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const read = (file) => fs.readFileSync(file, 'utf8');
  const sounds = {};
  for (const file of options.sounds) sounds[path.basename(file)] = fs.readFileSync(file).toString('base64');
  const messages = read(path.join(options.page, 'messages.js'));
  const table = JSON.parse(read(options.table));
  const scripts = [
    `const ProtarionSounds = ${JSON.stringify(sounds)};`,
    `const ProtarionTable = ${JSON.stringify(table)};`,
    messages,
    windowScript(options.page, read),
  ];
  const workerScripts = [read(options.program), messages, read(path.join(options.page, 'worker.js'))];
  const parts = {
    '@VERSION@': options.version,
    '@STYLE@': fillFromTable(read(path.join(options.page, 'page.css')), table, (value) => value),
    '@SCRIPT@': scriptText(scripts.join('\n')),
    '@WORKER@': scriptText(workerScripts.join('\n')),
  };
  let html = fillFromTable(read(path.join(options.page, 'index.html')), table, escapeHtml);
  for (const [mark, text] of Object.entries(parts)) {
    if (!html.includes(mark)) throw new Error(`the template lacks ${mark}`);
    html = html.split(mark).join(text);
  }
  const temporary = `${options.out}.part`;
  fs.writeFileSync(temporary, html);
  fs.renameSync(temporary, options.out);
}

try {
  main();
} catch (error) {
  console.error(`make_page.js: ${error.message}`);
  process.exit(1);
}
