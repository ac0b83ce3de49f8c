// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One line a second on the console, as the desktop's PROTARION_STATS=1: frames made and
// presented, the share of the worker's thread the frames took, the counts and the aimed rate.
function startStatistics() {
  let last = { made: 0, presented: 0, busy: 0, frames: 0, time: performance.now() };
  let refresh = 0;  // the display's rate, as the browser's animation frames came while asked for
  window.setInterval(() => {
    const now = performance.now();
    const seconds = (now - last.time) / 1000;
    const f = state.frames;
    if (f.animationFrames > last.frames) refresh = (f.animationFrames - last.frames) / seconds;
    const aim = state.speed === 0 ? 'max' : String(Math.round(refresh * state.speed));
    const cpu = (100 * (f.busyMs - last.busy)) / (now - last.time);
    const counts = gauges.map((g) => g.value);
    console.log(`frames ${f.framesMade - last.made} presented ${f.presented - last.presented} ` +
      `cpu ${cpu.toFixed(1)}% H ${counts[0]} D ${counts[1]} He3 ${counts[2]} He4 ${counts[3]} aim ${aim}`);
    last = { made: f.framesMade, presented: f.presented, busy: f.busyMs, frames: f.animationFrames, time: now };
  }, 1000);
}
