// A small static server for the browser build (scripts/web.sh serve): the files of one folder, each
// with its type, compressed when the browser takes gzip, never anything outside the folder.
//   node web/serve.mjs FOLDER [--port P] [--host H]
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
};

// Serves `root` on host:port; resolves to the listening server. `log` hears one line per request.
export function startServer({root, port = 8080, host = '0.0.0.0', log = () => {}}) {
  const folder = resolve(root);
  const compressed = new Map();  // path -> gzip bytes, made once per file and kept
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://game').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const relative = normalize(path === '/' || path.endsWith('/') ? path + 'index.html' : path).replace(/^[/\\]+/, '');
    const file = join(folder, relative);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {'Allow': 'GET, HEAD'}).end();
      return;
    }
    if (file !== folder && !file.startsWith(folder + sep)) {
      response.writeHead(403).end();
      return;
    }
    let bytes;
    try {
      bytes = await readFile(file);
    } catch {
      log(`404 ${path}`);
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      // The service worker keeps the files for off-line play; the browser itself asks each time,
      // so a new build is seen at once.
      'Cache-Control': 'no-cache',
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const key = file + ':' + bytes.length;
      if (!compressed.has(key)) compressed.set(key, gzipSync(bytes, {level: 9}));
      bytes = compressed.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = bytes.length;
    log(`200 ${path} ${bytes.length}`);
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
  });
  return new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ready(server));
  });
}

function addressesToOpen(port) {
  const addresses = [];
  for (const entries of Object.values(networkInterfaces()))
    for (const entry of entries || [])
      if (entry.family === 'IPv4' && !entry.internal) addresses.push(`http://${entry.address}:${port}/`);
  return addresses;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    if (at < 0) return fallback;
    const value = args[at + 1];
    args.splice(at, 2);
    if (value === undefined) throw new Error(`${name} needs a value`);
    return value;
  };
  try {
    const port = Number(option('--port', '8080'));
    const host = option('--host', '0.0.0.0');
    if (!Number.isInteger(port) || port < 1 || port > 65535) throw new Error('--port wants a number from 1 to 65535');
    if (args.length !== 1) throw new Error('usage: node web/serve.mjs FOLDER [--port P] [--host H]');
    await startServer({root: args[0], port, host});
    console.log(`Serving ${args[0]} on port ${port}. On this computer: http://localhost:${port}/`);
    if (host === '0.0.0.0')
      for (const address of addressesToOpen(port)) console.log(`On a phone on the same network: ${address}`);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(2);
  }
}
