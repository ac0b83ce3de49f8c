// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reaction sounds.
// Web Audio may only start after the user's first click or key; one sound plays at a time and
// a new one cuts off the one playing, as on the desktop.
// The level as the view menu sets it: loud, quiet (a quarter) or off, when no audio context is
// ever made.
const SoundGains = { loud: 1, quiet: 0.25, off: 0 };
const sound = {
  level: 'loud',
  gain: null,
  context: null,
  buffers: new Map(),
  playing: null,
  started: 0,
  setLevel(level) {
    this.level = level;
    if (level === 'off') this.stop();
    if (this.gain) this.gain.gain.value = SoundGains[level];
  },
  unlock() {
    if (this.level === 'off') return;
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.gain = this.context.createGain();
      this.gain.gain.value = SoundGains[this.level];
      this.gain.connect(this.context.destination);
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
    if (this.level === 'off') return;
    ++this.started;
    const buffer = this.buffers.get(name);
    if (!buffer || this.context.state !== 'running') return;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.gain);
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
