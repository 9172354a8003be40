// The bar over the sheet: the character at a glance (its name, race, the points left, the tags
// and traits used) and "Visszavonás" / "Újra", in view however far the sheet is scrolled on a
// phone, which has no Ctrl+Z. Under it, notices: what a click took away, with the offer to take
// it back, and what the page did on its own. A notice stays until the next change.

import { byId } from './elements.js';

const notices = byId('Notices');
const undoButton = byId('Undo');
const redoButton = byId('Redo');
let notice = null;

export function dismissNotice() {
  notice?.remove();
  notice = null;
}

// Shows a notice: its text, and the offer to undo, a link to copy by hand, or an action of its
// own ({text, run}). The text may be a list of parts, where {name} is a name the player typed:
// it keeps its own direction, so that right-to-left letters in it turn nothing around it.
export function showNotice(message, { undo = null, link = '', action = null } = {}) {
  dismissNotice();
  notice = document.createElement('div');
  notice.className = 'undo-notice';
  notice.setAttribute('role', 'status');
  const text = document.createElement('p');
  for (const part of [message].flat()) {
    text.append(typeof part === 'string' ? part
      : Object.assign(document.createElement('bdi'), { textContent: part.name }));
  }
  notice.append(text);
  if (link) {
    const field = document.createElement('input');
    field.type = 'text';
    field.readOnly = true;
    field.value = link;
    field.setAttribute('aria-label', 'A karakter linkje');
    field.addEventListener('focus', () => field.select());
    notice.append(field);
  }
  const offers = [undo && ['Visszavonás', undo], action && [action.text, action.run]];
  for (const [label, run] of offers.filter(Boolean)) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', () => {
      dismissNotice();
      run();
    });
    notice.append(button);
  }
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'close';
  close.setAttribute('aria-label', 'Értesítés bezárása');
  close.addEventListener('click', dismissNotice);
  notice.append(close);
  notices.append(notice);
}

// A refusal's reason after a sentence of its own: "Az ok: a karakterszöveg …" (the core's
// reason opens a sentence of its own, with a capital).
export function reason(why) {
  return 'Az ok: ' + why.charAt(0).toLowerCase() + why.slice(1);
}

export function tell(message, link = '') {
  showNotice(message, { link });
}

// A warning that stays, above the notices, until what it warns of is over: its text and an
// action of its own ({text, run}).
let warning = null;
export function warn(message, action = null) {
  if (warning?.firstChild.textContent === message) return;
  endWarning();
  warning = document.createElement('div');
  warning.className = 'undo-notice warning';
  warning.setAttribute('role', 'alert');
  const text = document.createElement('p');
  text.textContent = message;
  warning.append(text);
  if (action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = action.text;
    button.addEventListener('click', action.run);
    warning.append(button);
  }
  notices.prepend(warning);
}

export function endWarning() {
  warning?.remove();
  warning = null;
}

// Wires the bar's buttons to the player's undo and redo, and its name to the trait heading: one
// text, two places to type it.
export function setUpBar(play) {
  undoButton.addEventListener('click', () => play('undo'));
  redoButton.addEventListener('click', () => play('redo'));
  byId('BarName').addEventListener('input', (event) => play('type ' + event.target.value));
}

// Brings the bar up to the sheet. `status` is the core's, in the window's words: the name the
// player typed, the race, the counts, and what can be taken back and played again.
export function updateBar(status, cut = false) {
  const nameField = byId('BarName');
  // The field the player types in keeps what they typed, and the cursor where it is, unless the
  // name's limit cut it.
  if ((cut || document.activeElement !== nameField) && nameField.value.trim() !== status.name) {
    nameField.value = status.name;
  }
  // The tab says whose sheet it shows.
  if (document.title !== status.windowTitle) document.title = status.windowTitle;
  for (const [id, text] of [['BarRace', status.race], ['BarCounts', status.counts]]) {
    const field = byId(id);
    if (field.textContent !== text) field.textContent = text;
  }
  // Where the line is too short, the counts are cut: the pointer shows them whole.
  byId('BarCounts').title = status.counts;
  // A button that would do nothing is out of use.
  for (const [button, can] of [[undoButton, status.undo], [redoButton, status.redo]]) {
    if (button.disabled !== !can) button.disabled = !can;
  }
}
