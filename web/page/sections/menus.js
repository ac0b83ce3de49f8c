// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: opening, closing and moving through the menus by mouse and keyboard, as the
// desktop's: arrows within a menu and to the next, an item's letter chooses it, and a closed menu
// gives the focus back to the control that had it before.
const menuTitles = [...document.querySelectorAll('.menu-title')];
const popupOf = (title) => title.nextElementSibling;
const itemsOf = (title) => [...popupOf(title).querySelectorAll('button')].filter((b) => !b.disabled);
const openTitle = () => menuTitles.find((title) => !popupOf(title).hidden) || null;
// The last control outside the menu bar that had the focus; a mouse's press on a title may have
// taken it already when the menu opens.
let lastControlFocus = null;
let focusBeforeMenus = null;
document.addEventListener('focusin', (event) => {
  if (!event.target.closest('#MainMenu1')) lastControlFocus = event.target;
});

// Closes every menu; with giveBack the focus returns to the control that had it before the menus.
function closeMenus(giveBack = false) {
  for (const title of menuTitles) {
    popupOf(title).hidden = true;
    title.setAttribute('aria-expanded', 'false');
  }
  const back = focusBeforeMenus;
  focusBeforeMenus = null;
  if (giveBack && back && back.isConnected && !back.disabled) back.focus();
}

function openMenu(title, focusFirst) {
  const before = focusBeforeMenus || lastControlFocus;
  closeMenus();
  focusBeforeMenus = before;
  popupOf(title).hidden = false;
  title.setAttribute('aria-expanded', 'true');
  const items = itemsOf(title);
  if (focusFirst && items.length > 0) items[0].focus();
  else title.focus();
}

// The menu title step places to the right (1) or left (-1), round the bar.
const titleBeside = (title, step) =>
  menuTitles[(menuTitles.indexOf(title) + step + menuTitles.length) % menuTitles.length];

function wireMenus(actions) {
  for (const title of menuTitles) {
    // A click without a pointer (the access key, Enter, Space) opens the menu on its first item.
    title.addEventListener('click', (event) => {
      if (popupOf(title).hidden) openMenu(title, event.detail === 0);
      else closeMenus(true);
    });
    title.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown') {
        openMenu(title, true);
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        const next = titleBeside(title, event.key === 'ArrowRight' ? 1 : -1);
        if (openTitle()) openMenu(next, true);
        else next.focus();
      } else if (event.key === 'Escape') {
        closeMenus(true);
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
      } else if (event.key === 'Home' || event.key === 'End') {
        items[event.key === 'Home' ? 0 : items.length - 1].focus();
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        openMenu(titleBeside(title, event.key === 'ArrowRight' ? 1 : -1), true);
      } else if (event.key === 'Escape') {
        closeMenus(true);
      } else if (event.key === 'Tab') {
        closeMenus();
        return;
      } else if (!event.ctrlKey && !event.altKey && !event.metaKey && event.key.length === 1) {
        const matching = items.filter((b) => accessKeyOf(b) === event.key.toLowerCase());
        if (matching.length === 0) return;
        // Items sharing a key ("Langsamer" and "Laut"): each press moves on to the next, Enter chooses.
        if (matching.length > 1) matching[(matching.indexOf(document.activeElement) + 1) % matching.length].focus();
        else matching[0].click();
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
  }
  for (const [id, action] of Object.entries(actions)) {
    $(id).addEventListener('click', () => {
      closeMenus(true);
      action();
    });
  }
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('.menu')) closeMenus();
  });
}
