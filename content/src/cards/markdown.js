// Teaching texts (statements, solutions, questions) are Markdown with TeX formulas between $…$
// (in the line) and $$…$$ (on their own). They are turned into DOM nodes directly, never into an
// HTML string: a text from a file or an assistant can then only ever show as text.
//
// Blocks: headings, paragraphs, bullet and numbered lists (nested by indentation), pipe tables,
// rules, quotes, fenced code and display formulas. In a line: **bold**, *italic*, `code`,
// [links](https://…), formulas and line breaks. A single newline inside a paragraph is kept as a
// line break: teachers type these texts in a box and expect to see the lines they typed.

import katex from 'katex';

import { h } from '../ui/dom.js';

/// Replaces the children of `container` with `text` rendered.
export function renderMarkdown(container, text) {
  container.replaceChildren(
    ...blocks(
      String(text ?? '')
        .replace(/\r\n?/g, '\n')
        .split('\n'),
    ),
  );
  return container;
}

const blank = (line) => line.trim() === '';
const indentOf = (line) => line.match(/^ */)[0].length;
const detab = (line) => line.replace(/\t/g, '    ');

const headingRe = /^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$/;
const ruleRe = /^ {0,3}([-*_])(?:[ \t]*\1){2,}[ \t]*$/;
const fenceRe = /^ {0,3}(`{3,}|~{3,})/;
const itemRe = /^( *)([-*+]|\d{1,9}[.)])(?:[ \t]+(.*))?$/;
const quoteRe = /^ {0,3}> ?(.*)$/;
const tableRuleRe = /^ *\|? *:?-+:? *(\| *:?-+:? *)*\|? *$/;

function startsBlock(line) {
  return (
    headingRe.test(line) ||
    ruleRe.test(line) ||
    fenceRe.test(line) ||
    quoteRe.test(line) ||
    line.trim().startsWith('$$')
  );
}

// Quotes in quotes, lists in lists and emphasis in emphasis nest by recursion; past this depth
// the rest is shown as plain text, so no text can exhaust the stack.
const maxNesting = 24;
let nesting = 0;

function nested(render, fallback) {
  if (nesting >= maxNesting) return [document.createTextNode(fallback)];
  nesting += 1;
  try {
    return render();
  } finally {
    nesting -= 1;
  }
}

const blocks = (lines) => nested(() => blockList(lines), lines.join('\n'));
const inline = (text) => nested(() => inlineList(text), text);

function blockList(lines) {
  lines = lines.map(detab);
  const out = [];
  let i = 0;
  while (i < lines.length) {
    const line = lines[i];
    if (blank(line)) {
      i += 1;
      continue;
    }
    let m;
    if ((m = headingRe.exec(line))) {
      out.push(h('h' + m[1].length, {}, inline(m[2] ?? '')));
      i += 1;
    } else if (ruleRe.test(line)) {
      out.push(h('hr'));
      i += 1;
    } else if ((m = fenceRe.exec(line))) {
      const fence = m[1];
      const body = [];
      i += 1;
      while (i < lines.length && !lines[i].trim().startsWith(fence)) body.push(lines[i++]);
      i += 1;
      out.push(h('pre', {}, h('code', {}, body.join('\n'))));
    } else if (line.trim().startsWith('$$') && (m = displayFormula(lines, i))) {
      out.push(m.node);
      i = m.next;
    } else if (quoteRe.test(line)) {
      const body = [];
      while (i < lines.length && !blank(lines[i]) && (m = quoteRe.exec(lines[i]) ?? [null, lines[i]])) {
        body.push(m[1]);
        i += 1;
      }
      out.push(h('blockquote', {}, blocks(body)));
    } else if (isTableStart(lines, i)) {
      const rows = [line];
      const rule = lines[i + 1];
      i += 2;
      while (i < lines.length && !blank(lines[i]) && lines[i].includes('|')) rows.push(lines[i++]);
      out.push(table(rows, rule));
    } else if (itemRe.test(line) && itemRe.exec(line)[3] !== undefined) {
      const list = listAt(lines, i);
      out.push(list.node);
      i = list.next;
    } else {
      const body = [line.trim()];
      i += 1;
      const ends = (next) => blank(next) || startsBlock(next) || Boolean(itemRe.exec(next)?.[3]);
      while (i < lines.length && !ends(lines[i])) body.push(lines[i++].trim());
      out.push(h('p', {}, inline(body.join('\n'))));
    }
  }
  return out;
}

// A display formula from the line at `start`: "$$ … $$" on one line or over several. An
// unclosed "$$" is not a formula; the caller shows it as text.
function displayFormula(lines, start) {
  const first = lines[start].trim().slice(2);
  const parts = [];
  for (let i = start, rest = first; i < lines.length; i += 1, rest = lines[i]?.trim() ?? '') {
    const end = rest.indexOf('$$');
    if (end >= 0) {
      parts.push(rest.slice(0, end));
      const tail = rest.slice(end + 2).trim();
      if (tail !== '') return null;
      return { node: formula(parts.join('\n'), true, 'div'), next: i + 1 };
    }
    parts.push(rest);
  }
  return null;
}

function listAt(lines, start) {
  const head = itemRe.exec(lines[start]);
  const base = head[1].length;
  const ordered = /\d/.test(head[2]);
  const items = [];
  let i = start;
  let loose = false;
  while (i < lines.length) {
    const line = lines[i];
    const m = itemRe.exec(line);
    if (m && m[3] !== undefined && m[1].length === base) {
      if (/\d/.test(m[2]) !== ordered) break;
      // Continuation lines are taken up to the column where the item's text begins.
      items.push({ lines: [m[3]], column: m[1].length + m[2].length + 1 });
      i += 1;
      continue;
    }
    if (blank(line)) {
      let j = i;
      while (j < lines.length && blank(lines[j])) j += 1;
      const next = j < lines.length ? lines[j] : null;
      const nm = next === null ? null : itemRe.exec(next);
      const sameList = nm && nm[3] !== undefined && nm[1].length === base && /\d/.test(nm[2]) === ordered;
      if (next !== null && (sameList || indentOf(next) > base)) {
        items[items.length - 1].lines.push('');
        loose = true;
        i = j;
        continue;
      }
      break;
    }
    if (indentOf(line) > base) {
      const item = items[items.length - 1];
      item.lines.push(line.slice(Math.min(indentOf(line), item.column)));
      i += 1;
      continue;
    }
    if (m || startsBlock(line)) break;
    // A plain line right after an item carries on its text.
    items[items.length - 1].lines.push(line.trim());
    i += 1;
  }
  const number = ordered ? parseInt(head[2], 10) : 1;
  const node = h(ordered ? 'ol' : 'ul', ordered && number !== 1 ? { start: String(number) } : {});
  for (const item of items) {
    const content = blocks(item.lines);
    // A tight item shows its text without the gap of a paragraph.
    if (!loose && content[0]?.tagName === 'P') content.splice(0, 1, ...content[0].childNodes);
    node.append(h('li', {}, content));
  }
  return { node, next: i };
}

// A header row and, under it, a rule row with as many cells ("| --- | :-: |").
function isTableStart(lines, i) {
  const rule = lines[i + 1];
  if (!lines[i].includes('|') || rule === undefined || !rule.includes('-') || !tableRuleRe.test(rule)) return false;
  return cells(rule).length === cells(lines[i]).length;
}

function cells(row) {
  let text = row.trim();
  if (text.startsWith('|')) text = text.slice(1);
  if (text.endsWith('|') && !text.endsWith('\\|')) text = text.slice(0, -1);
  const out = [];
  let cell = '';
  for (let i = 0; i < text.length; i += 1) {
    const end = atomEnd(text, i);
    if (end > i) {
      cell += text.slice(i, end);
      i = end - 1;
    } else if (text[i] === '|') {
      out.push(cell.trim());
      cell = '';
    } else {
      cell += text[i];
    }
  }
  out.push(cell.trim());
  return out.map((c) => c.replace(/\\\|/g, '|'));
}

function table(rows, rule) {
  const align = cells(rule).map((c) => {
    if (c.startsWith(':') && c.endsWith(':')) return 'center';
    return c.endsWith(':') ? 'right' : c.startsWith(':') ? 'left' : '';
  });
  const row = (text, tag) => {
    const values = cells(text);
    return h(
      'tr',
      {},
      align.map((a, k) => {
        const cell = h(tag, {}, inline(values[k] ?? ''));
        if (a) cell.style.textAlign = a;
        return cell;
      }),
    );
  };
  const body =
    rows.length > 1
      ? h(
          'tbody',
          {},
          rows.slice(1).map((r) => row(r, 'td')),
        )
      : null;
  return h('div', { class: 'markdown-table' }, h('table', {}, h('thead', {}, row(rows[0], 'th')), body));
}

// ---- In a line ----

const wordChar = /[\p{L}\p{N}]/u;
const space = /\s/u;
const punctuation = '!"#$%&\'()*+,-./:;<=>?@[\\]^_`{|}~';

// How many characters `c` stand in a row from `i`. (Counted in place: slicing the text at every
// delimiter would make long texts slow.)
function runAt(text, i, c) {
  let j = i;
  while (text[j] === c) j += 1;
  return j - i;
}

const lineBreakTag = /<br\s*\/?>/iy;

// The end of a span that nothing else may look into (an escape, code, a formula) starting at
// `i`; `i` itself when none starts there.
function atomEnd(text, i) {
  const c = text[i];
  if (c === '\\' && i + 1 < text.length && punctuation.includes(text[i + 1])) return i + 2;
  if (c === '`') {
    const run = '`'.repeat(runAt(text, i, '`'));
    const close = text.indexOf(run, i + run.length);
    return close > i ? close + run.length : i;
  }
  if (c === '$') {
    const m = mathAt(text, i);
    return m ? m.end : i;
  }
  return i;
}

// "$$…$$" anywhere, or "$…$" whose content neither starts nor ends with a space and whose closing
// dollar is not followed by a digit, so that "costs $5 and $10" stays text.
function mathAt(text, i) {
  if (text.startsWith('$$', i)) {
    const close = text.indexOf('$$', i + 2);
    if (close > i + 2) return { tex: text.slice(i + 2, close), display: true, end: close + 2 };
    return null;
  }
  if (i + 1 >= text.length || space.test(text[i + 1]) || text[i + 1] === '$') return null;
  for (let j = i + 1; j < text.length; j += 1) {
    if (text[j] === '\\') {
      j += 1;
      continue;
    }
    if (text[j] === '$') {
      if (space.test(text[j - 1]) || /\d/.test(text[j + 1] ?? '')) return null;
      return { tex: text.slice(i + 1, j), display: false, end: j + 1 };
    }
  }
  return null;
}

function formula(tex, display, tag = 'span') {
  const el = h(tag, { class: display ? 'formula formula-display' : 'formula' });
  try {
    // Greek letters typed as themselves are welcome ("strict"); no formula may reach out of its
    // card ("trust" keeps \href and \url inert) or grow without bound ("maxSize", in em).
    katex.render(tex, el, {
      throwOnError: false,
      displayMode: display,
      strict: 'ignore',
      trust: false,
      maxSize: 50,
      maxExpand: 1000,
    });
  } catch {
    // KaTeX answers a parse error in place itself; anything else still shows the source.
    el.replaceChildren(h('code', { class: 'formula-error' }, tex));
  }
  return el;
}

// The closing run for an emphasis opener of `run` characters `c` at `from`: a run of the same
// length that may close, outside code and formulas.
function closerFor(text, from, c, run) {
  for (let j = from; j < text.length;) {
    const end = atomEnd(text, j);
    if (end > j) {
      j = end;
      continue;
    }
    if (text[j] !== c) {
      j += 1;
      continue;
    }
    const length = runAt(text, j, c);
    const before = text[j - 1] ?? ' ';
    const after = text[j + length] ?? ' ';
    const canClose = !space.test(before) && (c === '*' || !wordChar.test(after));
    // "***" closes a single or a double opener with its last characters: "*a **b***".
    if (canClose && length === run) return j;
    if (canClose && length === 3 && run < 3) return j + 3 - run;
    j += length;
  }
  return -1;
}

function safeUrl(href) {
  try {
    const url = new URL(href);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch {
    return null;
  }
}

// "[label](address)" at `i`: { label, href, end }, or null.
function linkAt(text, i) {
  if (text.indexOf('](', i) < 0) return null;
  let depth = 0;
  let j = i;
  for (; j < text.length; j += 1) {
    const end = atomEnd(text, j);
    if (end > j + 1) {
      j = end - 1;
      continue;
    }
    if (text[j] === '[') depth += 1;
    else if (text[j] === ']' && --depth === 0) break;
  }
  if (j >= text.length || text[j + 1] !== '(') return null;
  const m = text.slice(j + 2).match(/^\s*<?([^\s()<>]*(?:\([^\s()]*\)[^\s()<>]*)*)>?(?:\s+"[^"]*")?\s*\)/);
  if (!m) return null;
  return { label: text.slice(i + 1, j), href: m[1], end: j + 2 + m[0].length };
}

function inlineList(text) {
  const out = [];
  let plain = '';
  // Where a search for a closing delimiter already ran to the end unanswered: an opener after
  // that point has no closer either, and need not look again.
  const unclosed = new Map();
  const flush = () => {
    if (plain) out.push(document.createTextNode(plain));
    plain = '';
  };
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (c === '\\' && text[i + 1] === '\n') {
      flush();
      out.push(h('br'));
      i += 2;
    } else if (c === '\\' && punctuation.includes(text[i + 1] ?? '')) {
      plain += text[i + 1];
      i += 2;
    } else if (c === '\n') {
      flush();
      out.push(h('br'));
      i += 1;
    } else if (c === '`' && atomEnd(text, i) > i) {
      const end = atomEnd(text, i);
      const run = runAt(text, i, '`');
      flush();
      out.push(
        h(
          'code',
          {},
          text
            .slice(i + run, end - run)
            .replace(/\n/g, ' ')
            .replace(/^ (.*) $/, '$1'),
        ),
      );
      i = end;
    } else if (c === '$' && mathAt(text, i)) {
      const m = mathAt(text, i);
      flush();
      out.push(formula(m.tex, m.display));
      i = m.end;
    } else if (c === '<' && ((lineBreakTag.lastIndex = i), lineBreakTag.test(text))) {
      flush();
      out.push(h('br'));
      i = lineBreakTag.lastIndex;
    } else if ((c === '[' || (c === '!' && text[i + 1] === '[')) && linkAt(text, c === '!' ? i + 1 : i)) {
      const image = c === '!';
      const link = linkAt(text, image ? i + 1 : i);
      const href = safeUrl(link.href);
      flush();
      // Pictures are not fetched from a text: their description stands in their place.
      if (href && !image) out.push(h('a', { href, target: '_blank', rel: 'noopener noreferrer' }, inline(link.label)));
      else out.push(...inline(link.label));
      i = link.end;
    } else if (c === '*' || c === '_') {
      const run = runAt(text, i, c);
      const before = text[i - 1] ?? ' ';
      const after = text[i + run] ?? ' ';
      const canOpen = !space.test(after) && (c === '*' || !wordChar.test(before));
      const want = Math.min(run, 3);
      const key = c + want;
      const close = canOpen && !(i + run >= (unclosed.get(key) ?? Infinity)) ? closerFor(text, i + run, c, want) : -1;
      if (canOpen && close < 0 && !unclosed.has(key)) unclosed.set(key, i + run);
      if (close > i + run) {
        // Delimiters beyond three are text before the emphasis.
        plain += c.repeat(run - want);
        const inner = inline(text.slice(i + run, close));
        flush();
        if (want === 3) out.push(h('strong', {}, h('em', {}, inner)));
        else out.push(h(want === 2 ? 'strong' : 'em', {}, inner));
        i = close + want;
      } else {
        plain += text.slice(i, i + run);
        i += run;
      }
    } else {
      plain += c;
      i += 1;
    }
  }
  flush();
  return out;
}
