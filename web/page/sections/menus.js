// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: opening, closing and moving through the menus by mouse and keyboard.
const menuTitles = [...document.querySelectorAll('.menu-title')];
const popupOf = (title) => title.nextElementSibling;
const itemsOf = (title) => [...popupOf(title).querySelectorAll('button')].filter((b) => !b.disabled);

function closeMenus(focusTitle = null) {
  for (const title of menuTitles) {
    popupOf(title).hidden = true;
    title.setAttribute('aria-expanded', 'false');
  }
  if (focusTitle) focusTitle.focus();
}

function openMenu(title, focusFirst) {
  closeMenus();
  popupOf(title).hidden = false;
  title.setAttribute('aria-expanded', 'true');
  const items = itemsOf(title);
  if (focusFirst && items.length > 0) items[0].focus();
}

function wireMenus(actions) {
  for (const title of menuTitles) {
    title.addEventListener('click', () => {
      if (popupOf(title).hidden) openMenu(title, false);
      else closeMenus();
    });
    title.addEventListener('keydown', (event) => {
      const i = menuTitles.indexOf(title);
      if (['ArrowDown', 'Enter', ' '].includes(event.key)) {
        openMenu(title, true);
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        menuTitles[(i + (event.key === 'ArrowRight' ? 1 : menuTitles.length - 1)) % menuTitles.length].focus();
      } else if (event.key === 'Escape') {
        closeMenus(title);
      } else {
        return;
      }
      event.preventDefault();
    });
    popupOf(title).addEventListener('keydown', (event) => {
      const items = itemsOf(title);
      const i = items.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        items[(i + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
      } else if (event.key === 'Escape') {
        closeMenus(title);
      } else if (event.key === 'Tab') {
        closeMenus();
        return;
      } else {
        const matching = items.filter((b) => accessKeyOf(b) === event.key.toLowerCase());
        if (matching.length === 0) return;
        // Items sharing a key ("Langsamer" and "Laut"): each press moves on to the next, Enter chooses.
        if (matching.length > 1) matching[(matching.indexOf(document.activeElement) + 1) % matching.length].focus();
        else matching[0].click();
      }
      event.preventDefault();
    });
  }
  for (const [id, action] of Object.entries(actions)) {
    $(id).addEventListener('click', () => {
      const title = $(id).closest('.menu')?.querySelector('.menu-title');
      closeMenus(title);
      action();
    });
  }
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('.menu')) closeMenus();
  });
}
