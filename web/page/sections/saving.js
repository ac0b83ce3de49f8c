// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving: downloads with the desktop's contents and names.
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
  // The name says which run it is, as the desktop names it: the atom count it was started with.
  askWorker('csv').then(({ text: csv, atoms }) => download(new Blob([csv], { type: 'text/csv' }),
    `protarion-history-${atoms}-atoms-${timeStamp(new Date())}.csv`));
}

function updateSaveHistoryItem() {
  $('SaveHistory1').disabled = state.history.count === 0;
}
