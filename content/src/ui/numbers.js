// Numbers as the laboratory writes and reads them.

import { currentLanguage, t } from '../i18n/translations.js';

/// A number text as the page shows it: Greek writes the decimal comma ("9,81"), English the
/// point. Only a point between digits changes, so "·10⁻³" and units stay as they are. Formulas
/// and files never pass through here: they keep the point in every language.
export function shown(text) {
  return currentLanguage() === 'el' ? text.replace(/(\d)\.(\d)/g, '$1,$2') : text;
}

const superscript = { '-': '⁻', 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };

function scientific(value, decimals) {
  let e = Math.floor(Math.log10(Math.abs(value)));
  let m = value / 10 ** e;
  // Rounding may carry the mantissa to 10: 9.999 is 1.00·10¹, not 10.00·10⁰.
  if (Math.abs(m) >= 10 - 0.5 * 10 ** -decimals) {
    m /= 10;
    e += 1;
  }
  return (
    m.toFixed(decimals) +
    '·10' +
    String(e)
      .split('')
      .map((c) => superscript[c])
      .join('')
  );
}

/// The engine's own number text: 0 is "0"; large and tiny magnitudes in scientific form; else
/// one decimal from 100, two from 1 and three below 1. With a unit, the unit after a space.
export function numberText(value, unit = '') {
  return shown(engineNumberText(value, unit));
}

function engineNumberText(value, unit) {
  const tail = unit ? ' ' + unit : '';
  if (value === 0) return '0' + tail;
  if (Number.isNaN(value)) return 'nan' + tail;
  if (!Number.isFinite(value)) return (value > 0 ? 'inf' : '-inf') + tail;
  const a = Math.abs(value);
  if (a >= 100000 || a < 0.001) return scientific(value, 2) + tail;
  return value.toFixed(a >= 100 ? 1 : a >= 1 ? 2 : 3) + tail;
}

/// A number in the scene's chosen format ("automatic", "Decimal Places", "Significant Figures",
/// "Scientific") with `digits`.
export function formatNumber(value, view = {}, unit = '') {
  return shown(formatPlain(value, view, unit));
}

function formatPlain(value, view, unit) {
  const digits = Math.min(Math.max(Math.round(view.digits ?? 2), 0), 12);
  const tail = unit ? ' ' + unit : '';
  if (!Number.isFinite(value) || value === 0) return engineNumberText(value, unit);
  switch (view.numberFormat) {
    case 'Decimal Places':
      return value.toFixed(digits) + tail;
    case 'Significant Figures':
      return Number(value.toPrecision(Math.max(digits, 1))).toString() + tail;
    case 'Scientific':
      return scientific(value, digits) + tail;
    default:
      return engineNumberText(value, unit);
  }
}

/// Reads a number typed by a person: a decimal point or the Greek decimal comma ("1,5"), an
/// optional exponent; spaces around are ignored. Anything else is null, never a guess.
export function parseNumber(text) {
  const trimmed = String(text).trim().replace(/^−/, '-');
  if (!/^[-+]?(\d+([.,]\d*)?|[.,]\d+)([eE][-+]?\d+)?$/.test(trimmed)) return null;
  const value = Number(trimmed.replace(',', '.'));
  return Number.isFinite(value) ? value : null;
}

/// Shortest readable tick text for an axis step.
export function tickText(value, step) {
  if (Math.abs(value) < step * 1e-6) return '0';
  const a = Math.abs(value);
  if (a >= 1e5 || a < 1e-3) return shown(value.toExponential(1));
  // A step of exactly a power of ten needs no decimal beyond it: 0.1 gives one, 1 gives none.
  const decimals = Math.max(0, Math.ceil(-Math.log10(step) - 1e-9));
  return shown(value.toFixed(Math.min(decimals, 6)));
}

/// A step of 1, 2 or 5 times a power of ten, at least `target`.
export function niceStep(target) {
  if (!(target > 0) || !Number.isFinite(target)) return 1;
  const power = 10 ** Math.floor(Math.log10(target));
  for (const m of [1, 2, 5, 10]) if (m * power >= target - 1e-12 * power) return m * power;
  return 10 * power;
}

/// The run's clock: up to 1000 s in seconds with three decimals ("t = 12.345 s"); then in
/// minutes and seconds, hours and minutes, days ("t = 202.0 days") and, beyond 10 000 days, in
/// seconds in scientific form, so that an orbit's clock stays readable.
export function clockText(time) {
  if (!Number.isFinite(time)) return '';
  const a = Math.abs(time);
  const sign = time < 0 ? '−' : '';
  if (a < 1000) return `t = ${shown(time.toFixed(3))} s`;
  if (a < 3600) return `t = ${sign}${Math.floor(a / 60)} min ${Math.floor(a % 60)} s`;
  if (a < 48 * 3600) return `t = ${sign}${Math.floor(a / 3600)} h ${Math.floor((a % 3600) / 60)} min`;
  if (a < 10000 * 86400) return `t = ${t('%@ days', sign + shown((a / 86400).toFixed(1)))}`;
  return `t = ${shown(scientific(time, 2))} s`;
}
