// Makes one of the page's scripts, or a module's glue, ready for the browser: no comments, short
// local names, no blanks. A first visit transfers about a quarter less script; the readable
// source is the repository's.
//
// With --bundle, the script is first joined with the modules it imports at start (esbuild), so
// that the sources stay one module per concept and a first visit still loads one file. What it
// imports only when asked (import('./…')) stays a file of its own, loaded then.
//
//   node minify.mjs [--bundle] SOURCE.js OUT.js

import { readFile, writeFile } from 'node:fs/promises';
import { build } from 'esbuild';
import { minify } from 'terser';

const bundle = process.argv[2] === '--bundle';
const [source, out] = process.argv.slice(bundle ? 3 : 2);
if (!source || !out) {
  console.error('usage: node minify.mjs [--bundle] SOURCE.js OUT.js');
  process.exit(2);
}

// A module imported only when asked stays out of the bundle.
const loadedLater = {
  name: 'loaded-later',
  setup(builder) {
    builder.onResolve({ filter: /.*/ }, (args) => (args.kind === 'dynamic-import'
      ? { path: args.path, external: true } : undefined));
  },
};

async function joined() {
  const result = await build({
    entryPoints: [source],
    bundle: true,
    format: 'esm',
    platform: 'browser',
    target: 'es2022',
    write: false,
    logLevel: 'warning',
    plugins: [loadedLater],
  });
  return result.outputFiles[0].text;
}

// Every script is an ES module: its own top-level names are its own to shorten.
const code = bundle ? await joined() : await readFile(source, 'utf8');
const result = await minify(code, {
  module: true,
  compress: { passes: 2 },
  mangle: true,
  format: { comments: false },
});
await writeFile(out, result.code);
