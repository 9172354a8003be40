// A character shared: as a link to the page whose fragment holds it (there is no server: nothing
// leaves the browser unless the player sends the link), as its character text in a file, and
// opened from either. Whatever comes in is handed to the core, which reads it strictly. The page
// loads this module when the player first asks for one of these, or opens the page by a link.
// Its one export is the default, so that no name of it stands in the script a first visit loads.

// The page's three commands and the ways in: a link in the address, a file dropped or picked.
//   fileName what a character text's file is called (a promise)
//   limits   what the core takes at most: textBytes
//   link     the character's link
//   open     opens a character text, a file's bytes ({bytes}) or a link's fragment ({fragment})
//   opened   told what is wrong with a file before it reaches the core
//   inform   shows a short notice to the player
//   name     the character's name, for the share sheet
export default function setUpSharing({ fileName, limits, link, open, opened, inform, name }) {
  // The file's bytes as they are go to the core, which reads them as it reads the window's
  // files; at most one byte more than a text may hold, so that a longer file is told by its size.
  async function openFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, limits.textBytes + 1).arrayBuffer());
    } catch {
      opened('A fájlt nem lehetett beolvasni.');
      return;
    }
    open({ bytes });
  }

  function openAddress() {
    const fragment = location.hash.slice(1);
    // The link has done its work: a reload must not open it over what the player does next.
    history.replaceState(history.state, '', location.href.split('#')[0]);
    open({ fragment });
  }

  // `text` is the character text, which the caller has measured: a file the core would not open
  // again is never saved.
  async function download(text) {
    const file = new Blob([text], { type: 'text/plain;charset=utf-8' });
    const anchor = document.createElement('a');
    anchor.download = await fileName(text);
    anchor.href = URL.createObjectURL(file);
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
