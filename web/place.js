// A classic script, so that it runs where the page's modules cannot:
// opened as a file, or in a browser without what the programs need.
(function () {
  var needs = document.getElementById('needs');
  var text = '';
  if (location.protocol === 'file:') {
    text = 'This page loads its programs from the files beside it, which a browser does only '
      + 'from a web server. In this folder run: python3 -m http.server 8000 and open '
      + 'http://localhost:8000/ (any static web server will do).';
  } else if (typeof WebAssembly !== 'object' || typeof Worker !== 'function') {
    text = 'This browser cannot run the programs: they need WebAssembly and web workers, '
      + 'as in Chrome, Edge, Firefox or Safari from 2022 on.';
  }
  if (text) {
    needs.textContent = text;
    needs.hidden = false;
    document.getElementById('run').disabled = true;
  }
}());
