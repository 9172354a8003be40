// "Karaktereim": the characters kept in the browser as the list shows them, and what the list does
// with them: open one in place of the one shown, start a new one, delete one (with a way back
// from "Törölt karakterek"), keep a copy, print and compare several.

import { showNotice, tell } from './bar.js';
import { core } from './core.js';
import { byId } from './elements.js';
import {
  deletedCharacters, emptyBin, forget, keep, keptCharacters, maxTime, newId, restoreDeleted,
  setAsideCharacter,
} from './keeping.js';
import { compareCharacters, printCharacters } from './printer.js';
import { raceItems } from './sheet.js';
import {
  currentId, forgetFork, keepNow, tellKeepFailed, workOnCharacter,
} from './working.js';

// What the list shows of a stored entry: what the core reads from its text without opening it.
const listed = (entry) => ({ ...entry, ...JSON.parse(core.summary(entry.text)) });

// Each kept character as the list shows it, the one worked on marked.
export function keptList() {
  return keptCharacters().characters.map((entry) => ({
    ...listed(entry), current: entry.id === currentId,
  }));
}

// `play` runs a line of the protocol, `redraw` draws what the core changed on its own.
export function setUpKept({ play, redraw }) {
  // Opens a kept character in place of the one shown; the one shown stays kept.
  function openKept(id, text) {
    keepNow();
    const error = core.restore(text);
    if (error) {
      setAsideCharacter(id);
      tell('Ezt a karaktert nem lehetett visszaállítani; félretéve megmaradt a böngészőben. '
        + 'Ok: ' + error);
      return;
    }
    workOnCharacter(id, text);
    redraw('restart');
  }

  // A new character from the start, as a fresh start of the program; the one shown stays kept.
  const newCharacter = () => play('restart');

  function restoreKept(id) {
    if (!restoreDeleted(id)) {
      tell('A böngésző nem engedte visszaállítani: a Törölt karakterek között maradt.');
    }
  }

  // Deletes a kept character: it goes to "Törölt karakterek", and the notice offers it back at
  // once. The one shown goes with it, and the sheet starts afresh.
  function forgetKept(id, name) {
    if (id === currentId) newCharacter();
    forgetFork(id);
    if (!forget(id)) {
      tell('A böngésző nem engedte a Törölt karakterek közé tenni: a Karaktereim között maradt.');
      return;
    }
    // A name that ends a sentence itself ("Halálkarom, 2026. dec. 17.") takes no second full
    // stop.
    const told = ['Törölted: ', { name }, (name.endsWith('.') ? ' ' : '. ')
      + 'A Törölt karakterek között megvan, amíg ki nem üríted.'];
    showNotice(told, { undo: () => restoreKept(id) });
  }

  // "Másolat": a kept character kept again under a new id, to try a variant; the copy is the
  // newest.
  function copyKept(text) {
    if (!keep(newId(), text)) tellKeepFailed();
  }

  byId('Characters').addEventListener('click', async () => {
    keepNow();
    const { showCharacters } = await import('./characters.js');
    showCharacters({
      list: keptList, open: openKept, create: newCharacter, forget: forgetKept,
      deleted: () => deletedCharacters().map(listed),
      countDeleted: () => deletedCharacters().length,
      restore: restoreKept, emptyBin,
      raceName: (race) => raceItems[race]?.parentElement.textContent.trim() ?? '',
      maxTime,
      copy: copyKept,
      print: printCharacters,
      compare: compareCharacters,
    });
  });
}
