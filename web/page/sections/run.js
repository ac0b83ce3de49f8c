// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run: the control bar's buttons and slider, and what the worker reports.
const atomViewSelected = () => $('Button_Graph').dataset.caption === AtomViewCaption;

// What the worker reports after each shown frame and each message it handled.
function onStatus(status) {
  state.frames = status;
  for (let s = 0; s < 4; ++s) setGauge(s, status.counts[s]);
  showView(status.shown);
  updateStepItem();
}

// The picture area shows the atoms or the chart; the one not shown is hidden, so that the
// browser does not paint it beneath the other with every frame.
function showView(shown) {
  const atoms = shown === 'atoms';
  if (picture.style.visibility === (atoms ? 'visible' : 'hidden')) return;
  picture.style.visibility = atoms ? 'visible' : 'hidden';
  chart.style.visibility = atoms ? 'hidden' : 'visible';
}

// An answer to askWorker goes to the oldest question of its type.
const answer = (data) => state.replies.get(data.type).shift()(data);
const fromWorker = {
  status: onStatus,
  sound: ({ name }) => sound.play(name),
  silence: () => sound.stop(),
  // frames=F: the run stopped itself after frame F.
  paused: () => {
    if (!state.paused) Button_PauseClick();
  },
  sample: (data) => {
    if (data.seq < state.history.since) return;  // asked for before the run's start
    state.history.count = data.count;
    state.history.h[data.count] = data.h;
    state.history.he4[data.count] = data.he4;
    showChart(data.chart);
    updateSaveHistoryItem();
  },
  unsupported: () => tellUnsupported(),
  error: ({ text, starting }) => {
    console.error(`Protarion: ${text}`);
    if (starting) tellCannotStart();
  },
  ready: answer,
  csv: answer,
  png: answer,
  time: answer,
};
ProtarionMessages.checkHandlers('toPage', fromWorker);
const onWorkerMessage = ({ data }) => fromWorker[data.type](data);

// The worker records the sample and draws the chart at the chart's size, its y axis reaching the
// slider, so the page's thread only puts the finished pixels on the canvas.
const samplingTick = () =>
  tellWorker('sample', { width: chart.width, height: chart.height, yMax: Number(slider.value) });

function Button_H_BrennenClick() {
  $('Button_Graph').disabled = false;
  const n = Number(slider.value);
  for (const g of gauges) g.max = n;
  for (const g of gauges) g.gauge.setAttribute('aria-valuemax', String(n));
  state.history = { count: 0, h: [], he4: [], since: tellWorker('start', { atoms: n }) };
  if (state.samplingTimer === null) state.samplingTimer = window.setInterval(samplingTick, 1000);
  state.running = true;
  state.runStarted = true;
  updateSaveHistoryItem();
  updateStepItem();
}

function Button_PauseClick() {
  state.paused = !state.paused;
  tellWorker('pause', { paused: state.paused });
  setCaption($('Button_Pause'), state.paused ? Controls.resume : Controls.pause);
  updateStepItem();
}

// A view switch disables the start button for good, clears the chart and changes the caption;
// the next presented frame shows the chosen view.
function Button_GraphClick() {
  $('Button_H_Brennen').disabled = true;
  const ctx = chart.getContext('2d');
  ctx.fillStyle = 'black';
  ctx.fillRect(0, 0, chart.width, chart.height);
  const graph = $('Button_Graph');
  setCaption(graph, atomViewSelected() ? ChartViewCaption : AtomViewCaption);
  picture.setAttribute('aria-label', atomViewSelected() ? Texts.atomView : Texts.chartView);
  tellWorker('view', { atoms: atomViewSelected() });
}

function ScrollBar_nChange() {
  state.running = false;
  tellWorker('stop');
  $('Label_n').textContent = `${Controls.atomsLabel}${slider.value}`;
  // Chromium tells a screen reader of a value the script set only when its text changes too.
  slider.setAttribute('aria-valuetext', slider.value);
  updateStepItem();
}

function stepSlider(by) {
  const value = Math.min(5000, Math.max(500, Number(slider.value) + by));
  if (value === Number(slider.value)) return;
  slider.value = String(value);
  ScrollBar_nChange();
}

// The worker runs the program's script with worker.js: in the one file from an element of its own
// (which the page does not run) through a Blob, so that it runs from file://; in the strict variant
// from the file beside the page. The picture canvas is handed to it; resolves with the program's
// version record once the program is ready.
function startWorker() {
  let url = ProtarionWorkerUrl;
  if (url === null) url = URL.createObjectURL(new Blob([$('worker-source').textContent], { type: 'text/javascript' }));
  state.worker = new Worker(url);
  if (ProtarionWorkerUrl === null) URL.revokeObjectURL(url);
  // An error without a message is the script that could not be loaded or compiled, which a
  // policy of the page's host may forbid.
  state.worker.onerror = (event) => {
    console.error(`Protarion: ${event.message || 'the worker could not start (its script was refused or not found)'}`);
    tellCannotStart();
  };
  const ready = new Promise((resolve) => state.replies.set('ready', [resolve]));
  state.worker.onmessage = onWorkerMessage;
  const canvas = picture.transferControlToOffscreen();
  state.worker.postMessage(ProtarionMessages.message('toWorker', 'open',
    { canvas, seed: options.seed, stopAt: options.frames }), [canvas]);
  return ready;
}

// The page's own message, which it carries for a host that lets no script run, says why nothing
// can be shown.
function tellCannotStart() {
  $('Form_Main').hidden = true;
  $('cannot-start').hidden = false;
}

// Only the message stays: controls that could never do anything are not shown.
function tellUnsupported() {
  for (const id of ['MainMenu1', 'Panel_Rght', 'Panel_Bttm', 'picture']) $(id).hidden = true;
  $('unsupported').hidden = false;
}
