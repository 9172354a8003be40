// The character the tab works on, kept in the tab's session storage as its character text: the
// few lines of choices that rebuild it. It is saved after every change and rebuilt by the core
// when the tab is reloaded or restored. Storage that is missing, full or refused never stops the
// page, and a kept text the core cannot rebuild is set aside rather than dropped.

const key = 'duskarn-character';
const asideKey = 'duskarn-character-unreadable';
// What an earlier page kept: the protocol lines it had played.
const oldKey = 'duskarn-sheet-lines';
const oldLimit = 200000;

function storage() {
  try {
    return window.sessionStorage;
  } catch {
    return null; // refused outright
  }
}

// The kept character text, or null.
export function keptText() {
  try {
    const text = storage()?.getItem(key);
    return typeof text === 'string' ? text : null;
  } catch {
    return null;
  }
}

// The lines an earlier page kept, when that is all there is: text lines only, within its limit.
export function oldLines() {
  try {
    const text = storage()?.getItem(oldKey);
    if (typeof text !== 'string' || text.length > oldLimit) return [];
    const lines = JSON.parse(text);
    return Array.isArray(lines) ? lines.filter((line) => typeof line === 'string') : [];
  } catch {
    return [];
  }
}

// Keeps the text; false when the storage would not take it.
export function keep(text) {
  const kept = storage();
  if (!kept) return false;
  try {
    if (kept.getItem(key) !== text) kept.setItem(key, text);
    kept.removeItem(oldKey);
    return true;
  } catch {
    return false;
  }
}

// A kept text the core refused stays in the storage under another name, for whoever can read it.
export function setAside(text) {
  try {
    storage()?.setItem(asideKey, text);
  } catch {
    // Nowhere to put it: it stays where it was, and the next save replaces it.
  }
}
