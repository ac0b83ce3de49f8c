// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Captions with access keys.
// "&" marks the access key: shown underlined, and Alt+key where the browser leaves it free.
function setCaption(element, caption, withAccessKey = true) {
  element.dataset.caption = caption;
  element.textContent = '';
  const mark = caption.indexOf('&');
  if (mark < 0 || mark + 1 >= caption.length) {
    element.append(caption.replace('&', ''));
  } else {
    const key = caption[mark + 1];
    const underlined = document.createElement('u');
    underlined.textContent = key;
    element.append(caption.slice(0, mark), underlined, caption.slice(mark + 2));
    if (withAccessKey && !BrowserAccessKeys.has(key.toLowerCase())) element.accessKey = key.toLowerCase();
  }
  if (element.dataset.keys) {
    const keys = document.createElement('span');
    keys.className = 'keys';
    keys.textContent = element.dataset.keys;
    element.append(keys);
  }
}
const accessKeyOf = (element) => {
  const caption = element.dataset.caption || '';
  const mark = caption.indexOf('&');
  return mark >= 0 ? caption[mark + 1].toLowerCase() : '';
};
