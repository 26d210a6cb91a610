// The settings of the selected formula force: its name, the formulas of its x and y parts and of
// its torque, and whether it turns with its body. Each change is one updateForce edit; Delete is
// a removeForce edit.

import { t } from '../i18n/translations.js';
import { EditCard } from './edit_form.js';

const settings = [
  { key: 'name', caption: 'Name' },
  { key: 'x', caption: 'Fx (N), a formula' },
  { key: 'y', caption: 'Fy (N), a formula' },
  { key: 'torque', caption: 'Torque (N·m), a formula' },
];

/// The fields of a formula force.
export function forceFields() {
  return [
    ...settings.map(({ key, caption }) => ({
      key,
      caption,
      type: 'text',
      read: (thing) => thing.force[key] ?? '',
      request: (value, thing) => ({ updateForce: { index: thing.index, [key]: value } }),
    })),
    {
      key: 'turnsWithBody',
      caption: 'Turns with the body',
      type: 'checkbox',
      read: (thing) => thing.force.turnsWithBody,
      request: (value, thing) => ({ updateForce: { index: thing.index, turnsWithBody: value } }),
    },
  ];
}

export class ForceInspector {
  /// `apply(request)`: one edit, answering the engine's result; `close()`: the card was closed.
  constructor({ apply, close }) {
    this.card = new EditCard({
      apply,
      close,
      remove: (thing) => ({ removeForce: thing.index }),
      className: 'force-card',
    });
    this.element = this.card.element;
  }

  /// Shows force `index` of `description` (-1 hides the card).
  show(description, index, enabled) {
    const force = description?.forces?.[index];
    if (!force) return this.card.show(null);
    const on = description.bodies?.[force.body]?.name;
    const kind = on ? t('Force on %@', on) : t('Force');
    this.card.show({ index, force }, { fields: forceFields(), title: force.name || t('Force'), kind, enabled });
  }

  render() {
    this.card.render();
  }
}
