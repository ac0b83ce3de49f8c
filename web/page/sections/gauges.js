// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gauge column: one bar, count and caption per species, in the chosen palette.
function buildGaugeColumn() {
  const column = $('Panel_Rght');
  const { gaugeLefts, countLefts, captionLefts, massNumberLeft } = ProtarionTable.gaugeColumn;
  for (let s = 0; s < 4; ++s) {
    const gauge = document.createElement('div');
    gauge.className = 'gauge';
    gauge.id = ['ProgressBar_H', 'ProgressBar_D', 'ProgressBar_He3', 'ProgressBar_He'][s];
    gauge.tabIndex = 0;
    gauge.setAttribute('role', 'progressbar');
    gauge.setAttribute('aria-label', `0 ${SpeciesNames[s]}`);
    gauge.setAttribute('aria-valuemin', '0');
    gauge.setAttribute('aria-valuemax', '1000');
    gauge.setAttribute('aria-valuenow', '0');
    gauge.style.left = `${gaugeLefts[s]}px`;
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
  mass.style.left = `${massNumberLeft}px`;
  mass.textContent = Controls.massNumber;
  mass.setAttribute('aria-label', Texts.massNumber);
  column.querySelector('[data-species="2"]').append(mass);
}

function applyPalette() {
  $('Panel_Rght').style.background = rgb(state.scene.column);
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
