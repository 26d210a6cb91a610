// A body's details panel: its own settings to edit in place (when the card has an inspector),
// then the engine's rows for the shown frame, refreshed while it is open. A file keeps which
// body's panel is open.

import { currentLanguage, t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { formatNumber } from '../ui/numbers.js';

export class DetailsCard {
  /// `inspector`: the editable settings of the body shown, or null for a card that only reads.
  constructor(engine, inspector = null) {
    this.engine = engine;
    this.inspector = inspector;
    this.editable = true;
    this.body = -1;
    this.view = {};
    this.title = h('h2', {});
    this.table = h('table', { class: 'details-rows' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => this.show(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    // Clicking the canvas picks a body with the mouse; this list picks one from the keyboard.
    this.pick = h('select', { class: 'details-pick', onchange: () => this.show(Number(this.pick.value)) });
    this.picked = '';
    this.element = h(
      'section',
      { class: 'card details-card' },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.hint,
      this.pick,
      inspector?.element,
      this.table,
    );
    this.onchange = null;
  }

  setScene(description) {
    this.description = description;
    this.view = description.view ?? {};
    if (this.body >= (description.bodies?.length ?? 0)) this.body = -1;
    this.update();
    this.inspect();
  }

  /// Shows the inspector's fields again from the scene; `editable` false makes them read-only.
  inspect(editable = this.editable) {
    this.editable = editable;
    this.inspector?.show(this.description, this.body, editable);
  }

  /// The `detailPanels` member of a file: the body shown, by id.
  openPanels() {
    const id = this.description?.bodies?.[this.body]?.id;
    return this.body >= 0 && id ? [{ body: id }] : [];
  }

  /// Opens the panel of the first body a file names that this scene has; none, the panel closes.
  restore(entries) {
    const bodies = this.description?.bodies ?? [];
    const found = entries.map((entry) => bodies.findIndex((b) => b.id === entry.body)).find((i) => i >= 0);
    this.show(found ?? -1);
  }

  show(body) {
    this.body = body;
    this.update();
    this.inspect();
    this.onchange?.(body);
  }

  // The list's entries, built again only when the bodies or the language changed: update()
  // runs every frame, and an open list must not be rebuilt under the pointer.
  showPick() {
    const bodies = this.description?.bodies ?? [];
    const names = bodies.map((b, i) => b.name || `${t('Body')} ${i + 1}`);
    const key = JSON.stringify([currentLanguage(), names]);
    if (key !== this.picked) {
      this.picked = key;
      fill(
        this.pick,
        h('option', { value: '-1' }, t('Choose a body…')),
        names.map((name, i) => h('option', { value: String(i) }, name)),
      );
      this.pick.setAttribute('aria-label', t('Body shown in the details'));
    }
    this.pick.hidden = bodies.length === 0;
    if (document.activeElement !== this.pick) this.pick.value = String(this.body);
  }

  update() {
    this.showPick();
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
    const answer = this.body < 0 ? null : this.engine.details(this.body);
    if (!answer?.ok) {
      this.title.textContent = t('Details');
      this.hint.textContent = t('Click a body to see its details.');
      fill(this.table);
      this.closeButton.hidden = true;
      return;
    }
    const details = answer.value;
    this.closeButton.hidden = false;
    this.hint.textContent = '';
    this.title.textContent = this.description?.bodies?.[this.body]?.name ?? t('Body');
    fill(
      this.table,
      (details.rows ?? []).map((row) =>
        h('tr', {}, h('th', {}, t(row.name)), h('td', {}, formatNumber(row.value, this.view, row.unit))),
      ),
    );
  }
}
