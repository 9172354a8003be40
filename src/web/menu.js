// The menu bar's File menu: it opens and closes as a desktop menu does, by click, arrow keys,
// Escape and the underlined letters, and each command is a `menu` line of the protocol.

const fileButton = document.querySelector('.menu > button');
const dropDown = document.querySelector('.drop-down');
const dropDownItems = [...dropDown.querySelectorAll('button')];

function openMenu(open) {
  dropDown.hidden = !open;
  fileButton.setAttribute('aria-expanded', String(open));
  if (open) dropDownItems[0].focus();
}

// `play` runs a line of the protocol.
export function setUpMenu(play) {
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
}
