// Runs a dosfileutils program built for WASI under node:
//   node --experimental-wasi-unstable-preview1 run.mjs PROGRAM.wasm ARG...
// The program gets the arguments, the environment, the standard streams and
// the whole file system; PWD tells it the current folder, which it enters
// at start-up. Node's exit status is the program's.
import { readFile } from 'node:fs/promises';
import process from 'node:process';

// Node warns that WASI is experimental on every run: that line is not the
// program's, and would be taken for its standard error.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
  const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
  if (type === 'ExperimentalWarning' && String(warning).includes('WASI')) return;
  emitWarning.call(process, warning, ...rest);
};
const { WASI } = await import('node:wasi');

const [program, ...args] = process.argv.slice(2);
if (!program) {
  process.stderr.write('usage: node --experimental-wasi-unstable-preview1 run.mjs PROGRAM.wasm [ARG...]\n');
  process.exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: { ...process.env, PWD: process.cwd() },
  preopens: { '/': '/' },
  returnOnExit: true,
});
// What goes wrong before or outside the program is said in one line, not
// as node's stack: a module that cannot be read or loaded (status 2), or
// one that stops on a trap, as an aborted native program would (134).
let instance;
try {
  const module = await WebAssembly.compile(await readFile(program));
  instance = await WebAssembly.instantiate(module, wasi.getImportObject());
} catch (error) {
  process.stderr.write(`run.mjs: cannot load ${program}: ${error.message}\n`);
  process.exit(2);
}
try {
  process.exitCode = wasi.start(instance);
} catch (error) {
  process.stderr.write(`run.mjs: ${program} stopped: ${error.message}\n`);
  process.exitCode = 134;
}
