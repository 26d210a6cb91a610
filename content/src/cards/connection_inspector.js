// The settings of the selected connection, by its kind: a spring's stiffness, damping and rest
// length, a rope's or rod's length, a motor's speed and torque, a pin's or slot's limits, a
// pulley's ratio, gears' radii, a wheel slot's suspension and the condition that breaks it. Each
// change is one updateJoint edit; Delete is a removeJoint edit.

import { t } from '../i18n/translations.js';
import { EditCard, degrees, radians } from './edit_form.js';

/// The name the page shows for each connection kind of the scene description.
export const jointKindNames = {
  spring: 'Spring',
  rope: 'Rope',
  distance: 'Rod',
  damper: 'Damper',
  separator: 'Separator',
  pulley: 'Pulley',
  revolute: 'Pin',
  motor: 'Motor',
  slot: 'Slot',
  prismatic: 'Keyed Slot',
  actuator: 'Linear Motor',
  lengthActuator: 'Length Actuator',
  weld: 'Weld',
  torsionSpring: 'Rotational Spring',
  gear: 'Gears',
};

const springy = ['spring', 'separator', 'torsionSpring'];
const slots = ['slot', 'prismatic', 'actuator'];
const turning = ['revolute', 'motor'];

const joint = (index, values) => ({ updateJoint: { index, ...values } });

// A slot's direction, degrees from the x axis.
const slotAngle = (j) => {
  const axis = j.slot?.axis;
  return Array.isArray(axis) ? degrees(Math.atan2(axis[1], axis[0])) : 0;
};
const straightSlot = (j) => j.type === 'slot' && !(Math.abs(j.slot?.radius ?? 0) > 0.0001);
const hasSuspension = (j) => straightSlot(j) && j.stiffness > 0;

// Each setting: which connections have it, and how it reads and is asked for.
const settings = [
  { key: 'name', caption: 'Name', type: 'text', on: () => true, read: (j) => j.name ?? '' },
  {
    key: 'stiffness',
    caption: 'Stiffness k (N/m)',
    on: (j) => springy.includes(j.type) || hasSuspension(j),
    read: (j) => j.stiffness ?? 50,
  },
  {
    key: 'damping',
    caption: 'Damping b (N·s/m)',
    on: (j) => [...springy, 'damper'].includes(j.type) || hasSuspension(j),
    read: (j) => j.damping ?? 5,
  },
  {
    key: 'length',
    caption: 'Rest length (m)',
    on: (j) => ['spring', 'separator', 'lengthActuator'].includes(j.type),
    read: (j) => j.length,
  },
  { key: 'length', caption: 'Length (m)', on: (j) => ['rope', 'distance'].includes(j.type), read: (j) => j.length },
  {
    key: 'restAngle',
    caption: 'Rest angle (°)',
    on: (j) => j.type === 'torsionSpring',
    read: (j) => degrees(j.restAngle ?? 0),
    value: radians,
  },
  {
    key: 'motorMode',
    caption: 'The motor keeps',
    type: 'select',
    on: (j) => j.type === 'motor',
    read: (j) => j.motorMode ?? 'speed',
    options: () => [
      ['speed', t('its speed')],
      ['torque', t('its torque')],
    ],
  },
  {
    key: 'motorSpeed',
    caption: 'Motor speed (rad/s)',
    on: (j) => j.type === 'motor',
    read: (j) => j.motorSpeed ?? Math.PI,
  },
  {
    key: 'motorSpeed',
    caption: 'Motor speed (m/s)',
    on: (j) => ['actuator', 'lengthActuator'].includes(j.type),
    read: (j) => j.motorSpeed ?? 0.5,
  },
  { key: 'motorTorque', caption: 'Motor torque (N·m)', on: (j) => j.type === 'motor', read: (j) => j.motorTorque },
  {
    key: 'maxMotorForce',
    caption: 'Greatest motor force (N)',
    on: (j) => ['actuator', 'lengthActuator'].includes(j.type),
    read: (j) => j.maxMotorForce,
  },
  {
    key: 'motorFormula',
    caption: 'Motor formula',
    type: 'text',
    on: (j) => ['motor', 'actuator'].includes(j.type),
    read: (j) => j.motorFormula ?? '',
  },
  {
    key: 'enableLimit',
    caption: 'Limits',
    type: 'checkbox',
    on: (j) => [...turning, ...slots].includes(j.type),
    read: (j) => j.enableLimit,
  },
  {
    key: 'lowerLimit',
    caption: 'Lower limit (°)',
    on: (j) => turning.includes(j.type) && j.enableLimit,
    read: (j) => degrees(j.lowerLimit ?? 0),
    value: radians,
  },
  {
    key: 'upperLimit',
    caption: 'Upper limit (°)',
    on: (j) => turning.includes(j.type) && j.enableLimit,
    read: (j) => degrees(j.upperLimit ?? 0),
    value: radians,
  },
  {
    key: 'lowerLimit',
    caption: 'Lower limit (m)',
    on: (j) => slots.includes(j.type) && j.enableLimit,
    read: (j) => j.lowerLimit ?? 0,
  },
  {
    key: 'upperLimit',
    caption: 'Upper limit (m)',
    on: (j) => slots.includes(j.type) && j.enableLimit,
    read: (j) => j.upperLimit ?? 0,
  },
  { key: 'pulleyRatio', caption: 'Pulley ratio', on: (j) => j.type === 'pulley', read: (j) => j.pulleyRatio ?? 1 },
  { key: 'gearRadiusA', caption: 'Radius of gear A (m)', on: (j) => j.type === 'gear', read: (j) => j.gearRadii?.[0] },
  { key: 'gearRadiusB', caption: 'Radius of gear B (m)', on: (j) => j.type === 'gear', read: (j) => j.gearRadii?.[1] },
  { key: 'belt', caption: 'Belt', type: 'checkbox', on: (j) => j.type === 'gear', read: (j) => j.belt },
  {
    key: 'slotAngle',
    caption: 'Slot direction (°)',
    on: (j) => slots.includes(j.type),
    read: slotAngle,
    value: radians,
  },
  {
    key: 'slotRadius',
    caption: 'Slot radius, 0 straight (m)',
    on: (j) => ['slot', 'prismatic'].includes(j.type),
    read: (j) => j.slot?.radius ?? 0,
  },
  {
    key: 'keepsAngle',
    caption: 'Keeps the body’s angle',
    type: 'checkbox',
    on: (j) => ['slot', 'prismatic'].includes(j.type),
    read: (j) => j.type === 'prismatic',
  },
  { key: 'suspension', caption: 'Suspension', type: 'checkbox', on: straightSlot, read: hasSuspension },
  { key: 'drivesWheel', caption: 'Drives the wheel', type: 'checkbox', on: straightSlot, read: (j) => j.drivesWheel },
  {
    key: 'constrainToAxis',
    caption: 'Stays on its axis',
    type: 'checkbox',
    on: (j) => ['spring', 'damper', 'separator'].includes(j.type),
    read: (j) => j.constrainToAxis,
  },
  {
    key: 'breakCondition',
    caption: 'Breaks when',
    type: 'text',
    on: (j) => j.type !== 'gear',
    read: (j) => j.breakCondition ?? '',
  },
];

/// The fields of connection `j` (a scene description's joint) at index `index`.
export function connectionFields(j) {
  return settings
    .filter((s) => s.on(j))
    .map((s) => ({
      key: s.key,
      caption: s.caption,
      type: s.type,
      options: s.options,
      read: (thing) => s.read(thing.joint),
      request: (value, thing) => joint(thing.index, { [s.key]: s.value ? s.value(value) : value }),
    }));
}

export class ConnectionInspector {
  /// `apply(request)`: one edit, answering the engine's result; `close()`: the card was closed.
  constructor({ apply, close }) {
    this.card = new EditCard({
      apply,
      close,
      remove: (thing) => ({ removeJoint: thing.index }),
      className: 'connection-card',
    });
    this.element = this.card.element;
  }

  /// Shows connection `index` of `description` (-1 hides the card).
  show(description, index, enabled) {
    const j = description?.joints?.[index];
    if (!j) return this.card.show(null);
    const kind = t(jointKindNames[j.type] ?? 'Connection');
    this.card.show({ index, joint: j }, { fields: connectionFields(j), title: j.name || kind, kind, enabled });
  }

  render() {
    this.card.render();
  }
}
