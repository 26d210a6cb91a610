// The problems the engine found in the start state: overlapping bodies, rods of the wrong
// length, ropes too short. Shown above the canvas and ringed on it.

import { t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { h, fill } from '../ui/dom.js';

export class SetupIssues {
  constructor(element) {
    this.element = element;
    this.issues = [];
  }

  update(engine) {
    this.issues = engine.setupIssues();
    this.render();
    return this.issues;
  }

  render() {
    this.element.hidden = this.issues.length === 0;
    fill(
      this.element,
      h('strong', {}, t('Setup issues') + ': '),
      h(
        'ul',
        {},
        this.issues.map((issue) =>
          h('li', {}, translateMessage(issue.message) ?? `${issue.kind}: ${(issue.names ?? []).join(', ')}`),
        ),
      ),
    );
  }
}
