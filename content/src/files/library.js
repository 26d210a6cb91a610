// The built-in library: experiments by topic and worksheets by grade and chapter, in a dialog
// with a search box. Entries carry the engine's English texts; everything shown is translated.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';

/// The template a link names: by its English name, its shown name or its id, in any letter case.
export function findTemplate(list, name) {
  const wanted = name.trim().toLocaleLowerCase();
  return list.find((e) =>
    [e.name, t(e.name), e.id].some((n) => typeof n === 'string' && n.toLocaleLowerCase() === wanted),
  );
}

/// Entries grouped by `key`, groups in the order they first appear.
function groupBy(list, key) {
  const groups = new Map();
  for (const entry of list) {
    const name = key(entry) ?? '';
    if (!groups.has(name)) groups.set(name, []);
    groups.get(name).push(entry);
  }
  return [...groups];
}

// Typed searches match with or without accents and case: "πτωση" finds "Πτώση μπάλας".
const folded = (text) => String(text).normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase();

export class LibraryBrowser {
  /// `open(kind, index)` opens an entry ('template' or 'worksheet') and answers (or promises)
  /// false when the user chose to keep the open scene, or an error text,
  /// or null when the entry opened.
  constructor({ open }) {
    this.open = open;
    this.templates = [];
    this.worksheets = [];
    this.tab = 'templates';
    this.title = h('h2', { id: 'library-title' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => this.close() }, '×');
    this.tabs = {
      templates: h('button', {
        type: 'button',
        role: 'tab',
        class: 'library-tab',
        onclick: () => this.showTab('templates'),
      }),
      worksheets: h('button', {
        type: 'button',
        role: 'tab',
        class: 'library-tab',
        onclick: () => this.showTab('worksheets'),
      }),
    };
    this.search = h('input', {
      type: 'search',
      class: 'library-search',
      autocomplete: 'off',
      oninput: () => this.filter(),
    });
    this.message = h('p', { class: 'library-message', role: 'alert' });
    this.list = h('div', { class: 'library-list', role: 'tabpanel' });
    this.empty = h('p', { class: 'hint library-empty' });
    this.element = h(
      'dialog',
      { class: 'library-dialog', 'aria-labelledby': 'library-title' },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      h('div', { class: 'library-tabs', role: 'tablist' }, this.tabs.templates, this.tabs.worksheets),
      this.search,
      this.message,
      this.list,
      this.empty,
    );
    this.search.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        this.visibleItems()[0]?.click();
      } else if (e.key === 'ArrowDown') {
        e.preventDefault();
        this.visibleItems()[0]?.focus();
      }
    });
    this.list.addEventListener('keydown', (e) => this.moveFocus(e));
    // Escape closes from anywhere in the dialog, the search box included (where the browser's
    // own Escape only empties the box).
    this.element.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        this.close();
      }
    });
    this.element.addEventListener('close', () => this.onclose?.());
  }

  setLists(templateList, worksheetList) {
    this.templates = templateList;
    this.worksheets = worksheetList;
    this.render();
  }

  get isEmpty() {
    return this.templates.length === 0 && this.worksheets.length === 0;
  }

  get isOpen() {
    return this.element.open;
  }

  show() {
    if (this.isEmpty) return;
    this.message.textContent = '';
    if (!this.element.open) this.element.showModal();
    this.search.focus();
    this.search.select();
  }

  close() {
    if (this.element.open) this.element.close();
  }

  showTab(tab) {
    this.tab = tab;
    this.message.textContent = '';
    this.render();
  }

  /// Builds the shown list in the current language and tab, keeping the search.
  render() {
    this.title.textContent = t('Library');
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the library'));
    this.tabs.templates.textContent = t('Experiments');
    this.tabs.worksheets.textContent = t('Worksheets');
    for (const [name, tab] of Object.entries(this.tabs)) {
      tab.setAttribute('aria-selected', String(name === this.tab));
      tab.classList.toggle('active', name === this.tab);
    }
    this.tabs.worksheets.hidden = this.worksheets.length === 0;
    this.search.placeholder = t('Search by title');
    this.search.setAttribute('aria-label', t('Search by title'));
    const item = (kind, entry, title, extra) =>
      h(
        'li',
        {},
        h(
          'button',
          {
            type: 'button',
            class: 'library-item',
            dataset: { kind, index: String(entry.index), title: folded(title) },
            onclick: () => this.choose(kind, entry.index),
          },
          title,
          extra,
        ),
      );
    if (this.tab === 'templates') {
      fill(
        this.list,
        groupBy(this.templates, (e) => e.topic).map(([topic, entries]) =>
          h(
            'section',
            { class: 'library-group' },
            h('h3', {}, t(topic)),
            h(
              'ul',
              {},
              entries.map((e) => item('template', e, t(e.name))),
            ),
          ),
        ),
      );
    } else {
      fill(
        this.list,
        groupBy(this.worksheets, (e) => e.grade).map(([grade, entries]) =>
          h(
            'section',
            { class: 'library-group' },
            h('h3', {}, t(grade)),
            groupBy(entries, (e) => e.chapter).map(([chapter, inChapter]) =>
              h(
                'section',
                { class: 'library-chapter' },
                h('h4', {}, t(chapter)),
                h(
                  'ul',
                  {},
                  inChapter.map((e) =>
                    item(
                      'worksheet',
                      e,
                      t(e.title),
                      e.problem ? h('span', { class: 'library-tag' }, t('Solved problem')) : null,
                    ),
                  ),
                ),
              ),
            ),
          ),
        ),
      );
    }
    this.filter();
  }

  /// Hides the entries whose shown title does not hold the search, and the groups left empty.
  filter() {
    const wanted = folded(this.search.value.trim());
    let shown = 0;
    for (const button of this.list.querySelectorAll('.library-item')) {
      const match = !wanted || button.dataset.title.includes(wanted);
      button.parentElement.hidden = !match;
      if (match) shown++;
    }
    for (const group of this.list.querySelectorAll('.library-chapter, .library-group')) {
      group.hidden = !group.querySelector('li:not([hidden])');
    }
    this.empty.textContent = shown === 0 ? t('No title matches the search.') : '';
  }

  visibleItems() {
    return [...this.list.querySelectorAll('.library-item')].filter((b) => !b.parentElement.hidden);
  }

  // Up and down walk the shown entries; up from the first goes back to the search box.
  moveFocus(e) {
    if (e.key !== 'ArrowDown' && e.key !== 'ArrowUp') return;
    const items = this.visibleItems();
    const at = items.indexOf(document.activeElement);
    if (at < 0) return;
    e.preventDefault();
    const next = at + (e.key === 'ArrowDown' ? 1 : -1);
    if (next < 0) this.search.focus();
    else items[Math.min(next, items.length - 1)].focus();
  }

  async choose(kind, index) {
    const error = await this.open(kind, index);
    if (error === false) return; // the user kept the open scene
    if (error) {
      // The open scene stays; the dialog stays open so that another entry can be chosen.
      this.message.textContent = error;
    } else {
      this.close();
    }
  }
}
