// The page speaks Greek by default and English on request. English texts are the keys; the
// shipped table maps them to Greek. The page's own captions have Greek defaults here so that a
// table still being written never leaves a Greek page half in English; the table wins.

import { captionsGreek } from './captions.js';

const storageKey = 'vortana.language';
let table = {};
let language = 'el';
const listeners = new Set();

function stored() {
  try {
    return localStorage.getItem(storageKey);
  } catch {
    return null;
  }
}

/// Loads the Greek table (a JSON object of strings); a table that cannot be read counts as none.
export async function loadTable(url) {
  try {
    const answer = await fetch(url);
    const parsed = answer.ok ? await answer.json() : {};
    table = parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : {};
  } catch {
    table = {};
  }
  language = stored() === 'en' ? 'en' : 'el';
  return table;
}

export const currentLanguage = () => language;

/// The table the engine should build scenes with: the Greek one, or none for English.
export const engineTable = () => (language === 'el' ? table : {});

export function setLanguage(next) {
  language = next === 'en' ? 'en' : 'el';
  try {
    localStorage.setItem(storageKey, language);
  } catch {
    // A page without storage still switches; it only forgets the choice.
  }
  document.documentElement.lang = language;
  for (const listener of listeners) listener(language);
}

export const onLanguage = (listener) => listeners.add(listener);

// Values go in order for "%@", "%lld", "%g" and "%.2f", or by number ("%2$@").
function place(text, values) {
  let next = 0;
  return text.replace(/%(?:(\d+)\$)?(@|lld|g|\.2f|%)/g, (whole, number, kind) => {
    if (kind === '%') return '%';
    const value = values[number ? Number(number) - 1 : next++];
    if (value === undefined) return whole;
    if (kind === '.2f') return Number(value).toFixed(2);
    if (kind === 'lld') return String(Math.round(Number(value)));
    return String(value);
  });
}

/// The shown text for an English `key`, with placeholder values put in.
export function t(key, ...values) {
  let text = key;
  if (language === 'el') {
    if (typeof table[key] === 'string') text = table[key];
    else if (captionsGreek[key]) text = captionsGreek[key];
  }
  return values.length ? place(text, values) : text;
}
