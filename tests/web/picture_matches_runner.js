// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's atom picture (WebAssembly, under node) against protarion-sim's --png frames:
// every frame in which a reaction drew its star, and the last, must hold the same pixels, in both
// pixel orders the module draws in, in each palette and with calm stars. Stars of all three sizes
// must be among them.
// Usage: node --no-experimental-fetch picture_matches_runner.js PROTARION_SIM PROTARION_CORE_JS
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { readPng } = require('./png_pixels');

const [simPath, corePath] = process.argv.slice(2);
// 500 and 3000 atoms, long enough for every kind of reaction, in the palettes by their runner's
// names (index as the module numbers them); a world too small for any pictogram to fit (a picture
// of one pixel).
const Palettes = ['normal', 'colour-blind', 'projector', 'projector-colour-blind'];
const cases = [
  { atoms: 500, width: 640, height: 480, seed: 1, frames: 120, palette: 'normal', calm: false },
  { atoms: 3000, width: 762, height: 642, seed: 0, frames: 60, palette: 'normal', calm: false },
  { atoms: 500, width: 3, height: 3, seed: 9, frames: 5, palette: 'normal', calm: false },
  { atoms: 500, width: 640, height: 480, seed: 1, frames: 120, palette: 'projector', calm: false },
  { atoms: 3000, width: 762, height: 642, seed: 0, frames: 60, palette: 'projector-colour-blind', calm: true },
  { atoms: 500, width: 640, height: 480, seed: 1, frames: 120, palette: 'colour-blind', calm: true },
];
const orders = [{ code: 0, name: 'ARGB words', red: 2, green: 1, blue: 0 },
  { code: 1, name: 'RGBA bytes', red: 0, green: 1, blue: 2 }];

// Runs protarion-sim with every frame as a PNG; returns the frames to compare and the star sizes seen.
function runnerFrames(c, folder) {
  const events = path.join(folder, 'events.csv');
  execFileSync(simPath, ['--atoms', c.atoms, '--width', c.width, '--height', c.height, '--seed', c.seed,
    '--frames', c.frames, '--png', folder, '--events', events, '--palette', c.palette, ...(c.calm ? ['--calm-stars'] : [])]
    .map(String), { stdio: ['ignore', 'ignore', 'inherit'] });
  const frames = new Set([c.frames]);
  const sizes = new Set();
  for (const line of fs.readFileSync(events, 'utf8').split('\n').slice(1)) {
    const [, frame, effect, , , size] = line.split(',');
    if (effect !== 'star') continue;
    frames.add(Number(frame));
    sizes.add(Number(size));
  }
  return { frames, sizes };
}

// Empty when the module's picture holds the PNG's colours, else where they first differ.
function difference(core, order, png) {
  const width = core._protarion_picture_width();
  const height = core._protarion_picture_height();
  if (width !== png.width || height !== png.height) return `size ${width} x ${height}, runner ${png.width} x ${png.height}`;
  const bytes = core.HEAPU8.subarray(core._protarion_picture_pixels(), core._protarion_picture_pixels() + 4 * width * height);
  for (let p = 0; p < width * height; ++p) {
    const at = p * png.channels;
    const runner = png.channels >= 3 ? [png.pixels[at], png.pixels[at + 1], png.pixels[at + 2]]
      : [png.pixels[at], png.pixels[at], png.pixels[at]];
    const web = [bytes[4 * p + order.red], bytes[4 * p + order.green], bytes[4 * p + order.blue]];
    if (bytes[4 * p + 3] !== 255 || web.some((v, k) => v !== runner[k])) {
      return `pixel ${p % width}, ${Math.floor(p / width)}: web ${web} alpha ${bytes[4 * p + 3]}, runner ${runner}`;
    }
  }
  return '';
}

async function main() {
  const core = await require(path.resolve(corePath))();
  let failures = 0;
  const starSizes = new Set();
  for (const c of cases) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'protarion-picture-'));
    try {
      const { frames, sizes } = runnerFrames(c, folder);
      sizes.forEach((size) => starSizes.add(size));
      for (const order of orders) {
        if (!core._protarion_start_run(c.atoms, c.width, c.height, c.seed) || !core._protarion_picture_prepare(order.code)) {
          throw new Error(`cannot start ${JSON.stringify(c)}`);
        }
        if (!core._protarion_picture_set_palette(Palettes.indexOf(c.palette))) throw new Error(`no palette ${c.palette}`);
        core._protarion_picture_set_calm(c.calm ? 1 : 0);
        let differing = 0;
        for (let frame = 1; frame <= c.frames; ++frame) {
          if (!core._protarion_picture_frame()) throw new Error('no picture');
          if (!frames.has(frame)) continue;
          const png = readPng(fs.readFileSync(path.join(folder, `frame-${String(frame).padStart(6, '0')}.png`)));
          const why = difference(core, order, png);
          if (why) {
            ++differing;
            if (differing === 1) console.log(`DIFFERENT frame ${frame} (${order.name}) ${JSON.stringify(c)}: ${why}`);
          }
        }
        failures += differing;
        console.log(`${differing === 0 ? 'same' : 'DIFFERENT'} ${frames.size} frames (${order.name}), ` +
          `stars ${[...sizes].sort((a, b) => a - b).join('/') || 'none'}: ${JSON.stringify(c)}`);
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }
  for (const size of [60, 120, 400]) {
    if (!starSizes.has(size)) {
      ++failures;
      console.log(`no frame had a star of size ${size}: the cases compare too little`);
    }
  }
  // The module refuses what it cannot draw: an unknown order or palette, a picture beyond its memory.
  core._protarion_start_run(10, 100000, 100000, 0);
  const refused = [core._protarion_picture_prepare(2), core._protarion_picture_set_palette(4), core._protarion_picture_set_palette(-1),
    core._protarion_picture_prepare(1)];
  if (refused.some((result) => result !== 0) || core._protarion_picture_frame() !== 0) {
    ++failures;
    console.log(`ACCEPTED what it cannot draw: ${refused}`);
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
