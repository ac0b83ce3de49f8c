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


// Once a second at most: the gauges' values and names and the picture area's description, which a screen
// reader reads when asked (the focus on the picture area). The live region speaks only when the
// run's state or the view changes, not with every new count, nor at the page's start.
let toldState = null;
function tellChanges() {
  // A gauge is told as the desktop's, whose count label names it with the species: "2839
  // Wasserstoff", then the screen reader's percentage of the bar.
  gauges.forEach((g, s) => {
    g.gauge.setAttribute('aria-valuenow', String(Math.min(g.value, g.max)));
    const name = `${g.value} ${SpeciesNames[s]}`;
    if (g.gauge.getAttribute('aria-label') !== name) g.gauge.setAttribute('aria-label', name);
  });
  const { words, description } = describeRun();
  const paragraph = $('run-description');
  if (paragraph.textContent !== description) paragraph.textContent = description;
  if (words !== toldState) {
    if (toldState !== null) $('announcer').textContent = description;
    toldState = words;
  }
}
