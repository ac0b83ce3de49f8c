// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page in each browser engine (Chromium, Firefox, WebKitGTK), where classes put it: the one
// file from the disk, the strict variant over HTTP under the strictest policy it is for, the one
// file under that policy (which must say why it cannot start), and the one file in a small
// sandboxed frame. In each: a run with its frames against protarion-sim's, the keys, the
// downloads or the panel that stands in for them, the names assistive technology gets, and the
// About panel at a small size.
// Usage: node page_in_engines.js PROTARION_SIM BUILD_WEB_FOLDER [ENGINE...]
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { makeEngine, until } = require('./engines');
const { readPng } = require('./png_pixels');
const { serve } = require('./strict_server');

const [simPath, webFolder, ...chosen] = process.argv.slice(2);
const Engines = chosen.length > 0 ? chosen : ['chromium', 'firefox', 'webkit'];
const Run = { atoms: 500, width: 120, height: 90, seed: 4, frames: 30 };
const RunQuery = `?atoms=${Run.atoms}&world=${Run.width}x${Run.height}&seed=${Run.seed}&start&frames=${Run.frames}`;
const Desktop = { width: 1100, height: 800 };

const status = (engine) => engine.evaluate(() => window.protarionStatus && window.protarionStatus());
const pausedAt = (engine, frame) => until(`frame ${frame}`, async () => {
  const s = await status(engine);
  return s && s.paused && !s.frameInProgress && s.framesInRun === frame;
});
const checked = (engine, id) => engine.evaluate((i) => document.getElementById(i).getAttribute('aria-checked'), id);

// The picture "Bild speichern" saves, as PNG bytes.
async function savedPicture(engine) {
  const base64 = await engine.evaluate(async () => {
    const bytes = new Uint8Array(await (await window.protarionPicture()).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  return readPng(Buffer.from(base64, 'base64'));
}

function runnerFrame(folder) {
  execFileSync(simPath, ['--atoms', Run.atoms, '--width', Run.width, '--height', Run.height, '--seed', Run.seed,
    '--frames', Run.frames, '--every', Run.frames, '--png', folder].map(String));
  return readPng(fs.readFileSync(path.join(folder, `frame-${String(Run.frames).padStart(6, '0')}.png`)));
}

function assertSamePixels(actual, expected, what) {
  assert.deepEqual([actual.width, actual.height], [expected.width, expected.height], `${what}: size`);
  for (let p = 0; p < actual.width * actual.height; ++p) {
    for (let c = 0; c < 3; ++c) {
      if (actual.pixels[p * actual.channels + c] !== expected.pixels[p * expected.channels + c]) {
        assert.fail(`${what}: pixel ${p % actual.width}, ${Math.trunc(p / actual.width)} differs from the runner's`);
      }
    }
  }
}

// The file's bytes once complete(bytes) says they are: a browser may create it before it writes.
function waitForFile(folder, pattern, complete) {
  return until(`a file like ${pattern}`, () => {
    const name = fs.readdirSync(folder).find((f) => pattern.test(f));
    const bytes = name && fs.readFileSync(path.join(folder, name));
    return bytes && complete(bytes) && bytes;
  });
}
const pngComplete = (bytes) => bytes.length > 12 && bytes.subarray(-8, -4).toString() === 'IEND';

// The role and name assistive technology gets, where the engine's driver tells them (WebDriver's
// computed role and label); Chromium's tree is read in web.page_in_browser, what Orca says of
// Chromium and Firefox in web.orca_speech.
async function checkNames(engine, expected) {
  if (!engine.computedName) return;
  for (const [selector, role, name] of expected) {
    assert.deepEqual(await engine.computedName(selector), { role, name }, `${selector} as assistive technology gets it`);
  }
}

// The modifier the browser reaches the access keys with, as the Help menu names it.
const AccessModifiers = { chromium: ['Alt'], firefox: ['Alt', 'Shift'], webkit: ['Alt'] };
const ShownModifiers = { chromium: 'Alt', firefox: 'Alt+Umschalt', webkit: 'Alt' };

// From the disk: the frames are the runner's, the keys are the desktop's but for the browser's own,
// the access keys open the menus, About is a dialog that keeps the focus, and the files download.
async function fromTheDisk(engine, folder) {
  await engine.open(`${pathToFileURL(path.join(webFolder, 'protarion.html')).href}${RunQuery}`, Desktop);
  await pausedAt(engine, Run.frames);
  assert.equal(await engine.evaluate(() => document.activeElement.id), 'Button_H_Brennen', 'the focus starts on H Brennen');
  assertSamePixels(await savedPicture(engine), runnerFrame(folder), `${engine.name}: frame ${Run.frames}`);

  // "." makes one frame; "+", "-" and "0" set the speed; the zoom keys stay the browser's.
  await engine.press('.');
  await pausedAt(engine, Run.frames + 1);
  await engine.press('+');
  assert.equal(await checked(engine, 'Opt_Doppelt'), 'true', '"+" is faster');
  await engine.press('-');
  await engine.press('-');
  assert.equal(await checked(engine, 'Opt_Halb'), 'true', '"-" is slower');
  await engine.press('0');
  assert.equal(await checked(engine, 'Opt_Normal'), 'true', '"0" is normal');
  await engine.evaluate(() => {
    window.keptByPage = [];
    window.addEventListener('keydown', (event) => {
      if (event.defaultPrevented) window.keptByPage.push(event.key);
    });
  });
  for (const key of ['=', '-', '0']) await engine.press(key, ['Control']);
  assert.deepEqual(await engine.evaluate(() => window.keptByPage), [], 'Ctrl+=, Ctrl+- and Ctrl+0 are the browser\'s');
  assert.equal(await checked(engine, 'Opt_Normal'), 'true');

  // The browser's access key opens the Help menu on its first item; its letter opens About.
  const hint = await engine.evaluate(() => document.getElementById('access-key-hint').textContent);
  assert.equal(hint, `Unterstrichene Buchstaben: ${ShownModifiers[engine.name]} und Buchstabe`);
  await engine.press('h', AccessModifiers[engine.name]);
  await until('the Help menu', () => engine.evaluate(() => document.activeElement.id === 'Version1'));
  await engine.press('v');
  await until('About', () => engine.evaluate(() => document.activeElement.id === 'Button_About_OK'));
  for (let i = 0; i < 3; ++i) {
    await engine.press('Tab');
    assert.ok(await engine.evaluate(() => document.getElementById('Panel_About').contains(document.activeElement)),
      'Tab stays in About');
  }
  await checkNames(engine, [['#Panel_About', 'dialog', 'Über Protarion']]);
  await engine.press('Escape');
  assert.equal(await engine.evaluate(() => document.getElementById('Panel_About').hidden), true);
  assert.equal(await engine.evaluate(() => document.activeElement.id), 'Button_H_Brennen', 'the focus is back');

  // Downloads, with the desktop's names.
  await until('a sample', () => engine.evaluate(() => !document.getElementById('SaveHistory1').disabled));
  await engine.press('s', ['Control']);
  const png = readPng(await waitForFile(engine.downloads, /^protarion-\d{4}-\d\d-\d\d-\d{6}\.png$/, pngComplete));
  assert.deepEqual([png.width, png.height], [Run.width - 2, Run.height - 2]);
  await engine.press('S', ['Control', 'Shift']);
  await waitForFile(engine.downloads, /^protarion-history-\d+-atoms-\d{4}-\d\d-\d\d-\d{6}\.csv$/,
    (bytes) => /^second,H,He4,D,He3\n1,\d+,\d+,\d+,\d+\n/.test(bytes.toString()));
  // The names follow the counts once a second.
  const hydrogen = await until('the gauge named with its count', () => engine.evaluate(() => {
    const count = document.getElementById('Label_H').textContent;
    return document.getElementById('ProgressBar_H').getAttribute('aria-label') === `${count} Wasserstoff` && count;
  }));
  await checkNames(engine, [['#ProgressBar_H', 'progressbar', `${hydrogen} Wasserstoff`], ['#ScrollBar_n', 'slider', 'Anzahl H-Atome'],
    ['#Button_H_Brennen', 'button', 'H Brennen']]);
  await engine.click('#Ansicht1');
  await checkNames(engine, [['#Opt_Normal', 'menuitemradio', 'Normal (1)'], ['#Schneller1', 'menuitem', 'Schneller']]);
  await engine.press('Escape');
}

// Over HTTP under the strict policy: the strict variant runs with its fonts; the one file says why
// it cannot start; nobody asks for a favicon.
async function underTheStrictPolicy(engine, server) {
  await engine.open(`${server.url}/strict/protarion.html${RunQuery.replace(`atoms=${Run.atoms}`, 'atoms=5000')}`, Desktop);
  await pausedAt(engine, Run.frames);
  const page = await engine.evaluate(async () => {
    // A browser loads a face when a text first needs it: each is asked for here.
    await Promise.all([...document.fonts].map((face) => face.load().catch(() => null)));
    return {
      message: document.getElementById('cannot-start').hidden,
      fonts: [...document.fonts].map((f) => `${f.family} ${f.weight} ${f.status}`),
      // What does not fit its box: wrapped or cut off.
      cut: ['Label_n', 'Button_H_Brennen', 'Button_Pause', 'Button_Graph'].filter((id) => {
        const e = document.getElementById(id);
        const range = document.createRange();
        range.selectNodeContents(e);
        const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
        return lines.size !== 1 || range.getBoundingClientRect().width > e.clientWidth;
      }),
      // A four-digit count is as wide in the desktop's face (40 px in its 38 px box there too); it
      // must stay on one line and clear of the next gauge's count.
      count: (() => {
        const range = document.createRange();
        range.selectNodeContents(document.getElementById('Label_H'));
        const box = range.getBoundingClientRect();
        return { text: document.getElementById('Label_H').textContent, width: box.width, height: box.height };
      })(),
    };
  });
  assert.equal(page.message, true, 'the message is gone once the page starts');
  assert.deepEqual(page.fonts.map((f) => f.replace(/"/g, '')).sort(),
    ['Liberation Sans 400 loaded', 'Liberation Sans 700 loaded', 'Liberation Sans Narrow 700 loaded'], 'every face loads');
  assert.deepEqual(page.cut, [], 'every text fits its box');
  assert.equal(page.count.text.length, 4);
  assert.ok(page.count.width <= 42 && page.count.height < 30, `the count fits: ${JSON.stringify(page.count)}`);

  engine.expectRefusals = true;
  await engine.open(`${server.url}/under-policy/protarion.html`, Desktop);
  const told = await until('the message', () => engine.evaluate(() => {
    const message = document.getElementById('cannot-start');
    return document.readyState === 'complete' && !message.hidden && message.offsetHeight > 0 && message.textContent;
  }));
  for (const needed of ['Content-Security-Policy', "'unsafe-inline'", 'blob:', "'wasm-unsafe-eval'", 'strict']) {
    assert.ok(told.includes(needed), `the message names ${needed}: ${told}`);
  }
  engine.expectRefusals = false;
  assert.ok(!server.requests.includes('/favicon.ico'), 'no favicon is asked for');
}

// In a sandboxed frame of 320 x 320: every control on screen, the files shown in a panel instead of
// downloads, About reachable and closed by a click.
async function inASmallSandboxedFrame(engine, server) {
  await engine.open(`${server.url}/frame.html?w=320&h=320&page=${encodeURIComponent('?atoms=500&seed=1')}`, Desktop);
  await engine.enterFrame();
  await until('the page', () => engine.evaluate(() => typeof window.protarionStatus === 'function'));
  await engine.click('#Button_H_Brennen');
  const started = await until('frames', async () => {
    const s = await status(engine);
    return s.framesInRun > 3 && s;
  });
  assert.deepEqual(started.picture, [started.world.width - 2, started.world.height - 2]);
  const offScreen = await engine.evaluate(() => {
    const far = [];
    for (const id of ['Button_Pause', 'Button_H_Brennen', 'Button_Graph', 'ScrollBar_n', 'Label_n']) {
      const box = document.getElementById(id).getBoundingClientRect();
      if (box.left < 0 || box.right > window.innerWidth + 0.5 || box.bottom > window.innerHeight + 0.5) far.push(id);
    }
    if (document.documentElement.scrollWidth > window.innerWidth) far.push('the page scrolls sideways');
    return far;
  });
  assert.deepEqual(offScreen, [], 'every control is on screen');

  await engine.click('#File1');
  await engine.click('#SavePicture1');
  await until('the picture in the panel', () => engine.evaluate(() => {
    const image = document.getElementById('save-picture');
    return !document.getElementById('Panel_Save').hidden && image.complete && image.naturalWidth > 0;
  }));
  await engine.click('#save-close');
  await until('a sample', () => engine.evaluate(() => !document.getElementById('SaveHistory1').disabled));
  await engine.click('#File1');
  await engine.click('#SaveHistory1');
  const text = await until('the history in the panel', () => engine.evaluate(() => document.getElementById('save-text').value));
  assert.match(text, /^second,H,He4,D,He3\n1,\d+,\d+,\d+,\d+\n/);
  assert.equal(await engine.evaluate(() => document.getElementById('save-download').download.endsWith('.csv')), true);
  await engine.click('#save-close');

  await engine.click('#Help1');
  await engine.click('#Version1');
  const box = await engine.evaluate(() => {
    const b = document.getElementById('Panel_About').getBoundingClientRect();
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: window.innerWidth, height: window.innerHeight };
  });
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= box.width + 0.5 && box.bottom <= box.height + 0.5,
    `About lies in the window: ${JSON.stringify(box)}`);
  // A finger scrolls the panel to its end, where OK is.
  await engine.evaluate(() => {
    const panel = document.getElementById('Panel_About');
    panel.scrollTop = panel.scrollHeight;
  });
  await engine.click('#Button_About_OK');
  assert.equal(await engine.evaluate(() => document.getElementById('Panel_About').hidden), true, 'OK closes About by a click');
}

async function main() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'protarion-engines-'));
  const server = await serve(webFolder);
  let failures = 0;
  try {
    for (const name of Engines) {
      const folder = fs.mkdtempSync(path.join(top, `${name}-`));
      const engine = makeEngine(name, folder);
      try {
        await engine.launch();
        for (const [what, test] of [['from the disk', () => fromTheDisk(engine, folder)],
          ['under the strict policy', () => underTheStrictPolicy(engine, server)],
          ['in a small sandboxed frame', () => inASmallSandboxedFrame(engine, server)]]) {
          try {
            await test();
            console.log(`passed: ${name}: ${what}`);
          } catch (error) {
            ++failures;
            console.log(`FAILED: ${name}: ${what}\n  ${error.stack}`);
          }
        }
      } catch (error) {
        ++failures;
        console.log(`FAILED: ${name}: ${error.stack}${engine.driverErrors ? `\n${engine.driverErrors}` : ''}`);
      } finally {
        await engine.close();
      }
      for (const problem of engine.problems) {
        ++failures;
        console.log(`FAILED: ${problem}`);
      }
    }
  } finally {
    await server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
