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
