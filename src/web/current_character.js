// The character the page works on, kept in the browser under its identity: saved after a change
// is drawn, in the idle time after it, and at once when the tab is hidden or closed, or before an
// event that may put another character in its place. A sheet with no choice yet is nobody, and is
// not kept: there is nothing to lose.
//
// Each entry is written only with the text of the character whose identity it bears, so no undo,
// opening or new character can write one character over another. What the page tracks beside
// that is which entries its own steps made or replaced, so that taking such a step back leaves
// the storage as it found it: undoing the first roll leaves no entry behind, and undoing the
// opening of another version of a kept character brings that version back.

import { endWarning, tell, warn } from './bar.js';
import { core, limits, withinTextLimit } from './core.js';
import {
  deletedCharacter, discard, dropDeleted, forgetTabCopy, hasTabCopy, isOlderId, keep, keepInTab,
  keptCharacter, keptCharacters, putBack, toBin, workOn,
} from './storage.js';
import { cancelIdle, whenIdle } from './tasks.js';

export let keepFailed = false;
// While the warning is that the character's text grew past what the core opens: what it says.
export let tooLong = '';
let pendingKeep = 0;
export const chosenNothing = (text) => !/^[^#\n]/m.test(text);

// When a kept character last changed, as the list and the notices say it.
export const whenChanged = new Intl.DateTimeFormat('hu-HU', { dateStyle: 'medium', timeStyle: 'short' });

// Which character a kept text is, as the core reads it from the text itself ('' for a text that
// names none): an entry's key is only where it stands. The core reads each text once, as long
// as the page keeps a few hundred of them.
const identities = new Map();
export function identityOf(text) {
  let identity = identities.get(text);
  if (identity === undefined) {
    identity = JSON.parse(core.summary(text)).identity ?? '';
    if (identities.size >= 500) identities.clear();
    identities.set(text, identity);
  }
  return identity;
}

// The character on the sheet as last drawn ('' while it is nobody), and for each character the
// text this tab last wrote for it, or found kept.
let shown = '';
export const shownIdentity = () => shown;
const written = new Map();
// Each character as this tab found it kept, {text, changed}: kept with that text again (its
// changes taken back), it is kept as it was found, with the time it had.
const found = new Map();
const noteFound = (identity, entry) => {
  if (entry && !found.has(identity)) found.set(identity, { text: entry.text, changed: entry.changed });
};

// What the warning's "Letöltés" runs: the page's download, which comes with sharing.
let download = () => {};
export function downloadWith(run) {
  download = run;
}

// While the character is not kept, a warning says so, and stays until it is kept again. Where
// the tab's own storage took it, a reload in this tab still brings it back.
export function tellKeepFailed(why = 'A böngésző nem engedi megőrizni a karaktert', inTab = false) {
  keepFailed = true;
  tooLong = '';
  warn(why + (inTab ? ': ebben a böngészőlapban az újratöltés visszahozza, de a böngészőlap '
    + 'vagy a böngésző bezárásakor elveszne.'
    : ': újratöltéskor vagy a böngésző bezárásakor elveszne.')
    + ' A Letöltés megőrzi.', { text: 'Letöltés', run: () => download() });
}

// What the page says of a text longer than the core opens, before it says what follows from it.
export const tooLongToOpen = 'A karakter szövege hosszabb, mint amit a program megnyit ('
  + limits.textBytes / 1024 + ' KB)';

// A text longer than the core opens would not come back: the entry keeps the last text that
// does, and the warning stays until the character is kept again. A download would not open
// either, so it is not offered.
function tellTooLong(identity) {
  keepFailed = true;
  tooLong = tooLongToOpen + ', ezért ' + (keptCharacter(identity)
    ? 'a legutóbbi megnyitható változata maradt meg.' : 'nem őrizhető meg.');
  warn(tooLong);
}

// The character is kept again, in the lasting storage: the tab's own copy of it is out of date
// from now on, and would bring back an older version at the next reload. The warning stays
// while the tab still holds the only copy of another character.
function keptAgain(identity) {
  forgetTabCopy(identity);
  if (!keepFailed || hasTabCopy()) return;
  keepFailed = false;
  tooLong = '';
  endWarning();
}

// Lasting storage, which the browser does not clear when it runs short of room: asked for once
// a character is kept. Where it is not granted, the end screen says that "Letöltés" is sure.
export let lastingGranted = false;
let lastingAsked = false;
navigator.storage?.persisted?.().then((granted) => { lastingGranted = granted; }, () => {});
function askForLastingStorage() {
  if (lastingAsked || lastingGranted) return;
  lastingAsked = true;
  navigator.storage?.persist?.().then((granted) => { lastingGranted = granted; }, () => {});
}

// The entry that holds a character: the one under its identity, else one an earlier page kept
// under an id of its own; null when it is not kept. Which character an entry holds is read from
// its text.
function holderOf(identity) {
  const entry = keptCharacter(identity);
  if (entry && identityOf(entry.text) === identity) return entry;
  return otherHolders(identity)[0] ?? null;
}
function otherHolders(identity) {
  return keptCharacters({ setAside: false }).characters
    .filter((entry) => entry.id !== identity && identityOf(entry.text) === identity)
    .map((entry) => keptCharacter(entry.id));
}

// The versions this tab put into "Törölt karakterek" because another version took their place:
// keeping the same text again takes the one there back, with the time it last changed.
const binnedHere = new Map(); // bin id → identity

function toBinInstead(entry) {
  const binId = toBin(entry.text, entry.changed);
  if (binId) binnedHere.set(binId, identityOf(entry.text));
  return binId;
}

function takenBackFromBin(identity, text) {
  for (const [binId, of] of binnedHere) {
    const entry = of === identity ? deletedCharacter(binId) : null;
    if (entry?.text !== text) continue;
    dropDeleted(binId);
    binnedHere.delete(binId);
    return entry;
  }
  return null;
}

// Entries that hold the character elsewhere: those an earlier page kept under ids of its own
// go once it is kept under its identity, so that it stands in the list once; another version
// under a wrong key goes to the bin. Looked for once a character is first kept by this tab.
const settled = new Set();
function settle(identity, text) {
  // Only once it is kept here do the others go.
  if (settled.has(identity) || keptCharacter(identity)?.text !== text) return;
  settled.add(identity);
  for (const entry of otherHolders(identity)) {
    if (!entry) continue;
    if (isOlderId(entry.id) || entry.text === text || toBinInstead(entry)) discard(entry.id);
  }
}

// Keeps the character shown, under its identity. `replacing`: it was just opened from outside,
// so a different version kept under its identity is one it replaces and goes to the bin;
// `changed`: when it last changed, for a character kept again as it was.
export function keepNow({ replacing = false, changed = Date.now() } = {}) {
  cancelIdle(pendingKeep);
  pendingKeep = 0;
  const identity = core.identity();
  if (!identity) return;
  const text = core.character();
  if (text === written.get(identity) && !replacing) {
    // Back to the text kept (a step taken back after a write failed): kept as it stands.
    if (keepFailed && keptCharacter(identity)?.text === text) keptAgain(identity);
    return;
  }
  if (chosenNothing(text)) return;
  if (!withinTextLimit(text)) {
    tellTooLong(identity);
    return;
  }
  const stored = keptCharacter(identity);
  if (stored && stored.text !== text) {
    if (stored.text !== written.get(identity) || replacing) {
      // Another character under this key, another tab's version or the one an opened text
      // replaces: it waits in the bin rather than being written over.
      if (!toBinInstead(stored)) {
        tellKeepFailed();
        return;
      }
      if (!replacing && written.has(identity)) {
        tell('Ezt a karaktert egy másik böngészőlap is módosította: az ottani változata a '
          + 'Törölt karakterek közé került, onnan visszaállítható.');
      }
    }
  }
  const back = takenBackFromBin(identity, text) ?? (found.get(identity)?.text === text
    ? found.get(identity) : null);
  if (stored?.text !== text && !keep(identity, text, back?.changed ?? changed)) {
    tellKeepFailed(undefined, keepInTab(identity, text));
    return;
  }
  written.set(identity, text);
  workOn(identity);
  settle(identity, text);
  keptAgain(identity);
  askForLastingStorage();
}
export function keepSoon() {
  if (pendingKeep) return;
  pendingKeep = whenIdle(() => keepNow(), { timeout: 500 });
}
addEventListener('pagehide', () => { if (pendingKeep) keepNow(); });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && pendingKeep) keepNow();
});

// Whether the character shown is kept as it stands.
export function keptAsShown() {
  const identity = core.identity();
  return identity !== '' && written.get(identity) === core.character();
}

// --- Steps that put another character on the sheet ----------------------------------------------

// The tab's own steps that changed which character the sheet is, oldest first, as far as undo and
// redo have gone through them: each with the entry that held the character it brought before the
// step (null when it was not kept), which taking the step back puts back.
const steps = [];
let done = 0;
const forgetSteps = () => {
  steps.length = 0;
  done = 0;
};

// Taking a step back puts the entry back as the step found it, but only while the entry still
// holds what this tab wrote there (or, where the write failed, what it held before): another tab
// that changed the character since holds a newer version, which stays as it is.
function entryAsBefore(identity, before) {
  const now = keptCharacter(identity)?.text;
  if (now === written.get(identity) || (before !== null && now === before.text)) {
    if (before === null) {
      discard(identity);
    } else {
      putBack(before);
      if (before.id !== identity) discard(identity);
      takenBackFromBin(identity, before.text);
    }
  }
  written.delete(identity);
  settled.delete(identity);
}

// How the character opened last stood among the kept ones before it was opened: null when it
// was not kept, else {same, changed}.
let openedWas = null;

// What the notice after an opening adds about the kept character it turned out to be.
export function openedNotice() {
  if (!openedWas) return '';
  const changed = 'utoljára módosítva: ' + whenChanged.format(openedWas.changed);
  return openedWas.same
    ? 'Ez a karakter ebben a változatában már megvolt a Karaktereim között: nem került be újra.'
    : 'Ez a karakter már megvolt a Karaktereim között (' + changed + '): a megnyitott változat '
      + 'lépett a helyére, a korábbi a Törölt karakterek közé került.';
}

// After an event is played: which character the sheet is now, and what that does to the kept
// entries. Returns whether the character shown before stays kept, as the notice says.
export function afterEvent(event) {
  const before = shown;
  shown = core.identity();
  openedWas = null;
  if (event === 'restart') {
    forgetSteps();
    return false;
  }
  if (event === 'open') {
    const holder = shown ? holderOf(shown) : null;
    if (holder) {
      openedWas = {
        same: holder.text === core.character() || isOlderId(holder.id), changed: holder.changed,
      };
    }
  }
  if (before === shown) {
    if (event === 'open') keepNow({ replacing: true });
    return false;
  }
  if (event === 'undo') {
    const step = steps[done - 1];
    if (step?.to === before && step.from === shown) {
      --done;
      entryAsBefore(before, step.entry);
    } else {
      forgetSteps();
    }
    return false;
  }
  if (event === 'redo') {
    const step = steps[done];
    if (step?.from === before && step.to === shown) {
      ++done;
      step.entry = holderOf(shown);
      keepNow({ replacing: step.opened });
    } else {
      forgetSteps();
    }
    return false;
  }
  // Typing back to the starting sheet's label takes back the step that made the character.
  const last = steps[done - 1];
  if (!shown && event.startsWith('type') && last?.from === '' && last.to === before) {
    steps.length = --done;
    entryAsBefore(before, last.entry);
    return false;
  }
  steps.length = done;
  if (shown) {
    const entry = holderOf(shown);
    noteFound(shown, entry);
    steps.push({ from: before, to: shown, entry, opened: event === 'open' });
    ++done;
    keepNow({ replacing: event === 'open' });
  }
  return before !== '' && !keepFailed && keptCharacter(before) !== null;
}

// A kept character brought back (at the start, or from the list): the tab goes on with it. An
// entry an earlier page kept under an id of its own is kept again under the character's
// identity, with the time it last changed. `fromTab`: it is the tab's own copy, which the lasting
// storage refused.
export function workOnKept(entry, fromTab = false) {
  cancelIdle(pendingKeep);
  pendingKeep = 0;
  shown = core.identity();
  forgetSteps();
  if (!shown) return;
  // The tab's own copy is newer than what the lasting storage holds: it is kept now, if the
  // storage takes it.
  const kept = fromTab ? keptCharacter(shown)?.text : entry.text;
  if (kept !== undefined) written.set(shown, kept);
  if (!fromTab && entry.text !== null) noteFound(shown, entry);
  // Until the lasting storage takes it, the tab's copy is the only one, which closing the tab
  // or the browser loses: the warning is back, and goes once it is kept.
  if (fromTab) tellKeepFailed(undefined, true);
  keepNow({ changed: entry.changed });
  if (written.get(shown) !== undefined) workOn(shown);
  const identity = shown;
  const text = core.character();
  whenIdle(() => settle(identity, text));
}
