// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers hear: the gauges' values, the picture area's description, the live region.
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
  return { words: `${words} ${atomViewSelected()}`, description };
}

// A gauge's value as the desktop's gauge tells it with its name (the species): the count and the
// bar's whole percent.
function gaugeValueText(g) {
  return `${g.value}, ${Math.trunc((100 * Math.min(g.value, g.max)) / g.max)} %`;
}

// Once a second at most: the gauges' values and the picture area's description, which a screen
// reader reads when asked (the focus on the picture area). The live region speaks only when the
// run's state or the view changes, not with every new count.
let toldState = '';
function tellChanges() {
  for (const g of gauges) {
    g.gauge.setAttribute('aria-valuenow', String(Math.min(g.value, g.max)));
    g.gauge.setAttribute('aria-valuetext', gaugeValueText(g));
  }
  const { words, description } = describeRun();
  const paragraph = $('run-description');
  if (paragraph.textContent !== description) paragraph.textContent = description;
  if (words !== toldState) {
    toldState = words;
    $('announcer').textContent = description;
  }
}
