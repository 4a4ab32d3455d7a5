// What the page's tests share: a static server for the page's folder,
// headless Chromium, the native programs run as the page runs them, and
// the steps a user takes on the page.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: see job_page in .ci/run`);
  return path.resolve(value);
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// A plain static server, as `python3 -m http.server` is: files only, and
// no type of its own for .wasm.
export function serve(root) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH: install it (apt-get install chromium) or set CHROMIUM');
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'page-profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, pipe: true });
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'page-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  return { browser, cdp, downloads, profile };
}

export async function close({ browser, downloads, profile }) {
  await browser.close();
  for (const dir of [downloads, profile]) fs.rmSync(dir, { recursive: true, force: true });
}

// Runs a native program as the page runs its twin: the file (if any) under
// its name in an empty current folder, standard input and output files.
export function native(dir, args, { name, file, stdin } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'page-native-'));
  try {
    if (name !== undefined) fs.writeFileSync(path.join(work, name), file);
    fs.writeFileSync(path.join(work, '.in'), stdin ?? new Uint8Array(0));
    const fds = ['.in', '.out', '.err'].map((f, i) => fs.openSync(path.join(work, f), i === 0 ? 'r' : 'w'));
    const run = spawnSync(path.join(dir, args[0]), args.slice(1), { cwd: work, stdio: fds, timeout: 60000 });
    fds.forEach((fd) => fs.closeSync(fd));
    if (run.error) throw run.error;
    return {
      status: run.status,
      stdout: fs.readFileSync(path.join(work, '.out')),
      stderr: fs.readFileSync(path.join(work, '.err'), 'utf8'),
    };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

export async function openPage(browser, url) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await page.goto(url, { waitUntil: 'load' });
  return { page, problems };
}

export async function choose(page, program, tab) {
  await page.select('#program', program);
  if (tab !== undefined) {
    await page.$eval('#tab', (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, tab);
  }
}

export async function pickFile(page, file) {
  const input = await page.$('#file');
  await input.uploadFile(file);
  await page.waitForFunction(() => !document.getElementById('run').disabled);
}

// A drop as the browser delivers one, with the file's bytes and name.
export async function dropFile(page, name, bytes) {
  await page.evaluate((fileName, data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], fileName));
    const target = document.querySelector('main');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
    }
  }, name, [...bytes]);
  await page.waitForFunction(() => !document.getElementById('run').disabled);
}

// Does what starts a run (and maybe stops it), then waits until the page
// has counted one more run ended.
export async function afterRun(page, start) {
  const before = await page.evaluate(() => Number(document.body.dataset.runs ?? 0));
  await start();
  await page.waitForFunction((n) => Number(document.body.dataset.runs ?? 0) > n, { timeout: 60000 }, before);
}

// Runs and waits until the page has shown the result; what a user sees.
export async function runAndRead(page) {
  const started = performance.now();
  await afterRun(page, () => page.click('#run'));
  const ms = performance.now() - started;
  const shown = await page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const visible = (id) => !document.getElementById(id).closest('[hidden]');
    return {
      ran: text('ran'),
      status: text('status'),
      notices: [...document.querySelectorAll('#notices .notice')].map((p) => p.textContent),
      report: visible('report') ? text('report') : null,
      stderr: visible('stderr') ? text('stderr') : '',
      output: visible('output') ? text('output') : '',
      outputAbout: text('output-about'),
      more: visible('more') ? text('more') : null,
      downloadName: document.getElementById('download').download,
    };
  });
  return { ...shown, ms };
}

export async function download(page, cdp, downloads) {
  let listeners;
  const done = new Promise((resolve, reject) => {
    let begun = null;
    const finished = new Set();
    const settle = () => {
      if (begun && finished.has(begun.guid)) resolve(begun);
    };
    listeners = {
      'Browser.downloadWillBegin': (event) => {
        begun = event;
        settle();
      },
      'Browser.downloadProgress': (event) => {
        if (event.state === 'completed') finished.add(event.guid);
        if (event.state === 'canceled') reject(new Error('the download was canceled'));
        settle();
      },
    };
    for (const [name, listener] of Object.entries(listeners)) cdp.on(name, listener);
  });
  try {
    await page.click('#download');
    const { guid, suggestedFilename } = await done;
    const file = path.join(downloads, guid);
    const bytes = fs.readFileSync(file);
    fs.rmSync(file);
    return { name: suggestedFilename, bytes };
  } finally {
    for (const [name, listener] of Object.entries(listeners)) cdp.off(name, listener);
  }
}

// The output block shows CR LF as a line break, other control bytes in
// caret notation: the same done here another way, to compare with it.
// (ASCII output only, as the dumps and the tests' text are.)
export function asShown(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 1) {
    const b = bytes[i];
    if (b === 13 && bytes[i + 1] === 10) {
      text += '\n';
      i += 1;
    } else if (b < 32 || b === 127) {
      text += `^${'@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_'[b] ?? '?'}`;
    } else {
      text += String.fromCharCode(b);
    }
  }
  return text;
}
