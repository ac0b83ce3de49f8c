// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About panel: the program's version record, as the desktop's panel shows it. It is a modal
// dialog: the rest of the page is inert while it shows, Tab stays in it, and closing gives the
// focus back to the control that had it.
const AboutSize = { width: 345, height: 473 };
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

// What a modal panel keeps from the rest of the page while it shows.
const behindPanels = () => [$('MainMenu1'), $('client')];
function showModal(panel) {
  for (const element of behindPanels()) element.inert = true;
  panel.hidden = false;
}
function hideModal(panel, focusBack) {
  panel.hidden = true;
  for (const element of behindPanels()) element.inert = false;
  if (focusBack && focusBack.isConnected) focusBack.focus();
}
// Tab and Shift+Tab go round the panel's controls.
function keepFocusIn(panel) {
  panel.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab') return;
    const stops = [...panel.querySelectorAll('button:not([hidden]), a[href]:not([hidden]), textarea:not([hidden]), [tabindex="0"]')];
    const i = stops.indexOf(document.activeElement);
    stops[(i + (event.shiftKey ? stops.length - 1 : 1)) % stops.length].focus();
    event.preventDefault();
  });
}

// Centred on the window, the desktop's size; on a window too small for it the panel starts at
// the top-left corner and scrolls, so that OK can be reached by touch.
function placeAbout() {
  const panel = $('Panel_About');
  panel.style.left = `${Math.max(0, Math.trunc((window.innerWidth - AboutSize.width) / 2))}px`;
  panel.style.top = `${Math.max(0, Math.trunc((window.innerHeight - AboutSize.height) / 2))}px`;
}

function Version1Click() {
  const panel = $('Panel_About');
  placeAbout();
  if (panel.hidden) focusBeforeAbout = document.activeElement;
  showModal(panel);
  $('Label_Protarion').textContent = fillVersionGrid();
  $('Button_About_OK').focus();
}

function Button_About_OKClick() {
  hideModal($('Panel_About'), focusBeforeAbout);
}
