// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's chart (WebAssembly, under node) against protarion-sim --history: a history
// saved as the window saves it, charted by both, must give the same pixels, in both pixel orders
// the module draws in; and so must the pictures kept from the toolkit's drawing of the window's
// chart (tests/chart/pictures), in both palettes, drawn from their kept histories. A text that
// is no saved history leaves the module's history alone.
// Usage: node --no-experimental-fetch chart_matches_runner.js PROTARION_SIM PROTARION_CORE_JS PICTURES
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readPng } = require('./png_pixels');

const [simPath, corePath, picturesPath] = process.argv.slice(2);
// Histories of a real run (its counts after every frame) on charts from the smallest to a large
// one, a slider below the counts (curves above the axis), and the five-column form.
const cases = [
  { atoms: 3000, width: 762, height: 642, frames: 300, slider: 3000 },
  { atoms: 500, width: 402, height: 302, frames: 40, slider: 500 },
  { atoms: 5000, width: 1202, height: 802, frames: 900, slider: 2500, withDAndHe3: true },
  { atoms: 1000, width: 90, height: 60, frames: 12, slider: 1000 },
  { atoms: 500, width: 3, height: 3, frames: 2, slider: 500 },
];
const orders = [{ code: 0, red: 2, green: 1, blue: 0 }, { code: 1, red: 0, green: 1, blue: 2 }];

// A saved history made of the runner's counts, one sample a frame.
function savedHistory(c) {
  const rows = execFileSync(simPath, ['--atoms', c.atoms, '--width', c.width, '--height', c.height,
    '--frames', c.frames].map(String), { encoding: 'utf8' }).trim().split('\n').slice(1);
  const lines = rows.map((row, k) => {
    const [, , h, d, he3, he4] = row.split(',');
    return [k + 1, h, he4].concat(c.withDAndHe3 ? [d, he3] : []).join(',');
  });
  return (c.withDAndHe3 ? 'second,H,He4,D,He3\n' : 'second,H,He4\n') + lines.join('\n') + '\n';
}

function difference(bytes, order, png) {
  for (let p = 0; p < png.width * png.height; ++p) {
    const at = p * png.channels;
    const runner = [png.pixels[at], png.pixels[at + 1], png.pixels[at + 2]];
    const web = [bytes[4 * p + order.red], bytes[4 * p + order.green], bytes[4 * p + order.blue]];
    if (bytes[4 * p + 3] !== 255 || web.some((v, k) => v !== runner[k])) {
      return `pixel ${p % png.width}, ${Math.floor(p / png.width)}: web ${web}, expected ${runner}`;
    }
  }
  return '';
}

async function main() {
  const core = await require(path.resolve(corePath))();
  const load = (text) => {
    const address = core.allocateUTF8(text);
    const loaded = core._protarion_chart_load_history(address);
    core._free(address);
    return loaded;
  };
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'protarion-chart-'));
  let failures = 0;
  try {
    for (const c of cases) {
      const csv = path.join(folder, 'history.csv');
      const png = path.join(folder, 'chart.png');
      fs.writeFileSync(csv, savedHistory(c));
      execFileSync(simPath, ['--history', csv, '--atoms', c.slider, '--width', c.width, '--height', c.height,
        '--chart', png].map(String));
      const runner = readPng(fs.readFileSync(png));
      assert.equal(load(fs.readFileSync(csv, 'utf8')), 1, 'the module reads the saved history');
      for (const order of orders) {
        const address = core._protarion_chart_draw(runner.width, runner.height, c.slider, 0, order.code);
        assert.ok(address, 'the module draws the chart');
        const why = difference(core.HEAPU8.subarray(address, address + 4 * runner.width * runner.height), order, runner);
        if (why) {
          ++failures;
          console.log(`DIFFERENT (order ${order.code}) ${JSON.stringify(c)}: ${why}`);
        }
      }
    }
    const kept = fs.readFileSync(path.join(picturesPath, 'cases.txt'), 'utf8').trim().split('\n');
    for (const line of kept) {
      const [name, width, height, slider, palette] = line.split(' ');
      const picture = readPng(fs.readFileSync(path.join(picturesPath, `chart_${name}.png`)));
      assert.equal(load(fs.readFileSync(path.join(picturesPath, `chart_${name}.csv`), 'utf8')), 1, name);
      const address = core._protarion_chart_draw(Number(width), Number(height), Number(slider), Number(palette), 1);
      const why = difference(core.HEAPU8.subarray(address, address + 4 * width * height), orders[1], picture);
      if (why) {
        ++failures;
        console.log(`DIFFERENT from the kept picture ${name}: ${why}`);
      }
    }
    // Refused: the history stays the last one loaded, so the chart stays the same.
    const before = core.HEAPU8.slice(core._protarion_chart_draw(100, 80, 500, 0, 1), 4 * 100 * 80);
    for (const broken of ['', 'run,frame,H\n', 'second,H,He4\n2,1,1\n', 'second,H,He4\n1,-1,1\n']) {
      assert.equal(load(broken), 0, JSON.stringify(broken));
    }
    assert.ok(core.HEAPU8.slice(core._protarion_chart_draw(100, 80, 500, 0, 1), 4 * 100 * 80).every(
      (v, k) => v === before[k]), 'a refused text leaves the history');
    assert.equal(core._protarion_chart_draw(0, 10, 500, 0, 1), 0, 'no picture of no width');
    assert.equal(core._protarion_chart_draw(10, 10, 500, 4, 1), 0, 'no fifth palette');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  if (failures) {
    console.log(`${failures} charts differ`);
    process.exit(1);
  }
  console.log(`${cases.length} charts in ${orders.length} pixel orders match protarion-sim --history, and every kept picture`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
