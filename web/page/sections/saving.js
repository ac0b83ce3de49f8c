// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving: downloads with the desktop's contents and names. A page inside another may be kept from
// downloading (a sandboxed frame without allow-downloads), and no browser tells the page so: there
// the file is shown in a panel instead, to save from the picture's own menu or to copy, with the
// download as a link beside.
const framed = (() => {
  try {
    return window.self !== window.top;
  } catch {
    return true;
  }
})();
let focusBeforeSave = null;
let savedBlob = null;  // the file the panel shows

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

// The panel with the file: the picture, or the history's text; both with the download link.
function showSavePanel(blob, name, text) {
  const panel = $('Panel_Save');
  if (panel.hidden) focusBeforeSave = document.activeElement;
  const link = $('save-download');
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  savedBlob = blob;
  link.href = URL.createObjectURL(blob);
  link.download = name;
  const image = $('save-picture');
  $('save-picture-drawn')?.remove();
  image.hidden = text !== null;
  if (text === null) image.src = link.href;
  $('save-text').hidden = text === null;
  $('save-copy').hidden = text === null;
  $('save-copied').textContent = '';
  if (text !== null) $('save-text').value = text;
  showModal(panel);
  (text === null ? link : $('save-text')).focus();
  if (text !== null) $('save-text').select();
}

function closeSavePanel() {
  hideModal($('Panel_Save'), focusBeforeSave);
}

// The text selected and copied; the browser's clipboard if the frame lets the page use it.
function copySavedText() {
  const area = $('save-text');
  area.focus();
  area.select();
  const copied = () => { $('save-copied').textContent = PageTexts.copied; };
  const byCommand = () => {
    if (document.execCommand('copy')) copied();
  };
  if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(area.value).then(copied, byCommand);
  else byCommand();
}

function save(blob, name, text = null) {
  if (framed) showSavePanel(blob, name, text);
  else download(blob, name);
}

// What the picture area shows: the atoms as the worker drew them, or the chart as its last
// drawing left it.
function shownPicture() {
  if (picture.style.visibility !== 'hidden') return askWorker('png').then((reply) => reply.blob);
  return new Promise((resolve) => chart.toBlob(resolve, 'image/png'));
}

function SavePicture1Click() {
  shownPicture().then((blob) => {
    if (blob) save(blob, `protarion-${timeStamp(new Date())}.png`);
    else window.alert(PageTexts.pictureFailed);
  });
}

function SaveHistory1Click() {
  // The name says which run it is, as the desktop names it: the atom count it was started with.
  askWorker('csv').then(({ text: csv, atoms }) =>
    save(new Blob([csv], { type: 'text/csv' }), `protarion-history-${atoms}-atoms-${timeStamp(new Date())}.csv`, csv));
}

function updateSaveHistoryItem() {
  $('SaveHistory1').disabled = state.history.count === 0;
}

function wireSavePanel() {
  $('save-close').addEventListener('click', closeSavePanel);
  $('save-copy').addEventListener('click', copySavedText);
  keepFocusIn($('Panel_Save'));
  // A policy that allows no blob: picture (img-src) still lets the page draw it on a canvas,
  // which the browser's menu saves too.
  $('save-picture').addEventListener('error', () => {
    const image = $('save-picture');
    if (image.hidden) return;
    createImageBitmap(savedBlob).then((bitmap) => {
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [bitmap.width, bitmap.height];
      canvas.getContext('2d').drawImage(bitmap, 0, 0);
      canvas.id = 'save-picture-drawn';
      $('save-picture-drawn')?.remove();
      image.after(canvas);
    });
  });
}
