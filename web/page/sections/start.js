// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the worker first, then the controls, then the hooks for tests and measurements.
const options = readOptions(window.location.search);

async function start() {
  $('cannot-start').hidden = true;
  $('Form_Main').hidden = false;
  // The frames are made and drawn in a worker: without one that can draw, nothing would move.
  if (typeof Worker !== 'function' || typeof picture.transferControlToOffscreen !== 'function') {
    tellUnsupported();
    return;
  }
  try {
    state.versionCells = (await startWorker()).versionCells;
  } catch (error) {
    tellCannotStart();
    throw error;
  }
  document.title = fillVersionGrid();

  buildGaugeColumn();
  for (const element of document.querySelectorAll('[data-caption]')) {
    setCaption(element, element.dataset.caption, !element.closest('.popup'));
  }
  // The speed group is named by its title, without the access key's mark.
  for (const group of document.querySelectorAll('.menu-group')) {
    group.setAttribute('aria-label', group.querySelector('.group-title').dataset.caption.replace('&', ''));
  }
  if (options.atoms !== null) slider.value = String(options.atoms);
  ScrollBar_nChange();
  setSpeed(Speeds[SpeedNames.indexOf(options.speed)]);
  setPalette(options.palette);
  setSoundLevel(options.sound);
  // A browser that asks for less motion gets calm stars from the start.
  setCalmStars(options.calm || window.matchMedia('(prefers-reduced-motion: reduce)').matches);
  layOut();
  showView('atoms');
  updateSaveHistoryItem();

  $('Button_H_Brennen').addEventListener('click', Button_H_BrennenClick);
  $('Button_Pause').addEventListener('click', Button_PauseClick);
  $('Button_Graph').addEventListener('click', Button_GraphClick);
  $('Button_About_OK').addEventListener('click', Button_About_OKClick);
  keepFocusIn($('Panel_About'));
  wireSavePanel();
  $('access-key-hint').textContent = fillIn(PageTexts.accessKeys, AccessKeyModifier.shown);
  slider.addEventListener('input', ScrollBar_nChange);
  wireMenus({
    SavePicture1: SavePicture1Click,
    SaveHistory1: SaveHistory1Click,
    Schneller1: faster,
    Langsamer1: slower,
    Einzelbild1: Einzelbild1Click,
    ColourBlind1: ColourBlind1Click,
    Projector1: Projector1Click,
    CalmStars1: CalmStars1Click,
    Opt_Laut: () => chooseSoundLevel('loud'),
    Opt_Leise: () => chooseSoundLevel('quiet'),
    Opt_Aus: () => chooseSoundLevel('off'),
    Version1: Version1Click,
    ...Object.fromEntries(Speeds.map((speed, i) => [
      ['Opt_Viertel', 'Opt_Halb', 'Opt_Normal', 'Opt_Doppelt', 'Opt_Vierfach', 'Opt_Maximal'][i],
      () => setSpeed(speed)])),
  });
  document.addEventListener('keydown', onKey);
  // WebKit lets a page start sound only on a key, a click or the end of a touch; the others ask
  // at the first press.
  for (const kind of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown']) {
    document.addEventListener(kind, () => sound.unlock(), true);
  }
  window.addEventListener('resize', () => {
    layOut();
    if (!$('Panel_About').hidden) placeAbout();
  });
  window.setInterval(tellChanges, 1000);
  tellChanges();
  if (options.stats) startStatistics();
  // For tests and measurements: what the page has done so far, the shown picture, and the
  // WebAssembly frame alone timed in the worker (while paused).
  window.protarionStatus = () => ({
    framesMade: state.frames.framesMade, framesInRun: state.frames.framesInRun, presented: state.frames.presented,
    running: state.running, paused: state.paused, frameInProgress: frameInProgress(),
    soundsStarted: sound.started, audio: sound.context ? sound.context.state : 'none',
    soundGain: sound.gain ? sound.gain.gain.value : null,
    world: { ...state.world }, picture: [...state.frames.picture], workerBusyMs: state.frames.busyMs,
  });
  window.protarionPicture = shownPicture;
  window.protarionTimeFrames = (frames) => askWorker('time', { frames });
  // The desktop's window starts with the focus on "H Brennen".
  $('Button_H_Brennen').focus();
  if (options.start) Button_H_BrennenClick();
}

start().catch((error) => console.error(`Protarion: ${error && error.stack ? error.stack : String(error)}`));
