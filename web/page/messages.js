// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every message between the page and its worker, both ways, with the fields each carries. Both
// sides load this file: a side that sends a type not listed here, or that lacks a handler for
// one it may receive, fails at once rather than drop a message unheard.
'use strict';
const ProtarionMessages = (() => {
  // The page numbers each of these (seq); the worker's status names the last one it handled.
  const toWorker = {
    open: 'canvas (handed over), seed, stopAt: the frame to pause after, or null; answered by ready',
    world: 'width, height: the picture area, bevel included',
    start: 'atoms',
    stop: '',
    pause: 'paused',
    step: 'one frame while paused',
    speed: 'speed: frames per display frame, 0 for as many as fit',
    palette: 'palette: 0 standard, 1 colour-blind, 2 projector, 3 projector and colour-blind',
    calm: 'calm: whether the stars are drawn calm',
    view: 'atoms: whether the atoms are to be shown rather than the chart',
    sample: 'width, height: the chart, yMax: the slider; answered by sample',
    csv: 'answered by csv',
    png: 'answered by png',
    time: 'frames; answered by time',
  };
  const toPage = {
    ready: 'versionCells: the version record, rows of two texts',
    status: 'seen, counts, framesMade, framesInRun, presented, frameInProgress, shown, busyMs, animationFrames, picture',
    sound: 'name: the sound file to play',
    silence: '',
    paused: 'the run paused itself after frame stopAt',
    sample: 'seq: the message asked for it, count, h, he4, chart: width, height, pixels (R, G, B, A bytes, handed over) or null',
    csv: 'text: the history as the desktop saves it, atoms: the atom count of the run it is from',
    png: 'blob: the picture as PNG, or null',
    time: 'median, slowest: milliseconds per frame',
    unsupported: 'the worker cannot draw frames here',
    error: 'text, starting: whether the program could not start',
  };

  // Throws unless handlers has exactly one function for each message of that direction.
  function checkHandlers(direction, handlers) {
    const declared = Object.keys(direction === 'toWorker' ? toWorker : toPage).sort();
    const handled = Object.keys(handlers).filter((type) => typeof handlers[type] === 'function').sort();
    if (declared.join() !== handled.join()) {
      throw new Error(`${direction} handlers (${handled.join(', ')}) differ from the declared messages (${declared.join(', ')})`);
    }
  }

  // The message of that type with its details; throws for a type not declared.
  function message(direction, type, details = {}) {
    if (!Object.hasOwn(direction === 'toWorker' ? toWorker : toPage, type)) {
      throw new Error(`no message ${type} is declared ${direction}`);
    }
    return { type, ...details };
  }

  return Object.freeze({ toWorker, toPage, checkHandlers, message });
})();
