// Serves the browser build on 127.0.0.1, compressed as a web server would
// send it (gzip where the browser accepts it), with the types a browser
// needs to stream WebAssembly and to accept a service worker.
//
//   node tests/web/serve.mjs FOLDER [--port N]     (N = 0 picks a free port)
//
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Compressed bodies are made once per file and kept while the file is unchanged.
const compressed = new Map();

async function body(file, info, gzip) {
  const raw = await readFile(file);
  if (!gzip) return { data: raw, encoding: null };
  const key = `${file}:${info.mtimeMs}:${info.size}`;
  if (!compressed.has(key)) compressed.set(key, gzipSync(raw, { level: 9 }));
  return { data: compressed.get(key), encoding: 'gzip' };
}

export function startServer(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        res.writeHead(403).end();
        return;
      }
      let info = await stat(file).catch(() => null);
      if (info && info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file).catch(() => null);
      }
      if (!info || !info.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const { data, encoding } = await body(file, info, gzip);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : data);
    } catch (e) {
      res.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(e));
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      const close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();  // a browser keeps its connections open
      });
      ok({ server, url, close });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const folder = args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--port');
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  if (!folder || !Number.isInteger(port)) {
    console.error('usage: node tests/web/serve.mjs FOLDER [--port N]');
    process.exit(2);
  }
  const { url } = await startServer(folder, port);
  console.log(`serving ${folder} at ${url}`);
}
