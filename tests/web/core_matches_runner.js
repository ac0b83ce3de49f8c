// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's simulation (WebAssembly, under node) against protarion-sim: the counts of
// every frame and every particle after the last one must be the same text. The web edition forms
// its sums in double where protarion-sim uses long double (simulation/wide_real.h); this is
// what shows that the runs are the same.
// Usage: node --no-experimental-fetch core_matches_runner.js PROTARION_SIM PROTARION_CORE_JS
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [simPath, corePath] = process.argv.slice(2);
// Small and large counts; worlds from the smallest the atoms can crowd to one larger than any
// screen; the default seed (0) and others.
const cases = [
  { atoms: 500, width: 640, height: 480, seed: 1, frames: 400 },
  { atoms: 500, width: 3, height: 3, seed: 9, frames: 100 },
  { atoms: 3000, width: 762, height: 642, seed: 0, frames: 200 },
  { atoms: 5000, width: 762, height: 642, seed: 12345, frames: 300 },
  { atoms: 3000, width: 100, height: 100, seed: 4294967295, frames: 60 },
  { atoms: 5000, width: 100000, height: 100000, seed: 77, frames: 20 },
];

function runnerOutput(c, folder) {
  const statePath = path.join(folder, 'state.csv');
  const counts = execFileSync(simPath, ['--atoms', c.atoms, '--width', c.width, '--height', c.height,
    '--seed', c.seed, '--frames', c.frames, '--state', statePath].map(String), { encoding: 'utf8' });
  return { counts, state: fs.readFileSync(statePath, 'utf8') };
}

function coreOutput(core, c) {
  if (!core._protarion_start_run(c.atoms, c.width, c.height, c.seed)) throw new Error('run refused');
  let counts = 'run,frame,H,D,He3,He4\n';
  for (let frame = 1; frame <= c.frames; ++frame) {
    core._protarion_simulate_frame();
    counts += `1,${frame},${[0, 1, 2, 3].map((s) => core._protarion_count(s)).join(',')}\n`;
  }
  return { counts, state: core.UTF8ToString(core._protarion_state_csv()) };
}

// The first line that differs, for the failure message.
function firstDifference(a, b) {
  const x = a.split('\n');
  const y = b.split('\n');
  const i = x.findIndex((line, k) => line !== y[k]);
  return `line ${i + 1}: runner "${x[i]}", web "${y[i]}"`;
}

async function main() {
  const core = await require(path.resolve(corePath))();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'protarion-web-'));
  let failures = 0;
  try {
    for (const c of cases) {
      const expected = runnerOutput(c, folder);
      const actual = coreOutput(core, c);
      for (const part of ['counts', 'state']) {
        const same = expected[part] === actual[part];
        if (!same) ++failures;
        console.log(`${same ? 'same' : 'DIFFERENT'} ${part}: ${JSON.stringify(c)}` +
          (same ? '' : `\n  ${firstDifference(expected[part], actual[part])}`));
      }
    }
    // Values outside the runner's ranges are refused, not run.
    for (const bad of [[5001, 10, 10, 0], [-1, 10, 10, 0], [10, 0, 10, 0], [10, 10, 100001, 0]]) {
      if (core._protarion_start_run(...bad)) {
        ++failures;
        console.log(`ACCEPTED out-of-range run ${bad}`);
      }
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
