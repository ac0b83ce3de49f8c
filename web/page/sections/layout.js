// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture area, the world's size and the chart's canvas.
// The chart is drawn anew each second; resizing empties it to black.
function resizeChart(width, height) {
  if (chart.width === width && chart.height === height) return;
  chart.width = width;
  chart.height = height;
  const ctx = chart.getContext('2d');
  ctx.fillStyle = 'black';
  ctx.fillRect(0, 0, width, height);
}

// The control bar's controls in the desktop's places need this width; a narrower window (a
// phone) lets them wrap into rows, so that every one stays on screen.
const controlBarWidth = (() => {
  const { pause, start: startBox, graph, slider: sliderBox, atomsLabel } = ProtarionTable.controlBar;
  return Math.max(...[pause, startBox, graph, sliderBox, atomsLabel].map((b) => b.left + b.width));
})();

// The world is the picture area's size; its bitmaps are two pixels smaller (the bevel).
function layOut() {
  const client = $('client');
  const narrow = window.innerWidth < controlBarWidth;
  client.classList.toggle('narrow', narrow);
  const barRow = narrow ? 'auto' : `${ProtarionTable.controlBar.height}px`;
  let width;
  let height;
  if (options.world) {
    ({ width, height } = options.world);
    bild.style.width = `${width}px`;
    bild.style.height = `${height}px`;
    client.style.gridTemplateColumns = `${width}px ${ProtarionTable.gaugeColumn.width}px`;
    client.style.gridTemplateRows = `${height}px ${barRow}`;
  } else {
    client.style.gridTemplateRows = `minmax(0, 1fr) ${barRow}`;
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
