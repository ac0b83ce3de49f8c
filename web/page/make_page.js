// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web edition in two forms. The one file (--out): the page's template with its styles,
// fonts, sounds and scripts inlined, and the worker's script (Emscripten's loader, the WebAssembly
// as base64, worker.js) in an element the page starts its worker from, so that it runs from a USB
// stick or a learning platform without anything beside it. The strict variant (--strict FOLDER):
// the same page with its styles, script, worker, WebAssembly, fonts and icon as files of their
// own, for platforms whose Content-Security-Policy allows no inline script or style, no blob:
// worker and no data: font.
// What the page shows as the desktop does (captions, spoken texts, colours, layout) comes from the
// desktop's table (--table, written by the native build's make_page_table): the script gets it as
// ProtarionTable, and the template and styles name its values as {{path.to.value}}.
// Usage: node make_page.js --out FILE --strict FOLDER --version V --page DIR --program JS --wasm WASM
//   --table JSON --fonts DIR --font-licence FILE --sound WAV...
'use strict';
const fs = require('fs');
const path = require('path');

// --font-licence is options.fontLicence.
const optionName = (flag) => flag.slice(2).replace(/-(.)/g, (mark, letter) => letter.toUpperCase());
const Single = ['--out', '--strict', '--version', '--page', '--program', '--wasm', '--table', '--fonts', '--font-licence'];

function parseArguments(argv) {
  const options = { sounds: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name}: missing value`);
    if (name === '--sound') options.sounds.push(value);
    else if (Single.includes(name)) options[optionName(name)] = value;
    else throw new Error(`unknown option ${name}`);
  }
  for (const required of Single) {
    if (!options[optionName(required)]) throw new Error(`${required} is required`);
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

// The faces of fonts.txt: family, weight and file, each with the URL the styles name it by.
function fontFaces(options, read, urlOf) {
  const lines = read(path.join(options.page, 'fonts.txt')).split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#'));
  return lines.map((line) => {
    const [family, weight, file] = line.split('\t');
    if (!file) throw new Error(`fonts.txt: "${line}" is not family, weight and file`);
    const bytes = fs.readFileSync(path.join(options.fonts, file));
    return { family, weight, file, bytes, css: `@font-face { font-family: "${family}"; font-weight: ${weight}; ` +
      `font-style: normal; src: url("${urlOf(file, bytes)}") format("truetype"); }` };
  });
}

// The About panel's logo, drawn by the page's template, is the page's icon too.
function icon(template) {
  const match = /<svg id="Image_TamoLogo"[^>]*>[\s\S]*?<\/svg>/.exec(template);
  if (!match) throw new Error('the template lacks the logo');
  return match[0].replace(/<svg [^>]*>/, '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="80" viewBox="0 0 60 80">');
}

// Writes through a temporary file, so that a failed build leaves no half page under its name.
function writeFile(file, contents) {
  const temporary = `${file}.part`;
  fs.writeFileSync(temporary, contents);
  fs.renameSync(temporary, file);
}

function fillTemplate(template, parts) {
  let html = template;
  for (const [mark, text] of Object.entries(parts)) {
    if (!html.includes(mark)) throw new Error(`the template lacks ${mark}`);
    html = html.split(mark).join(text);
  }
  return html;
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const read = (file) => fs.readFileSync(file, 'utf8');
  const sounds = {};
  for (const file of options.sounds) sounds[path.basename(file)] = fs.readFileSync(file).toString('base64');
  const messages = read(path.join(options.page, 'messages.js'));
  const table = JSON.parse(read(options.table));
  const template = fillFromTable(read(path.join(options.page, 'index.html')), table, escapeHtml);
  const style = fillFromTable(read(path.join(options.page, 'page.css')), table, (value) => value);
  const licence = read(options.fontLicence);
  const pageScript = (workerUrl) => [
    `const ProtarionSounds = ${JSON.stringify(sounds)};`,
    `const ProtarionTable = ${JSON.stringify(table)};`,
    `const ProtarionWorkerUrl = ${JSON.stringify(workerUrl)};`,
    messages,
    windowScript(options.page, read),
  ].join('\n');
  const workerScript = (wasmBase64) => [
    `const ProtarionWasm = ${JSON.stringify(wasmBase64)};`,
    read(options.program), messages, read(path.join(options.page, 'worker.js'))].join('\n');
  const wasm = fs.readFileSync(options.wasm);
  const logo = icon(template);
  const licenceNote = `<!-- The fonts in this page are faces of the Liberation fonts, under this licence:\n${
    licence.replace(/--/g, '- -')}\n-->`;

  const oneFileFonts = fontFaces(options, read, (file, bytes) => `data:font/ttf;base64,${bytes.toString('base64')}`);
  writeFile(options.out, fillTemplate(template, {
    '@VERSION@': options.version,
    '@NEEDS@': escapeHtml(table.page.needsOneFile),
    '@HEAD@': `${licenceNote}\n<link rel="icon" href="data:image/svg+xml;base64,${Buffer.from(logo).toString('base64')}">\n` +
      `<style>${oneFileFonts.map((f) => f.css).join('\n')}\n${style}</style>`,
    '@SCRIPTS@': `<script type="text/x-protarion-worker" id="worker-source">${scriptText(workerScript(wasm.toString('base64')))}</script>\n` +
      `<script>${scriptText(pageScript(null))}</script>`,
  }));

  // The strict variant: nothing inline, every part a file beside the page.
  fs.mkdirSync(options.strict, { recursive: true });
  const strictFonts = fontFaces(options, read, (file) => file);
  for (const face of strictFonts) writeFile(path.join(options.strict, face.file), face.bytes);
  writeFile(path.join(options.strict, 'fonts-licence.txt'), licence);
  writeFile(path.join(options.strict, 'protarion-icon.svg'), logo);
  writeFile(path.join(options.strict, 'protarion.css'), `${strictFonts.map((f) => f.css).join('\n')}\n${style}`);
  writeFile(path.join(options.strict, 'protarion.js'), pageScript('protarion-worker.js'));
  writeFile(path.join(options.strict, 'protarion-worker.js'), workerScript(null));
  writeFile(path.join(options.strict, path.basename(options.wasm)), wasm);
  writeFile(path.join(options.strict, 'protarion.html'), fillTemplate(template, {
    '@VERSION@': options.version,
    '@NEEDS@': escapeHtml(table.page.needsStrict),
    '@HEAD@': '<link rel="icon" href="protarion-icon.svg">\n<link rel="stylesheet" href="protarion.css">',
    '@SCRIPTS@': '<script src="protarion.js"></script>',
  }));
}

try {
  main();
} catch (error) {
  console.error(`make_page.js: ${error.message}`);
  process.exit(1);
}
