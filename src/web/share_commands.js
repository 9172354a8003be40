// Characters in and out of the page: "Megosztás" and "Letöltés", "Megnyitás" of a file (or one
// dropped on the page), and a link in the address. The work is links_and_files.js's, loaded
// when first asked for, so that a first visit does not wait for it. Opening puts the character in
// place of the one shown, as one undoable step; the one shown stays kept, and a character kept
// already is the one opened, not a second copy of it.
//
//   await setUpShareCommands({redraw}) → {openCharacter(what), link()}
//     redraw(line)         draws what the core changed after an event
//     openCharacter(what)  opens a text, {bytes} of a file or {fragment} of a link; "" or why not
//     link()               the page's address with the character shown in its fragment

import { tell } from './bar.js';
import { core, limits, textBytes, withinTextLimit } from './core.js';
import { byId } from './elements.js';
import { raceShown, showMessage, typedName } from './sheet.js';
import { downloadWith, keepNow, tooLongToOpen } from './current_character.js';
import { fileNameOf } from './print_commands.js';

// What a shared or downloaded character is called: its typed name, else its race.
const sharedName = () => typedName() || raceShown() || 'karakter';

// The page's address with the character in its fragment.
const linkStart = '#k=';
const linkTo = (fragment) => location.href.split('#')[0] + '#' + fragment;
const link = () => linkTo(core.link());

export async function setUpShareCommands({ redraw }) {
  // After an attempt to open a character from a link or a file: what went wrong, in the message
  // box the window would show, or the opened character with the offer to go back.
  function opened(error) {
    if (error) {
      showMessage('Karakter megnyitása', error, true);
      return error;
    }
    redraw('open');
    return '';
  }

  function openCharacter(what) {
    keepNow();
    if (typeof what === 'string' || what.bytes) {
      const bytes = typeof what === 'string' ? textBytes(what) : what.bytes;
      // The bytes go to the core as they are; it takes no more than it can judge.
      return opened(core.open(bytes.subarray(0, limits.textBytes + 1)));
    }
    return opened(core.openLink(what.fragment.slice(0, limits.linkBytes + 1)));
  }

  let commands = null;
  async function sharing() {
    if (!commands) {
      const { default: setUpSharing } = await import('./links_and_files.js');
      commands ??= setUpSharing({
        fileName: fileNameOf, limits, link, open: openCharacter, opened, inform: tell,
        name: sharedName,
      });
    }
    return commands;
  }
  // "Letöltés" saves only a file that opens again: of a longer text it says why there is none.
  async function download() {
    const text = core.character();
    if (!withinTextLimit(text)) {
      tell(tooLongToOpen + ', ezért nem tölthető le.');
      return;
    }
    (await sharing()).download(text);
  }
  downloadWith(download);
  byId('Download').addEventListener('click', download);
  byId('Share').addEventListener('click', async () => (await sharing()).share());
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

  return { openCharacter, link };
}
