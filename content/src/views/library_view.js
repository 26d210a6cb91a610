// The built-in library's dialog, opened from the toolbar: experiments and worksheets, searched
// by title. Choosing an entry opens it once: the engine's answer to the open call is the new
// scene's description.

import { LibraryBrowser } from '../files/library.js';
import { holdFocus } from '../ui/accessibility.js';

export class LibraryView {
  /// `button`: the toolbar's Library button; `mayDiscard()`: promises whether the open scene's
  /// changes may be dropped.
  constructor(app, { button, mayDiscard }) {
    this.templates = app.engine.templates();
    this.browser = new LibraryBrowser({
      open: async (kind, index) => ((await mayDiscard()) ? app.openEntry(kind, index) : false),
    });
    document.body.append(this.browser.element);
    this.browser.setLists(this.templates, app.engine.worksheets());
    holdFocus(this.browser.element, button);
    button.hidden = this.browser.isEmpty;
    button.addEventListener('click', () => this.browser.show());
  }

  render() {
    this.browser.render();
  }
}
