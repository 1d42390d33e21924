// A static file server for the browser tests: serves the built site on 127.0.0.1 at a free port,
// and can be stopped and started again at the same port (the network cut of the offline test).
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.wav': 'audio/wav', '.ttf': 'font/ttf', '.bytes': 'application/octet-stream',
};

class SiteServer {
  constructor(root) {
    this.root = path.resolve(root);
    this.port = 0;
    this.server = null;
    this.requests = 0;
  }

  handle(request, response) {
    this.requests += 1;
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(this.root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(this.root)) {
      response.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(data);
    });
  }

  start() {
    return new Promise((resolve, reject) => {
      this.server = http.createServer((request, response) => this.handle(request, response));
      this.server.once('error', reject);
      this.server.listen(this.port, '127.0.0.1', () => {
        this.port = this.server.address().port;
        resolve(`http://127.0.0.1:${this.port}/`);
      });
    });
  }

  stop() {
    return new Promise((resolve) => {
      if (!this.server) return resolve();
      this.server.closeAllConnections();
      this.server.close(() => resolve());
      this.server = null;
    });
  }
}

module.exports = {SiteServer};
