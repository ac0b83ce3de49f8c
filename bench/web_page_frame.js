// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame of the web edition's page costs in headless chromium: the main thread's busy time
// per frame while the page runs (the DevTools protocol's TaskDuration of the page's main thread:
// script, style, layout, painting, everything), the worker's busy time per frame as the page counts
// it (the frames and their drawing onto the canvas, the reaction pauses' sleep left out), the
// processor time of both threads' tasks from a trace of the same stretch (which a busy machine
// changes far less than the wall-clock figures), the page's own "stats" lines, and the WebAssembly
// frame alone (drawing included, no sound or pause) timed in the worker.
// Usage (after scripts/build-web.sh and npm ci in tests/web):
//   NODE_PATH=tests/web/node_modules node bench/web_page_frame.js build-web/protarion.html [ATOMS] [FRAMES]
'use strict';
const path = require('path');
const { pathToFileURL } = require('url');
const fs = require('fs');
const os = require('os');
const puppeteer = require('puppeteer-core');

const Patience = { timeout: 600000, polling: 100 };

async function taskSeconds(page) {
  return (await page.metrics()).TaskDuration;
}

// The processor milliseconds of the outermost tasks of each thread of the page's process whose
// name matches, from a chromium trace, between the page's marks Begin and End.
const Marks = { begin: 'protarion-measure-begin', end: 'protarion-measure-end' };
function threadMilliseconds(traceFile, threadPatterns) {
  const events = JSON.parse(fs.readFileSync(traceFile, 'utf8')).traceEvents;
  const threadNames = new Map();
  for (const e of events) if (e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
  const markOf = (name) => {
    const mark = events.find((e) => e.name === name);
    if (!mark) throw new Error(`the trace lacks the mark ${name}`);
    return mark;
  };
  const [begin, end] = [markOf(Marks.begin).ts, markOf(Marks.end).ts];
  const pagePid = markOf(Marks.begin).pid;
  const result = {};
  for (const [label, pattern] of Object.entries(threadPatterns)) {
    const tasks = events.filter((e) => e.ph === 'X' && e.tdur !== undefined && e.pid === pagePid && e.ts >= begin &&
      e.ts < end && pattern.test(threadNames.get(`${e.pid}:${e.tid}`) || '')).sort((a, b) => a.ts - b.ts);
    let total = 0;
    let lastEnd = -Infinity;
    for (const task of tasks) {
      if (task.ts < lastEnd) continue;  // inside the task before it
      total += task.tdur / 1000;
      lastEnd = task.ts + task.dur;
    }
    result[label] = total;
  }
  return result;
}

async function main() {
  const [pagePath, atoms = '5000', frames = '300'] = process.argv.slice(2);
  if (!pagePath || !/^\d+$/.test(atoms) || !/^[1-9]\d*$/.test(frames)) {
    throw new Error('usage: web_page_frame.js PROTARION_HTML [ATOMS] [FRAMES]');
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'protarion-bench-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (m) => {
      if (m.type() === 'log' && m.text().startsWith('frames ')) lines.push(m.text());
    });
    await page.setViewport({ width: 1024, height: 807 });
    await page.goto(`${pathToFileURL(path.resolve(pagePath)).href}?atoms=${atoms}&world=762x642&seed=0&start&stats`);
    await page.waitForFunction(() => window.protarionStatus && window.protarionStatus().framesMade >= 30, Patience);
    const traceFile = path.join(profile, 'trace.json');
    await page.tracing.start({ path: traceFile, categories: ['toplevel', 'blink.user_timing'] });
    const status0 = await page.evaluate((mark) => {
      performance.mark(mark);
      return window.protarionStatus();
    }, Marks.begin);
    const task0 = await taskSeconds(page);
    const time0 = Date.now();
    await page.waitForFunction((n) => window.protarionStatus().framesMade >= n, Patience,
      status0.framesMade + Number(frames));
    const task1 = await taskSeconds(page);
    const time1 = Date.now();
    const status1 = await page.evaluate((mark) => {
      performance.mark(mark);
      return window.protarionStatus();
    }, Marks.end);
    await page.tracing.stop();
    const made = status1.framesMade - status0.framesMade;
    const perFrame = (1000 * (task1 - task0)) / made;
    const workerPerFrame = (status1.workerBusyMs - status0.workerBusyMs) / made;
    console.log(`${atoms} atoms, ${made} frames, ${((1000 * made) / (time1 - time0)).toFixed(1)} a second: ` +
      `main thread ${perFrame.toFixed(2)} ms a frame, worker ${workerPerFrame.toFixed(2)} ms a frame`);
    const processor = threadMilliseconds(traceFile, { main: /^CrRendererMain$/, worker: /^DedicatedWorker/ });
    console.log(`processor time of the threads' tasks: main thread ${(processor.main / made).toFixed(2)} ms a frame, ` +
      `worker ${(processor.worker / made).toFixed(2)} ms a frame`);
    console.log(`stats lines meanwhile:\n  ${lines.slice(-5).join('\n  ')}`);

    // The WebAssembly frame alone, paused page, silent effects.
    await page.click('#Button_Pause');
    await page.waitForFunction(() => !window.protarionStatus().frameInProgress, Patience);
    const alone = await page.evaluate((n) => window.protarionTimeFrames(n), Number(frames));
    console.log(`WebAssembly frame with drawing: median ${alone.median.toFixed(2)} ms, slowest ${alone.slowest.toFixed(2)} ms`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
