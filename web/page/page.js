// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's window: the desktop's controls, gauges, chart, About panel and menus around
// the frames, which a worker makes and draws (worker.js); this thread only hears what changed.
'use strict';
(() => {
  const SpeciesNames = ['Wasserstoff', 'Deuterium', 'Helium-3', 'Helium-4'];
  const SpeciesCaptions = ['H', 'D', 'He', 'He'];
  const Texts = {
    notStarted: 'Kein Lauf gestartet.',
    running: 'Der Lauf läuft.',
    paused: 'Der Lauf ist angehalten.',
    ended: 'Der Lauf ist beendet.',
    noSample: 'Noch keine Messung.',
    latestSample: (seconds, h, he4) => `Letzte Messung nach ${seconds} s: Wasserstoff ${h}, Helium-4 ${he4}.`,
    atomView: 'Atome',
    chartView: 'Verlauf',
    countDescription: (species) => `Anzahl ${species}`,
    massNumber: 'Massenzahl 3',
  };
  const AtomViewCaption = '&Graph';
  const ChartViewCaption = '&Atome';
  // The colours of the species: count label and caption, gauge bar (null: the bar's own colour),
  // in the standard and the colour-blind-friendly palette.
  const Palettes = {
    standard: [
      { label: [255, 0, 0], gauge: null },
      { label: [255, 255, 255], gauge: null },
      { label: [0, 128, 0], gauge: null },
      { label: [255, 255, 0], gauge: null },
    ],
    colourBlind: [
      { label: [115, 51, 0], gauge: [213, 94, 0] },
      { label: [36, 76, 98], gauge: [86, 180, 233] },
      { label: [0, 73, 117], gauge: [0, 100, 160] },
      { label: [79, 75, 22], gauge: [240, 228, 66] },
    ],
  };
  // The speeds of the view menu, slowest first; 0 is "Maximal", frames as fast as they come.
  const Speeds = [0.25, 0.5, 1, 2, 4, 0];
  // Alt with these letters belongs to the browser (address bar, its menu), not to the page.
  const BrowserAccessKeys = new Set(['d', 'e', 'f']);

  const $ = (id) => document.getElementById(id);
  const rgb = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;

  // ---- The address's options -------------------------------------------------------------
  function readOptions(search) {
    const options = { atoms: null, world: null, seed: 0, start: false, frames: null, stats: false };
    const ignore = (name, value, why) => console.warn(`Protarion: "${name}=${value}" ignored: ${why}`);
    const whole = (text, min, max) => (/^[0-9]+$/.test(text) && Number(text) >= min && Number(text) <= max
      ? Number(text) : null);
    const flag = (name, value) => {
      if (value === '') return true;
      ignore(name, value, 'takes no value');
      return false;
    };
    for (const [name, value] of new URLSearchParams(search)) {
      if (name === 'atoms') {
        const n = whole(value, 500, 5000);
        if (n === null) ignore(name, value, 'expected a whole number from 500 to 5000');
        else options.atoms = n;
      } else if (name === 'world') {
        const match = /^([0-9]+)x([0-9]+)$/.exec(value);
        const size = match && [whole(match[1], 3, 8192), whole(match[2], 3, 8192)];
        if (!size || size.includes(null)) ignore(name, value, 'expected WxH, each from 3 to 8192');
        else options.world = { width: size[0], height: size[1] };
      } else if (name === 'seed') {
        const seed = whole(value, 0, 4294967295);
        if (seed === null) ignore(name, value, 'expected a whole number from 0 to 4294967295');
        else options.seed = seed;
      } else if (name === 'frames') {
        const frames = whole(value, 1, 2147483647);
        if (frames === null) ignore(name, value, 'expected a whole number from 1 on');
        else options.frames = frames;
      } else if (name === 'start' || name === 'stats') {
        options[name] = flag(name, value);
      } else {
        ignore(name, value, 'unknown');
      }
    }
    return options;
  }

  // ---- Captions with access keys ---------------------------------------------------------
  // "&" marks the access key: shown underlined, and Alt+key where the browser leaves it free.
  function setCaption(element, caption, withAccessKey = true) {
    element.dataset.caption = caption;
    element.textContent = '';
    const mark = caption.indexOf('&');
    if (mark < 0 || mark + 1 >= caption.length) {
      element.append(caption.replace('&', ''));
    } else {
      const key = caption[mark + 1];
      const underlined = document.createElement('u');
      underlined.textContent = key;
      element.append(caption.slice(0, mark), underlined, caption.slice(mark + 2));
      if (withAccessKey && !BrowserAccessKeys.has(key.toLowerCase())) element.accessKey = key.toLowerCase();
    }
    if (element.dataset.keys) {
      const keys = document.createElement('span');
      keys.className = 'keys';
      keys.textContent = element.dataset.keys;
      element.append(keys);
    }
  }
  const accessKeyOf = (element) => {
    const caption = element.dataset.caption || '';
    const mark = caption.indexOf('&');
    return mark >= 0 ? caption[mark + 1].toLowerCase() : '';
  };

  // ---- Sounds ------------------------------------------------------------------------------
  // Web Audio may only start after the user's first click or key; one sound plays at a time and
  // a new one cuts off the one playing, as on the desktop.
  const sound = {
    context: null,
    buffers: new Map(),
    playing: null,
    started: 0,
    unlock() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context();
        for (const [name, base64] of Object.entries(ProtarionSounds)) {
          const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
          this.context.decodeAudioData(bytes.buffer).then((buffer) => this.buffers.set(name, buffer),
            () => console.warn(`Protarion: the sound ${name} cannot be played here`));
        }
      }
      if (this.context.state === 'suspended') this.context.resume();
    },
    play(name) {
      this.stop();
      ++this.started;
      const buffer = this.buffers.get(name);
      if (!buffer || this.context.state !== 'running') return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.context.destination);
      source.onended = () => {
        if (this.playing === source) this.playing = null;
      };
      source.start();
      this.playing = source;
    },
    stop() {
      if (!this.playing) return;
      this.playing.stop();
      this.playing = null;
    },
  };

  // ---- The window ------------------------------------------------------------------------
  const options = readOptions(window.location.search);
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
    state.worker.postMessage({ type, seq: ++state.sent, ...details });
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

  function buildGaugeColumn() {
    const column = $('Panel_Rght');
    const lefts = [16, 64, 112, 160];
    const countLefts = [14, 62, 110, 157];
    const captionLefts = [16, 64, 115, 159];
    for (let s = 0; s < 4; ++s) {
      const gauge = document.createElement('div');
      gauge.className = 'gauge';
      gauge.id = ['ProgressBar_H', 'ProgressBar_D', 'ProgressBar_He3', 'ProgressBar_He'][s];
      gauge.tabIndex = 0;
      gauge.setAttribute('role', 'progressbar');
      gauge.setAttribute('aria-label', SpeciesNames[s]);
      gauge.setAttribute('aria-valuemin', '0');
      gauge.setAttribute('aria-valuemax', '1000');
      gauge.setAttribute('aria-valuenow', '0');
      gauge.style.left = `${lefts[s]}px`;
      const fill = document.createElement('div');
      fill.className = 'fill';
      gauge.append(fill);
      const count = document.createElement('div');
      count.className = 'count';
      count.id = ['Label_H', 'Label_D', 'Label_He3', 'Label_He'][s];
      count.style.left = `${countLefts[s]}px`;
      count.textContent = '0';
      count.setAttribute('aria-description', Texts.countDescription(SpeciesNames[s]));
      const caption = document.createElement('div');
      caption.className = 'caption';
      caption.style.left = `${captionLefts[s]}px`;
      caption.textContent = SpeciesCaptions[s];
      caption.setAttribute('aria-label', SpeciesNames[s]);
      column.querySelector(`[data-species="${s}"]`).append(gauge, count, caption);
      gauges.push({ gauge, fill, count, caption, max: 1000, value: 0, shownFraction: 0, shownText: '0' });
    }
    // The raised mass number in front of the He3 caption's "He".
    const mass = document.createElement('div');
    mass.className = 'mass';
    mass.id = 'Label_3';
    mass.style.left = '108px';
    mass.textContent = '3';
    mass.setAttribute('aria-label', Texts.massNumber);
    column.querySelector('[data-species="2"]').append(mass);
  }

  function applyPalette() {
    for (let s = 0; s < 4; ++s) {
      const colours = state.palette[s];
      gauges[s].count.style.color = rgb(colours.label);
      gauges[s].caption.style.color = rgb(colours.label);
      gauges[s].fill.style.background = colours.gauge ? rgb(colours.gauge) : '';
    }
    $('Label_3').style.color = rgb(state.palette[2].label);
  }

  // Full when the count passes the maximum; the label shows the real count. Only what changed is
  // written, and the bar is scaled rather than resized: a bar or label written every frame cost
  // the browser a layout and a paint each frame.
  function setGauge(s, value) {
    const g = gauges[s];
    g.value = value;
    const fraction = Math.min(1, value / g.max);
    if (fraction !== g.shownFraction) {
      g.shownFraction = fraction;
      g.fill.style.transform = `scaleY(${fraction})`;
    }
    const text = String(value);
    if (text !== g.shownText) {
      g.shownText = text;
      g.count.textContent = text;
    }
  }

  // ---- Picture, world and chart sizes ----------------------------------------------------
  // The chart is drawn anew each second; resizing empties it to black.
  function resizeChart(width, height) {
    if (chart.width === width && chart.height === height) return;
    chart.width = width;
    chart.height = height;
    const ctx = chart.getContext('2d');
    ctx.fillStyle = 'black';
    ctx.fillRect(0, 0, width, height);
  }

  // The world is the picture area's size; its bitmaps are two pixels smaller (the bevel).
  function layOut() {
    let width;
    let height;
    if (options.world) {
      ({ width, height } = options.world);
      bild.style.width = `${width}px`;
      bild.style.height = `${height}px`;
      $('client').style.gridTemplateColumns = `${width}px 200px`;
      $('client').style.gridTemplateRows = `${height}px 34px`;
    } else {
      width = Math.max(3, bild.offsetWidth);
      height = Math.max(3, bild.offsetHeight);
    }
    resizeChart(width - 2, height - 2);
    // The worker sizes the picture, (W - 2) x (H - 2), and its frames.
    if (width !== state.world.width || height !== state.world.height) {
      state.world = { width, height };
      tellWorker('world', { width, height });
    }
  }

  // The chart as the worker's program drew it (the desktop's chart core), pixel for pixel.
  function showChart({ width, height, pixels }) {
    if (!pixels || chart.width !== width || chart.height !== height) return;  // resized meanwhile
    chart.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
  }

  // ---- The run -----------------------------------------------------------------------------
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

  function onWorkerMessage({ data }) {
    if (data.type === 'status') {
      onStatus(data);
    } else if (data.type === 'sound') {
      sound.play(data.name);
    } else if (data.type === 'silence') {
      sound.stop();
    } else if (data.type === 'paused') {
      // frames=F: the run stopped itself after frame F.
      if (!state.paused) Button_PauseClick();
    } else if (data.type === 'sample') {
      if (data.seq < state.history.since) return;  // asked for before the run's start
      state.history.count = data.count;
      state.history.h[data.count] = data.h;
      state.history.he4[data.count] = data.he4;
      showChart(data.chart);
      updateSaveHistoryItem();
    } else if (data.type === 'unsupported') {
      tellUnsupported();
    } else if (data.type === 'error') {
      console.error(`Protarion: ${data.text}`);
    } else {
      state.replies.get(data.type).shift()(data);
    }
  }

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
    setCaption($('Button_Pause'), state.paused ? '&Weiter' : '&Pause');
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
    $('Label_n').textContent = `H Atome: ${slider.value}`;
    updateStepItem();
  }

  function stepSlider(by) {
    const value = Math.min(5000, Math.max(500, Number(slider.value) + by));
    if (value === Number(slider.value)) return;
    slider.value = String(value);
    ScrollBar_nChange();
  }

  // ---- View menu: speeds, single frame, palette ------------------------------------------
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

  // ---- Saving: downloads with the desktop's contents and names ----------------------------
  function timeStamp(now) {
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    window.setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // What the picture area shows: the atoms as the worker drew them, or the chart as its last
  // drawing left it.
  function shownPicture() {
    if (picture.style.visibility !== 'hidden') return askWorker('png').then((reply) => reply.blob);
    return new Promise((resolve) => chart.toBlob(resolve, 'image/png'));
  }

  function SavePicture1Click() {
    shownPicture().then((blob) => {
      if (blob) download(blob, `protarion-${timeStamp(new Date())}.png`);
      else window.alert('Das Bild konnte nicht gespeichert werden.');
    });
  }

  function SaveHistory1Click() {
    askWorker('csv').then(({ text: csv }) =>
      download(new Blob([csv], { type: 'text/csv' }), `protarion-history-${timeStamp(new Date())}.csv`));
  }

  function updateSaveHistoryItem() {
    $('SaveHistory1').disabled = state.history.count === 0;
  }

  // ---- About panel -----------------------------------------------------------------------
  let focusBeforeAbout = null;
  // The version record as the worker read it from the program at its start.
  function fillVersionGrid() {
    const body = $('StringGrid_VersionsInfo').tBodies[0];
    body.textContent = '';
    for (const cells of state.versionCells) {
      const line = body.insertRow();
      for (const text of cells) {
        const cell = line.insertCell();
        cell.textContent = text;
        cell.title = text;
      }
    }
    return `Protarion ${state.versionCells[3][1]}`;
  }

  function Version1Click() {
    const panel = $('Panel_About');
    panel.style.left = `${Math.trunc((window.innerWidth - 345) / 2)}px`;
    panel.style.top = `${Math.trunc((window.innerHeight - 473) / 2)}px`;
    if (panel.hidden) focusBeforeAbout = document.activeElement;
    panel.hidden = false;
    $('Label_Protarion').textContent = fillVersionGrid();
    $('Button_About_OK').focus();
  }

  function Button_About_OKClick() {
    $('Panel_About').hidden = true;
    if (focusBeforeAbout && focusBeforeAbout.isConnected) focusBeforeAbout.focus();
  }

  // ---- Menus -------------------------------------------------------------------------------
  const menuTitles = [...document.querySelectorAll('.menu-title')];
  const popupOf = (title) => title.nextElementSibling;
  const itemsOf = (title) => [...popupOf(title).querySelectorAll('button')].filter((b) => !b.disabled);

  function closeMenus(focusTitle = null) {
    for (const title of menuTitles) {
      popupOf(title).hidden = true;
      title.setAttribute('aria-expanded', 'false');
    }
    if (focusTitle) focusTitle.focus();
  }

  function openMenu(title, focusFirst) {
    closeMenus();
    popupOf(title).hidden = false;
    title.setAttribute('aria-expanded', 'true');
    const items = itemsOf(title);
    if (focusFirst && items.length > 0) items[0].focus();
  }

  function wireMenus(actions) {
    for (const title of menuTitles) {
      title.addEventListener('click', () => {
        if (popupOf(title).hidden) openMenu(title, false);
        else closeMenus();
      });
      title.addEventListener('keydown', (event) => {
        const i = menuTitles.indexOf(title);
        if (['ArrowDown', 'Enter', ' '].includes(event.key)) {
          openMenu(title, true);
        } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
          menuTitles[(i + (event.key === 'ArrowRight' ? 1 : menuTitles.length - 1)) % menuTitles.length].focus();
        } else if (event.key === 'Escape') {
          closeMenus(title);
        } else {
          return;
        }
        event.preventDefault();
      });
      popupOf(title).addEventListener('keydown', (event) => {
        const items = itemsOf(title);
        const i = items.indexOf(document.activeElement);
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          items[(i + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
        } else if (event.key === 'Escape') {
          closeMenus(title);
        } else if (event.key === 'Tab') {
          closeMenus();
          return;
        } else {
          const item = items.find((b) => accessKeyOf(b) === event.key.toLowerCase());
          if (!item) return;
          item.click();
        }
        event.preventDefault();
      });
    }
    for (const [id, action] of Object.entries(actions)) {
      $(id).addEventListener('click', () => {
        const title = $(id).closest('.menu')?.querySelector('.menu-title');
        closeMenus(title);
        action();
      });
    }
    document.addEventListener('pointerdown', (event) => {
      if (!event.target.closest('.menu')) closeMenus();
    });
  }

  // Keys of the window, wherever the focus is: the desktop's menu shortcuts.
  function onKey(event) {
    if (event.target === slider && !event.ctrlKey && !event.altKey) {
      const steps = { ArrowLeft: -500, ArrowDown: -500, PageDown: -500, ArrowRight: 500, ArrowUp: 500, PageUp: 500 };
      if (event.key in steps) {
        stepSlider(steps[event.key]);
        event.preventDefault();
      }
      return;
    }
    if (event.key === 'Escape' && !$('Panel_About').hidden) {
      Button_About_OKClick();
    } else if (event.ctrlKey && !event.altKey && (event.key === 's' || event.key === 'S')) {
      if (event.shiftKey) {
        if (!$('SaveHistory1').disabled) SaveHistory1Click();
      } else {
        SavePicture1Click();
      }
    } else if (event.ctrlKey && (event.key === '+' || event.key === '=')) {
      faster();
    } else if (event.ctrlKey && event.key === '-') {
      slower();
    } else if (event.ctrlKey && event.key === '0') {
      setSpeed(1);
    } else if (event.key === '.' && !event.ctrlKey && !event.altKey && !event.target.closest('input')) {
      Einzelbild1Click();
    } else {
      return;
    }
    event.preventDefault();
  }

  // ---- Assistive technology ----------------------------------------------------------------
  function describeRun() {
    let words = Texts.notStarted;
    if (state.running) words = state.paused ? Texts.paused : Texts.running;
    else if (state.runStarted) words = Texts.ended;
    const counts = gauges.map((g, s) => `${SpeciesNames[s]} ${g.value}`).join(', ');
    let description = `${words} ${counts}.`;
    if (!atomViewSelected()) {
      const { count: k, h, he4 } = state.history;
      description += ' ' + (k > 0 ? Texts.latestSample(k, h[k], he4[k]) : Texts.noSample);
    }
    return description;
  }

  // Once a second at most: the gauges' values, the picture area's description, and the change
  // told through the polite live region.
  function tellChanges() {
    for (const g of gauges) g.gauge.setAttribute('aria-valuenow', String(g.value));
    const description = describeRun();
    const paragraph = $('run-description');
    if (paragraph.textContent !== description) {
      paragraph.textContent = description;
      $('announcer').textContent = description;
    }
  }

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

  // The worker runs the program's script (an element of its own, which the page does not run)
  // with worker.js; a Blob keeps the page one file that runs from file://. The picture canvas is
  // handed to it; resolves with the program's version record once the program is ready.
  function startWorker() {
    const source = $('worker-source').textContent;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    state.worker = new Worker(url);
    URL.revokeObjectURL(url);
    state.worker.onerror = (event) => console.error(`Protarion: ${event.message}`);
    const ready = new Promise((resolve) => state.replies.set('ready', [resolve]));
    state.worker.onmessage = onWorkerMessage;
    const canvas = picture.transferControlToOffscreen();
    state.worker.postMessage({ type: 'open', canvas, seed: options.seed, stopAt: options.frames }, [canvas]);
    return ready;
  }

  // Only the message stays: controls that could never do anything are not shown.
  function tellUnsupported() {
    for (const id of ['MainMenu1', 'Panel_Rght', 'Panel_Bttm', 'picture']) $(id).hidden = true;
    $('unsupported').hidden = false;
  }

  // ---- Start-up ------------------------------------------------------------------------------
  async function start() {
    // The frames are made and drawn in a worker: without one that can draw, nothing would move.
    if (typeof Worker !== 'function' || typeof picture.transferControlToOffscreen !== 'function') {
      tellUnsupported();
      return;
    }
    state.versionCells = (await startWorker()).versionCells;
    document.title = fillVersionGrid();

    buildGaugeColumn();
    applyPalette();
    for (const element of document.querySelectorAll('[data-caption]')) {
      setCaption(element, element.dataset.caption, !element.closest('.popup'));
    }
    if (options.atoms !== null) slider.value = String(options.atoms);
    ScrollBar_nChange();
    setSpeed(1);
    layOut();
    showView('atoms');
    updateSaveHistoryItem();

    $('Button_H_Brennen').addEventListener('click', Button_H_BrennenClick);
    $('Button_Pause').addEventListener('click', Button_PauseClick);
    $('Button_Graph').addEventListener('click', Button_GraphClick);
    $('Button_About_OK').addEventListener('click', Button_About_OKClick);
    slider.addEventListener('input', ScrollBar_nChange);
    wireMenus({
      SavePicture1: SavePicture1Click,
      SaveHistory1: SaveHistory1Click,
      Schneller1: faster,
      Langsamer1: slower,
      Einzelbild1: Einzelbild1Click,
      ColourBlind1: ColourBlind1Click,
      Version1: Version1Click,
      ...Object.fromEntries(Speeds.map((speed, i) => [
        ['Opt_Viertel', 'Opt_Halb', 'Opt_Normal', 'Opt_Doppelt', 'Opt_Vierfach', 'Opt_Maximal'][i],
        () => setSpeed(speed)])),
    });
    document.addEventListener('keydown', onKey);
    for (const kind of ['pointerdown', 'keydown']) document.addEventListener(kind, () => sound.unlock(), true);
    window.addEventListener('resize', layOut);
    window.setInterval(tellChanges, 1000);
    tellChanges();
    if (options.stats) startStatistics();
    // For tests and measurements: what the page has done so far, the shown picture, and the
    // WebAssembly frame alone timed in the worker (while paused).
    window.protarionStatus = () => ({
      framesMade: state.frames.framesMade, framesInRun: state.frames.framesInRun, presented: state.frames.presented,
      running: state.running, paused: state.paused, frameInProgress: frameInProgress(),
      soundsStarted: sound.started, audio: sound.context ? sound.context.state : 'none',
      world: { ...state.world }, picture: [...state.frames.picture], workerBusyMs: state.frames.busyMs,
    });
    window.protarionPicture = shownPicture;
    window.protarionTimeFrames = (frames) => askWorker('time', { frames });
    if (options.start) Button_H_BrennenClick();
  }

  start().catch((error) => console.error(`Protarion: ${error && error.stack ? error.stack : error}`));
})();
