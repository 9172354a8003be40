// "Karaktereim": the characters kept in the browser, newest first. Each shows its name (the
// heading the player typed, else its race and the day it was begun), its race and when it last
// changed; a tap opens it, and each has its own delete button. Loaded only when the player asks.
//
//   list()              the kept characters: {id, text, changed, race, heading, error, current}
//   open(id, text)      opens one in place of the one shown
//   create()            starts a new character
//   forget(id, name)    deletes one (with a way back)
//   raceName(race)      the race's name as the sheet shows it

import { maxTime } from './keeping.js';

const when = new Intl.DateTimeFormat('hu-HU', { dateStyle: 'medium', timeStyle: 'short' });
const day = new Intl.DateTimeFormat('hu-HU', { dateStyle: 'medium' });

let dialog = null;

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// The name a kept character goes by: what the player typed into the heading, else its race and
// the day it was begun (its id starts with that moment).
export function listedName(entry, raceName) {
  if (entry.heading && entry.heading.trim()) return entry.heading.trim();
  const begun = parseInt(entry.id.split('-')[0], 36);
  const race = entry.error ? 'Olvashatatlan karakter' : raceName(entry.race);
  return race + ', ' + day.format(Math.abs(begun) <= maxTime ? begun : entry.changed);
}

function build() {
  dialog = element('dialog', { id: 'CharacterList', className: 'characters' });
  dialog.setAttribute('aria-labelledby', 'CharacterListCaption');
  dialog.append(
    element('div', { className: 'caption', id: 'CharacterListCaption' }, 'Karaktereim'),
    element('div', { className: 'characters-body' },
      element('p', { className: 'characters-note' },
        'A karaktereid ebben a böngészőben maradnak meg; más eszközre a Megosztás vagy a '
        + 'Letöltés viszi át őket.'),
      element('button', { type: 'button', id: 'NewCharacter' }, 'Új karakter'),
      element('ul', { id: 'CharacterItems' })),
    element('form', { method: 'dialog' }, element('button', { value: 'close' }, 'Bezárás')));
  document.body.append(dialog);
}

export function showCharacters({ list, open, create, forget, raceName }) {
  if (!dialog) build();
  const items = dialog.querySelector('#CharacterItems');
  const fill = () => {
    const entries = list();
    items.replaceChildren(...entries.map((entry) => {
      const name = listedName(entry, raceName);
      const details = (entry.error ? 'Nem nyitható meg' : raceName(entry.race))
        + ' · módosítva: ' + when.format(entry.changed) + (entry.current ? ' · ez van megnyitva' : '');
      const opener = element('button', { type: 'button', className: 'character', disabled: !!entry.error },
        element('strong', {}, name), element('span', {}, details));
      opener.addEventListener('click', () => {
        dialog.close();
        if (!entry.current) open(entry.id, entry.text);
      });
      const remover = element('button', { type: 'button', className: 'forget' });
      remover.setAttribute('aria-label', name + ' törlése');
      remover.addEventListener('click', () => {
        dialog.close();
        forget(entry.id, name);
      });
      return element('li', {}, opener, remover);
    }));
    if (entries.length === 0) {
      items.append(element('li', { className: 'empty' },
        'Még nincs megőrzött karaktered: az első választásod után itt lesz.'));
    }
  };
  dialog.querySelector('#NewCharacter').onclick = () => {
    dialog.close();
    create();
  };
  fill();
  dialog.showModal();
}
