// A graph's values as CSV, for spreadsheet programs: a header row of column names, then one row
// per sample. Numbers are written in full precision, with the point in the plain form whatever
// the page's language: a file is read by programs, not by eye. The Greek form is what Greek
// spreadsheet programs read: ';' between cells and the decimal comma.

// A name holding a quote, a comma or a line break is quoted, its quotes doubled. Names come from
// scene files, which anyone may send: a name a spreadsheet would run as a formula ("=…", "+…",
// "-…", "@…") is written after an apostrophe, which spreadsheets show as text.
const inert = (text) => (/^[=+\-@\t\r]/.test(text) ? "'" + text : text);
const quote = (text) => (/[",;\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text);
// A value that is not a number (a body gone, a quantity undefined there) is an empty cell.
const cell = (value, comma) => {
  if (!Number.isFinite(value)) return '';
  return comma ? String(value).replace('.', ',') : String(value);
};

/// The CSV text of `columns` ([{ name, values }]); a shorter column leaves its cells empty.
/// `greek`: cells apart by ';' and numbers with the decimal comma.
export function csvText(columns, { greek = false } = {}) {
  const separator = greek ? ';' : ',';
  const rows = [columns.map((c) => quote(inert(String(c.name)))).join(separator)];
  const length = Math.max(0, ...columns.map((c) => c.values.length));
  for (let k = 0; k < length; k++) rows.push(columns.map((c) => cell(c.values[k], greek)).join(separator));
  return rows.join('\n') + '\n';
}
