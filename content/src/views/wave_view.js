// The waves laboratory in the page: strings, ripple tanks, Doppler set-ups and photocells drawn
// over the scene from the document's `waves` and each frame's waves (a tank's heights from
// lab_tank, a photocell's electrons and current), the
// palette's "Waves" group that adds each kind where the user clicks, dragging a whole object, a
// tank's sources or its wall (one replaceObject edit at the drop), the picked object's card, and
// Delete. The toolbar's sound switch lives here too: collision clicks and the tone of a wave
// source, off until the user turns them on.

import { dragged, waveAt, waveObjects } from '../canvas/waves/wave_geometry.js';
import { TankPainter, drawDoppler, drawString, drawTank } from '../canvas/waves/wave_drawing.js';
import { drawPhotocell } from '../canvas/waves/photocell_drawing.js';
import { WaveObjectCard, waveKinds, withSetting } from '../cards/wave_object.js';
import { readingText } from '../cards/readings.js';
import { uniqueName } from '../edit/tools.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { setCaption, withIcon } from '../ui/icons.js';
import { shown } from '../ui/numbers.js';
import { Sound } from '../run/sound.js';

// How near (px) the pointer must come to an object or a handle to take it.
const pickReach = 9;
// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;
// The palette's kinds, in the order of the engine's addWave.
const paletteKinds = waveKinds;

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

const frequencyText = (value, unit) => `${shown(value.toPrecision(3))} ${unit}`;
const readingOf = (value, unit) => readingText({ value, digits: unit === 'µA' ? 3 : 2, unit });

export class WaveView {
  /// `palette`: the toolbar group of the editor's tools; `toolbar`: the group the sound switch
  /// joins; `canvasView`: the canvas and its camera; `editor`: the editor, whose select tool
  /// picks wave objects too; `selectBody(body)`: shows body `body` as the one selected.
  constructor(app, { palette, toolbar, canvasView, editor, selectBody, sound }) {
    this.app = app;
    this.engine = app.engine;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.editor = editor;
    this.selectBody = selectBody;
    this.objects = [];
    this.frames = [];
    this.selected = -1;
    this.tool = null;
    // The gesture under way: { pointerId, hit, from, to, px, py, moved }.
    this.gesture = null;
    // Each tank's painter and heights buffer, by wave index, kept from frame to frame.
    this.painters = new Map();
    this.buffers = new Map();
    // What the last frame drew: { strings, tanks, doppler, photocells, electrons }, for the
    // tests.
    this.drawn = { strings: 0, tanks: 0, doppler: 0, photocells: 0, electrons: 0 };
    this.listening = 0;
    this.sound = sound ?? new Sound();

    this.buttons = new Map();
    this.caption = h('span', { class: 'palette-caption' });
    for (const kind of paletteKinds) {
      this.buttons.set(
        kind.key,
        h('button', {
          type: 'button',
          class: 'tool',
          dataset: { wave: kind.key },
          'aria-pressed': 'false',
          onclick: () => this.choose(kind.key),
        }),
      );
    }
    this.group = h('span', { class: 'palette-group', role: 'group' }, this.caption, [...this.buttons.values()]);
    palette.append(this.group);
    palette.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('[data-tool], [data-circuit]')) this.drop();
    });

    this.soundButton = h('button', {
      type: 'button',
      id: 'sound',
      'aria-pressed': String(this.sound.on),
      onclick: () => this.switchSound(),
    });
    toolbar?.prepend(this.soundButton);

    this.card = new WaveObjectCard({
      engine: this.engine,
      voltage: (index, volts) => {
        const taken = this.engine.photocellVoltage(index, volts);
        if (taken) this.app.redraw();
        return taken;
      },
      edit: (request) => app.edit(request),
      pick: (index) => this.pick(index),
      listen: (choice) => {
        this.listening = choice;
      },
    });
    this.elements = [this.card.element];

    // A press the waves do not take goes on to the circuit and the editor, and the picked wave
    // object is let go: one object is picked at a time, so Delete removes only that one.
    const editorPress = this.camera.onpress;
    this.camera.onpress = (point, e) => {
      if (this.press(point, e)) return true;
      if (this.selected >= 0) this.pick(-1);
      return Boolean(editorPress?.(point, e));
    };
    const editorPinch = this.camera.onpinch;
    this.camera.onpinch = () => {
      this.cancel();
      editorPinch?.();
    };
    const canvasClick = this.camera.onclick;
    this.camera.onclick = (point) => {
      if (this.selected >= 0) this.pick(-1);
      canvasClick?.(point);
    };
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId === this.gesture?.pointerId) this.cancel();
    });
    document.addEventListener('keydown', (e) => this.key(e));
    this.render();
  }

  /// Turns the sounds on or off (remembered for the next visit).
  switchSound() {
    const on = this.sound.set(!this.sound.on);
    this.soundButton.setAttribute('aria-pressed', String(on));
    this.soundButton.classList.toggle('active', on);
    this.renderSound();
  }

  /// Chooses the tool that adds a wave object of kind `key` ("string", "tank", "doppler").
  choose(key) {
    this.drop();
    this.app.circuit?.drop();
    this.editor.choose('select');
    for (const button of this.editor.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
    this.tool = key;
    this.buttons.get(key)?.classList.add('active');
    this.buttons.get(key)?.setAttribute('aria-pressed', 'true');
  }

  drop() {
    this.cancel();
    this.tool = null;
    for (const button of this.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
  }

  press(point, e) {
    const [px, py] = this.camera.local(e);
    if (this.tool) {
      if (!this.app.canEdit) {
        this.app.status(t('Go back to the start to change the scene.'));
        return true;
      }
      this.add(this.tool, point);
      this.drop();
      this.editor.choose('select');
      return true;
    }
    if (this.editor.tool !== 'select') return false;
    const hit = waveAt(this.objects, point, pickReach / this.camera.scale);
    if (!hit) return false;
    this.gesture = { pointerId: e.pointerId, hit, from: point, to: point, px, py, moved: false };
    return true;
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    g.to = this.camera.toWorld(px, py);
    this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    if (!g.moved) {
      this.pick(g.hit.object);
    } else if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
    } else {
      const index = g.hit.object;
      const record = this.app.scene?.waves?.[index];
      if (record) {
        const object = JSON.stringify(dragged(record, g.hit, g.from, this.camera.toWorld(...this.camera.local(e))));
        if (this.made(this.app.edit({ replaceObject: { kind: 'wave', index, object } }))) this.pick(index);
      }
    }
    this.app.redraw();
  }

  cancel() {
    if (!this.gesture) return false;
    this.gesture = null;
    this.app.redraw();
    return true;
  }

  made(answer) {
    if (answer.ok) this.app.status('');
    else this.app.showError(answer.message);
    return answer.ok;
  }

  /// Adds a wave object of kind `key` centred at `point`, named in the page's language apart
  /// from every other object and body, and picks it.
  add(key, point) {
    if (!this.made(this.app.edit({ addWave: { kind: key, at: [point.x, point.y] } }))) return;
    const index = (this.app.scene?.waves?.length ?? 1) - 1;
    const kind = waveKinds.find((k) => k.key === key);
    const others = [...(this.app.description.bodies ?? []), ...(this.app.scene?.waves ?? []).slice(0, index)];
    const name = uniqueName(t(kind?.name ?? 'Waves'), others);
    const record = this.app.scene?.waves?.[index];
    if (record && record.name !== name) {
      const object = JSON.stringify(withSetting(record, 'name', name));
      this.app.edit({ replaceObject: { kind: 'wave', index, object } }, { amend: true });
    }
    this.pick(index);
  }

  /// Picks wave object `index` (-1 for none): its card shows; the bodies' selection is dropped.
  pick(index) {
    this.selected = index >= 0 && index < this.objects.length ? index : -1;
    if (this.selected >= 0) {
      this.selectBody(-1);
      if (this.app.circuit?.selected >= 0) this.app.circuit.pick(-1);
    }
    this.showCard();
    this.app.redraw();
  }

  showCard() {
    this.card.show(this.app.scene?.waves ?? [], this.selected, this.app.canEdit);
  }

  removeSelected() {
    const index = this.selected;
    if (index < 0) return false;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return true;
    }
    if (this.made(this.app.edit({ removeObject: { kind: 'wave', index } }))) this.pick(-1);
    return true;
  }

  key(e) {
    if (typing(e.target) || (e.target instanceof Element && e.target.closest('dialog'))) return;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (e.key === 'Escape') {
      if (!this.cancel() && this.tool) this.drop();
    } else if ((e.key === 'Delete' || e.key === 'Backspace') && this.selected >= 0) {
      e.preventDefault();
      this.removeSelected();
    }
  }

  // The objects as the page draws them, from the open document.
  read() {
    this.objects = waveObjects(this.app.scene);
    if (this.selected >= this.objects.length) this.selected = -1;
    for (const index of [...this.painters.keys()]) {
      if (this.objects[index]?.kind !== 'tank') {
        this.painters.delete(index);
        this.buffers.delete(index);
      }
    }
  }

  setScene(_scene, { fresh }) {
    if (fresh) this.selected = -1;
    this.read();
    this.frames = [];
    this.showCard();
  }

  edited() {
    this.read();
    this.showCard();
  }

  restarted() {
    this.read();
    this.sound.silence();
    this.showCard();
  }

  runChanged() {
    if (!this.app.loop.running) this.sound.silence();
    this.card.inspect(this.app.canEdit);
  }

  stopped() {
    this.sound.silence();
  }

  update() {
    this.frames = this.objects.length ? this.engine.waveFrames() : [];
    this.draw();
    this.listenToRun();
    this.card.update();
  }

  // While the run goes on (not while a recorded frame is reviewed) the engine's pending sounds
  // are fetched every frame, heard or not, so that turning sound on never plays old clicks.
  listenToRun() {
    const loop = this.app.loop;
    if (!loop?.running || loop.reviewTime !== null) {
      this.sound.silence();
      return;
    }
    const [mode, wave, listener] = this.toneWanted();
    this.sound.play(this.engine.sounds(this.sound.on ? mode : 0, wave, listener));
  }

  // Whose tone is heard: the picked object's, else the first one with a source; a Doppler
  // set-up is heard at the listener chosen in its card.
  toneWanted() {
    const picked = this.objects[this.selected];
    const object = picked ?? this.objects.find((o) => o.kind !== 'photocell');
    if (!object) return [0, -1, 0];
    if (object.kind === 'doppler' && this.listening >= 0) return [2, object.index, this.listening];
    return [1, object.index, 0];
  }

  // The gesture's object drawn where the drag has taken it.
  shownObjects() {
    const g = this.gesture;
    if (!g?.moved) return this.objects;
    const record = this.app.scene?.waves?.[g.hit.object];
    if (!record) return this.objects;
    const moved = waveObjects({ waves: [dragged(record, g.hit, g.from, g.to)] })[0];
    return this.objects.map((o, i) => (i === g.hit.object ? { ...moved, index: i } : o));
  }

  draw() {
    this.drawn = { strings: 0, tanks: 0, doppler: 0, photocells: 0, electrons: 0 };
    if (!this.objects.length) return;
    const g = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const lab = this.app.description?.lab ?? {};
    for (const object of this.shownObjects()) {
      const frame = this.frames[object.index] ?? null;
      const selected = object.index === this.selected;
      const marks = lab.marks?.[String(object.index)] ?? lab.marks?.[this.app.scene?.waves?.[object.index]?.id] ?? null;
      if (object.kind === 'string') {
        drawString(g, this.camera, object, frame?.string ?? null, ratio, { selected, marks });
        this.drawn.strings += 1;
      } else if (object.kind === 'tank') {
        drawTank(g, this.camera, object, this.tankFrame(object), this.painter(object.index), ratio, {
          selected,
          marks,
        });
        this.drawn.tanks += 1;
      } else if (object.kind === 'doppler') {
        drawDoppler(g, this.camera, object, frame, ratio, { selected, format: frequencyText });
        this.drawn.doppler += 1;
      } else if (object.kind === 'photocell') {
        const voltage = object.index === this.card.index ? this.card.voltage : null;
        drawPhotocell(g, this.camera, object, frame, ratio, { selected, format: readingOf, voltage });
        this.drawn.photocells += 1;
        this.drawn.electrons += Math.floor((frame?.electrons?.length ?? 0) / 3);
      }
    }
  }

  painter(index) {
    let painter = this.painters.get(index);
    if (!painter) {
      painter = new TankPainter();
      this.painters.set(index, painter);
    }
    return painter;
  }

  // Tank `object`'s heights in the shown frame with its grid and wall cells: the grid from the
  // description when it gives one, else the engine's rule (200 columns, square cells).
  tankFrame(object) {
    const { heights, count } = this.engine.tank(object.index, this.buffers.get(object.index));
    if (!count) return null;
    this.buffers.set(object.index, heights);
    const id = this.app.scene?.waves?.[object.index]?.id;
    const grid = this.app.description?.lab?.tanks?.[id] ?? this.app.description?.lab?.tanks?.[String(object.index)];
    const columns = Number.isInteger(grid?.columns) && grid.columns > 0 ? grid.columns : 200;
    const rows = Number.isInteger(grid?.rows) && grid.rows > 0 ? grid.rows : Math.floor(count / columns);
    if (columns * rows > count) return null;
    const walls = Array.isArray(grid?.walls) ? grid.walls : null;
    // The sources hold their cells at the amplitude; the waves around them are smaller.
    const scale = Math.max(Math.abs(object.settings.amplitude ?? 1) * 0.35, 1e-6);
    return { heights, columns, rows, walls, scale };
  }

  renderSound() {
    withIcon(this.soundButton, this.sound.on ? 'sound' : 'mute');
    this.soundButton.title = t('Collision clicks and the tones of wave sources');
    setCaption(this.soundButton, this.sound.on ? t('Sound on') : t('Sound off'), { title: false });
  }

  render() {
    this.caption.textContent = t('Waves');
    this.group.setAttribute('aria-label', t('Waves'));
    for (const [key, button] of this.buttons) {
      const kind = waveKinds.find((k) => k.key === key);
      button.textContent = t(kind.palette ?? kind.name);
      button.title = t('%@: click where it goes', t(kind.palette ?? kind.name));
    }
    this.soundButton.classList.toggle('active', this.sound.on);
    this.renderSound();
    this.showCard();
  }
}
