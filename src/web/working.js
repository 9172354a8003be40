// The character the page works on, kept in the browser under its id: saved after a change is
// drawn, in the idle time after it, and at once when the tab is hidden or closed. A sheet with no
// choice yet is not kept: there is nothing to lose. A click that puts a whole other character in
// place forks: the one kept stays as it was, and the page goes on under a new id.

import { endWarning, tell, warn } from './bar.js';
import { core, limits } from './core.js';
import {
  discard, forgetTabCopy, hasTabCopy, keep, keepInTab, keptCharacter, newId, workOn,
} from './keeping.js';
import { cancelIdle, whenIdle } from './tasks.js';

export let currentId = newId();
export let savedText = null; // what the storage holds for currentId, null when nothing yet
export let keepFailed = false;
let pendingKeep = 0;
export const chosenNothing = (text) => !/^[^#\n]/m.test(text);

// What the warning's "Letöltés" runs: the page's download, which comes with sharing.
let download = () => {};
export function downloadWith(run) {
  download = run;
}

// While the character is not kept, a warning says so, and stays until it is kept again. Where
// the tab's own storage took it, a reload in this tab still brings it back.
export function tellKeepFailed(why = 'A böngésző nem engedi megőrizni a karaktert', inTab = false) {
  keepFailed = true;
  warn(why + (inTab ? ': ebben a böngészőlapban az újratöltés visszahozza, de a böngészőlap '
    + 'vagy a böngésző bezárásakor elveszne.'
    : ': újratöltéskor vagy a böngésző bezárásakor elveszne.')
    + ' A Letöltés megőrzi.', { text: 'Letöltés', run: () => download() });
}

// The character is kept again. The warning stays while the tab still holds the only copy of
// another character.
function keptAgain() {
  if (!keepFailed) return;
  forgetTabCopy(currentId);
  if (hasTabCopy()) return;
  keepFailed = false;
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

export function keepNow() {
  cancelIdle(pendingKeep);
  pendingKeep = 0;
  const text = core.character();
  if (text === savedText || (savedText === null && chosenNothing(text))) return;
  // The core opens a text of at most so many bytes: a longer one would not come back.
  if (text.length > limits.textBytes / 3
      && new TextEncoder().encode(text).length > limits.textBytes) {
    tellKeepFailed('A karakter túl hosszú ahhoz, hogy a böngésző megőrizze');
    return;
  }
  // Another tab changed this character since: both versions stay, this one under a new id.
  const stored = savedText === null ? null : keptCharacter(currentId);
  if (stored && stored.text !== savedText) {
    currentId = newId();
    tell('Ezt a karaktert egy másik böngészőlapon is módosították: ez a változat külön '
      + 'megmaradt a Karaktereim között.');
  }
  if (!keep(currentId, text)) {
    tellKeepFailed(undefined, keepInTab(currentId, text));
    return;
  }
  workOn(currentId);
  savedText = text;
  keptAgain();
  askForLastingStorage();
}
export function keepSoon() {
  if (pendingKeep) return;
  pendingKeep = whenIdle(keepNow, { timeout: 500 });
}
addEventListener('pagehide', () => { if (pendingKeep) keepNow(); });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && pendingKeep) keepNow();
});

// Work on another character from now on: one opened from the list, or a new one.
export function workOnCharacter(id, text) {
  cancelIdle(pendingKeep);
  pendingKeep = 0;
  fork = null;
  currentId = id;
  savedText = text;
  if (text !== null) workOn(id);
}

// A click that puts a whole other character in place ("Új karakter", a character opened from a
// link or a file) leaves the one kept as it was and goes on under a new id. Taking that click
// back goes back to the kept one, and playing it again to the new one.
let fork = null; // {from, fromText, to, fresh}

export function startFork() {
  keepNow();
  if (savedText === null) return; // nothing kept that the click could write over
  fork = { from: currentId, fromText: savedText, to: newId(), fresh: true };
  currentId = fork.to;
  savedText = null;
}

// The click that started the fork changed nothing (a character text refused, the program ended).
export function cancelFork() {
  if (!fork?.fresh) return;
  currentId = fork.from;
  savedText = fork.fromText;
  fork = null;
}

// Whether the character shown before an event stays kept after it: the event put another in its
// place, or took such an event back or played it again.
export function previousKept(event) {
  return Boolean(fork) && !keepFailed && (fork.fresh || event === 'undo' || event === 'redo');
}

export function settleFork(event, changed) {
  if (!fork) return;
  if (fork.fresh) {
    if (changed) fork.fresh = false; // the click that started it
    else cancelFork();
    return;
  }
  if (event !== 'undo' && event !== 'redo') {
    fork = null;
    return;
  }
  const text = core.character();
  if (event === 'undo' && currentId === fork.to && text === fork.fromText) {
    if (savedText !== null) discard(fork.to);
    currentId = fork.from;
    savedText = text;
    workOn(currentId);
  } else if (event === 'redo' && currentId === fork.from && text !== fork.fromText) {
    currentId = fork.to;
    savedText = null;
  }
}

// A kept character deleted: a fork through it has nowhere to go back to.
export function forgetFork(id) {
  if (fork && (id === fork.from || id === fork.to)) fork = null;
}
