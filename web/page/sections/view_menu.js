// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The view menu: speeds, single frame, palette.
function setSpeed(speed) {
  state.speed = speed;
  tellWorker('speed', { speed });
  for (const item of document.querySelectorAll('[data-speed]')) {
    item.setAttribute('aria-checked', String(Number(item.dataset.speed) === speed));
  }
}
const speedIndex = () => Speeds.indexOf(state.speed);
const faster = () => setSpeed(Speeds[Math.min(Speeds.length - 1, speedIndex() + 1)]);
const slower = () => setSpeed(Speeds[Math.max(0, speedIndex() - 1)]);

// The worker checks again: a frame may have begun since its last status.
const stepPossible = () => state.running && state.paused && !state.frames.frameInProgress;
function updateStepItem() {
  const item = $('Einzelbild1');
  if (item.disabled === stepPossible()) item.disabled = !stepPossible();
}
function Einzelbild1Click() {
  if (stepPossible()) tellWorker('step');
}

function ColourBlind1Click() {
  const on = state.palette === Palettes.standard;
  state.palette = on ? Palettes.colourBlind : Palettes.standard;
  $('ColourBlind1').setAttribute('aria-checked', String(on));
  applyPalette();
  tellWorker('palette', { colourBlind: on });
}
