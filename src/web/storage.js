// The characters kept in the browser's lasting storage, each as its character text: the few
// lines of choices that rebuild it. One entry per character, under its identity, so that an
// entry that cannot be read spoils no other; the page saves the one it works on after every
// change. Earlier pages kept characters under ids of their own (the time and a random part):
// those entries are read as they are, and the text inside says which character each is.
//
// Whatever the storage holds is read strictly. An entry this page cannot read (another
// version, garbage, a value too large) is never written over or dropped: it is moved aside
// under a name of its own, or left where it is when even that fails. Storage that is missing,
// full or refused never stops the page.

const prefix = 'duskarn-character:';
const asidePrefix = 'duskarn-unreadable:';
const binPrefix = 'duskarn-deleted:';  // "Törölt karakterek": kept until the player empties them
const lastKey = 'duskarn-last';   // the character the player last worked on, in any tab
const tabKey = 'duskarn-tab';     // the character this tab works on (session storage)
// The character this tab works on, kept in the tab's own storage while the lasting storage
// refuses it (full, say): a reload in this tab still brings it back.
const tabCopyKey = 'duskarn-tab-character';
const format = 1;
// The longest character text the core opens, in UTF-8 bytes as it counts them (no longer in
// UTF-16 units), and the longest entry that can hold one: JSON writes a character as at most six.
let maxText = 0;
let maxEntry = 0;

// Takes the core's limits; the page calls it before it reads or keeps anything.
export function useLimits({ textBytes }) {
  maxText = textBytes;
  maxEntry = 6 * textBytes + 1024;
}
// The times a date can hold.
export const maxTime = 8.64e15;
// What earlier pages kept for the tab: the character text, and before that the lines played.
const oldTextKey = 'duskarn-character';
const oldLinesKey = 'duskarn-sheet-lines';

function store(name) {
  try {
    return window[name] ?? null;
  } catch {
    return null; // refused outright
  }
}
const lasting = store('localStorage');
const session = store('sessionStorage');

function read(storage, key) {
  try {
    const value = storage?.getItem(key);
    return typeof value === 'string' ? value : null;
  } catch {
    return null;
  }
}

function write(storage, key, value) {
  if (!storage) return false;
  try {
    storage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

function remove(storage, key) {
  try {
    storage?.removeItem(key);
  } catch {
    // Nothing to do: the entry stays, and is read again next time.
  }
}

// A fresh id for what has no identity of its own (a deleted character's place in the bin, a
// text set aside): the time, and a random part for two tabs that start in the same millisecond.
// Earlier pages kept characters under such ids too.
function newId() {
  const random = crypto.getRandomValues(new Uint32Array(1))[0];
  return Date.now().toString(36) + '-' + random.toString(36);
}

const olderIdPattern = /^[0-9a-z]{1,16}-[0-9a-z]{1,16}$/;
// A character's identity, as the core writes it: twenty lowercase hexadecimal digits.
const identityPattern = /^[0-9a-f]{20}$/;
const isId = (id) => identityPattern.test(id) || olderIdPattern.test(id);

// Whether an entry's id is one an earlier page made, not a character's identity.
export const isOlderId = (id) => olderIdPattern.test(id);

// The entry's character text and when it last changed; {newer: true} for an entry a newer
// version of the page wrote, which it reads and this one leaves as it is; null for anything else.
function parse(value) {
  if (value === null || value.length > maxEntry) return null;
  let entry;
  try {
    entry = JSON.parse(value);
  } catch {
    return null;
  }
  if (typeof entry !== 'object' || entry === null) return null;
  if (Number.isInteger(entry.format) && entry.format > format) return { newer: true };
  const { text, changed, deleted = changed } = entry;
  const isTime = (time) => Number.isFinite(time) && Math.abs(time) <= maxTime;
  if (entry.format !== format || typeof text !== 'string' || text.length > maxText
      || !isTime(changed) || !isTime(deleted)) return null;
  return { text, changed, deleted };
}

// Moves an unreadable entry aside, under a name of its own that holds nothing else; true when it
// is there now.
function setAside(key, value) {
  let aside = asidePrefix + key;
  const there = read(lasting, aside);
  if (there !== null && there !== value) aside += ':' + newId();
  if (there !== value && !write(lasting, aside, value)) return false;
  remove(lasting, key);
  return true;
}

// The storage's keys that start with `start`; none when the storage will not list them.
function keysOf(start) {
  const keys = [];
  try {
    for (let i = 0; i < (lasting?.length ?? 0); ++i) keys.push(lasting.key(i));
  } catch {
    return [];
  }
  return keys.filter((key) => typeof key === 'string' && key.startsWith(start));
}

// Every kept character this page can read, newest first, as {id, text, changed}; and how many
// entries it could not read, each moved aside (or left where it is when even that fails) unless
// `setAside` is false. A newer page's entries stay where they are, for that page.
export function keptCharacters({ setAside: moveAside = true } = {}) {
  const found = [];
  let unreadable = 0;
  for (const key of keysOf(prefix)) {
    const id = key.slice(prefix.length);
    const value = read(lasting, key);
    const entry = isId(id) ? parse(value) : null;
    if (entry?.newer) continue;
    if (entry) {
      found.push({ id, ...entry });
    } else {
      ++unreadable;
      if (value !== null && moveAside) setAside(key, value);
    }
  }
  found.sort((a, b) => b.changed - a.changed);
  return { characters: found, unreadable };
}

// The kept character with this id, as the storage holds it now, or null; `raw` is the entry as
// stored, to put back exactly.
export function keptCharacter(id) {
  const raw = read(lasting, prefix + id);
  const entry = parse(raw);
  return entry && !entry.newer ? { id, ...entry, raw } : null;
}

// Puts an entry back exactly as keptCharacter() read it; false when the storage would not take it.
export function putBack({ id, raw }) {
  return write(lasting, prefix + id, raw);
}

// Whether the storage is there at all.
export function canKeep() {
  return lasting !== null;
}

// Keeps the character's text under its id; false when the storage would not take it.
export function keep(id, text, changed = Date.now()) {
  return write(lasting, prefix + id, JSON.stringify({ format, text, changed }));
}

// Puts a version of a character into "Törölt karakterek", each under an id of its own, so that
// the same character deleted twice keeps both; returns that id, or null when the storage would
// not take it.
export function toBin(text, changed) {
  const id = newId();
  return write(lasting, binPrefix + id, JSON.stringify({ format, text, changed, deleted: Date.now() }))
    ? id : null;
}

// Moves a kept character to "Törölt karakterek", where it stays until the player empties them;
// its id there is returned, or null when there was nothing or the storage would not take it.
export function forget(id) {
  const entry = keptCharacter(id);
  const binId = entry && toBin(entry.text, entry.changed);
  if (binId) remove(lasting, prefix + id);
  return binId;
}

// Drops a kept entry outright: one the page itself made a moment ago and took back (an undone
// "Új karakter"), which the player never deleted, or one kept again under its identity.
export function discard(id) {
  remove(lasting, prefix + id);
}

// The deleted characters, the last deleted first, as {id, text, changed, deleted}. An entry here
// this page cannot read is left as it is: emptying the bin is the player's own choice.
export function deletedCharacters() {
  const found = [];
  for (const key of keysOf(binPrefix)) {
    const id = key.slice(binPrefix.length);
    const entry = isId(id) ? parse(read(lasting, key)) : null;
    if (!entry || entry.newer) continue;
    found.push({ id, ...entry });
  }
  return found.sort((a, b) => b.deleted - a.deleted);
}

// A deleted character as the bin holds it, or null.
export function deletedCharacter(binId) {
  const entry = parse(read(lasting, binPrefix + binId));
  return entry && !entry.newer ? { id: binId, ...entry } : null;
}

// Takes a deleted character out of the bin (once it is kept again, or it was a version the page
// itself put there and took back).
export function dropDeleted(binId) {
  remove(lasting, binPrefix + binId);
}

// Empties "Törölt karakterek" for good: the entries listed, and no other.
export function emptyBin(binIds) {
  for (const id of binIds) dropDeleted(id);
}

// A character text the core could not rebuild is moved aside, as an unreadable entry is.
export function setAsideCharacter(id) {
  const value = read(lasting, prefix + id);
  return value === null || setAside(prefix + id, value);
}

// Keeps the character in the tab's own storage, for as long as the lasting storage refuses it;
// false when the tab's storage will not take it either.
export function keepInTab(id, text) {
  return write(session, tabCopyKey, JSON.stringify({ format, id, text, changed: Date.now() }));
}

// Forgets the tab's copy once the character it holds is kept; a copy of another character stays.
export function forgetTabCopy(id) {
  if (tabCopy()?.id === id) remove(session, tabCopyKey);
}

export function hasTabCopy() {
  return tabCopy() !== null;
}

// The tab's own copy of its character, or null.
function tabCopy() {
  const value = read(session, tabCopyKey);
  const entry = parse(value);
  if (!entry || entry.newer) return null;
  const { id } = JSON.parse(value);
  return typeof id === 'string' && isId(id) ? { id, ...entry } : null;
}

// The character to open: the one this tab worked on (a reload, a restored tab), its own copy
// first where the lasting storage refused it, else the one the player last worked on anywhere
// (a new tab, the browser started again).
export function characterToOpen() {
  const copy = tabCopy();
  if (copy) return { ...copy, fromTab: true };
  for (const id of [read(session, tabKey), read(lasting, lastKey)]) {
    const entry = id && isId(id) ? keptCharacter(id) : null;
    if (entry) return entry;
  }
  return null;
}

// The character this tab works on, and so the one the player last worked on.
export function workOn(id) {
  write(session, tabKey, id);
  write(lasting, lastKey, id);
}

// What an earlier page kept for the tab: its character text, or the lines it played, as {text}
// or {lines, stored} (stored: the value as kept); {unreadable: true} when it is neither, after
// moving it aside. The caller forgets it once the character is kept anew.
export function earlierTab() {
  const text = read(session, oldTextKey);
  if (text !== null && text.length <= maxEntry) return { text };
  const linesValue = read(session, oldLinesKey);
  if (linesValue !== null && linesValue.length <= maxEntry) {
    try {
      const lines = JSON.parse(linesValue);
      if (Array.isArray(lines)
          && lines.every((line) => typeof line === 'string' && line.length <= 4096)) {
        return { lines, stored: linesValue };
      }
    } catch {
      // Not JSON: set aside below.
    }
  }
  if (text === null && linesValue === null) return null;
  for (const [key, value] of [[oldTextKey, text], [oldLinesKey, linesValue]]) {
    if (value !== null && setAsideText(value)) remove(session, key);
  }
  return { unreadable: true };
}

export function forgetEarlierTab() {
  remove(session, oldTextKey);
  remove(session, oldLinesKey);
}

// A kept id for a character text that names no character (one that chooses nothing, or that the
// core cannot read): an id of its own, as an earlier page gave.
export function idOfNobody() {
  return newId();
}

// Keeps a text aside under a name of its own; false when the storage would not take it.
export function setAsideText(text) {
  return write(lasting, asidePrefix + newId(), text);
}
