// The page's script. It holds no rule of the game: it forwards the player's events to the core,
// as lines of the driver's protocol, and writes the elements the core reports as changed.

import { keep, keptText, oldLines, setAside } from './keeping.js';
import { linkTo, setUpSharing } from './sharing.js';

const byId = (id) => document.getElementById(id);
const form = byId('Form1');
const ended = byId('Ended');
const dialog = byId('MessageBox');
const fileButton = document.querySelector('.menu > button');
const dropDown = document.querySelector('.drop-down');
const raceItems = [...document.querySelectorAll('input[name="race"]')];
const heading = byId('Edit93');

// Until the core has loaded, the page shows the starting character and takes no event.
window.duskarnSheet = { ready: false, play: () => 'the page is still loading', dump: () => '' };

// Without the core the sheet would look usable and ignore every tap: say so, and show the
// controls as out of use.
function unavailable() {
  const notice = document.createElement('p');
  notice.setAttribute('role', 'alert');
  notice.textContent = 'A karaktergenerátor nem tudott elindulni ebben a böngészőben, ezért a lap '
    + 'most nem használható. Töltsd be újra az oldalt, vagy nyisd meg egy újabb böngészőben.';
  byId('Notices').append(notice);
  form.classList.add('unavailable');
  for (const part of [byId('client'), document.querySelector('.menubar')]) part.inert = true;
}

let core;
try {
  const { default: loadDuskarnCore } = await import('./duskarn_core.js');
  core = await loadDuskarnCore();
} catch (error) {
  unavailable();
  throw error;
}

// --- The sheet kept for the tab -----------------------------------------------------------------

// The character is saved after the change is drawn, in the idle time after it, and at once when
// the tab is hidden or closed.
let pendingKeep = 0;
let keepFailed = false;
function keepNow() {
  cancelIdle(pendingKeep);
  pendingKeep = 0;
  if (keep(core.character()) || keepFailed) return;
  keepFailed = true;
  tell('A böngésző nem engedi megőrizni a karaktert ebben a lapon: újratöltéskor elveszne. '
    + 'A Letöltés vagy a Megosztás megőrzi.');
}
function keepSoon() {
  if (pendingKeep) return;
  pendingKeep = whenIdle(keepNow, { timeout: 500 });
}
addEventListener('pagehide', () => { if (pendingKeep) keepNow(); });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && pendingKeep) keepNow();
});

// --- Writing what changed ---------------------------------------------------------------------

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

// Writes what changed; returns how many boxes lost their tick.
function show(changes) {
  let unticked = 0;
  // A new start of the program: the boxes the old one asked for went with it.
  if (changes.started) {
    waiting.length = 0;
    if (dialog.open) dialog.close();
  }
  for (const [n, text] of changes.edits) {
    const edit = byId('Edit' + n);
    // The trait heading already holds what the player typed; writing it again would move the
    // cursor.
    if (edit.value !== text) edit.value = text;
  }
  for (const [n, checked, visible, enabled] of changes.boxes) {
    const box = byId('CheckBox' + n);
    if (box.checked && !checked) ++unticked;
    if (box.checked !== checked) box.checked = checked;
    if (box.disabled === enabled) box.disabled = !enabled;
    if (box.parentElement.hidden === visible) box.parentElement.hidden = !visible;
  }
  if ('race' in changes) {
    raceItems.forEach((item, i) => { item.checked = i === changes.race; });
  }
  // On paper the sheet is headed by the character's name, once the player has typed one.
  byId('PrintTitle').textContent = heading.value !== heading.defaultValue && heading.value.trim()
    ? heading.value : document.title;
  waiting.push(...changes.messages);
  showNextMessage();
  // A browser tab cannot be closed from the page: the sheet goes, and the page says so.
  if (form.hidden !== changes.closed) {
    form.hidden = changes.closed;
    ended.hidden = !changes.closed;
    if (changes.closed) byId('Restart').focus();
  }
  return unticked;
}

function play(line) {
  const error = core.play(line);
  redraw(line);
  return error;
}

// Draws what the last event changed and keeps the character. `line` is the event: a protocol
// line, or 'open' for a character opened from outside.
function redraw(line) {
  const changes = JSON.parse(core.changes());
  const unticked = show(changes);
  offerUndo(line, changes, unticked);
  refreshExplanation();
  const focused = document.activeElement;
  if (focused && focused !== document.body) refreshControl(focused);
  refreshDescriptionsSoon();
  keepSoon();
}

// After an attempt to open a character from a link or a file: what went wrong, in the message
// box the window would show, or the opened character with the offer to go back.
function opened(error) {
  if (error) {
    waiting.push(['Karakter megnyitása', error, true]);
    showNextMessage();
    return error;
  }
  redraw('open');
  return '';
}

// --- Taking a choice back -------------------------------------------------------------------------

// Ctrl+Z takes the last choice back, Ctrl+Shift+Z and Ctrl+Y play it again, as in the window.
// In the heading the browser's own undo of the typing keeps the keys.
document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || dialog.open || form.hidden) return;
  if (event.target === heading) return;
  const key = event.key.toLowerCase();
  const line = key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' ? 'redo' : null;
  if (!line) return;
  event.preventDefault();
  play(line);
});

// A phone has no keyboard: after a click that cleared choices (a race change that unticked traits
// or tags, "Új karakter") or a character opened in place of the one shown, a notice offers to
// take it back. It sits above the sheet and covers none of it; the next choice, or its close
// button, dismisses it. The same kind of notice tells what the page did on its own.
let notice = null;

function dismissNotice() {
  notice?.remove();
  notice = null;
}

// Shows a notice: its text, and either the offer to undo or a link to copy by hand.
function showNotice(message, { undo = false, link = '' } = {}) {
  dismissNotice();
  notice = document.createElement('div');
  notice.className = 'undo-notice';
  notice.setAttribute('role', 'status');
  const text = document.createElement('p');
  text.textContent = message;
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
  if (undo) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Visszavonás';
    button.addEventListener('click', () => {
      dismissNotice();
      play('undo');
    });
    notice.append(button);
  }
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'close';
  close.setAttribute('aria-label', 'Értesítés bezárása');
  close.addEventListener('click', dismissNotice);
  notice.append(close);
  byId('Notices').append(notice);
}

function tell(message, link = '') {
  showNotice(message, { link });
}

function offerUndo(line, changes, unticked) {
  const command = line.trim();
  dismissNotice();
  if (changes.closed) return;
  const message = command === 'open'
    ? 'Megnyitottad a karaktert; az előzőt a Visszavonás hozza vissza.'
    : command === 'menu new' && (changes.edits.length > 0 || changes.boxes.length > 0)
      ? 'Új karakter: a lap visszaállt a kezdő állapotába.'
      : command.startsWith('race ') && unticked > 0
        ? 'Fajváltás: a kiválasztott jellemvonások és megjelölések törlődtek.'
        : '';
  if (message) showNotice(message, { undo: true });
}

// --- Explanations -------------------------------------------------------------------------------

const explanation = byId('Explanation');
const explanationText = byId('ExplanationText');
const explanationMore = byId('ExplanationMore');
const explanationComplete = byId('ExplanationComplete');
let explained = null; // [the elements explained, the row they are in, the button that asked]

// What a control does, in the player's words, and what a click on it would change now: the
// core's text, the same as the window's tooltip. The page's own text covers the rest.
function explanationOf(element) {
  return core.explain(element.id) || (element.getAttribute('aria-description') ?? element.title);
}

// Brings a control's tooltip and description up to the sheet: when the pointer comes to it, when
// it gains focus and after every event while it has it.
function refreshControl(element) {
  const control = element.closest('label')?.querySelector('input') ?? element;
  if (!control.id || !control.matches('button.stat, input[type="checkbox"], input[type="radio"]')) {
    return;
  }
  const text = core.explain(control.id);
  if (!text) return;
  const holder = control.closest('label') ?? control; // the tooltip shows over box and caption
  if (holder.title !== text) holder.title = text;
  if (control !== holder && control.getAttribute('aria-description') !== text) {
    control.setAttribute('aria-description', text);
  }
}
byId('client').addEventListener('mouseover', (event) => refreshControl(event.target));

// Every acting control's description follows the sheet too, for a screen reader that reads
// controls without focusing them: in the idle time after an event, so that the click is drawn
// first, and within half a second where the browser finds no idle time (a hidden or busy tab).
const actingControls = [...document.querySelectorAll(
  '#client button.stat, #client input[type="checkbox"], #client input[type="radio"]')];
const whenIdle = window.requestIdleCallback ?? ((task) => setTimeout(task, 0));
const cancelIdle = window.cancelIdleCallback ?? clearTimeout;
let pendingRefresh = 0;
function refreshDescriptionsSoon() {
  cancelIdle(pendingRefresh);
  pendingRefresh = whenIdle(() => actingControls.forEach(refreshControl), { timeout: 500 });
}
byId('client').addEventListener('focusin', (event) => refreshControl(event.target));

function showExplanation(elements, row, button = null) {
  explained?.[2]?.setAttribute('aria-expanded', 'false');
  explained = [elements, row, button];
  button?.setAttribute('aria-expanded', 'true');
  // Under the row where the sheet reflows, so that it covers nothing; under the window where the
  // window stands as it is (its rows are no boxes of their own there).
  const place = row && getComputedStyle(row).display !== 'contents' ? row : byId('client');
  if (place.nextElementSibling !== explanation) place.after(explanation);
  refreshExplanation();
}

function hideExplanation() {
  explained?.[2]?.setAttribute('aria-expanded', 'false');
  explained = null;
  explanation.hidden = true;
}

// The texts can change with the sheet: they are read again after every event. The controls of a
// row share sentences (a statistic's "+" says what the statistic is, too): each is said once.
function refreshExplanation() {
  if (!explained) return;
  const said = new Set();
  const paragraphs = [];
  for (const element of explained[0]) {
    if (!element.checkVisibility()) continue;
    const fresh = explanationOf(element).split(/(?<=[.!?])\s+/)
      .filter((sentence) => sentence && !said.has(sentence));
    fresh.forEach((sentence) => said.add(sentence));
    if (fresh.length > 0) paragraphs.push(fresh.join(' '));
  }
  explanationText.textContent = paragraphs.join('\n');
  explanation.hidden = paragraphs.length === 0;
  // Where the short text leaves changes out, "Részletek" lists them all.
  const complete = [];
  for (const element of explained[0]) {
    if (!element.checkVisibility()) continue;
    const full = core.explainComplete(element.id);
    if (!full || full === core.explain(element.id)) continue;
    const name = element.getAttribute('aria-label') ??
      element.closest('label')?.textContent ?? element.id;
    complete.push(name + ': ' + full.slice(full.indexOf('Most: ')));
  }
  explanationComplete.textContent = complete.join('\n');
  explanationMore.hidden = complete.length === 0;
}

// A row's button explains the controls of its row, without acting on any of them.
byId('client').addEventListener('click', (event) => {
  const button = event.target.closest('.info');
  if (!button) return;
  if (explained?.[2] === button) {
    hideExplanation();
    return;
  }
  showExplanation(button.dataset.explains.split(' ').map(byId), button.parentElement, button);
});
byId('ExplanationClose').addEventListener('click', () => {
  const button = explained?.[2];
  hideExplanation();
  button?.focus();
});
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && explained && !dialog.open) hideExplanation();
});

// From the keyboard the focused control explains itself. A pointer has the tooltip or the row's
// button; a tap focuses too, but showing the explanation then would move the rows under the finger.
let fromKeyboard = false;
document.addEventListener('keydown', () => { fromKeyboard = true; }, true);
document.addEventListener('pointerdown', () => { fromKeyboard = false; }, true);
byId('client').addEventListener('focusin', (event) => {
  const control = event.target;
  if (!fromKeyboard || control.classList.contains('info') || !explanationOf(control)) return;
  showExplanation([control], control.closest('.row'));
});

// --- The player's events ------------------------------------------------------------------------

// A click toggles a box at once; the core's answer, written back, is what the box then shows.
byId('client').addEventListener('click', (event) => {
  const target = event.target;
  if (target.matches('button.stat, input[type="checkbox"]')) play('click ' + target.id);
});
// Arrow keys choose a race as a click does; the selected race runs nothing.
byId('RadioGroup1').addEventListener('change', (event) => play('race ' + event.target.value));
heading.addEventListener('input', (event) => play('type ' + event.target.value));
// The program starts again with the focus where a new window puts it: on the first control, and
// with the character the tab keeps, as a reload would bring it back.
byId('Restart').addEventListener('click', () => {
  const kept = core.character();
  play('restart');
  if (!core.restore(kept)) redraw('restart');
  document.querySelector('#client :is(input, button):not([tabindex="-1"])').focus();
});

// --- The menu -----------------------------------------------------------------------------------

const dropDownItems = [...dropDown.querySelectorAll('button')];

function openMenu(open) {
  dropDown.hidden = !open;
  fileButton.setAttribute('aria-expanded', String(open));
  if (open) dropDownItems[0].focus();
}

fileButton.addEventListener('click', () => openMenu(dropDown.hidden));
for (const item of document.querySelectorAll('[data-menu]')) {
  item.addEventListener('click', () => {
    openMenu(false);
    play('menu ' + item.dataset.menu);
  });
}
document.addEventListener('click', (event) => {
  if (!dropDown.hidden && !event.target.closest('.menu')) openMenu(false);
});
// Tab out of the open menu closes it, as any other way out does.
fileButton.parentElement.addEventListener('focusout', (event) => {
  if (!fileButton.parentElement.contains(event.relatedTarget)) openMenu(false);
});
dropDown.addEventListener('keydown', (event) => {
  const at = dropDownItems.indexOf(document.activeElement);
  const move = { ArrowDown: 1, ArrowUp: -1 }[event.key];
  if (move) {
    dropDownItems[(at + move + dropDownItems.length) % dropDownItems.length].focus();
  } else if (event.key === 'Escape') {
    openMenu(false);
    fileButton.focus();
  } else {
    // The underlined letter runs its command, as in the window's menu.
    const item = dropDownItems.find((b) => b.dataset.key.toLowerCase() === event.key.toLowerCase());
    if (!item) return;
    item.click();
  }
  event.preventDefault();
});

// --- Ready --------------------------------------------------------------------------------------

// The character the tab had, rebuilt by the core; or what an earlier page kept, its lines played
// again. Message boxes of the past do not open again.
const kept = keptText();
const restoreError = kept === null ? '' : core.restore(kept);
if (kept === null) {
  for (const line of oldLines()) core.play(line);
}
show({ ...JSON.parse(core.changes()), messages: [] });
// The document describes the starting sheet's clicks; a character brought back describes its
// own at once, or a screen reader would read the start's.
if (kept !== null || oldLines().length > 0) actingControls.forEach(refreshControl);
else refreshDescriptionsSoon();
if (restoreError) {
  setAside(kept);
  tell('Az előző karaktert nem lehetett visszaállítani, ezért a kezdő karakter látszik '
    + '(a régi szöveg félretéve megmaradt). Ok: ' + restoreError);
}

// What the character is called: its name in the heading once the player typed one, else its race.
function characterName() {
  if (heading.value.trim() && heading.value !== heading.defaultValue) return heading.value.trim();
  return raceItems.find((item) => item.checked)?.parentElement.textContent.trim() ?? 'karakter';
}
const sharing = setUpSharing({ core, opened, inform: tell, name: characterName });
sharing.openAddress();

// The driver's protocol, for tools that play the page as they play duskarn-sheet, and the
// character as text and link.
window.duskarnSheet = {
  ready: true,
  play,
  dump: () => core.dump(),
  character: () => core.character(),
  open: (text) => {
    const error = opened(core.open(String(text)));
    return error ? { error } : { ok: true };
  },
  link: () => linkTo(core.link()),
};

// Installed from the browser, the page opens without network.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
