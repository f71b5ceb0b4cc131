#!/usr/bin/env node
// A small static file server for the web build: `./play --web` runs it, and the browser test
// imports startServer() from it.
//
//   node tools/serve.mjs [--dir build-web/site] [--host 127.0.0.1] [--port 8080]
//
// What it does beyond handing out files: `.wasm` goes out as application/wasm (streaming
// compilation refuses anything else), every file carries `no-cache` with an ETag (the service
// worker is the cache that makes the game start offline; the browser's HTTP cache may only
// keep a copy it asks about again, so an old sw.js or wasm never meets a new page, and asking
// costs a 304), compressible files go out as their Brotli copy (FILE.br beside them, written
// at build time by tools/precompress.mjs) when the browser accepts Brotli and the copy is not
// older than the file, else gzipped once per version of the file when the browser accepts
// gzip, and nothing outside the folder can be reached: a path is resolved to its real
// path, links followed, and served only when that lies inside the folder's own real path.
// Errors name no path.

import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const MIME = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
    '.data': 'application/octet-stream',
    '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.css', '.data', '.txt']);

/// The file under `root` that `urlPath` names, or null when it would leave the folder.
function resolveInside(root, urlPath) {
    let path;
    try {
        path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (path.includes('\0')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const full = resolve(root, '.' + normalize('/' + path));
    return full === root || full.startsWith(root + sep) ? full : null;
}

/// The content codings an Accept-Encoding header takes (those it gives a weight above 0).
export function acceptedEncodings(header) {
    const accepted = new Set();
    for (const part of (header || '').split(',')) {
        const [name, ...params] = part.trim().toLowerCase().split(';');
        const weight = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
        if (name && !(weight && Number(weight.slice(2)) === 0)) accepted.add(name);
    }
    return accepted;
}

function headersFor(full, size) {
    const ext = extname(full).toLowerCase();
    return {
        'Content-Type': MIME[ext] || 'application/octet-stream',
        'Content-Length': String(size),
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
    };
}

function isInside(root, full) {
    return full === root || full.startsWith(root.endsWith(sep) ? root : root + sep);
}

/// The real path of the regular file that `full` names, when it lies inside `root`.
async function realFileInside(root, full) {
    const real = await realpath(full).catch(() => null);
    if (!real || !isInside(root, real)) return null;
    const info = await stat(real).catch(() => null);
    return info && info.isFile() ? { real, info } : null;
}

/// Serves `dir`; resolves to { server, url, stats } once listening (port 0 picks a free port).
/// `stats` counts the requests answered and the body bytes sent.
export async function startServer({ dir, host = '127.0.0.1', port = 8080, log = false } = {}) {
    const root = await realpath(resolve(dir));
    const gzipCache = new Map(); // path -> { mtimeMs, size, body }
    const stats = { requests: 0, bytes: 0 };

    async function body(full, info, compressible, accepted) {
        if (!compressible) return { data: await readFile(full), encoding: null };
        if (accepted.has('br')) {
            const packed = await realFileInside(root, full + '.br');
            if (packed && packed.info.mtimeMs >= info.mtimeMs) return { data: await readFile(packed.real), encoding: 'br' };
        }
        if (!accepted.has('gzip')) return { data: await readFile(full), encoding: null };
        const cached = gzipCache.get(full);
        if (cached && cached.mtimeMs === info.mtimeMs && cached.size === info.size) return { data: cached.body, encoding: 'gzip' };
        const data = gzipSync(await readFile(full), { level: 9 });
        gzipCache.set(full, { mtimeMs: info.mtimeMs, size: info.size, body: data });
        return { data, encoding: 'gzip' };
    }

    async function handle(req, res) {
        stats.requests++;
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405, { Allow: 'GET, HEAD' }).end();
            return;
        }
        const named = resolveInside(root, req.url || '/');
        const found = named && (await realFileInside(root, named));
        if (!found) {
            res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' }).end('not found\n');
            return;
        }
        const { real: full, info } = found;
        const etag = `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
        if (req.headers['if-none-match'] === etag) {
            res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' }).end();
            return;
        }
        const compressible = COMPRESSIBLE.has(extname(full).toLowerCase());
        const { data, encoding } = await body(full, info, compressible, acceptedEncodings(req.headers['accept-encoding']));
        const headers = headersFor(full, data.length);
        headers.ETag = etag;
        if (compressible) headers.Vary = 'Accept-Encoding';
        if (encoding) headers['Content-Encoding'] = encoding;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : data);
        if (req.method !== 'HEAD') stats.bytes += data.length;
        if (log) console.log(`${req.method} ${req.url} 200 ${data.length}${encoding ? ' ' + encoding : ''}`);
    }

    const server = createServer((req, res) => {
        handle(req, res).catch((err) => {
            // The error's own text may hold paths of this machine: only its code goes out.
            if (log) console.error(`${req.method} ${req.url} 500 ${err && err.code ? err.code : 'error'}`);
            if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
            res.end('internal error\n');
        });
    });
    await new Promise((ok, fail) => {
        server.once('error', fail);
        server.listen(port, host, ok);
    });
    const address = server.address();
    const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
    return { server, url: `http://${shownHost}:${address.port}/`, stats };
}

function parseArgs(argv) {
    const options = { dir: 'build-web/site', host: '127.0.0.1', port: 8080, log: false };
    for (let i = 0; i < argv.length; i++) {
        const arg = argv[i];
        const value = () => {
            if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
            return argv[++i];
        };
        if (arg === '--dir') options.dir = value();
        else if (arg === '--host') options.host = value();
        else if (arg === '--port') options.port = Number(value());
        else if (arg === '--log') options.log = true;
        else throw new Error(`unknown option ${arg}`);
    }
    if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) throw new Error('--port needs a number 0..65535');
    return options;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    let options;
    try {
        options = parseArgs(process.argv.slice(2));
    } catch (err) {
        console.error(`serve: ${err.message}\nusage: node tools/serve.mjs [--dir DIR] [--host ADDRESS] [--port N] [--log]`);
        process.exit(2);
    }
    const index = await stat(join(options.dir, 'index.html')).catch(() => null);
    if (!index) {
        console.error(`serve: ${options.dir} has no index.html`);
        process.exit(1);
    }
    try {
        const { url } = await startServer(options);
        console.log(`serving ${options.dir} on ${url} (Ctrl-C stops it)`);
    } catch (err) {
        console.error(`serve: cannot listen on ${options.host}:${options.port}: ${err.message}`);
        process.exit(1);
    }
}
