// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The view menu: speeds, single frame, palette, sound level, calm stars.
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

// The palettes as the module numbers them and the address names them.
const PaletteNames = ['normal', 'colour-blind', 'projector', 'projector-colour-blind'];
const PaletteKeys = ['standard', 'colourBlind', 'projector', 'projectorColourBlind'];
function setPalette(name) {
  const index = PaletteNames.indexOf(name);
  state.paletteName = name;
  state.palette = Palettes[PaletteKeys[index]];
  state.scene = ProtarionTable.scenes[PaletteKeys[index]];
  $('ColourBlind1').setAttribute('aria-checked', String(name.endsWith('colour-blind')));
  $('Projector1').setAttribute('aria-checked', String(name.startsWith('projector')));
  applyPalette();
  tellWorker('palette', { palette: index });
}
const paletteWith = (colourBlind, projector) => PaletteNames[(colourBlind ? 1 : 0) + (projector ? 2 : 0)];
const checked = (id) => $(id).getAttribute('aria-checked') === 'true';
const ColourBlind1Click = () => setPalette(paletteWith(!checked('ColourBlind1'), checked('Projector1')));
const Projector1Click = () => setPalette(paletteWith(checked('ColourBlind1'), !checked('Projector1')));

function setSoundLevel(level) {
  sound.setLevel(level);
  for (const item of document.querySelectorAll('[data-sound]')) {
    item.setAttribute('aria-checked', String(item.dataset.sound === level));
  }
}
// From the menu, a click: the sound turned on may open the audio at once.
function chooseSoundLevel(level) {
  setSoundLevel(level);
  sound.unlock();
}

function setCalmStars(calm) {
  state.calmStars = calm;
  $('CalmStars1').setAttribute('aria-checked', String(calm));
  tellWorker('calm', { calm });
}
const CalmStars1Click = () => setCalmStars(!state.calmStars);
