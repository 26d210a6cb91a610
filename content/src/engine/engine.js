// The laboratory's engine as the page sees it: the one module that calls the engine's exports.
// Every call has a name and a typed answer; a call that can fail answers a result,
// { ok: true, value } or { ok: false, status, message }, with the engine's own message. Statuses
// are named here once, and the state array is read through FrameState.

import { Bridge } from './bridge.js';
import { FrameState, emptyFrame, stateLength } from './frame_state.js';

/// The statuses of the engine's scene calls.
export const Status = Object.freeze({
  ok: 0,
  /// An edit or change was refused; the message says why.
  refused: 1,
  /// The document could not be read; nothing changed.
  unreadable: 2,
  /// The document was installed but its world could not be built; the message says why.
  notBuilt: 3,
  /// The engine module lacks the export (an older module); the page's own status.
  missing: -1,
});

/// The engine advances its run by frames of 1/120 s of scene time (1/480 s with the frame
/// divisor of 4).
export const FRAMES_PER_SECOND = 120;
/// The frame divisor that makes slow motion smooth: four engine frames to one.
export const SLOW_DIVISOR = 4;

export const ok = (value) => ({ ok: true, value });
export const failure = (status, message) => ({ ok: false, status, message: String(message ?? '') });

/// The engine's drawing tools by name, as drawnShape takes them.
export const drawnShapeTools = Object.freeze({
  circle: 0,
  box: 1,
  slope: 2,
  ground: 3,
  regularPolygon: 4,
  capsule: 5,
  spiral: 6,
});

// lab_energy's answer: kinetic, gravitational, elastic, interaction and the reference total.
const ENERGY_VALUES = 5;

export class Engine {
  constructor(bridge) {
    this.bridge = bridge;
  }

  /// Loads and starts the engine module at `url`.
  static async load(url) {
    return new Engine(await Bridge.load(url));
  }

  has(name) {
    return this.bridge.has(name);
  }

  // The failure answered for an export this module lacks.
  absent(name) {
    return failure(Status.missing, `The laboratory's engine has no ${name}.`);
  }

  // A call that answers a status and, on success, the scene description; on failure the message.
  described(name, call) {
    if (!this.has(name)) return this.absent(name);
    const status = call();
    if (status !== Status.ok) return failure(status, this.bridge.text());
    const description = this.bridge.json();
    if (!description || typeof description !== 'object') return failure(Status.unreadable, 'The engine gave no scene.');
    return ok(description);
  }

  /// Hands the engine the page's translation table: scenes built from now on use it.
  setTranslations(table) {
    if (this.has('lab_set_translations')) this.bridge.withText('lab_set_translations', JSON.stringify(table ?? {}));
  }

  // The scene calls: each installs a document and answers its description.

  /// A fresh, empty scene.
  newScene() {
    return this.described('lab_new_scene', () => this.bridge.x.lab_new_scene());
  }

  /// Opens a .psim document's text. Unreadable text (status unreadable) changes nothing; a
  /// document whose world cannot be built (status notBuilt) is installed all the same.
  openScene(text) {
    return this.described('lab_open_scene', () => this.bridge.withText('lab_open_scene', String(text))[0]);
  }

  /// Opens the built-in experiment at `index` of templates(); a refusal changes nothing.
  openTemplate(index) {
    return this.described('lab_open_template', () => this.bridge.x.lab_open_template(index));
  }

  /// Opens the worksheet at `index` of worksheets(); a refusal changes nothing.
  openWorksheet(index) {
    return this.described('lab_open_worksheet', () => this.bridge.x.lab_open_worksheet(index));
  }

  /// Applies one edit request (an object of the engine's edit keys) to the open scene: the new
  /// scene description, or the refusal with the engine's message (the scene then is as it was).
  edit(request) {
    return this.described('lab_edit', () => this.bridge.withText('lab_edit', JSON.stringify(request))[0]);
  }

  /// Changes a meter's or control's settings (an object with `meter` or `control`, the index,
  /// and the settings to change): the new scene description, or the refusal with its message.
  instrumentEdit(request) {
    return this.described(
      'lab_instrument_edit',
      () => this.bridge.withText('lab_instrument_edit', JSON.stringify(request))[0],
    );
  }

  /// The clipboard text of bodies `bodies` (document indices) with their connections, forces and
  /// marked points, which the `paste` edit takes back; or the refusal's message.
  copy(bodies) {
    if (!this.has('lab_copy')) return this.absent('lab_copy');
    const [status, text] = this.bridge.withText('lab_copy', JSON.stringify({ bodies }));
    return status === Status.ok ? ok(text) : failure(status, text);
  }

  /// A start velocity of `speed` (m/s) along `angle` (rad) rounded as the editor rounds one set
  /// by hand: { x, y } in m/s.
  snappedVelocity(speed, angle) {
    if (!this.has('lab_snapped_velocity')) return { x: speed * Math.cos(angle), y: speed * Math.sin(angle) };
    this.bridge.x.lab_snapped_velocity(speed, angle);
    const [x, y] = this.bridge.f64s();
    return { x, y };
  }

  /// The document indices of the bodies the last successful edit created.
  made() {
    return this.has('lab_made') ? (this.bridge.ask('lab_made') ?? []) : [];
  }

  // The drawing aids: where a thing dragged or drawn would land. None of them changes the
  // document; the drop is a later edit. Positions are world metres, angles radians. Each answers
  // { ok: true, value } with value null when nothing snaps, or a failure when the export is
  // missing or the engine refuses.

  // An aid that answers a flag and, when it is 1, JSON in the result buffer.
  aid(name, ...args) {
    if (!this.has(name)) return this.absent(name);
    if (!args.every(Number.isFinite)) return failure(Status.refused, `${name}: the numbers must be finite.`);
    const flag = this.bridge.x[name](...args);
    return ok(flag === 1 ? this.bridge.json() : null);
  }

  /// Where body `body` placed at (x, y, angle) lands when it snaps onto the ground line or a
  /// support within `distance`: { x, y, angle }, or null when it does not snap.
  snapBody(body, x, y, angle, distance) {
    const answer = this.aid('lab_snap_body', body, x, y, angle, distance);
    if (!answer.ok || !answer.value) return answer;
    const [sx, sy, sa] = answer.value;
    return ok({ x: sx, y: sy, angle: sa });
  }

  /// Body `body` placed at (x, y, angle) snapped to a grid of steps (stepX, stepY) as the scene's
  /// grid snap says: { x, y }, or null for a body that is not there.
  gridSnap(body, x, y, angle, stepX, stepY) {
    const answer = this.aid('lab_grid_snap', body, x, y, angle, stepX, stepY);
    if (!answer.ok || !answer.value) return answer;
    const [sx, sy] = answer.value;
    return ok({ x: sx, y: sy });
  }

  /// The nearest corner, side middle or centre of any body within `radius` of (x, y): { x, y },
  /// or null when there is none.
  drawingSnap(x, y, radius) {
    const answer = this.aid('lab_drawing_snap', x, y, radius);
    if (!answer.ok || !answer.value) return answer;
    const [sx, sy] = answer.value;
    return ok({ x: sx, y: sy });
  }

  /// Where a connection end put at (x, y) attaches on body `body`, rounded to its corners and
  /// sides within `distance`: { x, y }, or null for a body that is not there.
  snappedAnchor(body, x, y, distance) {
    const answer = this.aid('lab_snapped_anchor', body, x, y, distance);
    if (!answer.ok || !answer.value) return answer;
    const [sx, sy] = answer.value;
    return ok({ x: sx, y: sy });
  }

  /// Where end `end` (0 A, 1 B) of connection `joint` lands when dropped at (x, y):
  /// { x, y, body } (body -1 for a fixed point), or null when the end cannot go there.
  endTarget(joint, end, x, y, distance) {
    const answer = this.aid('lab_end_target', joint, end, x, y, distance);
    if (!answer.ok || !answer.value) return answer;
    const { at, body } = answer.value;
    return ok({ x: at[0], y: at[1], body });
  }

  /// Where the ends of a connection drawn from (x1, y1) to (x2, y2) attach: [a, b] with each
  /// { x, y, body } (body -1 for a fixed point), or null when it could not be made.
  looseEnds(x1, y1, x2, y2, distance) {
    const answer = this.aid('lab_loose_ends', x1, y1, x2, y2, distance);
    if (!answer.ok || !answer.value) return answer;
    return ok(answer.value.map(([x, y, body]) => ({ x, y, body })));
  }

  /// The other bodies that move along when body `body` is moved to (x, y, angle), each
  /// { body, x, y, angle }; an empty list when none does.
  carriedLinks(body, x, y, angle) {
    const answer = this.aid('lab_carried_links', body, x, y, angle);
    if (!answer.ok) return answer;
    return ok((answer.value ?? []).map(([index, cx, cy, ca]) => ({ body: index, x: cx, y: cy, angle: ca })));
  }

  /// Sets what the drawing tools draw with: the corners of a regular polygon (3 to 12) and the
  /// turns of a spiral (0.25 to 12); the engine keeps them within those limits.
  shapeOptions(corners, size) {
    if (!this.has('lab_shape_options')) return this.absent('lab_shape_options');
    if (!Number.isFinite(corners) || !Number.isFinite(size))
      return failure(Status.refused, 'lab_shape_options: the numbers must be finite.');
    this.bridge.x.lab_shape_options(Math.round(corners), size);
    return ok(null);
  }

  /// The shape drawing tool `tool` (one of drawnShapeTools) draws when dragged from (x1, y1) to
  /// (x2, y2): { points?, circle?, angle?, length?, size? }, or a failure for an unknown tool.
  drawnShape(tool, x1, y1, x2, y2) {
    const kind = typeof tool === 'number' ? tool : drawnShapeTools[tool];
    if (kind === undefined) return failure(Status.refused, `No drawing tool ${tool}.`);
    const answer = this.aid('lab_drawn_shape', kind, x1, y1, x2, y2);
    if (!answer.ok) return answer;
    return answer.value ? ok(answer.value) : failure(Status.refused, `No drawing tool ${tool}.`);
  }

  /// Slope `body` with its corner `corner` (in its polygon) dragged to (x, y): { vertices (the
  /// low, right-angle and high corners in the body's frame), angle (degrees), length }, or null
  /// when the body is not a slope or the drag is refused.
  wedgeCorner(body, corner, x, y) {
    return this.aid('lab_wedge_corner', body, corner, x, y);
  }

  /// Starts the run over from the stored document.
  reset() {
    return this.described('lab_reset', () => this.bridge.x.lab_reset());
  }

  /// The open scene's document as text; "null" when it holds a value that cannot be written.
  sceneText() {
    this.bridge.x.lab_scene_json();
    return this.bridge.text();
  }

  /// The open scene's document, or null when it cannot be written.
  sceneDocument() {
    this.bridge.x.lab_scene_json();
    return this.bridge.json();
  }

  // The run.

  get canRun() {
    return this.has('lab_step');
  }

  /// Advances the run by `frames` frames; true when the run reached its stop.
  step(frames) {
    return this.canRun && this.bridge.x.lab_step(frames) === 1;
  }

  /// 1 for ordinary frames, SLOW_DIVISOR for slow motion.
  setFrameDivisor(divisor) {
    if (this.has('lab_set_frame_divisor')) this.bridge.x.lab_set_frame_divisor(divisor);
  }

  get canReview() {
    return this.has('lab_review');
  }

  /// Shows the recorded run at time `t` (s); the run itself stays where it is.
  review(t) {
    if (this.canReview) this.bridge.x.lab_review(t);
  }

  endReview() {
    if (this.canReview) this.bridge.x.lab_review(-1);
  }

  /// How many recorded samples lie at or before `t` (s); null when the engine cannot say.
  samplesUntil(t) {
    return this.has('lab_samples_until') ? this.bridge.x.lab_samples_until(t) : null;
  }

  // Acting on bodies while the run goes: the world changes, the scene's document does not.

  /// The hand takes body `body` by the point (lx, ly) of its own frame and pulls it towards the
  /// world point (tx, ty) with at most `maxForce` N. Call it again as the target moves.
  hand(body, lx, ly, tx, ty, maxForce) {
    if (this.has('lab_hand')) this.bridge.x.lab_hand(body, lx, ly, tx, ty, maxForce);
  }

  /// The hand lets go of the body it holds.
  letGo() {
    if (this.has('lab_hand')) this.bridge.x.lab_hand(-1, 0, 0, 0, 0, 0);
  }

  /// A blow of (jx, jy) N·s at body `body`'s centre of mass; false when the engine cannot give one.
  applyImpulse(body, jx, jy) {
    if (!this.has('lab_apply_impulse')) return false;
    this.bridge.x.lab_apply_impulse(body, jx, jy);
    return true;
  }

  /// A steady push of (fx, fy) N on body `body` for `duration` s (0: until changed; a push of
  /// (0, 0) removes it); false when the engine cannot give one.
  applyForce(body, fx, fy, duration) {
    if (!this.has('lab_apply_force')) return false;
    this.bridge.x.lab_apply_force(body, fx, fy, duration);
    return true;
  }

  /// Changes view settings in place (an object of the engine's view keys): the new scene
  /// description, or the refusal's message. The world and the recorded run stay as they are.
  viewEdit(settings) {
    return this.described('lab_view_edit', () => this.bridge.withText('lab_view_edit', JSON.stringify(settings))[0]);
  }

  // The shown frame.

  /// The shown frame's state, copied.
  state() {
    const x = this.bridge.x;
    const at = x.lab_state();
    const head = new Float64Array(x.memory.buffer, at, 6);
    const length = stateLength(head[4], head[5]);
    if (!Number.isFinite(length)) return emptyFrame();
    return new FrameState(new Float64Array(x.memory.buffer, at, length).slice());
  }

  /// Each dynamic body's arrows in the shown frame; its forces too when `forces` is true.
  arrows(forces) {
    return this.bridge.ask('lab_arrows', forces ? 1 : 0) ?? [];
  }

  /// The details panel of body `index`: { rows }.
  details(index) {
    if (!this.has('lab_details')) return this.absent('lab_details');
    if (this.bridge.x.lab_details(index) !== Status.ok) return failure(Status.refused, `There is no body ${index}.`);
    return ok(this.bridge.json() ?? { rows: [] });
  }

  /// The problems found when the world was built.
  setupIssues() {
    return this.bridge.ask('lab_setup_issues') ?? [];
  }

  /// The scene's energies in the shown frame, J, or null when the frame has none.
  sceneEnergy() {
    if (!this.has('lab_energy') || this.bridge.x.lab_energy() !== ENERGY_VALUES) return null;
    const [kinetic, gravity, elastic, interaction] = this.bridge.f64s();
    if (![kinetic, gravity, elastic, interaction].every(Number.isFinite)) return null;
    return { kinetic, gravity, elastic, interaction, total: kinetic + gravity + elastic + interaction };
  }

  /// Each body's kinetic and potential energy of its latest sample, J, as pairs in one array.
  bodyEnergies() {
    if (!this.has('lab_body_energies')) return null;
    this.bridge.x.lab_body_energies();
    return this.bridge.f64s();
  }

  /// The meters and controls of the shown frame, or null.
  instruments() {
    return this.bridge.ask('lab_instruments', -1);
  }

  /// Stores a new position for meter (`kind` 0) or control (1) `index`: fractions of the
  /// canvas's width and height, kept within 0 and 1.
  moveInstrument(kind, index, x, y) {
    if (this.has('lab_move_instrument')) this.bridge.x.lab_move_instrument(kind, index, x, y);
  }

  /// Sets control `index` to `value`. Answers { changed, description }: at the start the engine
  /// installs the changed document again and `description` is its new description; during a run
  /// the change goes into the world as it is and `description` is null.
  setControl(index, value, { atStart }) {
    if (!this.has('lab_set_control')) return { changed: false, description: null };
    const changed = this.bridge.x.lab_set_control(index, value, 1) === 1;
    const description = changed && atStart ? this.bridge.json() : null;
    return { changed, description: description?.bodies ? description : null };
  }

  /// The special laboratories' members of the shown frame (lab_frame), or null.
  labFrame() {
    return this.bridge.ask('lab_frame');
  }

  /// The circuit of the shown frame, arrays in part order: { current, voltage, power (A, V, W),
  /// shortCircuit, overloaded (indices of overloaded LEDs) }; null when the scene has no circuit.
  circuitFrame() {
    return readCircuitFrame(this.labFrame()?.circuit);
  }

  /// The light of the shown frame: { segments, hits, lit } as the frame's optics member has it
  /// (segments [x1, y1, x2, y2, wavelength, intensity, escapes], hits [x, y, wavelength], lit
  /// detector indices); null when the scene has no optics.
  opticsFrame() {
    return readLight(this.labFrame()?.optics);
  }

  /// The light `elements` (optical element records) would give in place of the scene's, with the
  /// bodies of the shown frame; nothing is stored. No light for a module without the call.
  traceOptics(elements) {
    if (!this.has('lab_trace_optics')) return readLight({});
    this.bridge.withText('lab_trace_optics', JSON.stringify(elements ?? []));
    return readLight(this.bridge.json()) ?? readLight({});
  }

  /// Flips the closed state of circuit part `part`, at the start or during a run: true when it
  /// is a switch (the document changed and the run goes on from where it was), false otherwise.
  toggleSwitch(part) {
    return this.has('lab_toggle_switch') && this.bridge.x.lab_toggle_switch(part) === 1;
  }

  /// The gas containers of the shown frame, one per container in gas-index order: { x, y (nm
  /// from the box's bottom-left inner corner), heat (0 … 1, the speed over twice the rms speed),
  /// lid (nm), temperature (K), pressure (kPa), volume (nm³) }; an empty list without gases.
  /// `frame` is a lab_frame answer already read this frame, to read it once for all views.
  gasFrames(frame = this.labFrame()) {
    return Array.isArray(frame?.gases) ? frame.gases.map(readGasFrame) : [];
  }

  /// The gas quantities' names and units, in the order the gas series take them.
  gasQuantities() {
    if (!this.has('lab_gas_quantities')) return [];
    return this.bridge.ask('lab_gas_quantities') ?? [];
  }

  /// Container `gas`'s trace after the `held` samples the caller has: { total, pairs } of the gas
  /// quantities `x` and `y` (0 temperature, 1 pressure, 2 volume, … ; 9 the time).
  gasSeries(gas, x, y, held) {
    if (!this.has('lab_gas_series')) return { total: 0, pairs: [] };
    return this.bridge.series('lab_gas_series', gas, x, y, held);
  }

  // The waves laboratory.

  /// Each wave object's member of the shown frame, in wave order: { string (301 displacements
  /// across a string), source ([x, y]), fronts ([[x, y, r]…]), heard (a frequency or null per
  /// listener), origin ([x, y]) }; [] when the scene has none.
  waveFrames() {
    const waves = this.labFrame()?.waves;
    return Array.isArray(waves) ? waves : [];
  }

  /// Tank `index`'s heights in the shown frame, copied into `into` (a Float32Array, grown when
  /// too small) and answered as { heights, count }: row-major, row 0 at the tank's bottom. A
  /// count of 0 for another kind of object or a bad index.
  tank(index, into) {
    if (!this.has('lab_tank')) return { heights: into, count: 0 };
    const x = this.bridge.x;
    const count = x.lab_tank(index) >>> 0;
    if (!count) return { heights: into, count: 0 };
    const heights = into && into.length >= count ? into : new Float32Array(count);
    const ptr = x.lab_result_ptr();
    const len = Math.min(x.lab_result_len(), count * 4);
    // The buffer need not be 4-byte aligned: copy its bytes into the floats' own.
    new Uint8Array(heights.buffer, heights.byteOffset, len).set(new Uint8Array(x.memory.buffer, ptr, len));
    return { heights, count: len >> 2 };
  }

  /// The sounds since the last call: { clicks: [{ volume, pitch }…], tone (Hz, or null) }. Mode 0
  /// asks for the clicks only, 1 for the tone of wave object `wave`'s source, 2 for the tone
  /// its listener `listener` hears.
  sounds(mode, wave = -1, listener = 0) {
    const answer = this.has('lab_sounds') ? this.bridge.ask('lab_sounds', mode, wave, listener) : null;
    const clicks = Array.isArray(answer?.clicks)
      ? answer.clicks.filter((c) => Number.isFinite(c?.volume) && Number.isFinite(c?.pitch))
      : [];
    return { clicks, tone: Number.isFinite(answer?.tone) ? answer.tone : null };
  }

  // The liquids laboratory.

  /// The particle liquid of the shown frame, copied into `into` (an earlier answer, whose
  /// arrays are reused while they are large enough): { count, spacing (m), flags (per liquid
  /// entry, 1 for an open tap), xy (x, y per particle, m), kinds (material index per particle) }.
  /// A count of 0 when the scene has no particle liquid.
  liquid(into = null) {
    const answer = into ?? { count: 0, spacing: 0, flags: [], xy: new Float32Array(0), kinds: new Uint8Array(0) };
    answer.count = 0;
    if (!this.has('lab_liquid')) return answer;
    const x = this.bridge.x;
    x.lab_liquid();
    const len = x.lab_result_len() >>> 2;
    if (len < 3) {
      answer.flags = [];
      return answer;
    }
    // The buffer need not be 4-byte aligned: its bytes are copied into floats of our own.
    if (!answer.raw || answer.raw.length < len)
      answer.raw = new Float32Array(Math.max(len, 2 * (answer.raw?.length ?? 0)));
    const raw = answer.raw;
    new Uint8Array(raw.buffer, 0, len * 4).set(new Uint8Array(x.memory.buffer, x.lab_result_ptr(), len * 4));
    const entries = raw[2] >>> 0;
    const n = raw[0] >>> 0;
    if (3 + entries + 3 * n > len) return answer;
    answer.spacing = raw[1];
    if (answer.flags.length !== entries) answer.flags = new Array(entries);
    for (let i = 0; i < entries; i++) answer.flags[i] = raw[3 + i] === 1;
    if (answer.xy.length < 2 * n) answer.xy = new Float32Array(Math.max(2 * n, 2 * answer.xy.length));
    if (answer.kinds.length < n) answer.kinds = new Uint8Array(Math.max(n, 2 * answer.kinds.length));
    const from = 3 + entries;
    answer.xy.set(raw.subarray(from, from + 2 * n));
    for (let i = 0; i < n; i++) answer.kinds[i] = raw[from + 2 * n + i];
    answer.count = n;
    return answer;
  }

  /// Opens (`open` true) or closes the tap of liquid entry `index` for the running liquid from
  /// its next step; the document keeps its own setting. False when the entry is no tap.
  setTapOpen(index, open) {
    return this.has('lab_liquid_tap') && this.bridge.x.lab_liquid_tap(index, open ? 1 : 0) === 1;
  }

  // The readings panels and the photocell.

  /// The readings panel of one laboratory object: `kind` 0 for a circuit part, 1 a gas
  /// container, 2 a wave object, 3 an optics element (a detector), then its index. Answers
  /// { rows: [{ name, value, unit, digits }] } and what the object plots: `scope` [[t, V, I]…],
  /// `pv` [[V, P]…], `histogram` and `curve` (densities) with `top` (m/s), `photo` (the
  /// photocell's characteristic: { u, i, voltage, current, stopping?, saturation, metals,
  /// planck, frequency, kinetic, wavelength }), `lit`, `trace` [[t, y]…]. Members the answer
  /// lacks or gives malformed are left out; an object with no readings answers { rows: [] }.
  labReadings(kind, index) {
    const answer = this.has('lab_lab_readings') ? this.bridge.ask('lab_lab_readings', kind, index) : null;
    return readReadings(answer);
  }

  /// Sets the anode voltage of photocell `wave` in the running scene (clamped to ±50 V by the
  /// engine); no rebuild, the run goes on. False when the engine refused (another kind of
  /// object, a bad index or voltage).
  photocellVoltage(wave, voltage) {
    if (!this.has('lab_photocell_voltage') || !Number.isFinite(voltage)) return false;
    return this.bridge.x.lab_photocell_voltage(wave, voltage) === 1;
  }

  // The fields.

  /// What the fields of the shown frame are at (x, y), m: { electric?, potential?, gravity,
  /// gravitationalPotential?, pressure?, magnetic? } in V/m, V, m/s², J/kg, Pa and T (the
  /// vectors as [x, y]; a member is absent where nothing makes that field). Null when the point
  /// is not finite or the engine has no probe.
  probe(x, y) {
    if (!this.has('lab_probe') || this.bridge.x.lab_probe(x, y) !== Status.ok) return null;
    const reading = this.bridge.json();
    return reading && typeof reading === 'object' ? reading : null;
  }

  // Measurement.

  /// The quantities catalogue.
  quantities() {
    return this.bridge.ask('lab_quantities') ?? [];
  }

  /// The samples of body `body`'s quantities `x` and `y` after the `held` the caller has:
  /// { total, pairs } with pairs as [x, y].
  series(body, x, y, held) {
    return this.bridge.series('lab_series', body, x, y, held);
  }

  /// Circuit part `part`'s trace after the `held` samples the caller has: { total, pairs } of
  /// the catalogue quantities `x` and `y` (time, and Voltage V, Current I, Power P).
  circuitSeries(part, x, y, held) {
    return this.bridge.series('lab_circuit_series', part, x, y, held);
  }

  /// Body `body`'s recorded path after the `held` points the caller has: { total, pairs }.
  path(body, held) {
    return this.bridge.series('lab_path', body, held);
  }

  /// The value an exercise asks for, measured from the recorded run; NaN when there is none yet.
  measure(exercise) {
    if (!exercise || !this.has('lab_measure')) return NaN;
    const [value] = this.bridge.withText('lab_measure', JSON.stringify(exercise));
    return typeof value === 'number' ? value : NaN;
  }

  get canMeasure() {
    return this.has('lab_measure');
  }

  // Comparing runs: sweeps, kept runs, expected values, fits and theory curves.

  /// The parameters a sweep can change: [{ parameter, owner?, name, unit, value? }].
  sweepParameters() {
    return this.has('lab_sweep_parameters') ? (this.bridge.ask('lab_sweep_parameters') ?? []) : [];
  }

  /// One background run with `request.parameter` set to `request.value`: the measured number,
  /// NaN when there is none. The visible run is not touched.
  sweepRun(request) {
    if (!this.has('lab_sweep_run')) return NaN;
    const [value] = this.bridge.withText('lab_sweep_run', JSON.stringify(request));
    return typeof value === 'number' ? value : NaN;
  }

  /// What `exercise` would measure after a background run of `duration` s; NaN without a value.
  expected(exercise, duration) {
    if (!this.has('lab_expected')) return NaN;
    const [value] = this.bridge.withText('lab_expected', JSON.stringify({ exercise, duration }));
    return typeof value === 'number' ? value : NaN;
  }

  get canKeep() {
    return this.has('lab_keep_run');
  }

  /// Keeps the present run under `label`; the oldest of more than 12 goes.
  keepRun(label) {
    if (this.canKeep) this.bridge.withText('lab_keep_run', String(label ?? ''));
  }

  clearKept() {
    if (this.has('lab_clear_kept')) this.bridge.x.lab_clear_kept();
  }

  /// Changes whenever the kept runs change; -1 when the engine keeps none.
  keptVersion() {
    return this.has('lab_kept_version') ? this.bridge.x.lab_kept_version() : -1;
  }

  /// The kept runs' labels, oldest first.
  keptRuns() {
    return this.has('lab_kept_runs') ? (this.bridge.ask('lab_kept_runs') ?? []) : [];
  }

  /// Kept run `run`'s samples of body `body` as [x, y] pairs of quantities `x` and `y`.
  keptSeries(run, body, x, y) {
    if (!this.has('lab_kept_series')) return [];
    return pairsOf(this.bridge.x.lab_kept_series(run, body, x, y), this.bridge.f64s());
  }

  /// Kept run `run`'s path of body `body`: [x, y] positions of its centre of mass.
  keptPath(run, body) {
    if (!this.has('lab_kept_path')) return [];
    return pairsOf(this.bridge.x.lab_kept_path(run, body), this.bridge.f64s());
  }

  /// Fits curve `kind` (1 line, 2 parabola, 3 sine, 4 damped oscillation, 5 exponential) through
  /// `points` ([x, y] pairs): { r2, parameters }, or null when there is no fit. `guesses` (the
  /// kind's parameters) start the search there; with `refine` the automatic search runs too.
  fit(kind, points, guesses = [], refine = false) {
    if (!this.has('lab_fit')) return null;
    const flat = new Float64Array(points.length * 2);
    points.forEach(([x, y], i) => {
      flat[2 * i] = x;
      flat[2 * i + 1] = y;
    });
    const count = this.bridge.withNumbers(
      'lab_fit',
      kind,
      { values: flat, count: points.length },
      guesses,
      refine ? 1 : 0,
    );
    if (!(count > 1)) return null;
    const [r2, ...parameters] = this.bridge.f64s();
    return { r2, parameters };
  }

  /// The dashed theory curve of body `body` for quantities `x` and `y` over `duration` s of the
  /// run: [x, y] pairs, empty when no model describes the body's motion.
  theory(body, x, y, duration) {
    if (!this.has('lab_theory')) return [];
    return pairsOf(this.bridge.x.lab_theory(body, x, y, duration), this.bridge.f64s());
  }

  // Rulers, protractors, strobe images, the motion's box and orbits.

  /// The rulers' and protractors' readings in the shown frame: { rulers, protractors }.
  measures() {
    return this.bridge.ask('lab_measures') ?? { rulers: [], protractors: [] };
  }

  /// Lays or lifts rulers and protractors ({ ruler: [end, end] | protractor: [vertex, a, b] |
  /// removeRuler | removeProtractor }, each end { point: [x, y], body? }): the new readings, or the
  /// refusal's message. The run goes on.
  measureEdit(request) {
    if (!this.has('lab_measure_edit')) return this.absent('lab_measure_edit');
    const [status, text] = this.bridge.withText('lab_measure_edit', JSON.stringify(request));
    if (status !== Status.ok) return failure(status, text);
    return ok(JSON.parse(text));
  }

  /// Body `body`'s strobe images every `interval` s (0: a tenth of the time unit), seen from body
  /// `reference` (-1: from the scene): [{ x, y, angle }], oldest first.
  strobe(body, interval, reference = -1) {
    if (!this.has('lab_strobe')) return [];
    const count = this.bridge.x.lab_strobe(body, interval, reference);
    const values = this.bridge.f64s();
    return Array.from({ length: count }, (_, i) => ({
      x: values[3 * i],
      y: values[3 * i + 1],
      angle: values[3 * i + 2],
    }));
  }

  /// The box [minX, minY, maxX, maxY] (m) the moving bodies cover: in the recorded run, or in a
  /// background run of `duration` s before one; null when nothing moves.
  motionBounds(duration) {
    return this.has('lab_motion_bounds') ? this.bridge.ask('lab_motion_bounds', duration) : null;
  }

  /// The closed Kepler orbits of the shown frame: [{ body, focus, a, e, periapsisAngle, period }].
  orbits() {
    return this.has('lab_orbits') ? (this.bridge.ask('lab_orbits') ?? []) : [];
  }

  // The library and the checks.

  /// The built-in experiments, each with its position.
  templates() {
    return this.has('lab_open_template') ? indexed(this.bridge.ask('lab_templates')) : [];
  }

  /// The worksheets, each with its position.
  worksheets() {
    return this.has('lab_open_worksheet') ? indexed(this.bridge.ask('lab_worksheets')) : [];
  }

  /// Runs the open scene's solution checks through: their result rows.
  runChecks() {
    if (!this.has('lab_run_checks')) return failure(Status.missing, 'This engine cannot run solution checks.');
    this.bridge.x.lab_run_checks();
    const rows = this.bridge.json();
    return rows === null ? failure(Status.refused, 'The checks gave no answer.') : ok(rows);
  }

  // The assistant.

  /// The assistant's tools as the engine decodes them: [{ name, description, inputSchema }].
  assistantTools() {
    return this.has('lab_assistant_tools') ? (this.bridge.ask('lab_assistant_tools') ?? []) : [];
  }

  /// Carries out one assistant tool call ({ tool, arguments, running }) on the open scene:
  /// ok({ text, scene?, kept? }), with `scene` the new description when the scene changed, or
  /// the refusal's message.
  assistant(call) {
    if (!this.has('lab_assistant')) return this.absent('lab_assistant');
    const [status, text] = this.bridge.withText('lab_assistant', JSON.stringify(call));
    if (status !== Status.ok) return failure(status, text);
    try {
      const answer = JSON.parse(text);
      if (answer && typeof answer === 'object' && typeof answer.text === 'string') return ok(answer);
    } catch {
      // answered below
    }
    return failure(Status.unreadable, 'The engine gave no answer.');
  }

  /// The JSON answer of any export. Only the shell's self-test calls it (for the scene
  /// document, as ask('lab_scene_json')); the page and its tests use the named calls above.
  ask(name, ...args) {
    return this.bridge.ask(name, ...args);
  }
}

// The first `count` (x, y) pairs of `values`.
const pairsOf = (count, values) => {
  const pairs = [];
  for (let i = 0; i < count && 2 * i + 1 < values.length; i++) pairs.push([values[2 * i], values[2 * i + 1]]);
  return pairs;
};

const indexed = (list) =>
  Array.isArray(list)
    ? list.map((entry, i) => ({ ...entry, index: Number.isInteger(entry.index) ? entry.index : i }))
    : [];

const numbers = (list) => (Array.isArray(list) ? list.map((v) => (Number.isFinite(v) ? v : 0)) : []);

// Light as the engine answers it, every member an array: what the engine leaves out is empty.
function readLight(light) {
  if (!light || typeof light !== 'object') return null;
  const arrays = (v) => (Array.isArray(v) ? v.filter(Array.isArray) : []);
  return {
    segments: arrays(light.segments),
    hits: arrays(light.hits),
    lit: Array.isArray(light.lit) ? light.lit.filter(Number.isInteger) : [],
  };
}

// A container's frame with every member present: a value the engine leaves out reads 0, and
// the three molecule arrays are cut to the shortest.
function readGasFrame(gas) {
  const list = (v) => (Array.isArray(v) ? v : []);
  const x = list(gas?.x);
  const y = list(gas?.y);
  const heat = list(gas?.heat);
  const n = Math.min(x.length, y.length, heat.length);
  const value = (v) => (Number.isFinite(v) ? v : 0);
  return {
    x: x.length === n ? x : x.slice(0, n),
    y: y.length === n ? y : y.slice(0, n),
    heat: heat.length === n ? heat : heat.slice(0, n),
    lid: Number.isFinite(gas?.lid) ? gas.lid : null,
    temperature: value(gas?.temperature),
    pressure: value(gas?.pressure),
    volume: value(gas?.volume),
  };
}

// The frame's circuit member with every array present: a value the engine leaves out reads 0.
function readCircuitFrame(circuit) {
  if (!circuit || typeof circuit !== 'object') return null;
  return {
    current: numbers(circuit.current),
    voltage: numbers(circuit.voltage),
    power: numbers(circuit.power),
    shortCircuit: circuit.shortCircuit === true,
    overloaded: Array.isArray(circuit.overloaded) ? circuit.overloaded.filter(Number.isInteger) : [],
  };
}

// The readings answer, typed: rows with a name, a finite value, a unit and whole digits; the
// plots' flat arrays grouped into points.
const finiteArray = (list) => Array.isArray(list) && list.every(Number.isFinite);
const grouped = (list, size) => {
  if (!finiteArray(list)) return null;
  const points = [];
  for (let i = 0; i + size <= list.length; i += size) points.push(list.slice(i, i + size));
  return points;
};

function readPhoto(photo) {
  if (!photo || typeof photo !== 'object') return null;
  const { u, i } = photo;
  if (!finiteArray(u) || !finiteArray(i) || u.length !== i.length) return null;
  const number = (v) => (Number.isFinite(v) ? v : 0);
  const metals = Array.isArray(photo.metals)
    ? photo.metals.filter((m) => Array.isArray(m) && m.length === 2 && m.every(Number.isFinite))
    : [];
  const read = {
    u,
    i,
    voltage: number(photo.voltage),
    current: number(photo.current),
    saturation: number(photo.saturation),
    metals,
    planck: number(photo.planck),
    frequency: number(photo.frequency),
    kinetic: number(photo.kinetic),
    wavelength: number(photo.wavelength),
  };
  if (Number.isFinite(photo.stopping)) read.stopping = photo.stopping;
  return read;
}

export function readReadings(answer) {
  const readings = { rows: [] };
  if (!answer || typeof answer !== 'object') return readings;
  if (Array.isArray(answer.rows)) {
    readings.rows = answer.rows
      .filter((row) => row && typeof row.name === 'string')
      .map((row) => ({
        name: row.name,
        value: Number.isFinite(row.value) ? row.value : 0,
        unit: typeof row.unit === 'string' ? row.unit : '',
        digits: Number.isInteger(row.digits) ? Math.min(Math.max(row.digits, 0), 12) : 2,
      }));
  }
  for (const [key, size] of [
    ['scope', 3],
    ['pv', 2],
    ['trace', 2],
  ]) {
    const points = grouped(answer[key], size);
    if (points) readings[key] = points;
  }
  if (finiteArray(answer.histogram)) readings.histogram = answer.histogram;
  if (finiteArray(answer.curve)) readings.curve = answer.curve;
  if (Number.isFinite(answer.top)) readings.top = answer.top;
  const photo = readPhoto(answer.photo);
  if (photo) readings.photo = photo;
  if (typeof answer.lit === 'boolean') readings.lit = answer.lit;
  return readings;
}
