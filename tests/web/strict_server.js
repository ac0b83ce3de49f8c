// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A web server on 127.0.0.1 for the page's tests, as a learning platform serves it: the strict
// variant (strict/) under the strictest policy it is meant for, the one file under that policy
// too (where it must say why it cannot start) and without any, and a host page that embeds the one
// file in a small sandboxed frame. It counts the requests, so that a test sees a missing file
// asked for (a favicon).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const StrictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const Types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8' };

// frame.html?w=W&h=H: the one file in a frame of that size that may run scripts, nothing more.
function hostPage(query) {
  const size = (name, byDefault) => (/^[0-9]+$/.test(query.get(name) || '') ? query.get(name) : byDefault);
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Host</title><link rel="icon" href="data:,"></head>
<body style="margin:0"><iframe sandbox="allow-scripts" title="Protarion" style="border:0;display:block"
 width="${size('w', '320')}" height="${size('h', '320')}" src="protarion.html${query.get('page') || ''}"></iframe></body></html>`;
}

// Serves folder (build-web/); resolves with { url, requests, close }.
function serve(folder) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const headers = {};
    if (url.pathname.startsWith('/strict/') || url.pathname === '/under-policy/protarion.html') {
      headers['Content-Security-Policy'] = StrictPolicy;
    }
    if (url.pathname === '/frame.html') {
      response.writeHead(200, { 'Content-Type': Types['.html'] });
      response.end(hostPage(url.searchParams));
      return;
    }
    const relative = url.pathname === '/under-policy/protarion.html' ? 'protarion.html' : decodeURIComponent(url.pathname);
    const file = path.join(folder, path.normalize(relative).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found');
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}`,
      requests,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

module.exports = { serve, StrictPolicy };
