// How a run's bytes are shown: pure functions, so node can test them too.

const REPORT_START = [13, 10, 63, 32, 69, 114, 114, 111, 114, 58, 32]; // "\r\n? Error: "
const REPORT_TAIL = 4096;

// MS-DOS's own code page for bytes 128 to 255, which old text files use.
const CP437_HIGH = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐'
  + '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

export function totalSize(chunks) {
  return chunks.reduce((sum, chunk) => sum + chunk.byteLength, 0);
}

// The first `limit` bytes of a run's output, as one array.
export function head(chunks, limit) {
  const size = Math.min(limit, totalSize(chunks));
  const out = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    if (at === size) break;
    const part = new Uint8Array(chunk, 0, Math.min(chunk.byteLength, size - at));
    out.set(part, at);
    at += part.byteLength;
  }
  return out;
}

// The last `count` bytes, as one array.
export function tail(chunks, count) {
  const size = totalSize(chunks);
  const take = Math.min(count, size);
  const out = new Uint8Array(take);
  let skip = size - take;
  let at = 0;
  for (const chunk of chunks) {
    if (skip >= chunk.byteLength) {
      skip -= chunk.byteLength;
      continue;
    }
    const part = new Uint8Array(chunk, skip);
    out.set(part, at);
    at += part.byteLength;
    skip = 0;
  }
  return out;
}

function lastIndexOf(bytes, pattern) {
  for (let i = bytes.length - pattern.length; i >= 0; i -= 1) {
    let j = 0;
    while (j < pattern.length && bytes[i + j] === pattern[j]) j += 1;
    if (j === pattern.length) return i;
  }
  return -1;
}

// Where the failure report starts in standard output, or -1. A report is
// the last thing a failed run writes, so only the tail is searched.
export function reportOffset(chunks, status) {
  if (status === 0) return -1;
  const end = tail(chunks, REPORT_TAIL);
  const at = lastIndexOf(end, REPORT_START);
  return at < 0 ? -1 : totalSize(chunks) - end.length + at;
}

function isUtf8(bytes) {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

const CONTROL_NAMES = { 9: 'a tab', 10: 'a line feed alone', 13: 'a carriage return alone', 26: 'byte 26, the end of MS-DOS text' };

// What a <pre> shows of some bytes: runs of text, where CR LF ends a line,
// and between them each other control byte in caret notation (^J for a
// line feed alone), which every font can show, so nothing the program
// wrote is hidden. Bytes above 127 are UTF-8 where all of them are, else
// code page 437.
export function displayText(bytes) {
  const utf8 = isUtf8(bytes);
  const text = utf8
    ? new TextDecoder('utf-8').decode(bytes)
    : Array.from(bytes, (b) => (b < 128 ? String.fromCharCode(b) : CP437_HIGH[b - 128])).join('');
  const parts = [];
  let run = '';
  const pattern = /\r\n|[\u0000-\u001f\u007f]/g;
  let last = 0;
  for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
    run += text.slice(last, match.index);
    last = pattern.lastIndex;
    if (match[0] === '\r\n') {
      run += '\n';
      continue;
    }
    const byte = match[0].charCodeAt(0);
    if (run !== '') parts.push({ text: run });
    run = '';
    parts.push({
      text: byte === 127 ? '^?' : `^${String.fromCharCode(64 + byte)}`,
      control: CONTROL_NAMES[byte] ?? `byte ${byte}`,
    });
  }
  run += text.slice(last);
  if (run !== '') parts.push({ text: run });
  return { parts, encoding: utf8 ? 'UTF-8' : 'code page 437' };
}

export function plainText(parts) {
  return parts.map((part) => part.text).join('');
}

// The shown part of a long output ends at a line end, when one is near.
export function previewEnd(bytes, limit) {
  if (bytes.length <= limit) return bytes.length;
  for (let i = limit - 1; i > limit / 2; i -= 1) if (bytes[i] === 10) return i + 1;
  return limit;
}

export function downloadName(inputName, program) {
  const base = inputName || 'PASTE.TXT';
  return program === 'spral' ? `${base}.TXT` : `${base}.DMP`;
}

export function bytesText(count) {
  return `${count.toLocaleString('en-US')} byte${count === 1 ? '' : 's'}`;
}

function isLoneLineFeed(bytes, i) {
  return bytes[i] === 10 && (i === 0 || bytes[i - 1] !== 13);
}

export function loneLineFeeds(bytes) {
  let count = 0;
  for (let i = 0; i < bytes.length; i += 1) if (isLoneLineFeed(bytes, i)) count += 1;
  return count;
}

// Linux text for spral: a CR before each LF that has none. Returns the
// bytes as they were when there is nothing to add.
export function withCarriageReturns(bytes) {
  const added = loneLineFeeds(bytes);
  if (added === 0) return { bytes, added };
  const out = new Uint8Array(bytes.length + added);
  let at = 0;
  for (let i = 0; i < bytes.length; i += 1) {
    if (isLoneLineFeed(bytes, i)) out[at++] = 13;
    out[at++] = bytes[i];
  }
  return { bytes: out, added };
}
