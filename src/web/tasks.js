// Lets the browser run what waits (input, painting) before the next part of the start, so that
// no part holds the main thread long: starting the core, rebuilding the character and drawing it
// each run as a task of their own.
export const nextTask = () => (globalThis.scheduler?.yield
  ? scheduler.yield() : new Promise((resolve) => setTimeout(resolve, 0)));

// Work that can wait for the browser's idle time, and its cancelling.
export const whenIdle = window.requestIdleCallback ?? ((task) => setTimeout(task, 0));
export const cancelIdle = window.cancelIdleCallback ?? clearTimeout;
