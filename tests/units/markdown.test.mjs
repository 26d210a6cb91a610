// Teaching texts in Markdown: the blocks and inline marks a teacher types, formulas through
// KaTeX, and texts from files that must only ever show as text.
import assert from 'node:assert/strict';
import test from 'node:test';

import { element, installFakeDom, outline } from './fake_dom.mjs';

installFakeDom();
const { renderMarkdown } = await import('../../content/src/cards/markdown.js');

const rendered = (text) => {
  const container = element('div');
  renderMarkdown(container, text);
  return outline(container).slice('<div>'.length, -'</div>'.length);
};

test('blocks and inline marks render as the teacher typed them', () => {
  const cases = [
    ['# Free fall\n\nA ball **falls**.', '<h1>Free fall</h1><p>A ball <strong>falls</strong>.</p>'],
    ['*italic* and `code *not italic*`', '<p><em>italic</em> and <code>code *not italic*</code></p>'],
    ['line one\nline two', '<p>line one<br></br>line two</p>'],
    ['- a\n- b\n  - c', '<ul><li>a</li><li>b<ul><li>c</li></ul></li></ul>'],
    ['3. third\n4. fourth', '<ol><li>third</li><li>fourth</li></ol>'],
    ['> quoted', '<blockquote><p>quoted</p></blockquote>'],
    ['```\n**kept** as typed\n```', '<pre><code>**kept** as typed</code></pre>'],
    ['---', '<hr></hr>'],
    [
      '| m | v |\n|---|--:|\n| 1 | 2 |',
      '<div class="markdown-table"><table><thead><tr><th>m</th><th>v</th></tr></thead><tbody><tr><td>1</td><td>2</td></tr></tbody></table></div>',
    ],
    ['', ''],
  ];
  for (const [text, expected] of cases) assert.equal(rendered(text), expected, JSON.stringify(text));
});

test('formulas go through KaTeX, prices do not, and a broken formula still shows', () => {
  const inline = rendered('Energy $E = mc^2$ here.');
  assert.match(inline, /^<p>Energy <span class="formula"><span class="katex">/);
  assert.match(inline, /<annotation>E = mc\^2<\/annotation>/);
  assert.match(rendered('$$\n\\frac{1}{2}mv^2\n$$'), /class="formula formula-display"/);
  // A dollar before a digit is money, not the start of a formula.
  assert.equal(rendered('It costs $5 and $6.'), '<p>It costs $5 and $6.</p>');
  // KaTeX marks what it cannot read in place; the source stays readable.
  assert.match(rendered('$\\frac{1}$'), /\\frac\{1\}/);
});

test('markup and addresses from a file only ever show as text', () => {
  for (const text of ['<script>alert(1)</script>', '<img src=x onerror=alert(1)>']) {
    const container = element('div');
    renderMarkdown(container, text);
    assert.equal(container.children[0].children.length, 0, `no element is made from ${text}`);
    assert.equal(container.textContent, text);
  }
  const link = element('div');
  renderMarkdown(link, '[site](https://example.org/a) and [bad](javascript:alert(1))');
  const anchors = link.children[0].children.filter((c) => c.tagName === 'A');
  assert.equal(anchors.length, 1);
  assert.equal(anchors[0].href ?? anchors[0].getAttribute('href'), 'https://example.org/a');
  assert.match(link.textContent, /bad/);
});

test('nesting too deep for the stack ends in plain text', () => {
  const deep = '>'.repeat(5000) + ' deep';
  const container = element('div');
  renderMarkdown(container, deep);
  assert.match(container.textContent, /deep/);
  const stars = '*'.repeat(20000) + 'x' + '*'.repeat(20000);
  renderMarkdown(container, stars);
  assert.match(container.textContent, /x/);
});
