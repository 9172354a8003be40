// The page's script. It holds no rule of the game: it forwards the player's events to the core,
// as lines of the driver's protocol, and writes the elements the core reports as changed.

import {
  canKeep, characterToOpen, deletedCharacters, discard, earlierTab, emptyBin, forget,
  forgetEarlierTab, forgetTabCopy, hasTabCopy, keep, keepInTab, keptCharacter, keptCharacters,
  maxTime, newId, restoreDeleted, setAsideCharacter, setAsideText, useLimits, workOn,
} from './keeping.js';
import {
  dismissNotice, endWarning, setUpBar, showNotice, tell, updateBar, warn,
} from './bar.js';
import { byId } from './elements.js';
import { setUpExplanations } from './explanations.js';
import { cancelIdle, nextTask, whenIdle } from './tasks.js';

const form = byId('Form1');
const ended = byId('Ended');
const dialog = byId('MessageBox');
const fileButton = document.querySelector('.menu > button');
const dropDown = document.querySelector('.drop-down');
const raceItems = [...document.querySelectorAll('input[name="race"]')];
const heading = byId('Edit93');

// The name the player typed into the trait heading ('' while it holds its caption), and the race
// selected: what the character is called in the bar, the printout, a file and the share sheet.
const typedName = () => (heading.value !== heading.defaultValue ? heading.value.trim() : '');
const raceShown = () => raceItems.find((item) => item.checked)?.parentElement.textContent.trim()
  ?? '';

// Until the core has loaded, the page shows the starting character and takes no event.
window.duskarnSheet = { ready: false, play: () => 'the page is still loading', dump: () => '' };

// Without the core the sheet would look usable and ignore every tap: say so, and show the
// controls as out of use.
function unavailable() {
  const notice = document.createElement('p');
  notice.setAttribute('role', 'alert');
  notice.textContent = 'A karaktergenerátor nem tudott elindulni ebben a böngészőben, ezért az oldal '
    + 'most nem használható. Töltsd be újra az oldalt, vagy nyisd meg egy újabb böngészőben.';
  byId('Notices').append(notice);
  form.classList.add('unavailable');
  for (const part of [byId('client'), document.querySelector('.menubar')]) part.inert = true;
}

// Should the core ever stop on an internal fault, every later call would throw, and the page
// would show a state the core no longer holds. Instead the page starts again at once, from the
// character last kept, and says so. A character that stops the core while it is brought back is
// set aside; a third start in a row that ends so leaves the page out of use rather than starting
// again, and a good start counts from none again.
const failedKey = 'duskarn-core-failed';
let startedAfterFault = 0;
try {
  startedAfterFault = Number(sessionStorage.getItem(failedKey)) || 0;
  sessionStorage.removeItem(failedKey);
} catch {
  // Without the tab's storage the page cannot count its starts: it starts as if none failed.
}
let starting = true;
let failed = false;
let toOpen = null; // the kept character the start brings back
// Sets aside the character the start could not bring back, and the tab's own copy of it.
function setAsideStart() {
  setAsideCharacter(toOpen.id);
  if (hasTabCopy() && setAsideText(toOpen.text)) forgetTabCopy(toOpen.id);
}
function coreFailed() {
  if (failed) return;
  failed = true;
  if (starting && toOpen) setAsideStart();
  try {
    sessionStorage.setItem(failedKey, String(startedAfterFault + 1));
  } catch {
    // Counted or not, the page starts again.
  }
  if (startedAfterFault < 2) location.reload();
  else unavailable();
}

// A WebAssembly module of ours as an object of its calls. Each takes a text or a file's bytes and
// answers with a text: the page writes the argument into the module's inbox, at most as much as
// it takes, and reads the answer from its outbox. A call that throws means the module stopped.
let inboxBytes = 0; // until the core has told its limits
const encoder = new TextEncoder();
const decoder = new TextDecoder();
function callsOf(module, names, failed) {
  const call = (name, input = '') => {
    try {
      const bytes = typeof input === 'string' ? encoder.encode(input) : input;
      const length = Math.min(bytes.length, inboxBytes);
      // The room first: making it may grow the module's memory, which replaces HEAPU8.
      const at = module._duskarn_inbox(length);
      module.HEAPU8.set(bytes.subarray(0, length), at);
      const answered = module['_duskarn_' + name]();
      const from = module._duskarn_outbox();
      return decoder.decode(module.HEAPU8.subarray(from, from + answered));
    } catch (error) {
      failed();
      throw error;
    }
  };
  return Object.fromEntries(names.map((name) => [name, (input) => call(name, input)]));
}
let core;
try {
  const { default: loadDuskarnCore } = await import('./duskarn_core.js');
  core = callsOf(await loadDuskarnCore(), ['play', 'dump', 'changes', 'explain',
    'explainComplete', 'character', 'open', 'limits', 'link', 'openLink', 'restore',
    'unavailable', 'status', 'summary', 'notice'], coreFailed);
  const notice = core.notice;
  core.notice = (previousKept) => notice(previousKept ? '1' : '');
  inboxBytes = JSON.parse(core.limits()).inboxBytes;
} catch (error) {
  unavailable();
  throw error;
}
// What the core takes at most. Whatever the page hands it is measured first, so that no input
// is copied into the core whole only to be refused there.
const limits = JSON.parse(core.limits());
useLimits(limits);
// The longest line is a `type` line, whose text the core cuts at its limit: the page hands over
// just enough to show the core that the limit was passed (a character takes at most two UTF-16
// units).
const maxLine = 'type '.length + 2 * (limits.headingCharacters + 1);
// A character text's bytes, at most one more than the core opens: a longer text is refused by
// its length, and no more of it is copied in.
function textBytes(text) {
  const head = text.length > limits.textBytes ? text.slice(0, limits.textBytes + 1) : text;
  return new TextEncoder().encode(head).subarray(0, limits.textBytes + 1);
}
await nextTask();

// --- The character kept in the browser ----------------------------------------------------------

// The page works on one kept character at a time, under its id. It is saved after the change is
// drawn, in the idle time after it, and at once when the tab is hidden or closed. A sheet with no
// choice yet is not kept: there is nothing to lose.
let currentId = newId();
let savedText = null; // what the storage holds for currentId, null when nothing yet
let keepFailed = false;
let pendingKeep = 0;
const chosenNothing = (text) => !/^[^#\n]/m.test(text);

// While the character is not kept, a warning says so, and stays until it is kept again. Where
// the tab's own storage took it, a reload in this tab still brings it back.
function tellKeepFailed(why = 'A böngésző nem engedi megőrizni a karaktert', inTab = false) {
  keepFailed = true;
  warn(why + (inTab ? ': ebben a böngészőlapban az újratöltés visszahozza, de a böngészőlap vagy a böngésző '
    + 'bezárásakor elveszne.' : ': újratöltéskor vagy a böngésző bezárásakor elveszne.')
    + ' A Letöltés megőrzi.', { text: 'Letöltés', run: async () => (await sharing()).download() });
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
let lastingGranted = false;
let lastingAsked = false;
navigator.storage?.persisted?.().then((granted) => { lastingGranted = granted; }, () => {});
function askForLastingStorage() {
  if (lastingAsked || lastingGranted) return;
  lastingAsked = true;
  navigator.storage?.persist?.().then((granted) => { lastingGranted = granted; }, () => {});
}

function keepNow() {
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
    tell('Ezt a karaktert egy másik böngészőlapon is módosították: ez a változat külön megmaradt a '
      + 'Karaktereim között.');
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
function keepSoon() {
  if (pendingKeep) return;
  pendingKeep = whenIdle(keepNow, { timeout: 500 });
}
addEventListener('pagehide', () => { if (pendingKeep) keepNow(); });
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden' && pendingKeep) keepNow();
});

// Work on another character from now on: one opened from the list, or a new one.
function workOnCharacter(id, text) {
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
let fork = null; // {from, fromText, to}

function startFork() {
  keepNow();
  if (savedText === null) return; // nothing kept that the click could write over
  fork = { from: currentId, fromText: savedText, to: newId(), fresh: true };
  currentId = fork.to;
  savedText = null;
}

// The click that started the fork changed nothing (a character text refused, the program ended).
function cancelFork() {
  if (!fork?.fresh) return;
  currentId = fork.from;
  savedText = fork.fromText;
  fork = null;
}

function settleFork(line, changed) {
  if (!fork) return;
  if (fork.fresh) {
    if (changed) fork.fresh = false; // the click that started it
    else cancelFork();
    return;
  }
  if (line !== 'undo' && line !== 'redo') {
    fork = null;
    return;
  }
  const text = core.character();
  if (line === 'undo' && currentId === fork.to && text === fork.fromText) {
    if (savedText !== null) discard(fork.to);
    currentId = fork.from;
    savedText = text;
    workOn(currentId);
  } else if (line === 'redo' && currentId === fork.from && text !== fork.fromText) {
    currentId = fork.to;
    savedText = null;
  }
}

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

// Writes what changed.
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

function play(line) {
  const command = line.trim();
  // The driver's words: a command, then blanks.
  if (command === 'menu new' || command.split(/[ \t]/, 1)[0] === 'random') startFork();
  // The driver's fresh start of the program: the starting character, the kept one kept.
  if (command === 'restart') keepNow();
  const error = core.play(line.length > maxLine ? line.slice(0, maxLine) : line);
  if (command === 'restart' && !error) workOnCharacter(newId(), null);
  redraw(line);
  return error;
}

// Draws what the last event changed and keeps the character. `line` is the event: a protocol
// line, or 'open' for a character opened from outside.
function redraw(line) {
  const changes = JSON.parse(core.changes());
  show(changes);
  settleFork(line.trim(), changes.edits.length > 0 || changes.boxes.length > 0 || 'race' in changes);
  offerUndo(changes);
  refreshBar(changes.headingCut);
  markUnavailable();
  refreshExplanation();
  const focused = document.activeElement;
  if (focused && focused !== document.body) refreshControl(focused);
  refreshDescriptionsSoon();
  // The end of the program keeps the character at once: the end screen says whether it is kept.
  if (changes.closed) {
    keepNow();
    const text = core.character();
    byId('EndedKept').textContent = savedText === text
      ? 'A karaktered megmaradt a böngészőben, a Karaktereim között: az Újraindítás és az '
        + 'oldal újratöltése is visszahozza.' + (lastingGranted ? '' : ' Ha a böngészőnek '
        + 'helyre van szüksége, törölheti; a Letöltés a biztos megőrzés.')
      : keepFailed ? 'A böngésző nem engedte megőrizni a karaktert: az Újraindítás visszahozza, '
        + 'és a Letöltés megőrzi.'
        : chosenNothing(text) ? 'A kezdő karakteren nem választottál semmit, így nincs mit '
          + 'megőrizni.' : '';
  } else {
    keepSoon();
  }
}

// After an attempt to open a character from a link or a file: what went wrong, in the message
// box the window would show, or the opened character with the offer to go back.
function opened(error) {
  if (error) {
    cancelFork();
    waiting.push(['Karakter megnyitása', error, true]);
    showNextMessage();
    return error;
  }
  redraw('open');
  return '';
}

// --- Taking a choice back -------------------------------------------------------------------------

// Ctrl+Z takes the last choice back, Ctrl+Shift+Z and Ctrl+Y play it again, as in the window.
// In the heading's two fields the browser's own undo of the typing keeps the keys.
document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || dialog.open || form.hidden) return;
  if (event.target === heading || event.target.id === 'BarName') return;
  const key = event.key.toLowerCase();
  const line = key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' ? 'redo' : null;
  if (!line) return;
  event.preventDefault();
  play(line);
});

// A phone has no keyboard: the bar's buttons take back and play again. After a click that put
// another character in place or cleared choices (a race change, a trait released, "Új
// karakter", a character opened in place of the one shown) a notice in the bar says what went
// and offers to take it back; the next change dismisses it.
setUpBar(play);

// The core words the notice after an event: what a race change, a released trait or "Új
// karakter" cleared, or that another character took the sheet's place.
function offerUndo(changes) {
  dismissNotice();
  if (changes.closed) return;
  const message = core.notice(Boolean(fork) && !keepFailed);
  if (message) showNotice(message, { undo: () => play('undo') });
}

// The bar: the name the player typed, the race, the points left, the tags and traits used. A
// name the limit cut is written back even into the field the player types in.
function refreshBar(cut = false) {
  updateBar(JSON.parse(core.status()), cut);
}

// A "+", "-" or box a click would change nothing on shows as out of use, and a tap on it says
// why instead of acting: the core plays each on a copy of the sheet after every event.
let withoutEffect = new Map(); // control id -> why a click on it would change nothing
function markUnavailable() {
  const now = new Map(JSON.parse(core.unavailable()));
  for (const id of new Set([...withoutEffect.keys(), ...now.keys()])) {
    if (now.has(id) === withoutEffect.has(id)) continue;
    if (now.has(id)) byId(id).setAttribute('aria-disabled', 'true');
    else byId(id).removeAttribute('aria-disabled');
  }
  withoutEffect = now;
}

// --- Explanations -------------------------------------------------------------------------------

const { refreshControl, refreshDescriptionsSoon, refreshExplanation } = setUpExplanations(core);

// --- The player's events ------------------------------------------------------------------------

// A click toggles a box at once; the core's answer, written back, is what the box then shows.
byId('client').addEventListener('click', (event) => {
  const target = event.target;
  if (!target.matches('button.stat, input[type="checkbox"]')) return;
  const why = withoutEffect.get(target.id);
  if (why !== undefined) {
    event.preventDefault(); // a box keeps its tick as it was
    tell('Most nem változtat semmin' + (why ? ': ' + why : '') + '.');
    return;
  }
  play('click ' + target.id);
});
// Arrow keys choose a race as a click does; the selected race runs nothing.
byId('RadioGroup1').addEventListener('change', (event) => play('race ' + event.target.value));
heading.addEventListener('input', (event) => play('type ' + event.target.value));
// The program starts again with the focus where a new window puts it, on the first control of its
// first panel (the page shows the races before it), and with the character kept, as a reload
// would bring it back.
byId('Restart').addEventListener('click', () => {
  if (core.restore(core.character())) core.play('restart');
  redraw('restart');
  document.querySelector('#Panel1 :is(input, button):not([tabindex="-1"])').focus();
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

// The character the player last worked on, rebuilt by the core; or what an earlier page kept for
// the tab. Message boxes of the past do not open again. Whatever the storage holds, the page
// shows only a character the core rebuilt exactly, or the starting one.
toOpen = characterToOpen();
const earlier = toOpen ? null : earlierTab();
let restoreError = '';
if (toOpen) {
  restoreError = core.restore(toOpen.text);
  if (restoreError) setAsideStart();
  else workOnCharacter(toOpen.id, toOpen.text);
} else if (earlier?.text !== undefined) {
  restoreError = core.restore(earlier.text);
} else if (earlier?.lines) {
  // Lines that do not all play are kept aside as they were.
  restoreError = earlier.lines.map((line) => core.play(line)).find((error) => error) ?? '';
  // Lines that leave the program would open on the end screen: they are set aside as well.
  if (!restoreError && JSON.parse(core.status()).closed) {
    restoreError = 'a mentett lépések a programból való kilépéssel végződnek.';
  }
  if (restoreError) core.play('restart');
}
if (earlier && !earlier.unreadable) {
  const asText = earlier.text ?? earlier.stored;
  keepNow();
  if (restoreError ? setAsideText(asText) : savedText !== null || chosenNothing(core.character())) {
    forgetEarlierTab();
  }
}
await nextTask();
show({ ...JSON.parse(core.changes()), messages: [] });
refreshBar();
// The document describes the starting sheet's clicks, and on it every control acts. A character
// brought back marks the controls that would change nothing, and describes its own clicks as
// soon as the browser has time, a few controls at a time.
if (toOpen || earlier) {
  await nextTask();
  markUnavailable();
  refreshDescriptionsSoon();
}
starting = false;
if (startedAfterFault > 0) {
  tell('A karaktergenerátor belső hibába ütközött, ezért újraindult: a legutóbb megőrzött '
    + 'karakter látszik, a közben tett utolsó választások nélkül.');
  startedAfterFault = 0;
}
if (restoreError || earlier?.unreadable) {
  tell('Az előző karaktert nem lehetett visszaállítani, ezért a kezdő karakter látszik '
    + '(a régi szöveg félretéve megmaradt a böngészőben).'
    + (restoreError ? ' Ok: ' + restoreError : ''));
}
// Entries this page cannot read are moved aside, once, and the player is told.
whenIdle(() => {
  const { unreadable } = keptCharacters();
  if (unreadable > 0 && !restoreError) {
    tell(unreadable + ' megőrzött karaktert nem lehetett beolvasni, de '
      + (unreadable === 1 ? 'megmaradt' : 'mind megmaradtak') + ' a böngészőben.');
  }
});
if (!canKeep()) tellKeepFailed();

// What a shared or downloaded character is called: its typed name, else its race.
const sharedName = () => typedName() || raceShown() || 'karakter';

// Opens a character text, a file's bytes ({bytes}) or a link's fragment ({fragment}) in place of
// the one shown, as one undoable step; the one shown stays kept.
function openCharacter(what) {
  startFork();
  if (typeof what === 'string' || what.bytes) {
    const bytes = typeof what === 'string' ? textBytes(what) : what.bytes;
    // The bytes go to the core as they are; it takes no more than it can judge.
    return opened(core.open(bytes.subarray(0, limits.textBytes + 1)));
  }
  return opened(core.openLink(what.fragment.slice(0, limits.linkBytes + 1)));
}

// --- Sharing ------------------------------------------------------------------------------------

// The page's address with the character in its fragment.
const linkStart = '#k=';
const linkTo = (fragment) => location.href.split('#')[0] + '#' + fragment;

// Sharing comes when it is first asked for, so that a first visit does not wait for it.
let sharingCommands = null;
async function sharing() {
  if (!sharingCommands) {
    const { setUpSharing } = await import('./sharing.js');
    sharingCommands ??= setUpSharing({
      core, limits, link: () => linkTo(core.link()), open: openCharacter, opened, inform: tell,
      name: sharedName,
    });
  }
  return sharingCommands;
}
for (const [id, command] of [['Share', 'share'], ['Download', 'download']]) {
  byId(id).addEventListener('click', async () => (await sharing())[command]());
}
// "Véletlen karakter": a seed from the browser's own random source, which the core turns into
// a character as the driver's `random` line does.
byId('RandomCharacter').addEventListener('click', () => {
  play('random ' + crypto.getRandomValues(new BigUint64Array(1))[0]);
});
// "Megnyitás" asks the browser for a file at once, while the tap still counts as the player's.
const picker = byId('OpenFile');
byId('Open').addEventListener('click', () => picker.click());
picker.addEventListener('change', async () => {
  const file = picker.files[0];
  picker.value = '';
  if (file) (await sharing()).openFile(file);
});
document.addEventListener('dragover', (event) => {
  if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
});
document.addEventListener('drop', async (event) => {
  const file = event.dataTransfer?.files[0];
  if (!file) return;
  event.preventDefault();
  (await sharing()).openFile(file);
});
async function openAddress() {
  if (location.hash.startsWith(linkStart)) (await sharing()).openAddress();
}
addEventListener('hashchange', openAddress);
await openAddress();

// --- On paper ----------------------------------------------------------------------------------

// Printing and "Összevetés" come when first asked for (printing.js), so that the page's start
// does not wait for them. Should they fail to come, the player is told, and the browser prints
// the sheet as the screen shows it.
let printingCommands = null;
async function printing() {
  printingCommands ??= import('./printing.js').then(({ setUpPrinting }) => setUpPrinting({
    character: () => core.character(), callsOf, inboxBytes, tell,
  }));
  try {
    return await printingCommands;
  } catch (error) {
    printingCommands = null;
    throw error;
  }
}
async function printCharacters(texts) {
  try {
    await (await printing()).print(texts);
  } catch {
    tell('A karakterlap most nem készíthető el: a böngésző az oldalt nyomtatja ki, '
      + 'ahogy a képernyőn látszik.');
    print();
  }
}
async function compareCharacters(texts) {
  try {
    return await (await printing()).compare(texts);
  } catch {
    return { error: 'Az összevetés most nem készíthető el.' };
  }
}
byId('Print').addEventListener('click', () => printCharacters());
document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.shiftKey || event.altKey
      || event.key.toLowerCase() !== 'p') return;
  event.preventDefault();
  printCharacters();
});

// --- The kept characters ------------------------------------------------------------------------

// Each kept character as the list shows it: what the core reads from its text without opening it.
function keptList() {
  return keptCharacters().characters.map((entry) => ({ ...listed(entry), current: entry.id === currentId }));
}

// Opens a kept character in place of the one shown; the one shown stays kept.
function openKept(id, text) {
  keepNow();
  const error = core.restore(text);
  if (error) {
    setAsideCharacter(id);
    tell('Ezt a karaktert nem lehetett visszaállítani; félretéve megmaradt a böngészőben. Ok: '
      + error);
    return;
  }
  workOnCharacter(id, text);
  redraw('restart');
}

// A new character from the start, as a fresh start of the program; the one shown stays kept.
function newCharacter() {
  play('restart');
}

// Deletes a kept character: it goes to "Törölt karakterek", and the notice offers it back at
// once. The one shown goes with it, and the sheet starts afresh.
function forgetKept(id, name) {
  if (id === currentId) newCharacter();
  if (fork && (id === fork.from || id === fork.to)) fork = null;
  if (!forget(id)) {
    tell('A böngésző nem engedte a Törölt karakterek közé tenni: a Karaktereim között maradt.');
    return;
  }
  // A name that ends a sentence itself ("Halálkarom, 2026. dec. 17.") takes no second full stop.
  const told = ['Törölted: ', { name }, (name.endsWith('.') ? ' ' : '. ')
    + 'A Törölt karakterek között megvan, amíg ki nem üríted.'];
  showNotice(told, {
    undo: () => restoreKept(id),
  });
}

// "Másolat": a kept character kept again under a new id, to try a variant; the copy is the newest.
function copyKept(text) {
  if (!keep(newId(), text)) tellKeepFailed();
}

function restoreKept(id) {
  if (!restoreDeleted(id)) {
    tell('A böngésző nem engedte visszaállítani: a Törölt karakterek között maradt.');
  }
}

// What the list shows of a stored entry: what the core reads from its text without opening it.
const listed = (entry) => ({ ...entry, ...JSON.parse(core.summary(entry.text)) });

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

// The driver's protocol, for tools that play the page as they play duskarn-sheet, and the
// character as text and link.
window.duskarnSheet = {
  ready: true,
  play,
  dump: () => core.dump(),
  character: () => core.character(),
  open: (text) => {
    const error = openCharacter(String(text));
    return error ? { error } : { ok: true };
  },
  link: () => linkTo(core.link()),
  // The characters kept in the browser, each with its character text.
  kept: () => {
    keepNow();
    return keptList().map(({ id, text, changed, race, heading: name, error, current }) => ({
      id, character: text, changed, race, name, error, current,
    }));
  },
};

// Installed from the browser, the page opens without network.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
