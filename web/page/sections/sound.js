// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reaction sounds.
// Web Audio may only start after the user's first click or key; one sound plays at a time and
// a new one cuts off the one playing, as on the desktop.
const sound = {
  context: null,
  buffers: new Map(),
  playing: null,
  started: 0,
  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      for (const [name, base64] of Object.entries(ProtarionSounds)) {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        this.context.decodeAudioData(bytes.buffer).then((buffer) => this.buffers.set(name, buffer),
          () => console.warn(`Protarion: the sound ${name} cannot be played here`));
      }
    }
    if (this.context.state === 'suspended') this.context.resume();
  },
  play(name) {
    this.stop();
    ++this.started;
    const buffer = this.buffers.get(name);
    if (!buffer || this.context.state !== 'running') return;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.onended = () => {
      if (this.playing === source) this.playing = null;
    };
    source.start();
    this.playing = source;
  },
  stop() {
    if (!this.playing) return;
    this.playing.stop();
    this.playing = null;
  },
};
