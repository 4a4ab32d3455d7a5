// How the page cuts and shows a run's bytes, without a browser: the failure
// report a native program writes, the shown part of a long output, and
// the carriage returns added to Linux text.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  displayText, head, plainText, previewEnd, reportOffset, tail, totalSize, withCarriageReturns,
} from '../output_text.js';
import { asShown, native, setting } from './harness.mjs';

const reference = setting('REFERENCE_PROGRAM_DIR');

// Output as the worker hands it over: blocks of any size.
function blocks(bytes, size) {
  const out = [];
  for (let at = 0; at < bytes.length; at += size) out.push(Uint8Array.from(bytes.subarray(at, at + size)).buffer);
  return out;
}

describe('the failure report at the end of standard output', () => {
  for (const [program, name] of [['niblo', 'a b'], ['worve-shortname', 'LONGFILENAME.BIN'], ['spral', 'MISSING.TXT']]) {
    test(`${program} ${name}`, () => {
      const run = native(reference, [program, name]);
      assert.equal(run.status, 1);
      const text = run.stdout.toString('latin1');
      const start = text.lastIndexOf('\r\n? Error: ');
      for (const size of [1, 7, 4096, 1 << 20]) {
        const chunks = blocks(run.stdout, size);
        assert.equal(reportOffset(chunks, run.status), start, `in blocks of ${size}`);
        assert.equal(Buffer.from(tail(chunks, run.stdout.length - start)).toString('latin1'), text.slice(start));
      }
      assert.equal(reportOffset(blocks(run.stdout, 64), 0), -1, 'a normal end has no report');
    });
  }

  test('output that only looks like one, without a failed status, is output', () => {
    const run = native(reference, ['spral', 'CON'], { stdin: Buffer.from('\r\n? Error: not one\r\n') });
    assert.equal(run.status, 0);
    assert.equal(reportOffset(blocks(run.stdout, 3), run.status), -1);
  });
});

test('head and tail across blocks', () => {
  const bytes = Buffer.from(Array.from({ length: 1000 }, (_, i) => i % 251));
  for (const size of [1, 13, 1000, 4096]) {
    const chunks = blocks(bytes, size);
    assert.equal(totalSize(chunks), 1000);
    for (const n of [0, 1, 12, 13, 14, 999, 1000, 1200]) {
      assert.deepEqual(Buffer.from(head(chunks, n)), bytes.subarray(0, n), `head ${n} of blocks of ${size}`);
      assert.deepEqual(Buffer.from(tail(chunks, n)), bytes.subarray(Math.max(0, 1000 - n)), `tail ${n} of blocks of ${size}`);
    }
  }
});

test('a long output is cut after a line end near the limit, else at it', () => {
  const lines = Buffer.from('0123456789abcd\r\n'.repeat(100));
  assert.equal(previewEnd(lines, lines.length), lines.length);
  assert.equal(previewEnd(lines, 100), 96);
  assert.equal(previewEnd(lines, 96), 96);
  assert.equal(previewEnd(lines, 97), 96);
  const oneLine = Buffer.alloc(1000, 65);
  assert.equal(previewEnd(oneLine, 100), 100);
});

describe('what the output block shows', () => {
  const cases = [
    ['CR LF ends a line', [65, 13, 10, 66], [{ text: 'A\nB' }], 'UTF-8'],
    ['a lone CR and a lone LF are marked', [65, 13, 66, 10, 67],
      [{ text: 'A' }, { text: '^M', control: 'a carriage return alone' }, { text: 'B' },
        { text: '^J', control: 'a line feed alone' }, { text: 'C' }], 'UTF-8'],
    ['CR CR LF: a mark, then a line end', [13, 13, 10],
      [{ text: '^M', control: 'a carriage return alone' }, { text: '\n' }], 'UTF-8'],
    ['NUL, tab, byte 26 and DEL', [0, 9, 26, 127],
      [{ text: '^@', control: 'byte 0' }, { text: '^I', control: 'a tab' },
        { text: '^Z', control: 'byte 26, the end of MS-DOS text' }, { text: '^?', control: 'byte 127' }], 'UTF-8'],
    ['UTF-8 text stays UTF-8', [...Buffer.from('café\r\n')], [{ text: 'café\n' }], 'UTF-8'],
    ['other high bytes are code page 437', [0x82, 0xb3, 0xdb, 0xff, 13, 10], [{ text: 'é│█\u00a0\n' }], 'code page 437'],
    ['nothing', [], [], 'UTF-8'],
  ];
  for (const [what, bytes, parts, encoding] of cases) {
    test(what, () => {
      assert.deepEqual(displayText(Uint8Array.from(bytes)), { parts, encoding });
    });
  }

  test('a dump as the browser tests model it', () => {
    const run = native(reference, ['niblo', 'CON'], { stdin: Buffer.from(Array.from({ length: 256 }, (_, i) => i)) });
    assert.equal(plainText(displayText(run.stdout).parts), asShown(run.stdout));
  });
});

describe('a carriage return before each lone line feed', () => {
  const cases = [
    ['LF text', 'a\nb\n', 'a\r\nb\r\n', 2],
    ['CR LF text is left as it is', 'a\r\nb\r\n', 'a\r\nb\r\n', 0],
    ['mixed, and an LF first', '\na\r\nb\nc', '\r\na\r\nb\r\nc', 2],
    ['a lone CR is no line feed', 'a\rb', 'a\rb', 0],
    ['LF LF', '\n\n', '\r\n\r\n', 2],
  ];
  for (const [what, input, output, added] of cases) {
    test(what, () => {
      const result = withCarriageReturns(Buffer.from(input, 'latin1'));
      assert.equal(Buffer.from(result.bytes).toString('latin1'), output);
      assert.equal(result.added, added);
    });
  }
});
