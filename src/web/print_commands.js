// Putting characters on paper: "Nyomtatás" (its button, Ctrl+P, and Karaktereim for several)
// and "Összevetés", and the rare calls that come with the same module: a file's name and
// "Másolat". The work is print_sheets.js's, loaded when first asked for, so that the
// page's start does not wait for it. Should it fail to come or to draw, the player is told, and
// the browser prints the sheet as the screen shows it.

import { tell } from './bar.js';
import { callsOf, core, inboxBytes } from './core.js';
import { byId } from './elements.js';

let commands = null;
async function printing() {
  commands ??= import('./print_sheets.js').then(({ default: setUpPrinting }) => setUpPrinting({
    character: () => core.character(), callsOf, inboxBytes,
  }));
  try {
    return await commands;
  } catch (error) {
    commands = null;
    throw error;
  }
}

// Prints the characters, one page each; the one shown without texts.
export async function printCharacters(texts) {
  try {
    await (await printing()).print(texts);
  } catch {
    tell('A karakterlap most nem készíthető el: a böngésző az oldalt nyomtatja ki, '
      + 'ahogy a képernyőn látszik.');
    print();
  }
}

// {rows} of "Összevetés" (see characters.js), or {error} when it cannot be made.
export async function compareCharacters(texts) {
  try {
    return await (await printing()).compare(texts);
  } catch {
    return { error: 'Az összevetés most nem készíthető el.' };
  }
}

// What "Letöltés" names a character text's file; a plain name should the paper module not come.
export async function fileNameOf(text) {
  try {
    return await (await printing()).fileName(text);
  } catch {
    return 'karakter.duskarn.txt';
  }
}

// "Másolat" of a kept character text: {text}, or {error}.
export async function copyOf(text) {
  try {
    return await (await printing()).copy(text);
  } catch {
    return { error: 'a másolat most nem készíthető el.' };
  }
}

// (Its key, Ctrl+P, clicks the button: see page.js.)
byId('Print').addEventListener('click', () => printCharacters());
