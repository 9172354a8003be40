// A character shared: as a link to the page whose fragment holds it (there is no server: nothing
// leaves the browser unless the player sends the link), as its character text in a file, and
// opened from either. Whatever comes in is handed to the core, which reads it strictly. The page
// loads this module when the player first asks for one of these, or opens the page by a link.

const maxFileBytes = 256 * 1024;

// A file name from the character's name: no character a file system refuses, not too long.
export function fileName(name) {
  const base = name.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]/g, ' ').replace(/\s+/g, ' ').trim()
    .slice(0, 60).trim();
  return (base || 'karakter') + '.duskarn.txt';
}

// The page's three commands and the ways in: a link in the address, a file dropped or picked.
//   core     the core: character()
//   link     the character's link
//   open     opens a character text, a link's fragment ({fragment}) in its place
//   opened   told what is wrong with a file before it reaches the core
//   inform   shows a short notice to the player
//   name     the character's name, for the file and the share sheet
export function setUpSharing({ core, link, open, opened, inform, name }) {
  async function openFile(file) {
    if (file.size > maxFileBytes) {
      opened('A fájl túl nagy: egy karakterszöveg legfeljebb 256 KB lehet.');
      return;
    }
    let text;
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(await file.arrayBuffer());
    } catch {
      opened('A fájl nem karakterszöveg: nem érvényes UTF-8 szöveg.');
      return;
    }
    open(text);
  }

  function openAddress() {
    const fragment = location.hash.slice(1);
    // The link has done its work: a reload must not open it over what the player does next.
    history.replaceState(history.state, '', location.href.split('#')[0]);
    open({ fragment });
  }

  function download() {
    const file = new Blob([core.character()], { type: 'text/plain;charset=utf-8' });
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(file);
    anchor.download = fileName(name());
    anchor.click();
    setTimeout(() => URL.revokeObjectURL(anchor.href), 0);
  }

  async function share() {
    const url = link();
    // A phone hands the link to its share sheet; elsewhere it goes to the clipboard.
    if (navigator.share && matchMedia('(pointer: coarse)').matches) {
      try {
        await navigator.share({ title: name(), url });
        return;
      } catch (error) {
        if (error.name === 'AbortError') return;
      }
    }
    try {
      await navigator.clipboard.writeText(url);
      inform('A karakter linkje a vágólapra került: aki megnyitja, ugyanezt a karaktert kapja.');
    } catch {
      inform('Másold ki a karakter linkjét:', url);
    }
  }

  return { openAddress, openFile, download, share };
}
