// The engine answers in English (a bad document, a scene not built yet, the problems of a start
// state); the page shows its answers in the language in force. A message that is a key of the
// table is translated as it stands; one that carries names and values is matched against the
// table's keys with placeholders ("%@: required member is missing", "Rope %@ is %@ long but its
// ends are %@ apart") and the values found are put into the Greek text.

import { engineTable, t } from './translations.js';

// The values the engine puts into its messages from a fixed vocabulary: the JSON parser's
// complaints and the names of JSON types. Every other value is a name, a path or a number of
// the scene and stays as written: a body the scene calls "Ball" is "Ball" in any language.
const fragments = new Set([
  'The document is empty.',
  'The document root must not be followed by other values.',
  'Invalid value.',
  'Missing a name for object member.',
  'Missing a colon after a name of object member.',
  "Missing a comma or '}' after an object member.",
  "Missing a comma or ']' after an array element.",
  'Missing a closing quotation mark in string.',
  'Invalid escape character in string.',
  'Invalid encoding in string.',
  'Number too big to be stored in double.',
  'it holds a NUL byte',
  'a boolean',
  'a number',
  'a string',
  'an array',
  'an integer',
  'an object',
]);

const patterns = { '@': '(.+?)', lld: '(-?\\d+)', g: '(\\S+?)', '.2f': '(-?\\d+\\.\\d{2})' };

let compiledFor = null;
let formats = [];

// The table's keys with placeholders, as anchored patterns; the longest fixed text first, so
// that "%@: Unknown shape type: %@" wins over a shorter key the same message also fits.
function compile(table) {
  formats = [];
  for (const key of Object.keys(table)) {
    if (!/%(@|lld|g|\.2f)/.test(key)) continue;
    const fixed = key.replace(/%(@|lld|g|\.2f|%)/g, '');
    // A key that is nearly all placeholders would fit any message and say nothing.
    if (fixed.trim().length < 3) continue;
    const source = key
      .split(/(%(?:@|lld|g|\.2f|%))/)
      .map((part, k) =>
        k % 2 ? (part === '%%' ? '%' : patterns[part.slice(1)]) : part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'),
      )
      .join('');
    formats.push({ key, pattern: new RegExp(`^${source}$`, 's'), fixed: fixed.length });
  }
  formats.sort((a, b) => b.fixed - a.fixed);
  compiledFor = table;
}

/// `text` from the engine as the page shows it; what is not a text comes back as it is.
export function translateMessage(text) {
  if (typeof text !== 'string' || text === '') return text;
  const direct = t(text);
  if (direct !== text) return direct;
  const table = engineTable();
  if (compiledFor !== table) compile(table);
  for (const { key, pattern } of formats) {
    const found = pattern.exec(text);
    if (found) return t(key, ...found.slice(1).map((value) => (fragments.has(value) ? t(value) : value)));
  }
  return text;
}
