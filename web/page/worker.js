// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's frames, in a worker of their own: the simulation (ProtarionPage, WebAssembly) makes
// them and draws them onto the picture canvas, which the page handed over; the reaction pauses
// sleep here. The page's thread keeps the controls and is told, in small messages, what a frame
// changed: counts, sounds, frames made and shown.
'use strict';
(() => {
  // While the speed is "Maximal", frames are made for this share of the display's frame before the
  // picture is shown, so that the browser still has the time to show each one.
  const MaximalShare = 0.5;
  const VersionGrid = { rows: 17, columns: 2 };

  const state = {
    program: null,
    canvas: null,
    context: null,
    stopAt: null,          // frames=F: pause after frame F of a run
    seen: 0,               // the last of the page's messages handled
    runStarted: false,
    running: false,
    paused: false,
    atomView: true,
    frameInProgress: false,
    framesInRun: 0,
    framesMade: 0,
    counts: [0, 0, 0, 0],  // as the last frame left them; a frame asleep in a pause has changed them
    presented: 0,
    shown: 'atoms',        // what the picture area shows: 'atoms' or 'chart'
    speed: 1,
    credit: 0,
    busyMs: 0,
    animationFrames: 0,
    animationFrameAsked: false,
    lastAnimationFrame: 0,
    displayFrameMs: 1000 / 60,  // the display's frame, as the animation frames come
    betweenFrames: [],     // work that must not meet a frame asleep in a reaction's pause
    palette: 0,            // the chart's palette, as the picture's
  };

  // transfer: buffers handed over to the page rather than copied.
  const tell = (type, details = {}, transfer = []) =>
    self.postMessage(ProtarionMessages.message('toPage', type, details), transfer);

  function tellStatus() {
    const p = state.program;
    tell('status', {
      seen: state.seen,
      counts: state.counts,
      framesMade: state.framesMade, framesInRun: state.framesInRun, presented: state.presented,
      frameInProgress: state.frameInProgress, shown: state.shown, busyMs: state.busyMs,
      animationFrames: state.animationFrames,
      picture: [p._protarion_picture_width(), p._protarion_picture_height()],
    });
  }

  // Runs work at once, or when the frame in progress has finished: the picture must not be
  // replaced or recoloured under a frame that is waiting in a reaction's pause.
  function betweenFrames(work) {
    if (state.frameInProgress) state.betweenFrames.push(work);
    else work();
  }

  // The frames' picture, the canvas's size, in the bytes ImageData takes.
  function preparePicture() {
    if (!state.program._protarion_picture_prepare(1)) throw new Error('no memory for the picture');
  }

  // Resizing a canvas empties it; a shown picture is kept in the top-left corner as a bitmap
  // keeps it on the desktop, the rest black.
  function resizeCanvas(width, height) {
    const canvas = state.canvas;
    if (canvas.width === width && canvas.height === height) return;
    const old = state.presented > 0 ? state.context.getImageData(0, 0, canvas.width, canvas.height) : null;
    canvas.width = width;
    canvas.height = height;
    state.context.fillStyle = 'black';
    state.context.fillRect(0, 0, width, height);
    if (old) state.context.putImageData(old, 0, 0);
  }

  // The picture as the last frame left it onto the canvas; memory may have grown since, so the
  // view on it is made anew.
  function copyPicture() {
    const p = state.program;
    const width = p._protarion_picture_width();
    const height = p._protarion_picture_height();
    const bytes = new Uint8ClampedArray(p.HEAPU8.buffer, p._protarion_picture_pixels(), 4 * width * height);
    state.context.putImageData(new ImageData(bytes, width, height), 0, 0);
  }

  // The finished frame is shown in one step; until then the canvas keeps the last one.
  function present() {
    if (state.atomView) {
      copyPicture();
      state.shown = 'atoms';
      ++state.presented;
    } else {
      state.shown = 'chart';
    }
  }

  async function makeOneFrame() {
    const p = state.program;
    await p.ccall('protarion_page_frame', null, [], [], { async: true });
    state.counts = [0, 1, 2, 3].map((s) => p._protarion_count(s));
    ++state.framesMade;
    ++state.framesInRun;
    if (state.framesInRun === state.stopAt && !state.paused) {
      state.paused = true;
      tell('paused');
    }
  }

  // Makes up to count frames (or, for "Maximal", frames until the budget is spent), then
  // presents the last. A stop or a pause takes effect after the frame in progress.
  async function makeFrames(count, ignorePause = false) {
    const p = state.program;
    const start = performance.now();
    const slept = p.sleptMs;
    state.frameInProgress = true;
    try {
      let made = 0;
      while (state.running && (ignorePause || !state.paused)) {
        await makeOneFrame();
        ++made;
        if (count > 0 ? made >= count : performance.now() >= start + MaximalShare * state.displayFrameMs) break;
      }
      if (made > 0) present();
    } finally {
      state.frameInProgress = false;
      for (const work of state.betweenFrames.splice(0)) work();
      state.busyMs += performance.now() - start - (p.sleptMs - slept);
      tellStatus();
    }
  }

  // Animation frames are asked for only while frames are to be made, so that a paused or ended
  // run costs the machine nothing.
  function wakeFrames() {
    if (state.animationFrameAsked || !state.running || state.paused) return;
    state.animationFrameAsked = true;
    self.requestAnimationFrame(onAnimationFrame);
  }

  function onAnimationFrame(time) {
    state.animationFrameAsked = false;
    ++state.animationFrames;
    // The last frames' mean, bounded: a long gap (a hidden tab, a busy machine) is not a display.
    const gap = time - state.lastAnimationFrame;
    if (state.lastAnimationFrame > 0 && gap > 0) state.displayFrameMs += (Math.min(gap, 50) - state.displayFrameMs) / 8;
    state.lastAnimationFrame = time;
    wakeFrames();
    if (!state.running || state.paused || state.frameInProgress) return;
    if (state.speed === 0) {
      makeFrames(0).catch(fail);
      return;
    }
    state.credit += state.speed;
    const count = Math.floor(state.credit);
    state.credit -= count;
    if (count > 0) makeFrames(count).catch(fail);
  }

  function setWorld({ width, height }) {
    resizeCanvas(width - 2, height - 2);
    state.program._protarion_set_world(width, height);
    if (state.runStarted) betweenFrames(preparePicture);
  }

  function start({ atoms }) {
    state.program._protarion_page_start(atoms);
    betweenFrames(preparePicture);
    state.running = true;
    state.runStarted = true;
    state.framesInRun = 0;
    state.credit = 0;
  }

  function versionCells() {
    const p = state.program;
    const rows = [];
    for (let row = 0; row < VersionGrid.rows; ++row) {
      const cells = [];
      for (let column = 0; column < VersionGrid.columns; ++column) {
        cells.push(p.UTF8ToString(p._protarion_version_cell(row, column)));
      }
      rows.push(cells);
    }
    return rows;
  }

  // The chart of the history so far, drawn by the desktop's chart core in the bytes R, G, B, A;
  // pixels is a copy the page takes over (null if the module could not draw it).
  function drawChart(width, height, yMax) {
    const p = state.program;
    const address = p._protarion_chart_draw(width, height, yMax, state.palette, 1);
    const pixels = address ? p.HEAPU8.slice(address, address + 4 * width * height).buffer : null;
    return { width, height, pixels };
  }

  // The WebAssembly frame alone, drawing included, no sound or pause: for measurements while the
  // run is paused.
  function timeFrames(count) {
    const times = [];
    for (let i = 0; i < count; ++i) {
      const begin = performance.now();
      state.program._protarion_picture_frame();
      times.push(performance.now() - begin);
    }
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(count / 2)], slowest: times.at(-1) };
  }

  const handlers = {
    world: setWorld,
    start,
    stop: () => { state.running = false; },
    pause: ({ paused }) => { state.paused = paused; },
    step: () => {
      if (state.running && state.paused && !state.frameInProgress) makeFrames(1, true).catch(fail);
    },
    speed: ({ speed }) => {
      state.speed = speed;
      state.credit = 0;
    },
    palette: ({ palette }) => {
      state.palette = palette;
      betweenFrames(() => state.program._protarion_picture_set_palette(palette));
    },
    calm: ({ calm }) => betweenFrames(() => state.program._protarion_picture_set_calm(calm ? 1 : 0)),
    view: ({ atoms }) => { state.atomView = atoms; },
    sample: ({ seq, width, height, yMax }) => {
      const p = state.program;
      p._protarion_record_sample();
      const k = p._protarion_history_count();
      const chart = drawChart(width, height, yMax);
      tell('sample', { seq, count: k, h: p._protarion_history_h(k), he4: p._protarion_history_he4(k), chart },
        chart.pixels ? [chart.pixels] : []);
    },
    csv: () => tell('csv', {
      text: state.program.UTF8ToString(state.program._protarion_history_csv()),
      atoms: state.program._protarion_seeded_atoms(),
    }),
    png: () => state.canvas.convertToBlob({ type: 'image/png' }).then(
      (blob) => tell('png', { blob }), () => tell('png', { blob: null })),
    time: ({ frames }) => tell('time', timeFrames(frames)),
  };

  // A program that could not start (no WebAssembly compiled, a file not found) is told apart, so
  // that the page can say why it shows nothing.
  function fail(error, starting = false) {
    tell('error', { text: error && error.stack ? error.stack : String(error), starting });
  }

  async function open({ canvas, seed, stopAt }) {
    state.canvas = canvas;
    state.context = canvas.getContext('2d');
    state.stopAt = stopAt;
    // The one file carries the WebAssembly in its script; the strict variant's loader fetches the
    // file beside it.
    const inside = ProtarionWasm === null ? {} : { wasmBinary: Uint8Array.from(atob(ProtarionWasm), (c) => c.charCodeAt(0)) };
    const p = await ProtarionPage({
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      ...inside,
    });
    state.program = p;
    p.sleptMs = 0;
    p.playReactionSound = (name) => tell('sound', { name });
    p.stopAllSounds = () => tell('silence');
    p._protarion_page_reset(seed);
    tell('ready', { versionCells: versionCells() });
  }

  ProtarionMessages.checkHandlers('toWorker', { ...handlers, open });

  // Messages wait for the program; each is handled in order, and every status names the last.
  let ready = null;
  self.onmessage = ({ data }) => {
    if (data.type === 'open') {
      // Frames follow the display through the worker's own animation frames.
      if (typeof self.requestAnimationFrame !== 'function') {
        tell('unsupported');
        return;
      }
      ready = open(data);
      // A program that did not start hears nothing more: no message would find it.
      ready.catch((error) => {
        fail(error, true);
        ready = new Promise(() => {});
      });
      return;
    }
    ready.then(() => {
      handlers[data.type](data);
      state.seen = data.seq;
      wakeFrames();
      tellStatus();
    }).catch(fail);
  };
})();
