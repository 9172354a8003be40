// The sheet as the page draws it: the elements the core reports changed, the message boxes it
// asks for, the end screen, and the controls a click would change nothing on. The ids come from
// the core, which wrote the document; the page composes none.

import { byId } from './elements.js';

const form = byId('Form1');
const ended = byId('Ended');
const dialog = byId('MessageBox');
export const raceItems = [...document.querySelectorAll('input[name="race"]')];
// The one field the player types into: the trait heading, which names the character.
export const heading = document.querySelector('#client input[type="text"]:not([readonly])');

// The name the player typed into the trait heading ('' while it holds its caption), and the race
// selected: what the character is called in the bar, the printout, a file and the share sheet.
export const typedName = () => (heading.value !== heading.defaultValue ? heading.value.trim() : '');
export const raceShown = () => raceItems.find((item) => item.checked)?.parentElement.textContent
  .trim() ?? '';

// Whether a message box or the end screen has the page, which then takes no Ctrl+Z.
export const sheetBusy = () => dialog.open || form.hidden;

const waiting = []; // message boxes asked for while another one is open

function showNextMessage() {
  if (dialog.open || waiting.length === 0) return;
  const [caption, text, error] = waiting.shift();
  byId('MessageBoxCaption').textContent = caption;
  byId('MessageBoxText').textContent = text;
  dialog.classList.toggle('error', error);
  dialog.showModal();
}
dialog.addEventListener('close', showNextMessage);

// A message box of the page's own, after those the core asked for.
export function showMessage(caption, text, error) {
  waiting.push([caption, text, error]);
  showNextMessage();
}

// Writes what changed.
export function show(changes) {
  // A new start of the program: the boxes the old one asked for went with it.
  if (changes.started) {
    waiting.length = 0;
    if (dialog.open) dialog.close();
  }
  for (const [id, text] of changes.edits) {
    const edit = byId(id);
    // The trait heading already holds what the player typed; writing it again would move the
    // cursor.
    if (edit.value !== text) edit.value = text;
  }
  for (const [id, checked, visible, enabled] of changes.boxes) {
    const box = byId(id);
    if (box.checked !== checked) box.checked = checked;
    if (box.disabled === enabled) box.disabled = !enabled;
    if (box.parentElement.hidden === visible) box.parentElement.hidden = !visible;
  }
  if ('race' in changes) {
    raceItems.forEach((item, i) => { item.checked = i === changes.race; });
  }
  // On paper the sheet is headed by the character's name, once the player has typed one.
  byId('PrintTitle').textContent = typedName() ? heading.value : document.title;
  waiting.push(...changes.messages);
  showNextMessage();
  // A browser tab cannot be closed from the page: the sheet goes, and the page says so.
  if (form.hidden !== changes.closed) {
    form.hidden = changes.closed;
    ended.hidden = !changes.closed;
    if (changes.closed) byId('Restart').focus();
  }
}

// A "+", "-" or box a click would change nothing on shows as out of use, and a tap on it says
// why instead of acting: the core plays each on a copy of the sheet after every event.
let withoutEffect = new Map(); // control id -> why a click on it would change nothing
export function markUnavailable(unavailable) {
  const now = new Map(unavailable);
  for (const id of new Set([...withoutEffect.keys(), ...now.keys()])) {
    if (now.has(id) === withoutEffect.has(id)) continue;
    if (now.has(id)) byId(id).setAttribute('aria-disabled', 'true');
    else byId(id).removeAttribute('aria-disabled');
  }
  withoutEffect = now;
}
// Why a click on the control would change nothing, or undefined when it acts.
export const whyNoEffect = (id) => withoutEffect.get(id);
