// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one frame of the web edition's simulation (WebAssembly) costs under node, without drawing.
// Usage: node --no-experimental-fetch web_core_frame.js build-web/protarion_core.js [ATOMS] [FRAMES]
// Prints the median and the slowest of FRAMES frames after a run seeded as protarion-sim's default
// world (762 x 642, seed 0).
'use strict';
const path = require('path');

async function main() {
  const [corePath, atoms = '5000', frames = '500'] = process.argv.slice(2);
  if (!/^\d+$/.test(atoms) || !/^[1-9]\d*$/.test(frames)) throw new Error('ATOMS and FRAMES must be whole numbers');
  const core = await require(path.resolve(corePath))();
  if (!core._protarion_start_run(Number(atoms), 762, 642, 0)) throw new Error(`cannot seed ${atoms} atoms`);
  const times = [];
  for (let frame = 0; frame < Number(frames); ++frame) {
    const start = process.hrtime.bigint();
    core._protarion_simulate_frame();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${atoms} atoms, ${frames} frames: median ${median.toFixed(3)} ms, slowest ${times.at(-1).toFixed(3)} ms`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
