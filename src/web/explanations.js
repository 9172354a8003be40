// What each control does, in the player's words, and what a click on it would change now: the
// core's texts, the same as the window's tooltips. They stand as tooltips and accessible
// descriptions, follow the sheet after every event, and open under a row from its ⓘ button or
// from the keyboard.
//
//   setUpExplanations(core) → {refreshControl(element), refreshDescriptionsSoon(),
//                              refreshExplanation()}

import { byId } from './elements.js';
import { cancelIdle, whenIdle } from './tasks.js';

export function setUpExplanations(core) {
  const explanation = byId('Explanation');
  const explanationText = byId('ExplanationText');
  const explanationMore = byId('ExplanationMore');
  const explanationComplete = byId('ExplanationComplete');
  let explained = null; // [the elements explained, the row they are in, the button that asked]

  // What a control is, in the player's words: the core wrote it into the document, followed by
  // what a click on it would change at the start ("Most: …"), which it tells afresh.
  function aboutOf(element) {
    const text = element.getAttribute('aria-description') ?? element.title ?? '';
    const now = text.indexOf('Most: ');
    return (now < 0 ? text : text.slice(0, now)).trim();
  }
  // What a control does and what a click on it would change now: the same text as the window's
  // tooltip.
  function explanationOf(element) {
    const about = aboutOf(element);
    const now = element.id ? core.now(element.id) : '';
    return about && now ? about + ' ' + now : about || now;
  }

  // Brings a control's tooltip and description up to the sheet: when the pointer comes to it, when
  // it gains focus and after every event while it has it.
  function refreshControl(element) {
    const control = element.closest('label')?.querySelector('input') ?? element;
    const acting = 'button.stat, input[type="checkbox"], input[type="radio"]';
    if (!control.id || !control.matches(acting)) {
      return;
    }
    const text = explanationOf(control);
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
  // A few controls at a time: each asks the core what a click on it would change, and all of them
  // at once would hold the main thread long enough to delay the player's next tap (the first time,
  // while the browser still compiles the core's code, for over 200 ms on a phone).
  const refreshSlice = 8; // milliseconds of one idle callback at most
  let pendingRefresh = 0;
  let refreshFrom = 0; // the next control to refresh
  function refreshSomeDescriptions(deadline) {
    const slice = Math.min(refreshSlice, deadline?.timeRemaining() ?? refreshSlice);
    const end = performance.now() + slice;
    do {
      refreshControl(actingControls[refreshFrom++]);
    } while (refreshFrom < actingControls.length && performance.now() < end);
    pendingRefresh = refreshFrom < actingControls.length
      ? whenIdle(refreshSomeDescriptions, { timeout: 500 }) : 0;
  }
  // Starts the refresh over, from the first control: the sheet has changed since the last one.
  function refreshDescriptionsSoon() {
    cancelIdle(pendingRefresh);
    refreshFrom = 0;
    pendingRefresh = whenIdle(refreshSomeDescriptions, { timeout: 500 });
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
      const full = core.nowComplete(element.id);
      if (!full || full === core.now(element.id)) continue;
      const name = element.getAttribute('aria-label') ??
        element.closest('label')?.textContent ?? element.id;
      complete.push(name + ': ' + full);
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
    if (event.key === 'Escape' && explained && !byId('MessageBox').open) hideExplanation();
  });

  // From the keyboard the focused control explains itself. A pointer has the tooltip or the
  // row's button; a tap focuses too, but showing the explanation then would move the rows under
  // the finger.
  let fromKeyboard = false;
  document.addEventListener('keydown', () => { fromKeyboard = true; }, true);
  document.addEventListener('pointerdown', () => { fromKeyboard = false; }, true);
  byId('client').addEventListener('focusin', (event) => {
    const control = event.target;
    if (!fromKeyboard || control.classList.contains('info') || !explanationOf(control)) return;
    showExplanation([control], control.closest('.row'));
  });

  return { refreshControl, refreshDescriptionsSoon, refreshExplanation };
}
