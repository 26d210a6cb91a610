// The laboratory's sounds through the Web Audio API: a short click for each collision the engine
// heard (its loudness and pitch from the impact) and a steady tone for a wave source or for what
// a Doppler listener hears. Sound is off until the user turns it on, since a classroom of
// laptops must stay quiet; the choice is remembered. The audio context is made on the first
// turn-on, inside the click that asks for it, as browsers allow.

const storageKey = 'vortana.sound';
// How loud the loudest click and the tone are, of full scale: a tap on the desk, not a bang.
const clickGain = 0.35;
const toneGain = 0.08;
// A click rings for this long, s; a tone's changes glide over this time constant, s.
const clickLength = 0.06;
const glide = 0.03;

function remembered() {
  try {
    return localStorage.getItem(storageKey) === 'on';
  } catch {
    return false;
  }
}

export class Sound {
  /// `makeContext()`: makes the audio context (the tests hand in a fake one).
  constructor({ makeContext } = {}) {
    this.makeContext =
      makeContext ??
      (() => {
        const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
        return Context ? new Context() : null;
      });
    this.on = remembered();
    this.context = null;
    this.oscillator = null;
    this.toneLevel = null;
    this.clicksPlayed = 0;
    this.tone = null;
  }

  /// Turns sound on or off and remembers it; answers whether it is on.
  set(on) {
    this.on = Boolean(on);
    try {
      localStorage.setItem(storageKey, this.on ? 'on' : 'off');
    } catch {
      // A page without storage still switches; it only forgets.
    }
    if (this.on) this.ensureContext();
    else this.silence();
    return this.on;
  }

  ensureContext() {
    if (!this.context) this.context = this.makeContext();
    if (this.context?.state === 'suspended') this.context.resume?.();
    return this.context;
  }

  /// Plays the clicks of `sounds` and holds its tone (null: none); nothing while sound is off.
  play(sounds) {
    if (!this.on) return;
    const context = this.ensureContext();
    if (!context) return;
    for (const click of sounds.clicks ?? []) this.click(context, click);
    this.hold(context, sounds.tone ?? null);
  }

  click(context, { volume, pitch }) {
    const at = context.currentTime;
    const oscillator = context.createOscillator();
    const level = context.createGain();
    oscillator.type = 'triangle';
    oscillator.frequency.setValueAtTime(pitch, at);
    level.gain.setValueAtTime(Math.min(Math.max(volume, 0), 1) * clickGain, at);
    level.gain.exponentialRampToValueAtTime(0.0001, at + clickLength);
    oscillator.connect(level).connect(context.destination);
    oscillator.start(at);
    oscillator.stop(at + clickLength);
    this.clicksPlayed += 1;
  }

  hold(context, tone) {
    this.tone = tone;
    if (tone === null) {
      if (this.toneLevel) this.toneLevel.gain.setTargetAtTime(0, context.currentTime, glide);
      return;
    }
    if (!this.oscillator) {
      this.oscillator = context.createOscillator();
      this.toneLevel = context.createGain();
      this.oscillator.type = 'sine';
      this.toneLevel.gain.setValueAtTime(0, context.currentTime);
      this.oscillator.connect(this.toneLevel).connect(context.destination);
      this.oscillator.start();
    }
    this.oscillator.frequency.setTargetAtTime(tone, context.currentTime, glide);
    this.toneLevel.gain.setTargetAtTime(toneGain, context.currentTime, glide);
  }

  /// Stops the tone (a pause, the end of a run, sound turned off).
  silence() {
    this.tone = null;
    if (this.context && this.toneLevel) this.toneLevel.gain.setTargetAtTime(0, this.context.currentTime, glide);
  }
}
