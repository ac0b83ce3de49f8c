// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys of the window, wherever the focus is. Only the shortcuts the desktop also keeps inside its
// window are taken from the browser (Ctrl+S, Ctrl+Shift+S, "."); Ctrl++, Ctrl+- and Ctrl+0 stay the
// browser's zoom, so the speeds have keys that no browser uses: "+", "-" and "0" alone.
const SpeedKeys = { '+': () => faster(), '-': () => slower(), 0: () => setSpeed(1) };
const typingInto = (target) => target.closest('textarea, input:not([type="range"])') !== null;

function onKey(event) {
  const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
  if (event.target === slider && plain) {
    const steps = { ArrowLeft: -500, ArrowDown: -500, PageDown: -500, ArrowRight: 500, ArrowUp: 500, PageUp: 500 };
    if (event.key in steps) {
      stepSlider(steps[event.key]);
      event.preventDefault();
      return;
    }
  }
  if (event.key === 'Escape' && !$('Panel_About').hidden) {
    Button_About_OKClick();
  } else if (event.key === 'Escape' && !$('Panel_Save').hidden) {
    closeSavePanel();
  } else if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === 's' || event.key === 'S')) {
    if (event.shiftKey) {
      if (!$('SaveHistory1').disabled) SaveHistory1Click();
    } else {
      SavePicture1Click();
    }
  } else if (plain && !typingInto(event.target) && event.key in SpeedKeys) {
    SpeedKeys[event.key]();
  } else if (plain && event.key === '.' && !typingInto(event.target)) {
    Einzelbild1Click();
  } else {
    return;
  }
  event.preventDefault();
}
