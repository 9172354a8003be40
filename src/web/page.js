// The page's entry script. It holds no rule of the game: it forwards the player's events to the
// core, as lines of the driver's protocol, and draws the core's answer. The modules it joins at
// start own the rest: core.js the core and its limits, sheet.js the sheet as drawn,
// current_character.js the character kept while the player works on it, kept_list.js
// "Karaktereim", storage.js the browser's storage, share_commands.js characters in and out,
// print_commands.js paper, bar.js the bar and its notices, menu.js the menu, explanations.js what
// a control does; links and files, the sheets to print and the list's dialog come when first
// asked for.

import { dismissNotice, reason, setUpBar, showNotice, tell, updateBar } from './bar.js';
import { core, limits, maxLine, startedAfterFault, whileStarting } from './core.js';
import { byId } from './elements.js';
import { setUpExplanations } from './explanations.js';
import {
  canKeep, characterToOpen, earlierTab, forgetEarlierTab, forgetTabCopy, hasTabCopy,
  keptCharacters, setAsideCharacter, setAsideText, useLimits,
} from './storage.js';
import { keptList, setUpKeptList } from './kept_list.js';
import { setUpMenu } from './menu.js';
import { setUpShareCommands } from './share_commands.js';
import { heading, markUnavailable, sheetBusy, show, whyNoEffect } from './sheet.js';
import { nextTask, whenIdle } from './tasks.js';
import {
  afterEvent, chosenNothing, keepFailed, keepNow, keepSoon, keptAsShown, lastingGranted,
  openedNotice, tellKeepFailed, tooLong, workOnKept,
} from './current_character.js';

useLimits(limits);
await nextTask();

// --- An event -----------------------------------------------------------------------------------

// The events that may put another character on the sheet, by the driver's words: the one shown
// is kept as it stands before they do. "restart" is the driver's fresh start of the program.
const replacing = new Set(['menu new', 'random', 'undo', 'redo', 'restart']);

function play(line) {
  const command = line.trim();
  // The driver's words: a command, then blanks.
  if (replacing.has(command) || replacing.has(command.split(/[ \t]/, 1)[0])) keepNow();
  const error = core.play(line.length > maxLine ? line.slice(0, maxLine) : line);
  redraw(line);
  return error;
}

const { refreshControl, refreshDescriptionsSoon, refreshExplanation } = setUpExplanations(core);
// The open "Játék" panel shows what the core holds after every event, an undo or redo too.
let refreshTable = () => {};

// Draws what the last event changed, from the core's one answer, and keeps the character.
// `line` is the event: a protocol line, or 'open' for a character opened from outside.
function redraw(line) {
  const changes = core.changes(afterEvent(line.trim()));
  show(changes);
  // After a click that put another character in place or cleared choices (a race change, a
  // trait released, "Új karakter", a character opened) a notice in the bar says what went and
  // offers to take it back, and what became of the kept one an opened character is; the next
  // change dismisses it.
  dismissNotice();
  const told = [changes.notice, openedNotice()].filter(Boolean).join(' ');
  if (told) showNotice(told, { undo: changes.notice ? () => play('undo') : null });
  updateBar(changes.status, changes.headingCut);
  markUnavailable(changes.unavailable);
  refreshExplanation();
  const focused = document.activeElement;
  if (focused && focused !== document.body) refreshControl(focused);
  refreshDescriptionsSoon();
  refreshTable(changes.closed);
  // The end of the program keeps the character at once: the end screen says whether it is kept.
  if (changes.closed) {
    keepNow();
    const text = core.character();
    byId('EndedKept').textContent = keptAsShown()
      ? 'A karaktered megmaradt a böngészőben, a Karaktereim között: az Újraindítás és az '
        + 'oldal újratöltése is visszahozza.' + (lastingGranted ? '' : ' Ha a böngészőnek '
        + 'helyre van szüksége, törölheti; a Letöltés a biztos megőrzés.')
      : tooLong || (keepFailed ? 'A böngésző nem engedte megőrizni a karaktert: az Újraindítás '
        + 'visszahozza, és a Letöltés megőrzi.'
        : chosenNothing(text) ? 'A kezdő karakteren nem választottál semmit, így nincs mit '
          + 'megőrizni.' : '');
  } else {
    keepSoon();
  }
}

// --- The player's events ------------------------------------------------------------------------

// A click toggles a box at once; the core's answer, written back, is what the box then shows.
byId('client').addEventListener('click', (event) => {
  const target = event.target;
  if (!target.matches('button.stat, input[type="checkbox"]')) return;
  const why = whyNoEffect(target.id);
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
setUpMenu(play);

// Ctrl+Z takes the last choice back, Ctrl+Shift+Z and Ctrl+Y play it again, as in the window.
// In the heading's two fields the browser's own undo of the typing keeps the keys.
document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || sheetBusy()) return;
  if (event.target.matches('#TablePanel :is(input, textarea)')) return;
  if (event.target === heading || event.target.id === 'BarName') return;
  const key = event.key.toLowerCase();
  const line = key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' ? 'redo' : null;
  if (!line) return;
  event.preventDefault();
  play(line);
});
// A command's key, as its button names it (aria-keyshortcuts, from the commands' table),
// clicks its button: Ctrl+P prints, Ctrl+O opens a file, as in the window.
document.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.shiftKey || event.altKey) return;
  const button = [...document.querySelectorAll('.sharing [aria-keyshortcuts]')].find(
    (b) => b.getAttribute('aria-keyshortcuts') === 'Control+' + event.key.toUpperCase());
  if (!button) return;
  event.preventDefault();
  button.click();
});
// A phone has no keyboard: the bar's buttons take back and play again.
setUpBar(play);

// --- The character at the table -----------------------------------------------------------------

// Each change is one step; the core's refusal is what the panel shows.
const table = () => JSON.parse(core.table());
const atTable = (call) => (line) => {
  const error = core[call](line);
  redraw(call);
  return error;
};
const playTable = atTable('tableLine');
byId('Table').addEventListener('click', async () => {
  const { showTable } = await import('./table_panel.js');
  refreshTable = await showTable({
    table,
    play: playTable,
    notes: atTable('notes'),
    opener: byId('Table'),
  });
});
// Ctrl+Shift+Up and Down: a hit point back, a hit point off, from anywhere but a field that
// moves its cursor by them. Before the first hit the character has them all.
document.addEventListener('keydown', (event) => {
  const step = { ArrowUp: 1, ArrowDown: -1 }[event.key];
  if (!step || !(event.ctrlKey || event.metaKey) || !event.shiftKey || event.altKey
    || event.target.matches('textarea, input:not([type="checkbox"], [type="radio"])')) return;
  event.preventDefault();
  playTable('hp ' + ((table().now ?? 0) + step));
});

// --- Ready --------------------------------------------------------------------------------------

// The character the player last worked on, rebuilt by the core; or what an earlier page kept for
// the tab. Message boxes of the past do not open again. Whatever the storage holds, the page
// shows only a character the core rebuilt exactly, or the starting one. Should the core stop
// while it brings one back, that one is set aside, and its copy in the tab with it.
const toOpen = characterToOpen();
function setAsideStart() {
  setAsideCharacter(toOpen.id);
  if (hasTabCopy() && setAsideText(toOpen.text)) forgetTabCopy(toOpen.id);
}
if (toOpen) whileStarting(setAsideStart);
const earlier = toOpen ? null : earlierTab();
let restoreError = '';
if (toOpen) {
  restoreError = core.restore(toOpen.text);
  if (restoreError) setAsideStart();
  else workOnKept(toOpen, toOpen.fromTab);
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
  workOnKept({ text: null, changed: Date.now() });
  if (restoreError ? setAsideText(asText) : keptAsShown() || chosenNothing(core.character())) {
    forgetEarlierTab();
  }
}
await nextTask();
const first = core.changes(false);
show({ ...first, messages: [] });
updateBar(first.status);
// The document describes the starting sheet's clicks, and on it every control acts. A character
// brought back marks the controls that would change nothing, and describes its own clicks as
// soon as the browser has time, a few controls at a time.
if (toOpen || earlier) {
  await nextTask();
  markUnavailable(first.unavailable);
  refreshDescriptionsSoon();
}
if (startedAfterFault > 0) {
  tell('A karaktergenerátor belső hibába ütközött, ezért újraindult: a legutóbb megőrzött '
    + 'karakter látszik, a közben tett utolsó választások nélkül.');
}
whileStarting(null);
if (restoreError || earlier?.unreadable) {
  tell('Az előző karaktert nem lehetett visszaállítani, ezért a kezdő karakter látszik '
    + '(a régi szöveg félretéve megmaradt a böngészőben).'
    + (restoreError ? ' ' + reason(restoreError) : ''));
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

// --- Sharing and opening -----------------------------------------------------------------------

const { openCharacter, link } = await setUpShareCommands({ redraw });
// "Véletlen karakter": a seed from the browser's own random source, which the core turns into
// a character as the driver's `random` line does.
byId('RandomCharacter').addEventListener('click', () => {
  play('random ' + crypto.getRandomValues(new BigUint64Array(1))[0]);
});

// --- The kept characters ------------------------------------------------------------------------

setUpKeptList({ play, redraw });

// --- Ready for tools ----------------------------------------------------------------------------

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
  link,
  // The characters kept in the browser, each with its character text.
  kept: () => {
    keepNow();
    return keptList().map(({
      id, identity, text, changed, race, heading: name, error, current,
    }) => ({ id, identity, character: text, changed, race, name, error, current }));
  },
};

// Installed from the browser, the page opens without network.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
