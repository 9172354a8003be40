// Minifies one of the page's scripts, or the core's glue, for the browser: no comments, short
// local names, no blanks. A first visit transfers about a quarter less script; the readable
// source is the repository's.
//
//   node minify.mjs SOURCE.js OUT.js

import { readFile, writeFile } from 'node:fs/promises';
import { minify } from 'terser';

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error('usage: node minify.mjs SOURCE.js OUT.js');
  process.exit(2);
}
// Every script is an ES module: its own top-level names are its own to shorten.
const result = await minify(await readFile(source, 'utf8'), {
  module: true,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
});
await writeFile(out, result.code);
