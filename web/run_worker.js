// Runs one program in an in-memory WASI: its own thread, so that a long
// run leaves the page responsive and can be stopped.
import {
  WASI, WASIProcExit, Fd, File, Inode, OpenFile, PreopenDirectory, wasi as defs,
} from './vendor/browser_wasi_shim/index.js';

const compiled = new Map();
const BLOCK = 1 << 20;

// From the bytes, not the stream: a plain server may not know .wasm's type.
function compile(url) {
  if (!compiled.has(url)) {
    const module = fetch(url).then(async (response) => {
      if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
      return WebAssembly.compile(await response.arrayBuffer());
    });
    module.catch(() => compiled.delete(url));
    compiled.set(url, module);
  }
  return compiled.get(url);
}

// Standard output and error as the programs see a file they write to
// (`> out.dmp`): a regular file of its own, not a terminal.
class Collected extends Fd {
  constructor() {
    super();
    // Its own identity, so a program never takes it for its input file.
    this.ino = Inode.issue_ino();
    this.blocks = [];
    this.block = new Uint8Array(BLOCK);
    this.used = 0;
    this.size = 0;
  }

  fd_write(data) {
    let at = 0;
    while (at < data.byteLength) {
      if (this.used === BLOCK) {
        this.blocks.push(this.block.buffer);
        this.block = new Uint8Array(BLOCK);
        this.used = 0;
      }
      const part = Math.min(BLOCK - this.used, data.byteLength - at);
      this.block.set(data.subarray(at, at + part), this.used);
      this.used += part;
      at += part;
    }
    this.size += data.byteLength;
    return { ret: 0, nwritten: data.byteLength };
  }

  fd_fdstat_get() {
    const fdstat = new defs.Fdstat(defs.FILETYPE_REGULAR_FILE, 0);
    fdstat.fs_rights_base = BigInt(defs.RIGHTS_FD_WRITE);
    return { ret: 0, fdstat };
  }

  fd_filestat_get() {
    return { ret: 0, filestat: new defs.Filestat(this.ino, defs.FILETYPE_REGULAR_FILE, BigInt(this.size)) };
  }

  buffers() {
    return [...this.blocks, this.block.buffer.slice(0, this.used)];
  }
}

// One run: `args` with the program's name first, `file` (if any) in the
// current folder under `name`, `stdin` as standard input. Tells whether the
// program opened the file or read standard input, so the page can see a
// name it did not take.
async function run({ url, args, name, file, stdin }) {
  const module = await compile(url);
  const input = file ? new File(file, { readonly: true }) : null;
  const folder = new PreopenDirectory('/', new Map(input ? [[name, input]] : []));
  const stdout = new Collected();
  const stderr = new Collected();
  const fds = [new OpenFile(new File(stdin ?? new Uint8Array(0), { readonly: true })), stdout, stderr, folder];
  const wasi = new WASI(args, ['PWD=/'], fds, { debug: false });

  let openedFile = false;
  const pathOpen = wasi.wasiImport.path_open;
  wasi.wasiImport.path_open = (...params) => {
    const result = pathOpen(...params);
    if (result === 0) {
      const fdPointer = params[8];
      const fd = new DataView(instance.exports.memory.buffer).getUint32(fdPointer, true);
      if (wasi.fds[fd] instanceof OpenFile && wasi.fds[fd].file === input) openedFile = true;
    }
    return result;
  };

  let readStdin = false;
  const fdRead = wasi.wasiImport.fd_read;
  wasi.wasiImport.fd_read = (fd, ...rest) => {
    if (fd === 0) readStdin = true;
    return fdRead(fd, ...rest);
  };

  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  let status;
  let trap = null;
  try {
    status = wasi.start(instance);
  } catch (error) {
    if (error instanceof WASIProcExit) status = error.code;
    else trap = String(error && error.message ? error.message : error);
  }
  return {
    status, trap, openedFile, readStdin, stdout: stdout.buffers(), stderr: stderr.buffers(),
  };
}

self.onmessage = async (event) => {
  if (event.data.warm) {
    compile(event.data.warm).catch(() => {});
    return;
  }
  try {
    const result = await run(event.data);
    self.postMessage({ ok: true, ...result }, [...result.stdout, ...result.stderr]);
  } catch (error) {
    self.postMessage({ ok: false, error: String(error && error.message ? error.message : error) });
  }
};
