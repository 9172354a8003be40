// "Játék": the character at the table, evening after evening, beside the sheet the player built.
// Its hit points now against its Életerő, with a hit point off or back in one tap; its
// experience, level and money; its equipment as rows; the player's notes. The panel holds
// nothing of its own: every change plays its table line through the core as one step that undo
// takes back, and the panel shows what the core then holds, after an undo or a redo too. A
// refused change says why, in the core's words, and changes nothing. Loaded only when the player
// asks.
//
//   table()        the core's table state: {hp, hpmax, xp, level, money, items: [{name, amount,
//                  note}], notes, life, full, now, maxTyped}
//   play(line)     plays a table line; the core's refusal, or ''
//   notes(text)    replaces the notes whole, as one step; the core's refusal, or ''
//   opener         the button that opened the panel, which takes the focus back as it closes
//
// showTable() opens the panel and promises the function that shows the core's state in it again
// (told whether the program has ended).

let panel = null;
let calls = null;
let refusal = null;
let notesField = null;
let notesTyped = false; // typed since the notes were last written
let notesTimer = 0;
let editing = -1; // the row of equipment the form edits, or -1 where it adds one
const fields = {}; // the number fields by their table line's word
let life = null;
let items = null;
let form = null;

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

// Its stylesheet comes with it, and the panel shows once it has it.
const styled = new Promise((resolve) => {
  const link = element('link', { rel: 'stylesheet', href: new URL('table_panel.css',
    import.meta.url).href });
  link.addEventListener('load', resolve);
  link.addEventListener('error', resolve);
  document.head.append(link);
});

function button(text, label, run, className = '') {
  const made = element('button', { type: 'button', className }, text);
  if (label) made.setAttribute('aria-label', label);
  made.addEventListener('click', run);
  return made;
}

// Plays a change and says why, should the core refuse it; the panel then shows what the core
// holds. True when it was played.
function change(line) {
  return told(calls.play(line));
}
function told(why) {
  refusal.textContent = why ? 'Nem változott: ' + why + '.' : '';
  return !why;
}

// A number the player types, played as its line when it is done (Enter, or the field left).
function numberField(word, label, id) {
  const input = element('input', { type: 'number', id, inputMode: 'numeric', step: 1 });
  input.addEventListener('change', () => change(word + ' ' + input.value.trim()));
  fields[word] = input;
  return element('div', { className: 'table-number' }, element('label', { htmlFor: id }, label),
    input);
}

function writeNotes() {
  clearTimeout(notesTimer);
  if (!notesTyped) return;
  notesTyped = false;
  told(calls.notes(notesField.value));
}

function itemRow(item, row, count) {
  const name = element('bdi', { className: 'table-item-name' }, item.name);
  const what = element('p', {}, name, ' × ' + item.amount);
  if (item.note) what.append(element('span', { className: 'table-item-note' }, item.note));
  // The visible word first, as speech input names the button by it.
  const named = (word) => word + ': ' + item.name;
  // After a move the focus follows the row to its new place.
  const move = (to, className) => () => {
    if (change('itemmove ' + (row + 1) + ' ' + (to + 1))) {
      const moved = items.children[to]?.querySelector('.' + className);
      (moved && !moved.disabled ? moved : items.children[to]?.querySelector('.edit'))?.focus();
    }
  };
  const up = button('Fel', named('Fel'), move(row - 1, 'up'), 'up');
  const down = button('Le', named('Le'), move(row + 1, 'down'), 'down');
  up.disabled = row === 0;
  down.disabled = row === count - 1;
  const edit = button('Módosítás', named('Módosítás'), () => {
    editing = row;
    form.elements.ItemName.value = item.name;
    form.elements.ItemAmount.value = item.amount;
    form.elements.ItemNote.value = item.note;
    showForm();
    form.elements.ItemName.focus();
  }, 'edit');
  const remove = button('Törlés', named('Törlés'), () => {
    if (change('itemdel ' + (row + 1))) {
      (items.querySelectorAll('.edit')[Math.min(row, count - 2)] ?? form.elements.ItemName)
        .focus();
    }
  }, 'remove');
  return element('li', {}, what, element('div', { className: 'table-item-commands' }, edit, up,
    down, remove));
}

// The form adds a row, or changes the one chosen by its "Módosítás".
function showForm() {
  const adding = editing < 0;
  form.querySelector('legend').textContent = adding ? 'Új felszerelés' : 'Felszerelés módosítása';
  form.querySelector('[type="submit"]').textContent = adding ? 'Hozzáadás' : 'Mentés';
  form.querySelector('.cancel').hidden = adding;
}
function resetForm() {
  editing = -1;
  form.reset();
  form.elements.ItemAmount.value = 1;
  showForm();
}

function build() {
  const labelled = (id, label, input) => element('div', { className: 'table-field' },
    element('label', { htmlFor: id }, label), Object.assign(input, { id }));
  life = element('output', { id: 'TableLife', className: 'table-life' });
  const hit = (delta) => () => {
    const { now } = calls.table();
    change('hp ' + ((now ?? 0) + delta));
  };
  // Hit points go below zero at some tables: a phone's keyboard for it has the minus sign.
  const hp = element('input', { type: 'number', id: 'TableHp', step: 1 });
  hp.addEventListener('change', () => change('hp ' + hp.value.trim()));
  fields.hp = hp;
  const lifeRow = element('div', { className: 'table-life-row' },
    button('−', 'Életerő −1', hit(-1), 'table-step'), life,
    button('+', 'Életerő +1', hit(1), 'table-step'));

  items = element('ul', { id: 'TableItems', className: 'table-items' });
  form = element('form', { className: 'table-item-form' },
    element('fieldset', {}, element('legend'),
      labelled('ItemName', 'Név', element('input', { type: 'text', name: 'ItemName',
        autocomplete: 'off', required: true })),
      labelled('ItemAmount', 'Mennyiség', element('input', { type: 'number', name: 'ItemAmount',
        inputMode: 'numeric', step: 1 })),
      labelled('ItemNote', 'Megjegyzés', element('input', { type: 'text', name: 'ItemNote',
        autocomplete: 'off' })),
      element('div', { className: 'table-item-commands' },
        element('button', { type: 'submit' }),
        button('Mégse', '', () => {
          resetForm();
          items.querySelector('.edit')?.focus();
        }, 'cancel'))));
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const { ItemName: name, ItemAmount: amount, ItemNote: note } = form.elements;
    const row = editing < 0 ? 'item ' : 'itemset ' + (editing + 1) + ' ';
    if (change(row + name.value + ' | ' + amount.value.trim() + ' | ' + note.value)) {
      resetForm();
      name.focus();
    }
  });

  notesField = element('textarea', { id: 'TableNotes', rows: 6, spellcheck: true });
  // Written when typing pauses, when the field is left and when the panel closes: one step for
  // a run of typing, as the window writes it.
  notesField.addEventListener('input', () => {
    notesTyped = true;
    clearTimeout(notesTimer);
    notesTimer = setTimeout(writeNotes, 1500);
  });
  notesField.addEventListener('change', writeNotes);

  refusal = element('p', { id: 'TableRefusal', className: 'table-refusal' });
  refusal.setAttribute('role', 'alert');

  panel = element('dialog', { id: 'TablePanel', className: 'table-panel' });
  panel.setAttribute('aria-labelledby', 'TablePanelCaption');
  panel.append(
    element('div', { className: 'caption', id: 'TablePanelCaption' }, 'Játék'),
    element('div', { className: 'table-body' },
      element('section', { className: 'table-hp' },
        element('h3', {}, element('label', { htmlFor: 'TableHp' }, 'Jelenlegi Életerő')),
        lifeRow, hp,
        element('div', { className: 'table-max', hidden: true },
          element('label', { htmlFor: 'TableHpMax' }, 'Az Életerő maximuma'),
          fields.hpmax = element('input', { type: 'number', id: 'TableHpMax',
            inputMode: 'numeric', step: 1 }))),
      refusal,
      element('div', { className: 'table-numbers' },
        numberField('xp', 'Tapasztalat', 'TableXp'), numberField('level', 'Szint', 'TableLevel'),
        numberField('money', 'Pénz', 'TableMoney')),
      element('section', {}, element('h3', {}, 'Felszerelés'), items, form),
      element('section', {}, element('h3', {}, element('label', { htmlFor: 'TableNotes' },
        'Jegyzetek')), notesField)),
    element('form', { method: 'dialog' }, element('button', { value: 'close' }, 'Bezárás')));
  fields.hpmax.addEventListener('change', () => change('hpmax ' + fields.hpmax.value.trim()));
  // Escape closes it, as it closes the page's other dialogs.
  panel.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') panel.close();
  });
  panel.addEventListener('close', () => {
    writeNotes();
    calls.opener?.focus();
  });
  resetForm();
  document.body.append(panel);
}

// Shows what the core holds. A field the player is typing in keeps what they typed, unless the
// core refused it; the notes keep what was typed until it is written. Once the program has
// ended, the character takes no change: the panel closes with the window.
function refresh(ended = false) {
  if (!panel?.open) return;
  if (ended) {
    panel.close();
    return;
  }
  const table = calls.table();
  life.value = (table.now ?? '–') + ' / ' + (table.full ?? table.life);
  for (const [word, input] of Object.entries(fields)) {
    const value = table[word] === null ? '' : String(table[word] ?? '');
    if (input.value !== value) input.value = value;
  }
  if (fields.hp.value === '' && table.now !== null) fields.hp.value = table.now;
  panel.querySelector('.table-max').hidden = !table.maxTyped;
  const focused = document.activeElement;
  const place = items.contains(focused)
    ? [[...items.children].indexOf(focused.closest('li')), focused.className] : null;
  items.replaceChildren(...table.items.map((item, row) => itemRow(item, row, table.items.length)));
  if (!table.items.length) items.append(element('li', { className: 'empty' }, 'Még nincs.'));
  if (place) items.children[place[0]]?.querySelector('.' + place[1])?.focus();
  if (editing >= table.items.length) resetForm();
  const notes = table.notes.endsWith('\n') ? table.notes.slice(0, -1) : table.notes;
  if (!notesTyped && notesField.value !== notes) notesField.value = notes;
}

export async function showTable(given) {
  await styled;
  calls = given;
  if (!panel) build();
  if (!panel.open) {
    refusal.textContent = '';
    panel.show();
    refresh();
  }
  panel.querySelector('.table-step').focus();
  return refresh;
}
