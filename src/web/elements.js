// The page's elements by id. Every element a script works with is in the document the core
// wrote: one missing is a fault of the build, named here rather than met as a null further on.
export function byId(id) {
  const found = document.getElementById(id);
  if (!found) throw new Error('The page has no element #' + id + ' for its script.');
  return found;
}
