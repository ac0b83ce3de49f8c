// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's page in a real browser (Debian's chromium, headless, through puppeteer-core):
// its frames against protarion-sim's pictures, every control, the downloads, the accessibility
// tree, the address's options, and that its texts and colours are the desktop's (its table,
// page_table.json). Any console error or uncaught exception fails the test.
// Usage: node page_in_browser.js PROTARION_SIM PROTARION_HTML SCREENSHOT_FOLDER PAGE_TABLE
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require('puppeteer-core');
const { readPng } = require('./png_pixels');
const { checkTexts, checkColours, foreignPart, tablePatterns } = require('./desktop_table');

const [simPath, pagePath, shotFolder, tablePath] = process.argv.slice(2);
// Only a broken page takes this long to reach what a test waits for.
const Patience = { timeout: 300000, polling: 50 };
const PageUrl = pathToFileURL(path.resolve(pagePath)).href;

let currentCase = '';
const problems = [];

async function openPage(browser, query, prepare = async () => {}) {
  const page = await browser.newPage();
  await prepare(page);
  page.warnings = [];
  page.lines = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`${currentCase}: console error: ${message.text()}`);
    if (message.type() === 'warn') page.warnings.push(message.text());
    if (message.type() === 'log') page.lines.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(`${currentCase}: uncaught: ${error.message}`));
  await page.setViewport({ width: 1100, height: 800 });
  await page.goto(`${PageUrl}${query}`);
  await page.waitForFunction(() => typeof window.protarionStatus === 'function', Patience);
  return page;
}

// A browser that cannot hand the picture to a worker says so where the picture would be, instead
// of showing a page that never moves.
async function olderBrowserIsTold(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  await page.goto(PageUrl);
  await page.waitForSelector('#unsupported:not([hidden])', Patience);
  const told = await page.$eval('#unsupported', (e) => e.getBoundingClientRect().height > 0 && e.textContent);
  if (!told || !told.includes('OffscreenCanvas')) throw new Error(`the message is not shown: ${told}`);
  await page.close();
}

const status = (page) => page.evaluate(() => window.protarionStatus());
const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const waitFor = (page, fn, ...args) => page.waitForFunction(fn, Patience, ...args);

async function shot(page, name) {
  await page.screenshot({ path: path.join(shotFolder, `${name}.png`) });
}

// The frame with the largest reaction star among the first c.frames, where the runner's events
// say so: the picture to compare has its stars too.
function frameWithLargestStar(c, folder) {
  const events = path.join(folder, 'events.csv');
  execFileSync(simPath, ['--atoms', c.atoms, '--width', c.width, '--height', c.height, '--seed', c.seed,
    '--frames', c.frames, '--events', events].map(String));
  let best = { frame: c.frames, size: 0 };
  for (const line of fs.readFileSync(events, 'utf8').split('\n').slice(1)) {
    const [, frame, effect, , , size] = line.split(',');
    if (effect === 'star' && Number(size) > best.size) best = { frame: Number(frame), size: Number(size) };
  }
  return best;
}

// Frame F of the page against the runner's picture of frame F, pixel by pixel; the case's palette
// and calm stars chosen in the address for the page and by options for the runner.
async function framesMatchRunner(browser, scan, folder) {
  const star = frameWithLargestStar(scan, folder);
  const c = { ...scan, frames: star.frame };
  console.log(`  frame ${c.frames}, with a star of ${star.size} points`);
  execFileSync(simPath, ['--atoms', c.atoms, '--width', c.width, '--height', c.height, '--seed', c.seed,
    '--frames', c.frames, '--every', c.frames, '--png', folder, ...(c.runner || [])].map(String));
  const png = fs.readFileSync(path.join(folder, `frame-${String(c.frames).padStart(6, '0')}.png`));
  const page = await openPage(browser,
    `?atoms=${c.atoms}&world=${c.width}x${c.height}&seed=${c.seed}&start&frames=${c.frames}${c.query || ''}`);
  await waitFor(page, (f) => {
    const s = window.protarionStatus();
    return s.paused && !s.frameInProgress && s.framesInRun === f;
  }, c.frames);
  // What "Bild speichern" saves: the worker's canvas as a PNG.
  const saved = await page.evaluate(async () => {
    const blob = await window.protarionPicture();
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  // What the browser shows in the picture area.
  const box = await (await page.$('#picture')).boundingBox();
  const screen = await page.screenshot({ clip: box });
  await shot(page, `frame-${c.atoms}${c.query ? '-classroom' : ''}`);
  await page.close();
  const expected = readPng(png);
  for (const [name, bytes] of [['the saved picture', Buffer.from(saved, 'base64')], ['the picture on screen', screen]]) {
    const why = pixelDifference(readPng(bytes), expected);
    assert.equal(why, '', `${name} differs from the runner's frame ${c.frames}: ${why}`);
  }
}

// Empty when the two pictures have the same size and colours (opaque), else where they first differ.
function pixelDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width} x ${actual.height}, expected ${expected.width} x ${expected.height}`;
  }
  const rgb = (image, p) => {
    const at = p * image.channels;
    return image.channels >= 3 ? [...image.pixels.subarray(at, at + 3)] : [image.pixels[at], image.pixels[at], image.pixels[at]];
  };
  const opaque = (image, p) => image.channels % 2 === 1 || image.pixels[p * image.channels + image.channels - 1] === 255;
  for (let p = 0; p < actual.width * actual.height; ++p) {
    const [a, e] = [rgb(actual, p), rgb(expected, p)];
    if (!opaque(actual, p) || a.some((v, k) => v !== e[k])) {
      return `pixel ${p % actual.width}, ${Math.trunc(p / actual.width)}: ${a}, expected ${e}`;
    }
  }
  return '';
}

// Everything a user can reach: buttons, slider, menus, speeds, single frame, palette, About,
// downloads, and what assistive technology reads.
async function controlsWork(browser, downloads) {
  const page = await openPage(browser, '?atoms=1500&world=120x90&seed=3');
  assert.equal((await status(page)).audio, 'none', 'no sound before the first click');
  const session = await page.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  assert.match(await page.title(), /^Protarion \d+\.\d+\.\d+\.\d+$/);
  assert.equal(await text(page, '#Label_n'), 'H Atome: 1500');
  assert.equal(await page.$eval('#Button_Graph', (b) => b.disabled), true, 'the view switch waits for a start');
  assert.equal(await page.$eval('#SaveHistory1', (b) => b.disabled), true, 'no history before a start');
  assert.equal(await page.$eval('#Button_H_Brennen u', (u) => u.textContent), 'B', 'the access key is underlined');
  assert.equal(await page.$eval('#Button_H_Brennen', (b) => b.accessKey), 'b');

  // Start: frames come, the counts change, a reaction's sound is started (the click allowed
  // Web Audio).
  await page.click('#Button_H_Brennen');
  await waitFor(page, () => Number(document.getElementById('Label_D').textContent) > 0);
  const started = await status(page);
  assert.ok(started.running && started.framesInRun > 0);
  assert.ok(started.soundsStarted > 0, 'an H + H reaction started its sound');
  assert.equal(started.audio, 'running', 'the click let Web Audio play');
  assert.equal(await page.$eval('#Button_Graph', (b) => b.disabled), false);
  await shot(page, 'running');

  // Pause, one single frame, continue.
  await page.click('#Button_Pause');
  assert.equal(await text(page, '#Button_Pause'), 'Weiter');
  await waitFor(page, () => !window.protarionStatus().frameInProgress);
  const paused = await status(page);
  assert.equal(await page.$eval('#Einzelbild1', (b) => b.disabled), false, 'single frame while paused');
  await page.keyboard.press('.');
  await waitFor(page, (n) => window.protarionStatus().framesInRun === n + 1 && !window.protarionStatus().frameInProgress,
    paused.framesInRun);
  assert.ok((await status(page)).paused, 'a single frame leaves the run paused');
  await page.click('#Button_Pause');
  assert.equal(await text(page, '#Button_Pause'), 'Pause');
  await waitFor(page, (n) => window.protarionStatus().framesInRun > n + 1, paused.framesInRun);

  // Speeds through the view menu and its keys, which are not the browser's zoom: Ctrl++, Ctrl+-
  // and Ctrl+0 and the access keys' Alt+letter reach the browser untouched.
  await page.click('#Ansicht1');
  await page.click('#Opt_Maximal');
  assert.equal(await page.$eval('#Opt_Maximal', (b) => b.getAttribute('aria-checked')), 'true');
  assert.equal(await page.$eval('#Ansicht1 + .popup', (p) => p.hidden), true, 'choosing closes the menu');
  await page.keyboard.press('-');
  assert.equal(await page.$eval('#Opt_Vierfach', (b) => b.getAttribute('aria-checked')), 'true');
  await page.keyboard.press('0');
  assert.equal(await page.$eval('#Opt_Normal', (b) => b.getAttribute('aria-checked')), 'true');
  await page.keyboard.press('+');
  assert.equal(await page.$eval('#Opt_Doppelt', (b) => b.getAttribute('aria-checked')), 'true');
  await page.evaluate(() => {
    window.keptByPage = [];
    window.addEventListener('keydown', (event) => {
      if (event.defaultPrevented) window.keptByPage.push(`${event.ctrlKey ? 'Ctrl+' : ''}${event.altKey ? 'Alt+' : ''}${event.key}`);
    });
  });
  for (const [modifier, key] of [['Control', '='], ['Control', '-'], ['Control', '0'], ['Alt', 'h'], ['Alt', 'd']]) {
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
  }
  assert.deepEqual(await page.evaluate(() => window.keptByPage), [], 'the browser\'s own keys are left to it');
  assert.equal(await page.$eval('#Opt_Doppelt', (b) => b.getAttribute('aria-checked')), 'true', 'Ctrl+- is the zoom');
  await page.click('#Ansicht1');
  await page.click('#Langsamer1');
  assert.equal(await page.$eval('#Opt_Normal', (b) => b.getAttribute('aria-checked')), 'true');
  assert.equal(await page.$eval('#Schneller1 .keys', (k) => k.textContent), '+', 'the menu shows the key');

  // The palette: labels and curves in the colour-blind-friendly colours, and back.
  await page.click('#Ansicht1');
  await page.click('#ColourBlind1');
  assert.equal(await page.$eval('#ColourBlind1', (b) => b.getAttribute('aria-checked')), 'true');
  assert.equal(await page.$eval('#Label_H', (l) => getComputedStyle(l).color), 'rgb(115, 51, 0)');
  await shot(page, 'colour-blind');
  await page.click('#Ansicht1');
  await page.click('#ColourBlind1');
  assert.equal(await page.$eval('#Label_H', (l) => getComputedStyle(l).color), 'rgb(255, 0, 0)');

  // The chart: the view switch disables the start for good; two samples draw the curves.
  await page.click('#Button_Graph');
  assert.equal(await text(page, '#Button_Graph'), 'Atome');
  assert.equal(await page.$eval('#Button_H_Brennen', (b) => b.disabled), true);
  await waitFor(page, () => document.getElementById('picture').style.visibility === 'hidden');
  await waitFor(page, () => {
    const chart = document.getElementById('chart');
    const data = chart.getContext('2d').getImageData(0, 0, chart.width, chart.height).data;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] < 60 && data[i + 2] < 60) return true;
    return false;  // no red of the H curve yet
  });
  const axis = await page.evaluate(() => {
    const chart = document.getElementById('chart');
    // The y axis runs along x = 60 from y = 15 to the origin; the x axis along y = height - 35.
    const at = (x, y) => [...chart.getContext('2d').getImageData(x, y, 1, 1).data];
    return { y: at(60, 40), x: at(Math.trunc(chart.width / 2), chart.height - 35) };
  });
  assert.deepEqual(axis.y.slice(0, 3), [255, 255, 255], 'the y axis is white');
  assert.deepEqual(axis.x.slice(0, 3), [255, 255, 255], 'the x axis is white');
  await shot(page, 'chart');

  // Downloads: the shown picture (the chart) and the history.
  const before = new Set(fs.readdirSync(downloads));
  await page.click('#File1');
  await page.click('#SavePicture1');
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('S');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  const saved = await waitForFiles(downloads, before, [/^protarion-\d{4}-\d\d-\d\d-\d{6}\.png$/,
    /^protarion-history-\d+-atoms-\d{4}-\d\d-\d\d-\d{6}\.csv$/]);
  const pngBytes = fs.readFileSync(saved[0]);
  assert.equal(pngBytes.subarray(1, 4).toString(), 'PNG');
  const [width, height] = [pngBytes.readUInt32BE(16), pngBytes.readUInt32BE(20)];
  assert.deepEqual([width, height], [118, 88], 'the picture is the canvas, (W - 2) x (H - 2)');
  const csv = fs.readFileSync(saved[1], 'utf8').split('\n');
  assert.equal(csv[0], 'second,H,He4,D,He3');
  assert.ok(csv.length >= 4 && csv.at(-1) === '', 'two samples or more, each a line');
  csv.slice(1, -1).forEach((line, i) => assert.match(line, new RegExp(`^${i + 1},\\d+,\\d+,\\d+,\\d+$`)));
  // The saved chart is the desktop's chart of the saved history: protarion-sim --history draws the
  // same pixels (of all the samples, or of all but the last, which may have come between the saves).
  const slider = await page.$eval('#ScrollBar_n', (s) => s.value);
  assert.match(path.basename(saved[1]), new RegExp(`^protarion-history-${slider}-atoms-`),
    'the history is named after the run');
  const chartPng = readPng(pngBytes);
  const runnerCharts = [csv.length - 1, csv.length - 2].map((rows) => {
    const history = path.join(downloads, `history-${rows}.csv`);
    const drawn = path.join(downloads, `runner-${rows}.png`);
    fs.writeFileSync(history, csv.slice(0, rows).join('\n') + '\n');
    execFileSync(simPath, ['--history', history, '--atoms', slider, '--width', String(width + 2),
      '--height', String(height + 2), '--chart', drawn]);
    return readPng(fs.readFileSync(drawn));
  });
  const samePixels = (a, b) => {
    if (a.width !== b.width || a.height !== b.height || a.channels < 3 || b.channels < 3) return false;
    for (let p = 0; p < a.width * a.height; ++p) {
      for (let c = 0; c < 3; ++c) if (a.pixels[p * a.channels + c] !== b.pixels[p * b.channels + c]) return false;
    }
    return true;
  };
  assert.ok(runnerCharts.some((runner) => samePixels(chartPng, runner)),
    'the page\'s chart is the runner\'s chart of its saved history');

  // The slider: steps of 500, the label follows, and a change ends the run.
  await page.focus('#ScrollBar_n');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.$eval('#ScrollBar_n', (s) => s.value), '2000');
  assert.equal(await text(page, '#Label_n'), 'H Atome: 2000');
  await page.keyboard.press('End');
  assert.equal(await text(page, '#Label_n'), 'H Atome: 5000');
  await waitFor(page, () => !window.protarionStatus().running && !window.protarionStatus().frameInProgress);

  // About: the version record, placed in the window; Escape closes it.
  await page.click('#Help1');
  await page.click('#Version1');
  const about = await page.evaluate(() => ({
    hidden: document.getElementById('Panel_About').hidden,
    label: document.getElementById('Label_Protarion').textContent,
    cells: [...document.querySelectorAll('#StringGrid_VersionsInfo tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
    focus: document.activeElement.id,
  }));
  assert.equal(about.hidden, false);
  assert.equal(about.focus, 'Button_About_OK');
  assert.equal(about.cells.length, 17);
  assert.deepEqual(about.cells[3], ['FileVersion     ', (await page.title()).slice('Protarion '.length)]);
  assert.equal(about.label, await page.title());
  assert.deepEqual(about.cells.slice(1, 3).map((r) => r[1]), ['The Protarion developers', 'Protarion']);
  assert.deepEqual(about.cells[9], ['ProductVersion  ', '1.0.0.0']);
  assert.deepEqual(about.cells[12], ['FileFunction    ', 'Application']);
  assert.deepEqual(about.cells.slice(13).map((r) => r[1]), ['No', 'No', 'No', 'No']);
  assert.deepEqual(about.cells.slice(13).map((r) => r[0]),
    ['DebugBuild      ', 'PreRelease      ', 'PrivateBuild    ', 'SpecialBuild    ']);
  await shot(page, 'about');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#Panel_About', (p) => p.hidden), true);
  await page.close();
}

async function waitForFiles(folder, before, patterns) {
  const found = [];
  for (const pattern of patterns) {
    for (;;) {
      const name = fs.readdirSync(folder).find((f) => !before.has(f) && pattern.test(f));
      if (name) {
        found.push(path.join(folder, name));
        break;
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return found;
}

// Tab reaches every control with a visible focus; the accessibility tree names them as the
// desktop does, the gauges with their counts.
async function keyboardAndScreenReaders(browser) {
  const page = await openPage(browser, '?atoms=500&world=200x150&start&frames=5');
  await waitFor(page, () => window.protarionStatus().paused && !window.protarionStatus().frameInProgress);
  // The values are told once a second: wait until they are.
  await waitFor(page, () => document.getElementById('ProgressBar_H').getAttribute('aria-valuenow') !== '0');
  // The focus starts where the desktop's does; Tab goes round the page back to it.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Button_H_Brennen');
  const reached = [];
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press('Tab');
    const focus = await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return { id: e.id, outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0 };
    });
    if (focus.id === 'Button_H_Brennen') break;
    // Past the last control the focus may leave the page before it comes round again.
    if (focus.id !== '' && focus.id !== undefined) reached.push(focus);
  }
  const ids = reached.map((r) => r.id);
  for (const id of ['File1', 'Ansicht1', 'Help1', 'picture', 'ProgressBar_H', 'ProgressBar_D', 'ProgressBar_He3',
    'ProgressBar_He', 'Button_Pause', 'Button_Graph', 'ScrollBar_n']) {
    assert.ok(ids.includes(id), `Tab reaches ${id} (reached ${ids.join(', ')})`);
  }
  for (const r of reached) assert.ok(r.outline, `${r.id} shows the focus`);
  await page.focus('#picture');
  await shot(page, 'focus-on-picture');

  const tree = await page.accessibility.snapshot();
  const nodes = [];
  const walk = (node) => {
    nodes.push(node);
    for (const child of node.children || []) walk(child);
  };
  walk(tree);
  const named = (role, name) => nodes.find((n) => n.role === role && n.name === name);
  const slider = named('slider', 'Anzahl H-Atome');
  assert.ok(slider, 'the slider is named');
  assert.equal(String(slider.value), '500');
  const counts = await page.evaluate(() => ['H', 'D', 'He3', 'He'].map((s) => document.getElementById(`Label_${s}`).textContent));
  ['Wasserstoff', 'Deuterium', 'Helium-3', 'Helium-4'].forEach((species, i) => {
    // Named as the desktop's gauge, by its count and species; Orca adds the percentage (web.orca_speech).
    const gauge = named('progressbar', `${counts[i]} ${species}`);
    assert.ok(gauge, `the gauge ${species} is named with its count`);
    assert.equal(String(gauge.value), counts[i], `${species} tells its count`);
    assert.equal(gauge.valuemax, 500, `${species} is full at the slider's count`);
  });
  // Menu items are named by their captions whole, without the access key's mark or the check mark.
  await page.click('#Ansicht1');
  const menu = [];
  const walkMenu = (node) => {
    menu.push(node);
    for (const child of node.children || []) walkMenu(child);
  };
  walkMenu(await page.accessibility.snapshot({ root: await page.$('#Ansicht1 + .popup'), interestingOnly: false }));
  for (const [role, name] of [['menuitemradio', 'Viertel (¼)'], ['menuitemradio', 'Normal (1)'], ['menuitem', 'Schneller'],
    ['menuitemcheckbox', 'Farbenblind-freundliche Farben']]) {
    assert.ok(menu.some((n) => n.role === role && n.name === name), `a ${role} "${name}" (${menu.map((n) => n.name).join(' | ')})`);
  }
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'picture', 'a closed menu gives the focus back');
  const pictureNode = named('image', 'Atome') || named('img', 'Atome');
  assert.ok(pictureNode, 'the picture area is named');
  assert.match(pictureNode.description, /^Der Lauf ist angehalten\. Wasserstoff \d+, Deuterium \d+, Helium-3 \d+, Helium-4 \d+\.$/);
  for (const name of ['Weiter', 'H Brennen', 'Graph']) assert.ok(named('button', name), `the button "${name}"`);
  assert.equal(await page.$eval('#announcer', (a) => a.getAttribute('aria-live')), 'polite');
  // The live region tells the change of state once it is seen.
  await waitFor(page, () => document.getElementById('announcer').textContent.startsWith('Der Lauf ist angehalten.'));
  await page.close();
}

// The classroom's settings from the address: the view menu shows them, the gauge column and
// labels take the palette, no sound is started or audio opened when it is off, and the menu
// changes each; a browser that asks for less motion starts with calm stars.
async function classroomSettings(browser) {
  const table = JSON.parse(fs.readFileSync(tablePath, 'utf8'));
  const checked = (page, id) => page.$eval(`#${id}`, (b) => b.getAttribute('aria-checked'));
  const page = await openPage(browser, '?atoms=3000&world=320x240&seed=3&palette=projector-colour-blind&sound=off&calm&speed=half&start');
  assert.deepEqual(page.warnings.filter((w) => w.startsWith('Protarion: ')), []);
  for (const id of ['ColourBlind1', 'Projector1', 'CalmStars1', 'Opt_Aus', 'Opt_Halb']) assert.equal(await checked(page, id), 'true', id);
  for (const id of ['Opt_Laut', 'Opt_Leise', 'Opt_Normal']) assert.equal(await checked(page, id), 'false', id);
  assert.equal(await page.$eval('#Panel_Rght', (c) => getComputedStyle(c).backgroundColor),
    `rgb(${table.scenes.projectorColourBlind.column.join(', ')})`);
  assert.equal(await page.$eval('#Label_H', (l) => getComputedStyle(l).color),
    `rgb(${table.palettes.projectorColourBlind[0].label.join(', ')})`);
  await page.click('#Panel_Bild');
  await waitFor(page, () => Number(document.getElementById('Label_D').textContent) > 6);
  assert.equal((await status(page)).soundsStarted, 0, 'off: no sound started');
  assert.equal((await status(page)).audio, 'none', 'off: no audio opened, even after a click');
  await shot(page, 'classroom');
  // Quiet through the menu: the click opens the audio, and the reactions sound again.
  await page.click('#Ansicht1');
  await page.click('#Opt_Leise');
  assert.equal(await checked(page, 'Opt_Leise'), 'true');
  assert.equal(await checked(page, 'Opt_Aus'), 'false');
  await waitFor(page, () => window.protarionStatus().soundsStarted > 0);
  assert.equal((await status(page)).audio, 'running');
  assert.equal((await status(page)).soundGain, 0.25, 'a quarter of the level');
  // By keys: "l" is "Langsamer" and "Laut" alike, so it moves between them and Enter chooses.
  await page.focus('#Ansicht1');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('l');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Langsamer1');
  await page.keyboard.press('l');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Opt_Laut');
  await page.keyboard.press('Enter');
  assert.equal(await checked(page, 'Opt_Laut'), 'true');
  assert.equal((await status(page)).soundGain, 1);
  assert.equal(await checked(page, 'Opt_Halb'), 'true', 'no speed was chosen on the way');
  await page.click('#Ansicht1');
  await page.click('#Projector1');
  assert.equal(await checked(page, 'Projector1'), 'false');
  assert.equal(await checked(page, 'ColourBlind1'), 'true', 'the colour-blind colours stay');
  assert.equal(await page.$eval('#Label_H', (l) => getComputedStyle(l).color), 'rgb(115, 51, 0)');
  await page.click('#Ansicht1');
  await page.click('#CalmStars1');
  assert.equal(await checked(page, 'CalmStars1'), 'false');
  await page.close();

  const reduced = await openPage(browser, '?atoms=500',
    (p) => p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]));
  assert.equal(await checked(reduced, 'CalmStars1'), 'true', 'less motion asked for: calm stars');
  assert.equal(await checked(reduced, 'Projector1'), 'false');
  assert.equal(await checked(reduced, 'Opt_Laut'), 'true');
  assert.equal(await checked(reduced, 'Opt_Normal'), 'true');
  await reduced.close();

  const bad = await openPage(browser, '?palette=pink&sound=loudest&speed=7&calm=1&palette=normal');
  const warnings = bad.warnings.filter((w) => w.startsWith('Protarion: '));
  assert.equal(warnings.length, 4, warnings.join('\n'));
  assert.ok(warnings.includes('Protarion: "palette=pink" ignored (and 1 more of its values): expected colour-blind, projector or projector-colour-blind'),
    warnings.join('\n'));
  assert.ok(warnings.includes('Protarion: "speed=7" ignored: expected quarter, half, normal, double, fourfold or max'), warnings.join('\n'));
  for (const id of ['Opt_Laut', 'Opt_Normal']) assert.equal(await checked(bad, id), 'true', id);
  for (const id of ['Projector1', 'ColourBlind1', 'CalmStars1']) assert.equal(await checked(bad, id), 'false', id);
  await bad.close();
}

// Bad values in the address are ignored with one warning per option and one for all unknown
// keys, however often they repeat; the page works as without them.
async function badOptionsAreIgnored(browser) {
  const unknown = Array.from({ length: 500 }, (_, i) => `colour=red&size${i % 20}=9`).join('&');
  const page = await openPage(browser, `?atoms=12&world=5x&seed=-1&frames=0&start=yes&stats=1&atoms=7&${unknown}`);
  assert.equal(await text(page, '#Label_n'), 'H Atome: 3000');
  const warnings = page.warnings.filter((w) => w.startsWith('Protarion: '));
  assert.equal(warnings.length, 7, warnings.join('\n'));
  assert.ok(warnings.includes('Protarion: "atoms=12" ignored (and 1 more of its values): expected a whole number from 500 to 5000'),
    warnings.join('\n'));
  const unknownWarnings = warnings.filter((w) => w.includes('unknown'));
  assert.equal(unknownWarnings.length, 1, warnings.join('\n'));
  assert.match(unknownWarnings[0], /^Protarion: ignored, unknown: "colour=red", "size0=9", .* and 990 more$/);
  assert.equal((await status(page)).running, false, '"start=yes" starts nothing');
  assert.ok((await status(page)).world.width > 2, 'the page\'s size gives the world');
  await page.close();
}

// Every text the page shows or speaks, in each state, is made of the desktop's texts, and the
// gauges' colours are the desktop's in both palettes.
async function textsAndColoursAreTheDesktops(browser) {
  const table = JSON.parse(fs.readFileSync(tablePath, 'utf8'));
  assert.notEqual(foreignPart('Der Lauf ist vorbei.', tablePatterns(table)), '', 'a text of its own is found');
  const page = await openPage(browser, '?atoms=500&world=200x150&seed=2');
  await checkTexts(page, table, 'before a start');
  await checkColours(page, table, 'standard');
  await page.click('#Button_H_Brennen');
  await waitFor(page, () => window.protarionStatus().framesInRun > 0);
  await page.click('#Button_Pause');
  await page.click('#Button_Graph');
  await waitFor(page, () => document.getElementById('run-description').textContent.includes('Messung'));
  await checkTexts(page, table, 'paused, chart shown');
  await page.click('#Ansicht1');
  await page.click('#ColourBlind1');
  await checkColours(page, table, 'colourBlind');
  await page.click('#Help1');
  await page.click('#Version1');
  await checkTexts(page, table, 'About panel open');
  await page.close();
}

// Without "world" the picture area's size is the world, as the desktop's window size is; a
// smaller window makes a smaller world and picture, and the run goes on in it.
async function windowSizeGivesTheWorld(browser) {
  const page = await openPage(browser, '?atoms=500&start');
  const sizes = () => page.evaluate(() => {
    const area = document.getElementById('Panel_Bild');
    const canvas = document.getElementById('picture');
    return { area: [area.offsetWidth, area.offsetHeight], canvas: [canvas.width, canvas.height],
      ...window.protarionStatus() };
  });
  await waitFor(page, () => window.protarionStatus().framesInRun > 0);
  const large = await sizes();
  assert.deepEqual([large.world.width, large.world.height], large.area);
  assert.deepEqual(large.canvas, large.area.map((n) => n - 2));
  assert.deepEqual(large.picture, large.canvas);
  await page.setViewport({ width: 700, height: 500 });
  await waitFor(page, (w) => window.protarionStatus().world.width < w, large.world.width);
  const made = (await status(page)).framesInRun;
  await waitFor(page, (n) => window.protarionStatus().framesInRun > n + 1, made);
  const small = await sizes();
  assert.deepEqual([small.world.width, small.world.height], small.area);
  assert.deepEqual(small.canvas, small.area.map((n) => n - 2));
  assert.deepEqual(small.picture, small.canvas, 'the frames are drawn at the new size');
  await page.close();
}

// "stats": one line a second with the frames, the presented frames and the counts.
async function statisticsLines(browser) {
  const page = await openPage(browser, '?atoms=500&world=200x150&start&stats');
  const pattern = /^frames (\d+) presented (\d+) cpu [0-9.]+% H \d+ D \d+ He3 \d+ He4 \d+ aim (\d+|max)$/;
  await waitFor(page, () => window.protarionStatus().framesMade > 0);
  for (;;) {
    const line = page.lines.find((l) => pattern.test(l) && Number(pattern.exec(l)[1]) > 0);
    if (line) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await page.close();
}

async function main() {
  fs.mkdirSync(shotFolder, { recursive: true });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'protarion-page-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(folder, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
  let failures = 0;
  const run = async (name, test) => {
    currentCase = name;
    try {
      await test();
      console.log(`passed: ${name}`);
    } catch (error) {
      ++failures;
      console.log(`FAILED: ${name}\n  ${error.stack}`);
    }
  };
  try {
    for (const c of [{ atoms: 500, width: 320, height: 240, seed: 5, frames: 300 },
      { atoms: 3000, width: 762, height: 642, seed: 0, frames: 300 },
      { atoms: 3000, width: 762, height: 642, seed: 0, frames: 300, query: '&palette=projector-colour-blind&calm',
        runner: ['--palette', 'projector-colour-blind', '--calm-stars'] }]) {
      const pictures = fs.mkdtempSync(path.join(folder, 'png-'));
      await run(`a frame at ${c.atoms} atoms is the runner's${c.query ? ` (${c.query})` : ''}`,
        () => framesMatchRunner(browser, c, pictures));
    }
    const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
    await run('every control works', () => controlsWork(browser, downloads));
    await run('keyboard and screen readers', () => keyboardAndScreenReaders(browser));
    await run('bad options are ignored', () => badOptionsAreIgnored(browser));
    await run('the classroom\'s settings', () => classroomSettings(browser));
    await run('texts and colours are the desktop\'s', () => textsAndColoursAreTheDesktops(browser));
    await run('the window\'s size gives the world', () => windowSizeGivesTheWorld(browser));
    await run('statistics lines', () => statisticsLines(browser));
    await run('an older browser is told', () => olderBrowserIsTold(browser));
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  for (const problem of problems) console.log(`FAILED: ${problem}`);
  process.exit(failures === 0 && problems.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
