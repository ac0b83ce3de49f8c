// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
