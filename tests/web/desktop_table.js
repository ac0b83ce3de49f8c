// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shows against the desktop's own table (page_table.json, written by the native
// build from the window's captions, spoken texts, palettes): every text the page shows or speaks
// must be made of the table's texts, every species colour must be the table's.
'use strict';

// Texts only a browser page has beside its table's own (table.page): the name of its menu bar and
// the shortcut hints, which the desktop's menus draw from their key sequences.
const PageOnly = new Set(['Menü', 'Strg+S', 'Strg+Umschalt+S', '0', '+', '-', '.']);

function strings(node, out = []) {
  if (typeof node === 'string') out.push(node);
  else if (node && typeof node === 'object') for (const value of Object.values(node)) strings(value, out);
  return out;
}

// The table's texts as patterns, the longest first ("%1", any value, counts for nothing); a
// caption's "&" may be gone (it is drawn as an underline).
function tablePatterns(table) {
  const texts = strings({ menus: table.menus, controls: table.controls, spoken: table.spoken, page: table.page });
  const forms = new Set(texts.flatMap((t) => [t, t.replace('&', '')]).filter((t) => t.trim() !== ''));
  const literal = (t) => t.replace(/%\d/g, '').length;
  return [...forms].sort((a, b) => literal(b) - literal(a)).map((t) =>
    t.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%\d/g, '\\S+'));
}

// What of a text is not the desktop's: nothing when it is one of the table's texts; otherwise what
// is left once every table text is taken out, but for numbers and punctuation (the run's
// description joins several).
function foreignPart(text, patterns) {
  if (patterns.some((p) => new RegExp(`^${p}$`).test(text))) return '';
  let rest = text;
  for (const p of patterns) rest = rest.replace(new RegExp(p, 'g'), ' ');
  return rest.replace(/[\d\s.,:;()%]/g, '');
}

// Everything the page shows or speaks now, but the version record's cells (the program's own
// record, read from the WebAssembly).
function shownTexts(page) {
  return page.evaluate(() => {
    const out = [];
    const skip = (e) => e.closest('script, style, noscript, #StringGrid_VersionsInfo tbody, #Label_Protarion, title');
    for (const e of document.querySelectorAll('body *')) {
      if (skip(e)) continue;
      for (const name of ['aria-label', 'aria-description', 'title']) {
        if (e.hasAttribute(name)) out.push({ where: `${e.id || e.tagName} ${name}`, text: e.getAttribute(name) });
      }
      if (e.dataset.caption !== undefined) out.push({ where: `${e.id || e.className} caption`, text: e.dataset.caption });
      if (e.dataset.keys !== undefined) out.push({ where: `${e.id} keys`, text: e.dataset.keys });
      if (e.closest('[data-caption]')) continue;
      for (const child of e.childNodes) {
        if (child.nodeType === Node.TEXT_NODE && child.textContent.trim() !== '') {
          out.push({ where: e.id || e.className || e.tagName, text: child.textContent.trim() });
        }
      }
    }
    return out;
  });
}

async function checkTexts(page, table, state) {
  const patterns = tablePatterns(table);
  for (const { where, text } of await shownTexts(page)) {
    if (PageOnly.has(text)) continue;
    const foreign = foreignPart(text, patterns);
    if (foreign !== '') throw new Error(`${state}: ${where} shows "${text}", which the desktop does not ("${foreign}")`);
  }
}

async function checkColours(page, table, paletteName) {
  const shown = await page.evaluate(() => ['H', 'D', 'He3', 'He'].map((s, i) => {
    const style = (e) => getComputedStyle(e);
    const column = document.querySelector(`[data-species="${i}"]`);
    return {
      count: style(document.getElementById(`Label_${s}`)).color,
      caption: style(column.querySelector('.caption')).color,
      fill: column.querySelector('.fill').style.background,
      mass: i === 2 ? style(document.getElementById('Label_3')).color : null,
    };
  }));
  const rgb = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
  table.palettes[paletteName].forEach((colours, s) => {
    const where = `${paletteName} palette, species ${s}`;
    if (shown[s].count !== rgb(colours.label)) throw new Error(`${where}: count in ${shown[s].count}, not ${rgb(colours.label)}`);
    if (shown[s].caption !== rgb(colours.label)) throw new Error(`${where}: caption in ${shown[s].caption}`);
    if (shown[s].mass !== null && shown[s].mass !== rgb(colours.label)) throw new Error(`${where}: mass number in ${shown[s].mass}`);
    const fill = colours.gauge ? rgb(colours.gauge) : '';
    if (shown[s].fill !== fill) throw new Error(`${where}: bar in "${shown[s].fill}", not "${fill}"`);
  });
}

module.exports = { checkTexts, checkColours, foreignPart, tablePatterns };
