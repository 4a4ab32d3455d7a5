import {
  totalSize, head, tail, reportOffset, displayText, plainText, previewEnd, downloadName, bytesText,
  loneLineFeeds, withCarriageReturns,
} from './output_text.js';

// Enough to look at, small enough to show at once whatever the file.
const SHOWN = 64 * 1024;

const $ = (id) => document.getElementById(id);
const state = { file: null, worker: null, running: null, download: null };

function say(element, text) {
  element.textContent = text;
  element.hidden = false;
}

// place.js has said already when the page cannot run here.
function placeIsUsable() {
  return $('needs').hidden;
}

class Stopped extends Error {}

// The browser would not give the picked file's bytes: gone since, or a
// dropped folder.
class Unreadable extends Error {}

function worker() {
  if (!state.worker) state.worker = new Worker('run_worker.js', { type: 'module' });
  return state.worker;
}

// One program run in the worker; Stop (the run's abort signal) ends the
// worker, whatever it is doing, and a new one serves the next run.
function runProgram(request) {
  const { signal } = state.running;
  return new Promise((resolve, reject) => {
    if (signal.aborted) {
      reject(new Stopped());
      return;
    }
    const runner = worker();
    const stop = () => {
      runner.terminate();
      state.worker = null;
      reject(new Stopped());
    };
    signal.addEventListener('abort', stop, { once: true });
    const settle = (finish) => (value) => {
      signal.removeEventListener('abort', stop);
      finish(value);
    };
    runner.onmessage = (event) => (event.data.ok ? settle(resolve)(event.data) : settle(reject)(new Error(event.data.error)));
    runner.onerror = (event) => {
      event.preventDefault();
      state.worker = null;
      settle(reject)(new Error(event.message || 'the page could not start run_worker.js or the files it loads'));
    };
    runner.postMessage(request);
  });
}

function programUrl(program) {
  return `${program}.wasm`;
}

function program() {
  return $('program').value;
}

function pasting() {
  return program() === 'spral' && document.querySelector('input[name="source"]:checked').value === 'text';
}

function switches() {
  if (program() !== 'spral') return [];
  const width = $('tab').value.trim();
  return width === '' ? [] : [`/T${width}`];
}

function updateForm() {
  const spral = program() === 'spral';
  $('spral-switches').hidden = !spral;
  $('source-choice').hidden = !spral;
  $('paste').hidden = !pasting();
  $('drop').hidden = pasting();
  const width = $('tab').value.trim();
  $('tab-about').textContent = width === ''
    ? '1 to 32767; left empty, spral takes 8'
    : `1 to 32767; given to spral as /T${width}`;
  const ready = pasting() ? $('text').value !== '' : state.file !== null;
  $('run').disabled = !ready || state.running !== null || !placeIsUsable();
  $('ready').textContent = ready ? '' : (pasting() ? 'Paste or type some text first.' : 'Pick or drop a file first.');
  if (placeIsUsable()) worker().postMessage({ warm: programUrl(program()) });
}

function lineFeeds(count) {
  return count === 1 ? '1 line feed' : `${count.toLocaleString('en-US')} line feeds`;
}

function pick(file, note) {
  state.file = file;
  $('picked').textContent = `${note}${file.name}, ${bytesText(file.size)}`;
  updateForm();
}

function firstLine(chunks) {
  const text = new TextDecoder().decode(head(chunks, 2048));
  return text.split('\n').find((line) => line.trim() !== '') ?? '';
}

function reportLine(result) {
  const at = reportOffset(result.stdout, result.status);
  if (at < 0) return '';
  const text = new TextDecoder().decode(tail(result.stdout, totalSize(result.stdout) - at));
  return text.split('\r\n').find((line) => line.startsWith('? Error: ')) ?? '';
}

// The program's own rules decide which names it takes: the page offers
// the name, and gives the file as CON only when the program opened nothing.
async function runOnFile(prog, name, bytes, notices) {
  const named = [prog, name, ...switches()];
  const first = await runProgram({ url: programUrl(prog), args: named, name, file: bytes });
  if (first.trap || first.openedFile) return { result: first, args: named };
  const asCon = [prog, 'CON', ...switches()];
  const second = await runProgram({ url: programUrl(prog), args: asCon, stdin: bytes });
  if (!second.readStdin) return { result: first, args: named };
  const said = firstLine(first.stderr) || reportLine(first);
  notices.push(`${prog} did not take the name “${name}”, so the page gave it the file as standard `
    + `input instead, as ${prog} CON < FILE does; the output is that of the file all the same.`
    + (said ? ` What ${prog} said of the name: ${said}` : ''));
  return { result: second, args: asCon };
}

function meaning(result) {
  if (result.status === 0) return 'a normal end';
  if (result.status === 1) return 'a failure';
  if (result.status === 2) return 'spral\'s usage line: see standard error';
  return 'an end the programs do not use';
}

// Control bytes as marked spans, their names in a tooltip.
function fill(pre, parts) {
  pre.replaceChildren(...parts.map((part) => {
    if (!part.control) return document.createTextNode(part.text);
    return Object.assign(document.createElement('span'), { className: 'ctl', title: part.control, textContent: part.text });
  }));
}

function show(result, args, notices, name) {
  $('result').hidden = false;
  $('ran').replaceChildren('Ran ', Object.assign(document.createElement('code'), { textContent: args.join(' ') }),
    args[1] === 'CON' ? ' with the input as standard input.' : '.');
  $('notices').replaceChildren(...notices.map((text) => Object.assign(document.createElement('p'),
    { className: 'notice', textContent: text })));

  const status = $('status');
  if (result.trap) {
    status.textContent = `The program stopped without ending normally (${result.trap}): `
      + 'a fault in the program or in this browser; the output below is what it wrote before.';
  } else {
    status.textContent = `Exit status ${result.status}: ${meaning(result)}.`;
  }
  status.classList.toggle('failed', Boolean(result.trap) || result.status !== 0);

  const size = totalSize(result.stdout);
  const at = reportOffset(result.stdout, result.status);
  const bodySize = at < 0 ? size : at;
  const report = at < 0 ? [] : displayText(tail(result.stdout, size - at)).parts;
  fill($('report'), report);
  $('report-box').hidden = plainText(report) === '';
  $('stderr-box').hidden = false;
  const errors = new TextDecoder().decode(head(result.stderr, totalSize(result.stderr)));
  $('stderr').textContent = errors === '' ? '' : errors.replace(/\n$/, '');
  $('stderr').hidden = errors === '';
  $('stderr-box').querySelector('h3').textContent = errors === '' ? 'Standard error: nothing' : 'Standard error';

  const start = head(result.stdout, Math.min(bodySize, SHOWN + 1));
  const end = bodySize <= SHOWN ? bodySize : previewEnd(start, SHOWN);
  const shown = displayText(start.subarray(0, end));
  fill($('output'), shown.parts);
  $('output').hidden = end === 0;
  $('output-about').textContent = size === 0
    ? 'Nothing: the program wrote no output.'
    : `${bytesText(size)}, lines ending in CR LF, shown as ${shown.encoding}`
      + (at < 0 ? '.' : '; its last part is the failure report, shown above.');
  const rest = bodySize - end;
  if (rest > 0) {
    say($('more'), `Shown: the first ${bytesText(end)}. The other ${bytesText(rest)} are not shown; the download holds them.`);
  } else {
    $('more').hidden = true;
  }

  if (state.download) URL.revokeObjectURL(state.download);
  state.download = URL.createObjectURL(new Blob(result.stdout, { type: 'application/octet-stream' }));
  const link = $('download');
  link.href = state.download;
  link.download = downloadName(name, program());
  link.textContent = `Download ${link.download} (${bytesText(size)})`;
}

function fail(text) {
  $('result').hidden = false;
  $('ran').textContent = '';
  $('notices').replaceChildren();
  $('status').textContent = text;
  $('status').classList.add('failed');
  for (const id of ['report-box', 'stderr-box', 'output', 'more']) $(id).hidden = true;
  $('output-about').textContent = 'Nothing: the program did not run.';
  $('download').removeAttribute('href');
  $('download').textContent = 'No download';
}

async function run(event) {
  event.preventDefault();
  if ($('run').disabled) return;
  const prog = program();
  const notices = [];
  state.running = new AbortController();
  $('run').disabled = true;
  $('stop').hidden = false;
  $('status').textContent = `Running ${prog}…`;
  try {
    let bytes;
    let name = '';
    if (pasting()) {
      bytes = new TextEncoder().encode($('text').value);
    } else {
      name = state.file.name;
      bytes = new Uint8Array(await state.file.arrayBuffer().catch((error) => {
        throw new Unreadable(`The page could not read “${name}”: ${error.message || error} `
          + 'Pick or drop it again (a folder cannot be read as a file).');
      }));
    }
    if (prog === 'spral' && !pasting() && !$('lf').checked) {
      const lone = loneLineFeeds(bytes);
      if (lone > 0) {
        notices.push(`The file has ${lineFeeds(lone)} without a carriage return, which spral takes for `
          + 'no line end. If it is Linux text, tick “A line feed alone ends a line” and Run again.');
      }
    }
    if (prog === 'spral' && (pasting() || $('lf').checked)) {
      const converted = withCarriageReturns(bytes);
      bytes = converted.bytes;
      if (converted.added > 0 && !pasting()) {
        notices.push(`${lineFeeds(converted.added)} without a carriage return got one before it, as `
          + '“A line feed alone ends a line” asks: spral read the file with them added.');
      }
    }
    let result;
    let args = [prog, 'CON', ...switches()];
    if (pasting()) result = await runProgram({ url: programUrl(prog), args, stdin: bytes });
    else ({ result, args } = await runOnFile(prog, name, bytes, notices));
    show(result, args, notices, name);
  } catch (error) {
    if (error instanceof Unreadable) {
      fail(error.message);
      return;
    }
    if (error instanceof Stopped) {
      fail(`Stopped: ${prog} was ended before it finished; nothing it wrote was kept.`);
      return;
    }
    const text = String(error.message || error);
    fail(/CompileError|LinkError|exception/i.test(text)
      ? `This browser cannot run ${prog}: ${text}. The programs need WebAssembly with exception handling, as in Chrome, Edge, Firefox or Safari from 2022 on.`
      : `${prog} did not run: ${text}.`);
  } finally {
    state.running = null;
    // Run was disabled under the focus: the result is where to go on.
    const lost = [document.body, $('run'), $('stop')].includes(document.activeElement);
    $('stop').hidden = true;
    updateForm();
    if (lost && !$('result').hidden) $('result-heading').focus();
    // A count of finished runs, for whoever waits on one (the page's tests).
    document.body.dataset.runs = String(Number(document.body.dataset.runs ?? 0) + 1);
  }
}

function takeDrops() {
  let depth = 0;
  window.addEventListener('dragenter', (event) => {
    event.preventDefault();
    depth += 1;
    document.body.classList.add('dragging');
  });
  window.addEventListener('dragleave', () => {
    depth = Math.max(0, depth - 1);
    if (depth === 0) document.body.classList.remove('dragging');
  });
  // Without these the browser would leave the page to show the file.
  window.addEventListener('dragover', (event) => event.preventDefault());
  window.addEventListener('drop', (event) => {
    event.preventDefault();
    depth = 0;
    document.body.classList.remove('dragging');
    const files = [...(event.dataTransfer?.files ?? [])];
    if (files.length === 0) return;
    if (pasting()) document.querySelector('input[name="source"][value="file"]').checked = true;
    pick(files[0], files.length > 1 ? `Took the first of the ${files.length} files dropped: ` : 'Dropped: ');
  });
}

function start() {
  $('form').addEventListener('submit', run);
  $('stop').addEventListener('click', () => state.running?.abort());
  $('file').addEventListener('change', () => {
    const file = $('file').files[0];
    if (file) pick(file, 'Picked: ');
  });
  for (const id of ['program', 'tab', 'text']) $(id).addEventListener('input', updateForm);
  for (const radio of document.querySelectorAll('input[name="source"]')) radio.addEventListener('change', updateForm);
  takeDrops();
  updateForm();
}

start();
