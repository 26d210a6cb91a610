// The card of the optics piece the user picked: its place, its turn and its own settings to edit
// at the start, each change one replaceObject edit of the piece's document record; what the
// light does to it in the shown frame (a detector lit or dark, the spots on a screen), and for a
// detector its readings panel: how often its light was cut and the times between. A list picks
// a piece from the keyboard, as a click on the canvas does with the mouse.

import { currentLanguage, t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { fill, h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';
import { kindOf } from '../canvas/optics/optics_geometry.js';
import { ReadingsKind, ReadingsPanel } from './readings.js';

/// The pieces the palette adds: the name the addOptics edit takes, and the name the page gives
/// the new piece (a beam of light is not the wooden beam of the mechanics scenes).
export const opticsKinds = [
  { name: 'Laser', shown: 'Laser' },
  { name: 'Beam', shown: 'Light Beam' },
  { name: 'Lamp', shown: 'Lamp' },
  { name: 'Mirror', shown: 'Mirror' },
  { name: 'Concave Mirror', shown: 'Concave Mirror' },
  { name: 'Convex Mirror', shown: 'Convex Mirror' },
  { name: 'Converging Lens', shown: 'Converging Lens' },
  { name: 'Diverging Lens', shown: 'Diverging Lens' },
  { name: 'Glass Block', shown: 'Glass Block' },
  { name: 'Prism', shown: 'Prism' },
  { name: 'Screen', shown: 'Screen' },
  { name: 'Light Detector', shown: 'Detector' },
];

/// What each kind of element is called on its card.
const kindCaptions = {
  ray: 'Laser',
  beam: 'Light Beam',
  lamp: 'Lamp',
  planeMirror: 'Plane mirror',
  curvedMirror: 'Curved mirror',
  lens: 'Thin lens',
  glass: 'Glass',
  screen: 'Screen',
  detector: 'Detector',
};

/// The gases a source may shine with, as the document names them, and as the card shows them
/// (with the element's symbol: the planet Mercury is another text).
export const spectrumNames = ['Hydrogen', 'Helium', 'Sodium', 'Mercury', 'Neon'];
const spectrumCaptions = {
  Hydrogen: 'Hydrogen (H)',
  Helium: 'Helium (He)',
  Sodium: 'Sodium (Na)',
  Mercury: 'Mercury (Hg)',
  Neon: 'Neon (Ne)',
};

const sourceFields = ['white', 'wavelength', 'spectrum'];
const kindFields = {
  ray: sourceFields,
  beam: ['width', 'count', ...sourceFields],
  lamp: ['count', 'spread', ...sourceFields],
  planeMirror: ['length'],
  curvedMirror: ['length', 'radius'],
  lens: ['length', 'focalLength'],
  glass: ['index', 'dispersion'],
  screen: ['length'],
  detector: ['length'],
};

const deg = Math.PI / 180;

// Each field: its caption (with its unit), how it is typed, where it lives in the record
// (`top`: a member of the element itself; otherwise of its kind's parameters) and how a typed
// value becomes the stored one.
const fields = {
  x: { caption: 'x (m)', read: (e) => e.center.x, write: (e, v) => (e.center = { ...e.center, x: v }) },
  y: { caption: 'y (m)', read: (e) => e.center.y, write: (e, v) => (e.center = { ...e.center, y: v }) },
  angle: { caption: 'Angle (°)', read: (e) => e.angle / deg, write: (e, v) => (e.angle = v * deg) },
  white: { caption: 'White light', type: 'checkbox', top: true },
  wavelength: { caption: 'Wavelength (nm)', top: true },
  spectrum: { caption: 'Spectrum of a gas', type: 'select', choices: ['', ...spectrumNames], top: true },
  width: { caption: 'Width (m)' },
  count: { caption: 'Number of rays', integer: true },
  spread: { caption: 'Spread (°)', read: (e, p) => p.spread / deg, scale: deg },
  length: { caption: 'Length (m)' },
  radius: { caption: 'Radius of curvature (m)' },
  focalLength: { caption: 'Focal length (m)' },
  index: { caption: 'Refractive index' },
  dispersion: { caption: 'Dispersion (nm²)', top: true, optional: true },
};

const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

/// The record of `element` with field `key` set to `value` (null clears an optional field),
/// everything else as it was: the object a replaceObject edit takes. The record is copied.
export function withField(element, key, value) {
  const next = JSON.parse(JSON.stringify(element));
  const field = fields[key];
  if (key === 'name') next.name = value;
  else if (field?.write) field.write(next, value);
  else if (field?.top) {
    if (key === 'spectrum' && !value) delete next.spectrum;
    else if (field.optional && value === null) delete next[key];
    else next[key] = value;
  } else {
    const kind = kindOf(next);
    next.kind[kind] = { ...next.kind[kind], [key]: field?.scale ? value * field.scale : value };
  }
  return next;
}

function valueOf(element, key) {
  const field = fields[key];
  const params = element.kind?.[kindOf(element)] ?? {};
  if (key === 'name') return element.name;
  if (field.read) return field.read(element, params);
  if (key === 'dispersion') return element.dispersion ?? 4200;
  return field.top ? element[key] : params[key];
}

export class OpticalElementCard {
  /// `edit(request)`: applies an edit and answers the engine's result; `pick(index)`: the user
  /// chose element `index` (-1: closed the card); `engine` answers a detector's readings.
  constructor({ edit, pick, engine }) {
    this.edit = edit;
    this.readings = new ReadingsPanel(engine, ReadingsKind.optics, { tableClass: 'optics-readings' });
    this.index = -1;
    this.elements = [];
    this.record = null;
    this.light = null;
    this.editable = true;
    this.title = h('h2', {});
    this.kindLine = h('p', { class: 'hint optics-kind' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => pick(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    this.pickList = h('select', { class: 'optics-pick', onchange: () => pick(Number(this.pickList.value)) });
    this.picked = '';
    this.fields = h('div', { class: 'inspector optics-fields' });
    this.reading = h('p', { class: 'optics-reading' });
    this.element = h(
      'section',
      { class: 'card optics-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.hint,
      this.pickList,
      this.kindLine,
      this.fields,
      this.reading,
      this.readings.element,
    );
  }

  /// Shows element `index` of `elements` (-1 for none; the card shows while the scene has an
  /// optics bench); `record` is its document record.
  show(elements, index, record, editable) {
    this.elements = elements;
    this.index = index;
    this.record = record ?? null;
    this.editable = editable;
    this.element.hidden = elements.length === 0;
    this.showPick();
    const element = elements[index];
    this.closeButton.hidden = !element;
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
    if (!element) {
      this.title.textContent = t('Optics');
      this.hint.textContent = t(
        'Click a piece of the optics bench to change it; drag it to move it, or its handle to turn it.',
      );
      this.kindLine.textContent = '';
      this.reading.textContent = '';
      fill(this.fields);
      this.readings.show(-1);
      return;
    }
    this.title.textContent = element.name || t(kindCaptions[kindOf(element)] ?? 'Optics');
    this.kindLine.textContent = t(kindCaptions[kindOf(element)] ?? 'Optics');
    this.hint.textContent = '';
    this.buildFields(element);
    this.readings.show(kindOf(element) === 'detector' ? index : -1, this.title.textContent);
    this.update(this.light);
  }

  showPick() {
    const names = this.elements.map((e, i) => e.name || `${t(kindCaptions[kindOf(e)] ?? 'Optics')} ${i + 1}`);
    const key = JSON.stringify([currentLanguage(), names]);
    if (key !== this.picked) {
      this.picked = key;
      fill(
        this.pickList,
        h('option', { value: '-1' }, t('Choose a piece…')),
        names.map((name, i) => h('option', { value: String(i) }, name)),
      );
      this.pickList.setAttribute('aria-label', t('Optics piece shown'));
    }
    if (document.activeElement !== this.pickList) this.pickList.value = String(this.index);
  }

  buildFields(element) {
    const keys = ['name', 'x', 'y', 'angle', ...(kindFields[kindOf(element)] ?? [])];
    const rows = keys.map((key) => {
      const field = key === 'name' ? { caption: 'Name', type: 'text' } : fields[key];
      const value = valueOf(element, key);
      let input;
      if (field.type === 'select') {
        input = h(
          'select',
          { class: 'inspector-field', dataset: { field: key } },
          field.choices.map((choice) => h('option', { value: choice }, t(choice ? spectrumCaptions[choice] : 'None'))),
        );
        input.value = value ?? '';
      } else {
        input = h('input', {
          type: field.type ?? 'text',
          class: 'inspector-field',
          dataset: { field: key },
          inputmode: field.type ? undefined : 'decimal',
        });
        if (field.type === 'checkbox') input.checked = value === true;
        else if (field.type === 'text') input.value = value ?? '';
        else input.value = fieldNumber(value);
      }
      input.disabled = !this.editable;
      const message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: key } });
      const row = { key, field, input, message };
      input.addEventListener('change', () => this.changed(row));
      return h('label', { class: 'inspector-row' }, h('span', {}, t(field.caption)), input, message);
    });
    fill(this.fields, rows);
  }

  changed({ key, field, input, message }) {
    if (!this.record) return;
    let value;
    if (field.type === 'checkbox') value = input.checked;
    else if (field.type === 'select' || field.type === 'text') value = input.value.trim();
    else if (field.optional && input.value.trim() === '') value = null;
    else {
      value = parseNumber(input.value);
      if (value === null || (field.integer && !Number.isInteger(value))) {
        message.textContent = t(field.integer ? 'Type a whole number.' : 'Type a number, such as 1,5.');
        return;
      }
    }
    const object = JSON.stringify(withField(this.record, key, value));
    const answer = this.edit({ replaceObject: { kind: 'optics', index: this.index, object } });
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason beside this one.
    this.show(this.elements, this.index, this.record, this.editable);
    const again = this.fields.querySelector(`.inspector-message[data-field="${key}"]`);
    if (again) again.textContent = translateMessage(answer.message) ?? answer.message;
  }

  /// The fields may be changed only at the start of the run.
  inspect(editable) {
    this.editable = editable;
    for (const input of this.fields.querySelectorAll('.inspector-field')) input.disabled = !editable;
  }

  /// What the light of the shown frame does to the picked piece.
  update(light) {
    this.light = light;
    const element = this.elements[this.index];
    if (!element || !light) {
      this.reading.textContent = '';
      return;
    }
    const kind = kindOf(element);
    this.readings.update();
    if (kind === 'detector') {
      this.reading.textContent = t(
        (light.lit ?? []).includes(this.index) ? 'Light reaches the detector.' : 'No light reaches the detector.',
      );
    } else if (kind === 'screen') {
      const count = (light.hits ?? []).length;
      this.reading.textContent = count
        ? t('Rays reaching the screens: %@', String(count))
        : t('No ray reaches a screen.');
    } else this.reading.textContent = '';
  }
}
