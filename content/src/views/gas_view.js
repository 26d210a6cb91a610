// The gases laboratory in the page: every gas container drawn over the scene with its molecules,
// lid, walls, thermometer and manometer; the palette's "Gas" button, after which a click on the
// canvas adds a container there; a held lid dragged up or down at the start to set the height it
// moves to (one edit, which undo takes back); the picked container's card of settings,
// readings, speed histogram and P–V graph; and Delete. Its containers come from the document's
// `gases`, their per-frame state from the engine's frame, as the circuit's view does.

import { MoleculeBuffers, drawGas } from '../canvas/gas/gas_drawing.js';
import { gasAt, gasBoxes, lidBounds, lidHeightAt, onLid } from '../canvas/gas/gas_geometry.js';
import { GasContainerCard, withSetting } from '../cards/gas_container.js';
import { uniqueName } from '../edit/tools.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { shown } from '../ui/numbers.js';

// How near (px) the pointer must come to a lid to take hold of it.
const lidReach = 10;
// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

// "6 900" for 6900.4: a reading as the meters show it, in the page's way of writing numbers.
const whole = (v) =>
  shown(
    Math.round(Number.isFinite(v) ? v : 0)
      .toLocaleString('en-US')
      .replace(/,/g, ' '),
  );

export class GasView {
  /// `palette`: the toolbar group of the editor's tools; `canvasView`: the canvas and its
  /// camera; `editor`: the editor, whose select tool picks containers too; `circuit`: the
  /// circuit's view, whose tool steps aside for the gas's; `selectBody(body)`:
  /// shows body `body` as the one selected everywhere (a container picked takes the selection).
  constructor(app, { palette, canvasView, editor, circuit, selectBody }) {
    this.app = app;
    this.engine = app.engine;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.editor = editor;
    this.circuit = circuit;
    this.selectBody = selectBody;
    this.boxes = [];
    this.frames = [];
    this.buffers = [];
    this.selected = -1;
    // Whether the "Gas" tool is chosen: the next click on the canvas adds a container.
    this.tool = false;
    // The gesture under way: { kind: 'lid' | 'pick', pointerId, box, px, py, moved, lid }.
    this.gesture = null;

    this.button = h('button', {
      type: 'button',
      class: 'tool',
      dataset: { gas: 'Gas' },
      'aria-pressed': 'false',
      onclick: () => this.choose(),
    });
    this.caption = h('span', { class: 'palette-caption' });
    this.group = h('span', { class: 'palette-group', role: 'group' }, this.caption, this.button);
    palette.append(this.group);
    palette.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('[data-tool], [data-circuit]')) this.drop();
    });

    this.card = new GasContainerCard(this.engine, {
      edit: (request) => app.edit(request),
      pick: (index) => this.pick(index),
    });
    this.elements = [this.card.element];

    const otherPress = this.camera.onpress;
    this.camera.onpress = (point, e) => this.press(point, e) || Boolean(otherPress?.(point, e));
    const otherPinch = this.camera.onpinch;
    this.camera.onpinch = () => {
      this.cancel();
      otherPinch?.();
    };
    const otherClick = this.camera.onclick;
    this.camera.onclick = (point) => {
      if (this.selected >= 0) this.pick(-1);
      otherClick?.(point);
    };
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId === this.gesture?.pointerId) this.cancel();
    });
    document.addEventListener('keydown', (e) => this.key(e));
    this.render();
  }

  /// Chooses the "Gas" tool: the editor's tools step aside until a container is added.
  choose() {
    this.circuit?.drop();
    this.editor.choose('select');
    for (const button of this.editor.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
    this.tool = true;
    this.button.classList.add('active');
    this.button.setAttribute('aria-pressed', 'true');
    this.app.status(t('Click where the box of gas should stand.'));
  }

  drop() {
    this.cancel();
    this.tool = false;
    this.button.classList.remove('active');
    this.button.setAttribute('aria-pressed', 'false');
  }

  metres(px) {
    return px / this.camera.scale;
  }

  // The lid heights shown now, nm, one per container.
  lids() {
    return this.boxes.map((box, i) => this.frames[i]?.lid ?? box.startHeight);
  }

  // Where container `index`'s held lid is going when that is not where it is (nm), else null.
  target(index, lid) {
    const box = this.boxes[index];
    if (box.lid === 'Free Piston' || Math.abs(box.height - lid) < 0.05) return null;
    const [low, high] = lidBounds(box);
    return Math.min(Math.max(box.height, low), high);
  }

  // A press on the canvas: answers whether the gas takes it.
  press(point, e) {
    const [px, py] = this.camera.local(e);
    if (this.tool) {
      if (!this.app.canEdit) {
        this.app.status(t('Go back to the start to change the scene.'));
        return true;
      }
      this.gesture = { kind: 'add', pointerId: e.pointerId, point, px, py, moved: false };
      return true;
    }
    if (this.editor.tool !== 'select' || !this.boxes.length) return this.notOurs();
    const lids = this.lids();
    const reach = this.metres(lidReach);
    for (let i = this.boxes.length - 1; i >= 0; i--) {
      const going = this.target(i, lids[i]);
      const held =
        onLid(this.boxes[i], lids[i], point, reach) || (going !== null && onLid(this.boxes[i], going, point, reach));
      if (!held) continue;
      this.gesture = { kind: 'lid', pointerId: e.pointerId, box: i, px, py, moved: false, lid: null };
      return true;
    }
    const box = gasAt(this.boxes, point, lids);
    if (box < 0) return this.notOurs();
    this.gesture = { kind: 'pick', pointerId: e.pointerId, box, px, py, moved: false };
    return true;
  }

  // A press elsewhere (a body, a circuit part, the empty canvas) drops the picked container, so
  // that Delete then means what was pressed. Answers false: the press goes on.
  notOurs() {
    if (this.selected >= 0) this.pick(-1);
    return false;
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    if (g.kind === 'lid' && g.moved && this.lidMovable(g.box)) {
      g.lid = lidHeightAt(this.boxes[g.box], this.camera.toWorld(px, py).y);
      this.app.redraw();
    }
  }

  // Whether the user may move container `index`'s lid now; says why not when not.
  lidMovable(index) {
    if (this.boxes[index]?.lid === 'Free Piston') {
      this.app.status(t('A free piston moves by itself: change its load or the outside pressure in the card.'));
      return false;
    }
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return false;
    }
    return true;
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    if (g.kind === 'add') {
      this.add(g.point);
    } else if (g.kind === 'lid' && g.moved) {
      if (g.lid !== null) this.setLid(g.box, g.lid);
    } else {
      this.pick(g.box);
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

  /// Sets the height container `index`'s held lid moves to, nm: one edit of its record.
  setLid(index, height) {
    const record = this.app.scene?.gases?.[index];
    if (!record) return false;
    const object = JSON.stringify(withSetting(record, 'height', height));
    const done = this.made(this.app.edit({ replaceObject: { kind: 'gas', index, object } }));
    this.pick(index);
    return done;
  }

  add(point) {
    this.drop();
    if (!this.made(this.app.edit({ addGas: { at: [point.x, point.y] } }))) return;
    const index = (this.app.scene?.gases?.length ?? 0) - 1;
    // The engine names a new container "Gas"; the page names it in the page's language and
    // apart from every body and other container ("Αέριο", "Αέριο 2"), as formulas read it by name.
    const record = this.app.scene?.gases?.[index];
    const others = [...(this.app.description.bodies ?? []), ...(this.app.scene?.gases ?? []).slice(0, index)];
    const name = uniqueName(t('Gas'), others);
    if (record && record.name !== name) {
      const object = JSON.stringify(withSetting(record, 'name', name));
      this.app.edit({ replaceObject: { kind: 'gas', index, object } }, { amend: true });
    }
    this.pick(index);
  }

  /// Picks container `index` (-1 for none): its card shows; the bodies' selection is dropped.
  pick(index) {
    this.selected = index >= 0 && index < this.boxes.length ? index : -1;
    if (this.selected >= 0) {
      this.selectBody(-1);
      if (this.circuit?.selected >= 0) this.circuit.pick(-1);
    }
    this.showCard();
    this.app.redraw();
  }

  showCard() {
    this.card.show(this.boxes, this.selected, this.app.scene?.gases?.[this.selected], this.app.canEdit);
  }

  removeSelected() {
    if (this.selected < 0) return false;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return true;
    }
    if (this.made(this.app.edit({ removeObject: { kind: 'gas', index: this.selected } }))) this.pick(-1);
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

  read(scene) {
    this.boxes = gasBoxes(scene);
    while (this.buffers.length < this.boxes.length) this.buffers.push(new MoleculeBuffers());
    if (this.selected >= this.boxes.length) this.selected = -1;
  }

  setScene({ document }, { fresh }) {
    if (fresh) this.selected = -1;
    this.read(document);
    this.frames = [];
    this.showCard();
  }

  edited() {
    this.read(this.app.scene);
    this.showCard();
  }

  restarted() {
    this.frames = [];
    this.card.restart();
    this.showCard();
  }

  runChanged() {
    this.card.inspect(this.app.canEdit);
  }

  update() {
    this.frames = this.boxes.length ? this.engine.gasFrames() : [];
    this.draw();
    this.card.update(this.frames[this.selected] ?? null);
  }

  draw() {
    if (!this.boxes.length) return;
    const g = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const held = this.gesture?.kind === 'lid' ? this.gesture : null;
    const lids = this.lids();
    this.boxes.forEach((box, i) => {
      const frame = this.frames[i] ?? null;
      const dragged = held?.box === i && held.lid !== null;
      const going = dragged ? null : this.target(i, lids[i]);
      drawGas(g, this.camera, box, frame, ratio, {
        buffers: this.buffers[i],
        selected: i === this.selected,
        lidOverride: dragged ? held.lid : null,
        targetHeight: going,
        texts: {
          load: `${whole(box.pistonMass)} u`,
          outside: `${whole(box.outsidePressure)} kPa`,
          temperature: `T = ${shown((frame?.temperature ?? box.startTemperature).toFixed(0))} K`,
          pressure: `P = ${whole(frame?.pressure)} kPa`,
          target: going === null ? '' : `${shown(String(going))} nm`,
          walls:
            box.walls === 'Heat Bath'
              ? t('Heat bath, %@ K', shown(String(Number(box.wallTemperature.toPrecision(6)))))
              : t('Insulated walls'),
        },
      });
    });
  }

  render() {
    this.caption.textContent = t('Gases');
    this.group.setAttribute('aria-label', t('Gases'));
    this.button.textContent = t('Gas');
    this.button.title = t('Gas: click where the box should stand');
    this.showCard();
  }
}
