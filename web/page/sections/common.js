// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every section of the page shares: the desktop's names and colours, the elements, the
// page's state and the way to the worker. Every caption, spoken text and colour is the desktop's
// (ProtarionTable, written by the native build from the window's tables); "%1", "%2"… stand for
// values, as in the desktop's texts.
const fillIn = (template, ...values) => template.replace(/%(\d)/g, (mark, n) => String(values[Number(n) - 1]));
const { spoken: Spoken, controls: Controls } = ProtarionTable;
const SpeciesNames = Spoken.species;
const SpeciesCaptions = Controls.species;
const Texts = {
  notStarted: Spoken.notStarted,
  running: Spoken.running,
  paused: Spoken.paused,
  ended: Spoken.ended,
  noSample: Spoken.noSample,
  latestSample: (seconds, h, he4) => fillIn(Spoken.latestSample, seconds, h, he4),
  atomView: Spoken.atomView,
  chartView: Spoken.chartView,
  countDescription: (species) => fillIn(Spoken.countDescription, species),
  massNumber: Spoken.massNumber,
};
const AtomViewCaption = Controls.showChart;
const ChartViewCaption = Controls.showAtoms;
// The colours of the species: count label and caption, gauge bar (null: the bar's own colour)
// in the standard and the colour-blind-friendly palette and both for a projector; the scenes
// hold each palette's picture and gauge column backgrounds.
const Palettes = ProtarionTable.palettes;
// The speeds of the view menu, slowest first; 0 is "Maximal", frames as fast as they come.
const Speeds = [0.25, 0.5, 1, 2, 4, 0];
const PageTexts = ProtarionTable.page;
// The browser's own way to the access keys: Alt+Shift in Firefox, Ctrl+Option on Apple's
// systems, Alt elsewhere; aria is the same in the names assistive technology knows.
const AccessKeyModifier = (() => {
  const agent = navigator.userAgent;
  if (/Macintosh|iPhone|iPad/.test(agent)) return { shown: PageTexts.controlOption, aria: 'Control+Alt', free: () => true };
  if (/Firefox\//.test(agent)) return { shown: PageTexts.altShift, aria: 'Alt+Shift', free: () => true };
  // Alt with these letters belongs to the browser (address bar, its menu), not to the page.
  return { shown: PageTexts.alt, aria: 'Alt', free: (key) => !['d', 'e', 'f'].includes(key) };
})();

const $ = (id) => document.getElementById(id);
const rgb = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;

const picture = $('picture');
const chart = $('chart');
const bild = $('Panel_Bild');
const slider = $('ScrollBar_n');
const gauges = [];
const state = {
  worker: null,
  sent: 0,               // messages sent to the worker; its status names the last it handled
  runStarted: false,
  running: false,        // a run is going; a change of the slider ends it after the frame
  paused: false,
  speed: 1,
  palette: Palettes.standard,
  paletteName: 'normal',
  scene: ProtarionTable.scenes.standard,
  calmStars: false,
  samplingTimer: null,
  world: { width: 0, height: 0 },
  history: { count: 0, h: [], he4: [], since: 0 },  // since: the start that began it
  versionCells: [],
  replies: new Map(),    // answers awaited from the worker, by their type
  // The worker's last status: counts, frames, what the picture area shows.
  frames: { seen: 0, counts: [0, 0, 0, 0], framesMade: 0, framesInRun: 0, presented: 0, frameInProgress: false,
    shown: 'atoms', busyMs: 0, animationFrames: 0, picture: [0, 0] },
};

// Returns the message's number.
function tellWorker(type, details = {}) {
  state.worker.postMessage(ProtarionMessages.message('toWorker', type, { seq: ++state.sent, ...details }));
  return state.sent;
}

// Asks the worker for something it answers with a message of the same type.
function askWorker(type, details = {}) {
  return new Promise((resolve) => {
    if (!state.replies.has(type)) state.replies.set(type, []);
    state.replies.get(type).push(resolve);
    tellWorker(type, details);
  });
}

// A frame may be under way in the worker until it has handled every message sent so far.
const frameInProgress = () => state.frames.frameInProgress || state.frames.seen < state.sent;
