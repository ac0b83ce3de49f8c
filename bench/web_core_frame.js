// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame of the web edition (WebAssembly) costs under node: the simulation alone, or with
// "picture" the whole frame the page shows (clear, reactions with their stars, motion, every
// pictogram drawn into the 760 x 640 picture in the browser's byte order).
// Usage: node --no-experimental-fetch web_core_frame.js build-web/protarion_core.js [ATOMS] [FRAMES] [picture]
// Prints the median and the slowest of FRAMES frames after a run seeded as protarion-sim's default
// world (762 x 642, seed 0).
'use strict';
const path = require('path');

async function main() {
  const [corePath, atoms = '5000', frames = '500', mode = ''] = process.argv.slice(2);
  if (!/^\d+$/.test(atoms) || !/^[1-9]\d*$/.test(frames)) throw new Error('ATOMS and FRAMES must be whole numbers');
  if (mode !== '' && mode !== 'picture') throw new Error(`unknown mode ${mode}: only "picture"`);
  const core = await require(path.resolve(corePath))();
  if (!core._protarion_start_run(Number(atoms), 762, 642, 0)) throw new Error(`cannot seed ${atoms} atoms`);
  if (mode === 'picture' && !core._protarion_picture_prepare(1)) throw new Error('cannot make the picture');
  const frame = mode === 'picture' ? () => core._protarion_picture_frame() : () => core._protarion_simulate_frame();
  const times = [];
  for (let k = 0; k < Number(frames); ++k) {
    const start = process.hrtime.bigint();
    frame();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${atoms} atoms, ${frames} frames${mode ? ` (${mode})` : ''}: median ${median.toFixed(3)} ms, ` +
    `slowest ${times.at(-1).toFixed(3)} ms`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
