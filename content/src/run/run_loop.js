// Runs the laboratory in step with the wall clock at a chosen playback speed, and reviews the
// recorded run. The engine advances by whole frames (a finer frame in slow motion, so that it
// stays smooth).

import { FRAMES_PER_SECOND, SLOW_DIVISOR } from '../engine/engine.js';

export const speeds = [3, 2, 1, 0.5, 0.25, 0.1, 0.01, 0.001];
// A slow machine must not fall ever further behind: a shown frame runs at most this many.
const maxFramesPerShownFrame = 48;

export class RunLoop {
  /// `hooks`: { frame() after every shown change, stopped() when the run reached its stop,
  /// changed() when running, speed or review changed }.
  constructor(engine, hooks) {
    this.engine = engine;
    this.hooks = hooks;
    this.running = false;
    this.speed = 1;
    this.divisor = 1;
    this.owed = 0;
    this.last = null;
    this.reviewTime = null;
    this.tick = this.tick.bind(this);
  }

  setSpeed(speed) {
    this.speed = speeds.includes(speed) ? speed : 1;
    const divisor = this.speed < 1 ? SLOW_DIVISOR : 1;
    if (divisor !== this.divisor) {
      this.engine.setFrameDivisor(divisor);
      this.divisor = divisor;
    }
    this.hooks.changed();
  }

  play() {
    if (this.running || !this.engine.canRun) return;
    this.endReview();
    this.running = true;
    this.last = null;
    this.owed = 0;
    requestAnimationFrame(this.tick);
    this.hooks.changed();
  }

  pause() {
    if (!this.running) return;
    this.running = false;
    this.hooks.changed();
  }

  toggle() {
    this.running ? this.pause() : this.play();
  }

  /// One frame forward, paused.
  step() {
    if (!this.engine.canRun) return;
    this.pause();
    this.endReview();
    const stopped = this.engine.step(1);
    this.hooks.frame();
    if (stopped) this.hooks.stopped();
  }

  /// Starts the run over: the engine's result with the scene's description.
  reset() {
    this.pause();
    this.reviewTime = null;
    const started = this.engine.reset();
    this.hooks.changed();
    return started;
  }

  /// Shows the recorded run at time `t` (seconds); the run itself stays where it is.
  review(t) {
    if (!this.engine.canReview) return;
    this.pause();
    this.reviewTime = t;
    this.engine.review(t);
    this.hooks.frame();
    this.hooks.changed();
  }

  endReview() {
    if (this.reviewTime === null) return;
    this.reviewTime = null;
    this.engine.endReview();
    this.hooks.changed();
  }

  tick(now) {
    if (!this.running) return;
    if (this.last !== null) {
      const seconds = Math.min((now - this.last) / 1000, 0.25);
      this.owed += seconds * this.speed * FRAMES_PER_SECOND * this.divisor;
    }
    this.last = now;
    const frames = Math.min(Math.floor(this.owed), maxFramesPerShownFrame);
    this.owed = Math.min(this.owed - frames, maxFramesPerShownFrame);
    if (frames > 0) {
      const stopped = this.engine.step(frames);
      this.hooks.frame();
      if (stopped) {
        this.running = false;
        this.hooks.changed();
        this.hooks.stopped();
        return;
      }
    }
    requestAnimationFrame(this.tick);
  }
}
