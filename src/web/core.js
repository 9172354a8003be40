// The core: the WebAssembly module that holds the whole program, as an object of its calls, with
// the limits it measures its inputs by. Should it fail to start, the page says so and takes no
// event; should it stop on an internal fault, the page starts again.

import { byId } from './elements.js';

// Until the core has loaded, the page shows the starting character and takes no event.
window.duskarnSheet = { ready: false, play: () => 'the page is still loading', dump: () => '' };

// Without the core the sheet would look usable and ignore every tap: say so, and show the
// controls as out of use.
function unavailable() {
  const notice = document.createElement('p');
  notice.setAttribute('role', 'alert');
  notice.textContent = 'A karaktergenerátor nem tudott elindulni ebben a böngészőben, ezért az '
    + 'oldal most nem használható. Töltsd be újra az oldalt, vagy nyisd meg egy újabb '
    + 'böngészőben.';
  byId('Notices').append(notice);
  byId('Form1').classList.add('unavailable');
  for (const part of [byId('client'), document.querySelector('.menubar')]) part.inert = true;
}

// Should the core ever stop on an internal fault, every later call would throw, and the page
// would show a state the core no longer holds. Instead the page starts again at once, from the
// character last kept, and says so. What the start was bringing back is set aside first (see
// whileStarting); a third start in a row that ends so leaves the page out of use rather than
// starting again, and a good start counts from none again.
const failedKey = 'duskarn-core-failed';
export let startedAfterFault = 0;
try {
  startedAfterFault = Number(sessionStorage.getItem(failedKey)) || 0;
  sessionStorage.removeItem(failedKey);
} catch {
  // Without the tab's storage the page cannot count its starts: it starts as if none failed.
}
let failed = false;
let setAsideOnFault = null;
function coreFailed() {
  if (failed) return;
  failed = true;
  setAsideOnFault?.();
  try {
    sessionStorage.setItem(failedKey, String(startedAfterFault + 1));
  } catch {
    // Counted or not, the page starts again.
  }
  if (startedAfterFault < 2) location.reload();
  else unavailable();
}
// While the page starts, a fault sets aside what `setAside` names: the character being brought
// back. The start ends with whileStarting(null), and then the page has told of a past fault.
export function whileStarting(setAside) {
  setAsideOnFault = setAside;
  if (!setAside) startedAfterFault = 0;
}

// A WebAssembly module of ours as an object of its calls. Each takes a text or a file's bytes and
// answers with a text: the page writes the argument into the module's inbox, at most as much as
// it takes, and reads the answer from its outbox. A call that throws means the module stopped.
export let inboxBytes = 0; // until the core has told its limits
const encoder = new TextEncoder();
const decoder = new TextDecoder();
export function callsOf(module, names, failedCall) {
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
      failedCall();
      throw error;
    }
  };
  return Object.fromEntries(names.map((name) => [name, (input) => call(name, input)]));
}

// The core's calls. `changes` answers an event at once with everything the page draws from it:
// what changed, the notice, the bar and the controls out of use (parsed).
export let core;
try {
  const { default: loadDuskarnCore } = await import('./duskarn_core.js');
  core = callsOf(await loadDuskarnCore(), ['play', 'dump', 'changes', 'now', 'nowComplete',
    'character', 'open', 'limits', 'link', 'openLink', 'restore', 'status', 'summary', 'identity',
    'table', 'tableLine', 'notes'],
  coreFailed);
  const changes = core.changes;
  core.changes = (previousKept) => JSON.parse(changes(previousKept ? '1' : ''));
  inboxBytes = JSON.parse(core.limits()).inboxBytes;
} catch (error) {
  unavailable();
  throw error;
}

// What the core takes at most. Whatever the page hands it is measured first, so that no input
// is copied into the core whole only to be refused there.
export const limits = JSON.parse(core.limits());
// The longest line is a `type` line, whose text the core cuts at its limit: the page hands over
// just enough to show the core that the limit was passed (a character takes at most two UTF-16
// units).
export const maxLine = 'type '.length + 2 * (limits.headingCharacters + 1);
// A character text's bytes, at most one more than the core opens: a longer text is refused by
// its length, and no more of it is copied in.
export function textBytes(text) {
  const head = text.length > limits.textBytes ? text.slice(0, limits.textBytes + 1) : text;
  return encoder.encode(head).subarray(0, limits.textBytes + 1);
}
// Whether the core opens a text of this length again: whatever the page keeps, it must. A UTF-16
// unit takes at most three bytes, so a short text needs no counting.
export const withinTextLimit = (text) => text.length <= limits.textBytes / 3
  || textBytes(text).length <= limits.textBytes;
