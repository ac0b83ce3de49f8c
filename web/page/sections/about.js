// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About panel: the program's version record, as the desktop's panel shows it.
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
