// Every control of every built-in experiment, worked the way a person works it on the page: the
// value it shows is read off the page's own number text and set back, and the document must then
// hold that very value in its own units, with the control's start inside its range and on its
// slider's steps.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';
import { formatNumber, parseNumber } from '../../content/src/ui/numbers.js';
import { controlStep } from '../../content/src/instruments/control_step.js';

const superscripts = '⁰¹²³⁴⁵⁶⁷⁸⁹';

/// The number a shown text stands for: "9,81" or "9.81", "2.97·10⁻⁶", with or without a unit.
function shownValue(text) {
  const [mantissa, power] = text.trim().split(' ')[0].split('·10');
  const m = parseNumber(mantissa);
  assert.notEqual(m, null, `"${text}" is no number`);
  if (power === undefined) return m;
  const digits = [...power].map((c) => (c === '⁻' ? '-' : String(superscripts.indexOf(c)))).join('');
  return m * 10 ** Number(digits);
}

/// The value a control's property has in the document, in the unit the control shows.
function documentValue(scene, control, property, before) {
  const body = scene.bodies.find((b) => b.id === control.target);
  const joint = scene.joints.find((j) => j.id === control.target);
  switch (property) {
    case 'Mass': {
      // Mass is density × area: the area is the one the control started from.
      const old = before.bodies.find((b) => b.id === control.target);
      return before.mass * (body.material.density / old.material.density);
    }
    case 'Kinetic μk':
      return body.material.friction;
    case 'Elasticity':
      return body.material.restitution;
    case 'Charge q':
      return (body.charge ?? 0) * 1e6;
    case 'Stiffness':
      return joint.stiffness;
    case 'Damping':
      return joint.damping;
    case 'Natural Length':
      return joint.restLength;
    case 'Motor Speed':
      return joint.motorSpeed;
    case 'Motor Torque':
      return joint.type === 'actuator' ? joint.maxMotorForce : joint.motorTorque;
    case 'Gravity g':
      return Math.hypot(scene.worldSettings.gravity.x, scene.worldSettings.gravity.y);
    case 'Variable':
      return scene.variables.find((v) => v.id === control.target).value;
    default:
      throw new Error(`no reading for ${property}`);
  }
}

test('every control of every template sets the value it shows, inside its range and on its steps', () => {
  const engine = loadEngine();
  engine.exports.lab_templates();
  const templates = JSON.parse(engine.result());
  assert.ok(templates.length > 100);
  let controls = 0;
  for (const template of templates) {
    if (engine.exports.lab_open_template(template.index) !== 0) continue;
    const { view } = JSON.parse(engine.result());
    engine.exports.lab_instruments(-1);
    const panel = JSON.parse(engine.result()).controls;
    for (const [index, c] of panel.entries()) {
      if (c.style === 'Button') continue;
      const what = `${template.name}: ${c.label || c.property}`;
      controls += 1;
      assert.ok(Number.isFinite(c.value), `${what} has no value`);
      if (c.style !== 'Number Field') {
        assert.ok(
          c.minimum <= c.value && c.value <= c.maximum,
          `${what}: ${c.value} outside ${c.minimum} … ${c.maximum}`,
        );
        const step = controlStep(c.minimum, c.maximum, c.value);
        const k = (c.value - c.minimum) / step;
        assert.ok(
          Math.abs(k - Math.round(k)) < 1e-3,
          `${what}: ${c.value} is not on the steps of ${step} from ${c.minimum}`,
        );
      }
      // The text the page shows beside the control, and the number it stands for.
      const shown =
        c.style === 'Number Field'
          ? formatNumber(c.value, { numberFormat: 'Significant Figures', digits: 6 })
          : formatNumber(c.value, view);
      const value = shownValue(shown);
      const before = JSON.parse(engine.sceneJson());
      before.mass = c.value;
      assert.equal(engine.exports.lab_set_control(index, value, 1), 1, what);
      const after = JSON.parse(engine.sceneJson());
      const stored = documentValue(after, after.controls[index], c.property, before);
      assert.ok(
        Math.abs(stored - value) <= 1e-5 * Math.max(1, Math.abs(value)),
        `${what}: shows "${shown} ${c.unit}", set ${value}, the document holds ${stored}`,
      );
    }
  }
  assert.ok(controls >= 20, `only ${controls} controls were tried`);
});
