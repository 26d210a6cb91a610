// One frame of the engine's state array, read by name. The array is the engine's cheap per-frame
// answer: a head of six values, then six per body (in the order of the description's `bodies`)
// and four per connection (in the order of `joints`). NaN means "no value": a body removed by a
// condition, a broken connection, or a lab with no frame yet.

/// Values before the first body: run time, kinetic, potential and total energy, body count and
/// connection count.
export const HEAD_LENGTH = 6;
/// Values per body: x, y, angle, vx, vy, angular velocity.
export const BODY_LENGTH = 6;
/// Values per connection: anchor A x, y and anchor B x, y, in world coordinates.
export const JOINT_LENGTH = 4;

/// The array's length for `bodies` bodies and `joints` connections.
export const stateLength = (bodies, joints) => HEAD_LENGTH + BODY_LENGTH * bodies + JOINT_LENGTH * joints;

// A body's values by name; `at` is its first value in `values`.
class BodyState {
  constructor(values, at) {
    this.values = values;
    this.at = at;
  }

  /// m
  get x() {
    return this.values[this.at];
  }

  /// m
  get y() {
    return this.values[this.at + 1];
  }

  /// rad, counter-clockwise
  get angle() {
    return this.values[this.at + 2];
  }

  /// m/s
  get vx() {
    return this.values[this.at + 3];
  }

  /// m/s
  get vy() {
    return this.values[this.at + 4];
  }

  /// rad/s
  get omega() {
    return this.values[this.at + 5];
  }

  /// Whether the frame holds this body's position.
  get present() {
    return Number.isFinite(this.values[this.at]) && Number.isFinite(this.values[this.at + 1]);
  }
}

// A connection's two world anchors by name.
class JointState {
  constructor(values, at) {
    this.values = values;
    this.at = at;
  }

  get ax() {
    return this.values[this.at];
  }

  get ay() {
    return this.values[this.at + 1];
  }

  get bx() {
    return this.values[this.at + 2];
  }

  get by() {
    return this.values[this.at + 3];
  }
}

// Read outside the array: every value is NaN, as for a body the frame does not hold.
const missing = new Float64Array(BODY_LENGTH).fill(NaN);

export class FrameState {
  /// `values`: a copy of the state array (Float64Array). A shorter array than its counts say
  /// reads NaN past its end.
  constructor(values) {
    this.values = values;
    this.bodies = [];
    this.joints = [];
  }

  /// The run time of the frame, s (NaN before the first frame).
  get t() {
    return this.values[0];
  }

  get kinetic() {
    return this.values[1];
  }

  get potential() {
    return this.values[2];
  }

  get total() {
    return this.values[3];
  }

  get bodyCount() {
    const n = this.values[4];
    return Number.isInteger(n) && n > 0 ? n : 0;
  }

  get jointCount() {
    const n = this.values[5];
    return Number.isInteger(n) && n > 0 ? n : 0;
  }

  /// Body `i` of the description's `bodies`; an index the frame lacks reads NaN throughout.
  body(i) {
    if (!(Number.isInteger(i) && i >= 0 && i < this.bodyCount)) return new BodyState(missing, 0);
    const at = HEAD_LENGTH + BODY_LENGTH * i;
    if (at + BODY_LENGTH > this.values.length) return new BodyState(missing, 0);
    return (this.bodies[i] ??= new BodyState(this.values, at));
  }

  /// Connection `k` of the description's `joints`; an index the frame lacks reads NaN.
  joint(k) {
    if (!(Number.isInteger(k) && k >= 0 && k < this.jointCount)) return new JointState(missing, 0);
    const at = HEAD_LENGTH + BODY_LENGTH * this.bodyCount + JOINT_LENGTH * k;
    if (at + JOINT_LENGTH > this.values.length) return new JointState(missing, 0);
    return (this.joints[k] ??= new JointState(this.values, at));
  }
}

/// The frame of a lab with no scene: no time, no bodies.
export const emptyFrame = () => new FrameState(new Float64Array(HEAD_LENGTH).fill(NaN));
