// The built-in templates, grouped by topic, for engines that offer them.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';

/// The template list, each entry with its position; empty when the engine has no library.
export function templates(engine) {
  const list = engine.has('lab_templates') && engine.has('lab_open_template') ? engine.ask('lab_templates') : null;
  return Array.isArray(list) ? list.map((entry, i) => ({ ...entry, index: Number.isInteger(entry.index) ? entry.index : i })) : [];
}

/// Fills a select with the templates by topic; hidden when there are none.
export function fillLibrary(select, list) {
  select.hidden = list.length === 0;
  const topics = new Map();
  for (const entry of list) {
    const topic = entry.topic ?? '';
    if (!topics.has(topic)) topics.set(topic, []);
    topics.get(topic).push(entry);
  }
  fill(select, h('option', { value: '' }, t('Choose a template')),
    [...topics].map(([topic, entries]) => h('optgroup', { label: t(topic) },
      entries.map((e) => h('option', { value: String(e.index) }, t(e.name))))));
}

/// The entry named by a `?template=` address: its English name or its id.
export const findTemplate = (list, name) => list.find((e) => e.name === name || e.id === name);
