// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Captions with access keys.
// "&" marks the access key: shown underlined, and the browser's modifier with the key where the
// browser leaves it free. Assistive technology reads the caption whole: the underline would split
// the name at the letter, and a menu's keys and check mark are told by its attributes.
// The shortcuts as aria-keyshortcuts names them.
const ShortcutNames = { '+': 'Plus', '-': 'Minus', 'Strg+S': 'Control+S', 'Strg+Umschalt+S': 'Control+Shift+S' };
function setCaption(element, caption, withAccessKey = true) {
  element.dataset.caption = caption;
  element.textContent = '';
  element.setAttribute('aria-label', caption.replace('&', ''));
  const mark = caption.indexOf('&');
  if (mark < 0 || mark + 1 >= caption.length) {
    element.append(caption.replace('&', ''));
  } else {
    const key = caption[mark + 1];
    const underlined = document.createElement('u');
    underlined.textContent = key;
    element.append(caption.slice(0, mark), underlined, caption.slice(mark + 2));
    if (withAccessKey && AccessKeyModifier.free(key.toLowerCase())) {
      element.accessKey = key.toLowerCase();
      element.setAttribute('aria-keyshortcuts', `${AccessKeyModifier.aria}+${key.toUpperCase()}`);
    }
  }
  if (element.dataset.keys) {
    const keys = document.createElement('span');
    keys.className = 'keys';
    keys.textContent = element.dataset.keys;
    keys.setAttribute('aria-hidden', 'true');
    element.append(keys);
    element.setAttribute('aria-keyshortcuts', ShortcutNames[element.dataset.keys] || element.dataset.keys);
  }
}
const accessKeyOf = (element) => {
  const caption = element.dataset.caption || '';
  const mark = caption.indexOf('&');
  return mark >= 0 ? caption[mark + 1].toLowerCase() : '';
};
