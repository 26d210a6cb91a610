// The View menu of the toolbar: what the canvas draws (arrows, their components and values,
// paths, energy bars, the grid, the axes, the centre of mass, field lines), each a switch that changes the
// scene's view setting in place, so that a run goes on as it was.

import { t } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';
import { setCaption, withIcon } from '../ui/icons.js';

/// The switches, in their order: `edit` is the engine's view key, `shown` the member of the
/// scene description's view that says whether it is on.
export const viewToggles = [
  { edit: 'showVelocityVectors', shown: 'velocity', caption: 'Velocity arrows' },
  { edit: 'showForceVectors', shown: 'forces', caption: 'Force arrows' },
  { edit: 'showAccelerationVectors', shown: 'acceleration', caption: 'Acceleration arrows' },
  { edit: 'showVectorComponents', shown: 'components', caption: 'Components' },
  { edit: 'showVectorValues', shown: 'values', caption: 'Values' },
  { edit: 'showBodyPaths', shown: 'paths', caption: 'Paths' },
  { edit: 'showEnergyBars', shown: 'energyBars', caption: 'Energy bars' },
  { edit: 'showGrid', shown: 'grid', caption: 'Grid' },
  { edit: 'showAxes', shown: 'worldAxes', caption: 'Axes' },
  { edit: 'showCenterOfMass', shown: 'centerOfMass', caption: 'Centre of mass' },
  { edit: 'showStrobe', shown: 'strobe', caption: 'Strobe images' },
  { edit: 'showOrbits', shown: 'orbits', caption: 'Orbits' },
  { edit: 'showFieldLines', shown: 'fieldLines', caption: 'Field lines' },
  { edit: 'showEquipotentials', shown: 'equipotentials', caption: 'Equipotentials' },
];

export class ViewTogglesView {
  /// `holder`: the toolbar group the menu goes in.
  constructor(app, { holder }) {
    this.app = app;
    this.boxes = new Map();
    this.labels = new Map();
    const items = viewToggles.map((toggle) => {
      const box = h('input', {
        type: 'checkbox',
        dataset: { view: toggle.shown },
        onchange: () => this.toggle(toggle, box),
      });
      const label = h('span');
      this.boxes.set(toggle.shown, box);
      this.labels.set(toggle.shown, label);
      return h('label', { class: 'view-toggle' }, box, label);
    });
    this.button = h('button', {
      type: 'button',
      id: 'view-menu',
      'aria-haspopup': 'true',
      'aria-expanded': 'false',
      onclick: () => this.open(this.items.hidden),
    });
    this.items = h('div', { class: 'view-items', hidden: true }, ...items);
    this.items.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape') return;
      this.open(false);
      this.button.focus();
    });
    this.menu = h('span', { class: 'view-menu' }, this.button, this.items);
    fill(holder, this.menu);
    holder.hidden = false;
    this.render();
    this.show();
  }

  /// Shows (`shown` true) or hides the switches.
  open(shown) {
    this.items.hidden = !shown;
    this.button.setAttribute('aria-expanded', String(shown));
  }

  // Asks the engine for the switch's new state; a refusal puts the box back and is shown.
  toggle(toggle, box) {
    const answer = this.app.viewEdit({ [toggle.edit]: box.checked });
    if (!answer.ok) {
      this.app.showError(answer.message);
      this.show();
    }
  }

  // Each box as the scene's view has it.
  show() {
    const view = this.app.description?.view ?? {};
    // The grid and the axes are drawn unless the scene turns them off.
    const on = (shown) => (shown === 'grid' || shown === 'worldAxes' ? view[shown] !== false : Boolean(view[shown]));
    for (const [shown, box] of this.boxes) box.checked = on(shown);
  }

  setScene() {
    this.show();
  }

  viewChanged() {
    this.show();
  }

  edited() {
    this.show();
  }

  render() {
    if (!this.button.querySelector('svg.icon')) withIcon(this.button, 'view');
    setCaption(this.button, t('View'), { title: false });
    this.button.title = t('What the canvas shows');
    for (const toggle of viewToggles) this.labels.get(toggle.shown).textContent = t(toggle.caption);
  }
}
