// "Karaktereim": the characters kept in the browser as the list shows them, and what the list does
// with them: open one in place of the one shown, start a new one, delete one (with a way back
// from "Törölt karakterek"), keep a copy, print and compare several.

import { reason, showNotice, tell } from './bar.js';
import { core, limits, withinTextLimit } from './core.js';
import { byId } from './elements.js';
import {
  deletedCharacter, deletedCharacters, dropDeleted, emptyBin, forget, idOfNobody, keep,
  keptCharacter, keptCharacters, maxTime, setAsideCharacter, toBin,
} from './storage.js';
import { compareCharacters, copyOf, printCharacters } from './print_commands.js';
import { raceItems } from './sheet.js';
import {
  identityOf, keepNow, shownIdentity, tellKeepFailed, whenChanged, workOnKept,
} from './current_character.js';

// What the list shows of a stored entry: what the core reads from its text without opening it.
const listed = (entry) => ({ ...entry, ...JSON.parse(core.summary(entry.text)) });

// Each kept character as the list shows it, the one worked on marked.
export function keptList() {
  const shown = shownIdentity();
  return keptCharacters().characters.map((entry) => {
    const seen = listed(entry);
    return { ...seen, current: shown !== '' && seen.identity === shown };
  });
}

// `play` runs a line of the protocol, `redraw` draws what the core changed on its own.
export function setUpKeptList({ play, redraw }) {
  // Shows a kept character in place of the one shown, which is kept as it stands first.
  function openKept(entry) {
    keepNow();
    show(entry);
  }
  function show(entry) {
    const error = core.restore(entry.text);
    if (error) {
      setAsideCharacter(entry.id);
      tell('Ezt a karaktert nem lehetett visszaállítani; félretéve megmaradt a böngészőben. '
        + reason(error));
      return;
    }
    redraw('restart');
    workOnKept(entry);
  }

  // A new character from the start, as a fresh start of the program; the one shown stays kept.
  const newCharacter = () => play('restart');

  // Takes a deleted character back among the kept ones, under the identity its text names. A
  // version kept since under that identity goes to the bin in its place, so that nothing is
  // lost. It is shown when it was on the sheet as it was deleted (`open`), or when another version
  // of it is.
  function restoreKept(binId, open = false) {
    keepNow();
    const entry = deletedCharacter(binId);
    const id = entry && (identityOf(entry.text) || idOfNobody());
    const there = id && keptCharacter(id);
    const restored = () => {
      if (!entry) return false;
      if (there?.text === entry.text) return true;
      if (there && !toBin(there.text, there.changed)) return false;
      return keep(id, entry.text, entry.changed);
    };
    if (!restored()) {
      tell('A böngésző nem engedte visszaállítani: a Törölt karakterek között maradt.');
      return;
    }
    dropDeleted(binId);
    if (open || (id === shownIdentity() && there?.text !== entry.text)) show(keptCharacter(id));
  }

  // Deletes a kept character: it goes to "Törölt karakterek", and the notice offers it back at
  // once. The one shown goes with it, and the sheet starts afresh, so that nothing keeps it again.
  function forgetKept(entry, name) {
    const shown = entry.identity !== undefined && entry.identity === shownIdentity();
    if (shown) newCharacter();
    const binId = forget(entry.id);
    if (!binId) {
      tell('A böngésző nem engedte a Törölt karakterek közé tenni: a Karaktereim között maradt.');
      return;
    }
    // A name that ends a sentence itself ("Halálkarom, 2026. dec. 17.") takes no second full
    // stop.
    const told = ['Törölted: ', { name }, (name.endsWith('.') ? ' ' : '. ')
      + 'A Törölt karakterek között megvan, amíg ki nem üríted.'];
    showNotice(told, { undo: () => restoreKept(binId, shown) });
  }

  // "Másolat": a new character from a kept one, with an identity of its own and a name that says
  // it is a copy, to try a variant; the copy is the newest.
  async function copyKept(text) {
    const copy = await copyOf(text);
    if (copy.error) {
      tell('Erről a karakterről nem készülhetett másolat. ' + reason(copy.error));
    } else if (!withinTextLimit(copy.text)) {
      // The copy's name is longer by a few words: near the limit it would keep a text that does
      // not open.
      tell('Erről a karakterről nem készülhetett másolat: a szövege hosszabb lenne, mint amit a '
        + 'program megnyit (' + limits.textBytes / 1024 + ' KB).');
    } else if (!keep(identityOf(copy.text), copy.text)) {
      tellKeepFailed();
    }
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
      when: (time) => whenChanged.format(time),
      copy: copyKept,
      print: printCharacters,
      compare: compareCharacters,
    });
  });
}
