// The page's script. It holds no rule of the game: it forwards the player's events to the core,
// as lines of the driver's protocol, and writes the elements the core reports as changed.

import loadDuskarnCore from './duskarn_core.js';

const byId = (id) => document.getElementById(id);
const form = byId('Form1');
const ended = byId('Ended');
const dialog = byId('MessageBox');
const fileButton = document.querySelector('.menu > button');
const dropDown = document.querySelector('.drop-down');
const raceItems = [...document.querySelectorAll('input[name="race"]')];

// Until the core has loaded, the page shows the starting character and takes no event.
window.duskarnSheet = { ready: false, play: () => 'the page is still loading', dump: () => '' };

const core = await loadDuskarnCore();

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

function show(changes) {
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
    if (box.checked !== checked) box.checked = checked;
    if (box.disabled === enabled) box.disabled = !enabled;
    if (box.parentElement.hidden === visible) box.parentElement.hidden = !visible;
  }
  if ('race' in changes) {
    raceItems.forEach((item, i) => { item.checked = i === changes.race; });
  }
  waiting.push(...changes.messages);
  showNextMessage();
  // A browser tab cannot be closed from the page: the sheet goes, and the page says so.
  if (form.hidden !== changes.closed) {
    form.hidden = changes.closed;
    ended.hidden = !changes.closed;
    if (changes.closed) byId('Restart').focus();
  }
}

function play(line) {
  const error = core.play(line);
  show(JSON.parse(core.changes()));
  return error;
}

// --- The player's events ------------------------------------------------------------------------

// A click toggles a box at once; the core's answer, written back, is what the box then shows.
byId('client').addEventListener('click', (event) => {
  const target = event.target;
  if (target.matches('button.stat, input[type="checkbox"]')) play('click ' + target.id);
});
// Arrow keys choose a race as a click does; the selected race runs nothing.
byId('RadioGroup1').addEventListener('change', (event) => play('race ' + event.target.value));
byId('Edit93').addEventListener('input', (event) => play('type ' + event.target.value));
// The program starts again with the focus where a new window puts it: on the first control.
byId('Restart').addEventListener('click', () => {
  play('restart');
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

// --- Fitting narrower screens ---------------------------------------------------------------------

const sheetWidth = form.offsetWidth;
function fit() {
  const scale = Math.min(1, document.documentElement.clientWidth / sheetWidth);
  form.style.zoom = scale < 1 ? String(scale) : '';
}
window.addEventListener('resize', fit);
fit();

// --- Ready --------------------------------------------------------------------------------------

// The driver's protocol, for tools that play the page as they play duskarn-sheet.
window.duskarnSheet = { ready: true, play, dump: () => core.dump() };
show(JSON.parse(core.changes()));

// Installed from the browser, the page opens without network.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
