// "Karaktereim": the characters kept in the browser, newest first. Each shows its name (the
// heading the player typed, else its race and the day it was begun), its race and when it last
// changed; a tap opens it, and each has its own copy and delete buttons. Characters ticked in the
// list are printed, one page each, or set side by side ("Összevetés"). Loaded only when the
// player asks.
//
//   list()              the kept characters: {id, text, changed, race, heading, error, current}
//   open(entry)         opens one (as list() gives it) in place of the one shown
//   create()            starts a new character
//   forget(entry, name) deletes one: it goes to "Törölt karakterek"
//   deleted()           the deleted characters, as list() gives the kept ones, with `deleted`
//   countDeleted()      how many there are, without reading them
//   restore(id)         takes a deleted one back among the kept ones
//   emptyBin(ids)       empties "Törölt karakterek" of these for good
//   raceName(race)      the race's name as the sheet shows it
//   maxTime             the largest time a date holds
//   when(time)          a time as the page says it
//   copy(text)          keeps a copy of a character, as a new one, the newest (a promise)
//   print(texts)        prints characters, one page each
//   compare(texts)      a promise of {rows} of "Összevetés": [{label, heading, cells: [[text,
//                       highest, tagged], …]}, …], or of {error} when it cannot be shown

// The rows of "Összevetés" as a table: one column per character, headed by its name, the highest
// of a row in bold, the tagged skills marked. On a phone the table scrolls sideways within the
// list.
function comparisonTable([names, ...rows]) {
  const head = element('tr', {}, element('th', {}, names.label),
    // Each name keeps its own direction: right-to-left letters in it turn nothing around it.
    ...names.cells.map(([name]) => Object.assign(element('th', {}, element('bdi', {}, name)),
      { scope: 'col' })));
  const body = element('tbody');
  const columns = names.cells.length;
  for (const { label, heading, cells } of rows) {
    if (heading) {
      const th = element('th', { colSpan: columns + 1, className: 'panel-heading' }, label);
      th.scope = 'colgroup';
      body.append(element('tr', {}, th));
      continue;
    }
    const header = element('th', {}, label);
    header.scope = 'row';
    body.append(element('tr', {}, header, ...cells.map(([text, highest, tagged]) => {
      const shown = (tagged ? '● ' : '') + text;
      const cell = element('td', {}, highest ? element('strong', {}, shown) : shown);
      if (tagged || highest) {
        cell.title = [tagged && 'megjelölt képzettség', highest && 'a legmagasabb']
          .filter(Boolean).join(', ');
      }
      return cell;
    })));
  }
  // A region of its own that takes the focus, so that its rows scroll by keyboard too.
  const region = element('div', { className: 'comparison', tabIndex: 0 },
    element('table', { id: 'Comparison' }, element('thead', {}, head), body));
  region.setAttribute('role', 'region');
  region.setAttribute('aria-label', 'Összevetés');
  return region;
}

const day = new Intl.DateTimeFormat('hu-HU', { dateStyle: 'medium' });

let dialog = null;

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// The name a kept character goes by: what the player typed into the heading, else its race and
// the day it was begun where an earlier page's id tells it (the id starts with that moment), or
// the day it last changed.
export function listedName(entry, raceName, maxTime) {
  if (entry.heading && entry.heading.trim()) return entry.heading.trim();
  const begun = /^[0-9a-z]+-/.test(entry.id) ? parseInt(entry.id.split('-')[0], 36) : NaN;
  const race = entry.error ? 'Olvashatatlan karakter' : raceName(entry.race);
  return race + ', ' + day.format(Math.abs(begun) <= maxTime ? begun : entry.changed);
}

// Asks before something that cannot be taken back, in a dialog over the list: its caption, the
// question, and the word of the button that does it. `done(yes)` is told the answer as the
// button is pressed; "Mégse", Escape and closing it say no. The focus starts on "Mégse", so
// that a stray Enter loses nothing.
let asking = null;
let answer = () => {};
function ask(caption, question, yesWord, done) {
  if (!asking) {
    const button = (id, yes, text = '') => {
      const made = element('button', { type: 'button', id }, text);
      made.addEventListener('click', () => answer(yes));
      return made;
    };
    asking = element('dialog', { id: 'Confirm', className: 'confirm' });
    asking.setAttribute('role', 'alertdialog');
    asking.setAttribute('aria-labelledby', 'ConfirmCaption');
    asking.setAttribute('aria-describedby', 'ConfirmText');
    asking.append(
      element('div', { className: 'caption', id: 'ConfirmCaption' }),
      element('div', { className: 'message' }, element('p', { id: 'ConfirmText' })),
      element('form', {}, button('ConfirmYes', true), ' ', button('ConfirmNo', false, 'Mégse')));
    asking.addEventListener('close', () => answer(false));
    document.body.append(asking);
  }
  asking.querySelector('#ConfirmCaption').textContent = caption;
  asking.querySelector('#ConfirmText').textContent = question;
  asking.querySelector('#ConfirmYes').textContent = yesWord;
  answer = (yes) => {
    answer = () => {};
    if (asking.open) asking.close();
    done(yes);
  };
  asking.showModal();
  asking.querySelector('#ConfirmNo').focus();
}

function build() {
  dialog = element('dialog', { id: 'CharacterList', className: 'characters' });
  dialog.setAttribute('aria-labelledby', 'CharacterListCaption');
  dialog.append(
    element('div', { className: 'caption', id: 'CharacterListCaption' }, 'Karaktereim'),
    element('div', { className: 'characters-body' },
      element('p', { className: 'characters-note', id: 'CharacterListNote' }),
      // Its commands, as the page's document has them from the commands' table.
      element('div', { className: 'characters-commands' },
        document.getElementById('CharacterCommands').content.cloneNode(true)),
      element('ul', { id: 'CharacterItems' }),
      element('div', { id: 'ComparisonView' })),
    element('form', { method: 'dialog' }, element('button', { value: 'close' }, 'Bezárás')));
  document.body.append(dialog);
}

// The list has two shelves: the kept characters, and the deleted ones ("Törölt karakterek"),
// which stay until the player empties them, so that a delete can always be taken back.
export function showCharacters({
  list, open, create, forget, deleted, countDeleted, restore, emptyBin, raceName, maxTime, when,
  copy, print, compare,
}) {
  if (!dialog) build();
  const items = dialog.querySelector('#CharacterItems');
  const byId = (id) => dialog.querySelector('#' + id);
  let shelf = 'kept';
  const ticked = new Set(); // the ids ticked for print or comparison
  const tickedTexts = () => list().filter((entry) => ticked.has(entry.id) && !entry.error)
    .map((entry) => entry.text);
  const refreshCommands = () => {
    const none = tickedTexts().length === 0;
    byId('Compare').disabled = none;
    byId('PrintKept').disabled = none;
  };
  const keptItem = (entry) => {
    const name = listedName(entry, raceName, maxTime);
    const details = (entry.error ? 'Nem nyitható meg' : raceName(entry.race))
      + ' · módosítva: ' + when(entry.changed) + (entry.current ? ' · ez van megnyitva' : '');
    const opener = element('button', { type: 'button', className: 'character', disabled: !!entry.error },
      element('strong', {}, name), element('span', {}, details));
    opener.addEventListener('click', () => {
      dialog.close();
      if (!entry.current) open(entry);
    });
    const remover = element('button', { type: 'button', className: 'forget' });
    remover.setAttribute('aria-label', name + ' törlése');
    remover.addEventListener('click', () => {
      dialog.close();
      forget(entry, name);
    });
    const tick = element('input', { type: 'checkbox', className: 'tick', disabled: !!entry.error,
      checked: ticked.has(entry.id) });
    tick.setAttribute('aria-label', name + ' kiválasztása');
    tick.addEventListener('change', () => {
      if (tick.checked) ticked.add(entry.id);
      else ticked.delete(entry.id);
      refreshCommands();
    });
    const copier = element('button', { type: 'button', className: 'copy', disabled: !!entry.error },
      'Másolat');
    // The visible word first, as speech input names the button by it.
    copier.setAttribute('aria-label', 'Másolat: ' + name);
    copier.addEventListener('click', async () => {
      await copy(entry.text);
      fill();
      // The focus stays on "Másolat", now of the copy at the top.
      items.querySelector('.copy')?.focus();
    });
    return element('li', {}, tick, opener, copier, remover);
  };
  const deletedItem = (entry) => {
    const name = listedName(entry, raceName, maxTime);
    const details = (entry.error ? 'Nem nyitható meg' : raceName(entry.race))
      + ' · törölve: ' + when(entry.deleted);
    const restorer = element('button', { type: 'button', className: 'character' },
      element('strong', {}, name), element('span', {}, details));
    restorer.setAttribute('aria-label', name + ' visszaállítása');
    restorer.addEventListener('click', () => {
      restore(entry.id);
      fill();
    });
    return element('li', {}, restorer);
  };
  const fill = () => {
    const kept = shelf === 'kept';
    const comparing = shelf === 'compare';
    items.hidden = comparing;
    byId('ComparisonView').hidden = !comparing;
    byId('Compare').hidden = !kept;
    byId('PrintKept').hidden = !kept;
    if (comparing) {
      byId('CharacterListNote').textContent = 'Összevetés: a kiválasztott karakterek egymás '
        + 'mellett; soronként a legmagasabb érték félkövér, a megjelölt képzettség előtt ●.';
      for (const id of ['NewCharacter', 'ShowBin', 'EmptyBin']) byId(id).hidden = true;
      byId('ShowKept').hidden = false;
      const view = byId('ComparisonView');
      view.replaceChildren();
      compare(tickedTexts()).then(({ rows, error }) => view.replaceChildren(rows
        ? comparisonTable(rows) : element('p', {}, error)));
      return;
    }
    const entries = kept ? list() : deleted();
    byId('CharacterListNote').textContent = kept
      ? 'A karaktereid ebben a böngészőben maradnak meg; más eszközre a Megosztás vagy a '
        + 'Letöltés viszi át őket.'
      : 'Törölt karakterek: egy ' + (matchMedia('(pointer: coarse)').matches ? 'koppintás'
        : 'kattintás') + ' visszaállítja; itt maradnak, amíg ki nem üríted a listát.';
    byId('NewCharacter').hidden = !kept;
    byId('ShowBin').hidden = !kept;
    byId('ShowBin').textContent = 'Törölt karakterek (' + countDeleted() + ')';
    byId('EmptyBin').hidden = kept || entries.length === 0;
    byId('ShowKept').hidden = kept;
    items.replaceChildren(...entries.map(kept ? keptItem : deletedItem));
    refreshCommands();
    if (entries.length === 0) {
      items.append(element('li', { className: 'empty' }, kept
        ? 'Még nincs megőrzött karaktered: az első választásod után itt lesz.'
        : 'A törölt karakterek listája üres.'));
    }
  };
  const showShelf = (which) => {
    shelf = which;
    fill();
    dialog.querySelector('#CharacterItems button, .characters-commands button:not([hidden])')?.focus();
  };
  byId('NewCharacter').onclick = () => {
    dialog.close();
    create();
  };
  byId('ShowBin').onclick = () => showShelf('deleted');
  byId('Compare').onclick = () => showShelf('compare');
  byId('PrintKept').onclick = () => {
    const texts = tickedTexts();
    dialog.close();
    print(texts);
  };
  byId('ShowKept').onclick = () => showShelf('kept');
  // Emptying the bin is the one thing here that cannot be taken back: it asks first, naming how
  // many go, and empties those it named.
  byId('EmptyBin').onclick = () => {
    const ids = deleted().map((entry) => entry.id);
    if (ids.length === 0) return;
    const question = (ids.length === 1 ? 'Véglegesen törlöd a törölt karaktert?'
      : 'Véglegesen törlöd mind a ' + ids.length + ' törölt karaktert?')
      + ' Ez nem vonható vissza.';
    ask('Törölt karakterek ürítése', question, 'Ürítés', (yes) => {
      if (yes) {
        emptyBin(ids);
        fill();
      }
      byId(yes ? 'ShowKept' : 'EmptyBin').focus();
    });
  };
  fill();
  dialog.showModal();
}
