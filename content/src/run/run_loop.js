// Runs the laboratory in step with the wall clock at a chosen playback speed, and reviews the
// recorded run. The engine advances by whole frames of 1/120 of a time unit (1/480 with the
// frame divisor of 4, used for slow motion so that it stays smooth).

export const speeds = [3, 2, 1, 0.5, 0.25, 0.1, 0.01, 0.001];
const framesPerUnit = 120;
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
    const divisor = this.speed < 1 ? 4 : 1;
    if (divisor !== this.divisor && this.engine.has('lab_set_frame_divisor')) {
      this.engine.x.lab_set_frame_divisor(divisor);
      this.divisor = divisor;
    }
    this.hooks.changed();
  }

  play() {
    if (this.running || !this.engine.has('lab_step')) return;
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
    if (!this.engine.has('lab_step')) return;
    this.pause();
    this.endReview();
    const stopped = this.engine.x.lab_step(1) === 1;
    this.hooks.frame();
    if (stopped) this.hooks.stopped();
  }

  reset() {
    this.pause();
    this.reviewTime = null;
    const status = this.engine.x.lab_reset();
    this.hooks.changed();
    return status;
  }

  /// Shows the recorded run at time `t` (seconds); the run itself stays where it is.
  review(t) {
    if (!this.engine.has('lab_review')) return;
    this.pause();
    this.reviewTime = t;
    this.engine.x.lab_review(t);
    this.hooks.frame();
    this.hooks.changed();
  }

  endReview() {
    if (this.reviewTime === null) return;
    this.reviewTime = null;
    this.engine.x.lab_review(-1);
    this.hooks.changed();
  }

  tick(now) {
    if (!this.running) return;
    if (this.last !== null) {
      const seconds = Math.min((now - this.last) / 1000, 0.25);
      this.owed += seconds * this.speed * framesPerUnit * this.divisor;
    }
    this.last = now;
    const frames = Math.min(Math.floor(this.owed), maxFramesPerShownFrame);
    this.owed = Math.min(this.owed - frames, maxFramesPerShownFrame);
    if (frames > 0) {
      const stopped = this.engine.x.lab_step(frames) === 1;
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
