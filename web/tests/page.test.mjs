// The page in headless Chromium, each run held against the native program
// given the same file, name and switches.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  afterRun, asShown, choose, close, download, dropFile, launch, native, openPage, pickFile, runAndRead, serve, setting,
} from './harness.mjs';

const pageDir = setting('PAGE_DIR');
const reference = setting('REFERENCE_PROGRAM_DIR');
const shots = process.env.SCREENSHOT_DIR ? path.resolve(process.env.SCREENSHOT_DIR) : path.dirname(pageDir);
const samples = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'samples');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'page-files-'));

// A file of the user's, as the browser's file picker would hand it over.
function userFile(name, bytes) {
  const dir = fs.mkdtempSync(path.join(scratch, 'f-'));
  const file = path.join(dir, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// Every byte value, byte 26 among them, and an odd length.
function mixedBytes(length, seed) {
  const bytes = Buffer.alloc(length);
  let x = seed;
  for (let i = 0; i < length; i += 1) {
    x = (x * 1103515245 + 12345) >>> 0;
    bytes[i] = i < 256 ? i : x >>> 24;
  }
  return bytes;
}

function expectSameAsNative(shown, got, want) {
  assert.match(shown.status, new RegExp(`^Exit status ${want.status}: `));
  assert.ok(got.bytes.equals(want.stdout), `download differs from native: ${got.bytes.length} vs ${want.stdout.length} bytes`);
  assert.equal(shown.stderr, want.stderr.replace(/\n$/, ''));
}

let site;
let chromium;

before(async () => {
  site = await serve(pageDir);
  chromium = await launch();
});

after(async () => {
  await close(chromium);
  site.server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

async function fresh() {
  return openPage(chromium.browser, site.url);
}

describe('each program on a picked file', () => {
  const cases = [
    { program: 'niblo', sample: 'NINE.BIN', saved: 'NINE.BIN.DMP' },
    { program: 'worve', sample: 'NINE.BIN', saved: 'NINE.BIN.DMP' },
    { program: 'worve-shortname', sample: 'NINE.BIN', saved: 'NINE.BIN.DMP' },
    { program: 'spral', sample: 'TABS.TXT', tab: '4', saved: 'TABS.TXT.TXT' },
    { program: 'spral', sample: 'TABS.TXT', saved: 'TABS.TXT.TXT' },
  ];
  for (const { program, sample, tab, saved } of cases) {
    test(`${program} ${sample}${tab ? ` /T${tab}` : ''}`, async () => {
      const { page, problems } = await fresh();
      await choose(page, program, tab);
      await pickFile(page, path.join(samples, sample));
      const shown = await runAndRead(page);
      const args = [program, sample, ...(tab ? [`/T${tab}`] : [])];
      const want = native(reference, args, { name: sample, file: fs.readFileSync(path.join(samples, sample)) });
      assert.equal(shown.ran, `Ran ${args.join(' ')}.`);
      assert.deepEqual(shown.notices, []);
      const got = await download(page, chromium.cdp, chromium.downloads);
      assert.equal(got.name, saved);
      expectSameAsNative(shown, got, want);
      assert.equal(shown.output, asShown(want.stdout));
      assert.equal(shown.more, null);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});

test('a dropped file is run as a picked one', async () => {
  const { page } = await fresh();
  const bytes = mixedBytes(1031, 7);
  await choose(page, 'worve');
  await dropFile(page, 'GAME.DAT', bytes);
  assert.match(await page.$eval('#picked', (p) => p.textContent), /^Dropped: GAME\.DAT, 1,031 bytes$/);
  const shown = await runAndRead(page);
  const got = await download(page, chromium.cdp, chromium.downloads);
  assert.equal(got.name, 'GAME.DAT.DMP');
  expectSameAsNative(shown, got, native(reference, ['worve', 'GAME.DAT'], { name: 'GAME.DAT', file: bytes }));
  await page.close();
});

describe('a name the program refuses is read as CON, and the page says so', () => {
  const text = Buffer.from('Name\tSize\r\nspral\t12\r\n');
  for (const { program, name, tab, bytes, saved } of [
    { program: 'niblo', name: 'my file (1).bin', bytes: mixedBytes(300, 3), saved: 'my file (1).bin.DMP' },
    { program: 'worve-shortname', name: 'LONGFILENAME.BIN', bytes: mixedBytes(300, 3), saved: 'LONGFILENAME.BIN.DMP' },
    { program: 'spral', name: 'release notes.txt', tab: '4', bytes: text, saved: 'release notes.txt.TXT' },
  ]) {
    test(`${program} "${name}"`, async () => {
      const switches = tab ? [`/T${tab}`] : [];
      const refused = native(reference, [program, name, ...switches], { name, file: bytes });
      assert.notEqual(refused.status, 0, 'the native program takes this name: pick another for the test');

      const { page } = await fresh();
      await choose(page, program, tab);
      await pickFile(page, userFile(name, bytes));
      const shown = await runAndRead(page);
      assert.equal(shown.ran, `Ran ${[program, 'CON', ...switches].join(' ')} with the input as standard input.`);
      assert.equal(shown.notices.length, 1);
      assert.ok(shown.notices[0].includes(`did not take the name “${name}”`), shown.notices[0]);
      assert.ok(shown.notices[0].includes(refused.stderr.split('\n')[0]), 'the notice quotes what the program said');
      const got = await download(page, chromium.cdp, chromium.downloads);
      assert.equal(got.name, saved);
      expectSameAsNative(shown, got, native(reference, [program, 'CON', ...switches], { stdin: bytes }));
      await page.close();
    });
  }
});

describe('an empty file', () => {
  for (const program of ['niblo', 'spral']) {
    test(program, async () => {
      const { page } = await fresh();
      await choose(page, program);
      await pickFile(page, userFile('EMPTY.BIN', Buffer.alloc(0)));
      const shown = await runAndRead(page);
      const want = native(reference, [program, 'EMPTY.BIN'], { name: 'EMPTY.BIN', file: Buffer.alloc(0) });
      const got = await download(page, chromium.cdp, chromium.downloads);
      expectSameAsNative(shown, got, want);
      assert.equal(shown.output, asShown(want.stdout));
      if (want.stdout.length === 0) assert.equal(shown.outputAbout, 'Nothing: the program wrote no output.');
      await page.close();
    });
  }
});

test('a failure: its status, standard error and output shown apart', async () => {
  const { page } = await fresh();
  await choose(page, 'spral', '0');
  await pickFile(page, path.join(samples, 'TABS.TXT'));
  const shown = await runAndRead(page);
  const want = native(reference, ['spral', 'TABS.TXT', '/T0'], { name: 'TABS.TXT', file: fs.readFileSync(path.join(samples, 'TABS.TXT')) });
  assert.notEqual(want.status, 0);
  assert.match(shown.status, new RegExp(`^Exit status ${want.status}: `));
  assert.ok(shown.stderr.length > 0);
  assert.equal(await page.$eval('#status', (p) => p.classList.contains('failed')), true);
  const got = await download(page, chromium.cdp, chromium.downloads);
  expectSameAsNative(shown, got, want);
  assert.equal(shown.output + (shown.report ?? ''), asShown(want.stdout));
  await page.close();
});

test('a large file shows its first part within a second, and downloads whole', async (t) => {
  const bytes = mixedBytes(1 << 20, 11);
  const file = userFile('BIG.BIN', bytes);
  const { page } = await fresh();
  await choose(page, 'niblo');
  await pickFile(page, file);
  const shown = await runAndRead(page);
  t.diagnostic(`1 MiB through niblo: shown ${Math.round(shown.ms)} ms after Run`);
  assert.ok(shown.ms < 1000, `shown after ${Math.round(shown.ms)} ms`);
  const want = native(reference, ['niblo', 'BIG.BIN'], { name: 'BIG.BIN', file: bytes });
  assert.ok(want.stdout.length > 1 << 20);
  const got = await download(page, chromium.cdp, chromium.downloads);
  expectSameAsNative(shown, got, want);
  const count = (text) => Number(text.replaceAll(',', ''));
  const [, first, other] = shown.more.match(/^Shown: the first ([\d,]+) bytes\. The other ([\d,]+) bytes are not shown/);
  assert.equal(count(first) + count(other), want.stdout.length);
  assert.ok(count(first) >= 32 * 1024, 'a good part is shown');
  assert.equal(want.stdout[count(first) - 1], 10, 'the shown part ends at a line end');
  assert.equal(shown.output, asShown(want.stdout.subarray(0, count(first))));
  await page.close();
});

describe('spral on text with line feeds alone', () => {
  test('pasted text is given with CR LF line ends', async () => {
    const { page } = await fresh();
    await choose(page, 'spral', '4');
    await page.click('input[name="source"][value="text"]');
    await page.type('#text', 'a\tb\nlonger\tc\n');
    const shown = await runAndRead(page);
    assert.equal(shown.ran, 'Ran spral CON /T4 with the input as standard input.');
    const got = await download(page, chromium.cdp, chromium.downloads);
    assert.equal(got.name, 'PASTE.TXT.TXT');
    expectSameAsNative(shown, got, native(reference, ['spral', 'CON', '/T4'], { stdin: Buffer.from('a\tb\r\nlonger\tc\r\n') }));
    await page.close();
  });

  test('a file with line feeds alone is read as it is, and the page says how to read it as Linux text', async () => {
    const { page } = await fresh();
    await choose(page, 'spral');
    const bytes = Buffer.from('one\ttab\nkept\r\nthree\n');
    await pickFile(page, userFile('UNIX.TXT', bytes));
    const shown = await runAndRead(page);
    assert.equal(shown.notices.length, 1);
    assert.match(shown.notices[0], /^The file has 2 line feeds without a carriage return.*tick “A line feed alone ends a line”/);
    const got = await download(page, chromium.cdp, chromium.downloads);
    expectSameAsNative(shown, got, native(reference, ['spral', 'UNIX.TXT'], { name: 'UNIX.TXT', file: bytes }));
    await page.close();
  });

  test('a file, when asked, gets a CR before each lone LF and the page says how many', async () => {
    const { page } = await fresh();
    await choose(page, 'spral');
    await page.click('#lf');
    await pickFile(page, userFile('UNIX.TXT', Buffer.from('one\ttab\nkept\r\nthree\n')));
    const shown = await runAndRead(page);
    assert.deepEqual(shown.notices.map((n) => n.split(' without')[0]), ['2 line feeds']);
    const got = await download(page, chromium.cdp, chromium.downloads);
    const cr = Buffer.from('one\ttab\r\nkept\r\nthree\r\n');
    expectSameAsNative(shown, got, native(reference, ['spral', 'UNIX.TXT'], { name: 'UNIX.TXT', file: cr }));
    await page.close();
  });
});

test('Stop ends a long run, and the next run goes as ever', async () => {
  const { page } = await fresh();
  await choose(page, 'niblo');
  await pickFile(page, userFile('HUGE.BIN', mixedBytes(48 << 20, 13)));
  await afterRun(page, async () => {
    await page.click('#run');
    await page.waitForSelector('#stop:not([hidden])');
    await page.click('#stop');
  });
  assert.equal(await page.$eval('#status', (p) => p.textContent),
    'Stopped: niblo was ended before it finished; nothing it wrote was kept.');
  assert.equal(await page.$eval('#download', (a) => a.hasAttribute('href')), false);
  await pickFile(page, path.join(samples, 'NINE.BIN'));
  const shown = await runAndRead(page);
  const got = await download(page, chromium.cdp, chromium.downloads);
  expectSameAsNative(shown, got, native(reference, ['niblo', 'NINE.BIN'], { name: 'NINE.BIN', file: fs.readFileSync(path.join(samples, 'NINE.BIN')) }));
  await page.close();
});

test('a picked file gone before Run: the page says it could not read it, and runs nothing', async () => {
  const { page } = await fresh();
  const file = userFile('GONE.BIN', mixedBytes(100, 1));
  await pickFile(page, file);
  fs.rmSync(file);
  const shown = await runAndRead(page);
  assert.match(shown.status, /^The page could not read “GONE\.BIN”: .* Pick or drop it again/);
  assert.equal(shown.ran, '');
  assert.equal(shown.outputAbout, 'Nothing: the program did not run.');
  assert.equal(await page.$eval('#download', (a) => a.hasAttribute('href')), false);
  await page.close();
});

describe('the page itself', () => {
  test('no run starts without a file', async () => {
    const { page } = await fresh();
    assert.equal(await page.$eval('#run', (b) => b.disabled), true);
    await choose(page, 'spral');
    await page.click('input[name="source"][value="text"]');
    assert.equal(await page.$eval('#run', (b) => b.disabled), true);
    await page.type('#text', 'x');
    assert.equal(await page.$eval('#run', (b) => b.disabled), false);
    await page.close();
  });

  test('opened as a file, it says it needs a web server', async () => {
    const page = await chromium.browser.newPage();
    await page.goto(`file://${path.join(pageDir, 'index.html')}`, { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('needs').hidden);
    assert.match(await page.$eval('#needs', (p) => p.textContent), /web server.*python3 -m http\.server/);
    await (await page.$('#file')).uploadFile(path.join(samples, 'NINE.BIN'));
    assert.equal(await page.$eval('#run', (b) => b.disabled), true);
    await page.close();
  });

  test('every control has a name for screen readers, and it runs by keyboard', async () => {
    const { page } = await fresh();
    await choose(page, 'spral');
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const unnamed = [];
    const walk = (node) => {
      if (['combobox', 'textbox', 'button', 'checkbox', 'radio', 'link'].includes(node.role) && !node.name) unnamed.push(node.role);
      (node.children ?? []).forEach(walk);
    };
    walk(tree);
    assert.deepEqual(unnamed, []);

    await choose(page, 'niblo');
    await pickFile(page, path.join(samples, 'NINE.BIN'));
    await page.focus('#program');
    for (let i = 0; i < 10 && await page.evaluate(() => document.activeElement.id) !== 'run'; i += 1) {
      await page.keyboard.press('Tab');
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'run', 'Tab reaches Run');
    await afterRun(page, () => page.keyboard.press('Enter'));
    assert.match(await page.$eval('#status', (p) => p.textContent), /^Exit status 0/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'result-heading', 'the focus goes on to the result');
    await page.close();
  });

  test('light and dark: screenshots kept beside the page', async () => {
    const { page } = await fresh();
    await page.setViewport({ width: 1000, height: 1100 });
    await choose(page, 'niblo');
    await pickFile(page, userFile('my file (1).bin', mixedBytes(200, 5)));
    await runAndRead(page);
    const colours = [];
    for (const scheme of ['light', 'dark']) {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      colours.push(await page.$eval('pre.output', (pre) => [getComputedStyle(pre).color, getComputedStyle(pre).backgroundColor]));
      await page.screenshot({ path: path.join(shots, `page-${scheme}.png`), fullPage: true });
    }
    assert.notDeepEqual(colours[0], colours[1]);
    await page.close();
  });
});
