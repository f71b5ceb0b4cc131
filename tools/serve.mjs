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
//
// It cannot be flooded: each connection's requests are answered one at a time, in order, and
// the next is read only once the answer before it has been taken by the client (files are
// streamed, so a client that stops reading holds one stream's buffer, not the file, and never
// one copy per request); at most MAX_QUEUED requests wait per connection, and a connection
// that pipelines more is answered up to that point and closed; connections are bounded and
// idle ones dropped. An absolute-form request (`GET http://host:port/path`) for this
// server's own address is answered as its path.

import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { readFile, realpath, stat } from 'node:fs/promises';
import { pipeline } from 'node:stream/promises';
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

/// Requests waiting on one connection before it stops being read, and before it is closed.
const PAUSE_QUEUED = 8;
const MAX_QUEUED = 64;
/// Open connections at once, and how long one may stand still (ms).
const MAX_CONNECTIONS = 512;
const IDLE_MS = 30000;

/// The path of an absolute-form target (`http://host:port/path`) when `host:port` is one of
/// `ownHosts`; the target itself when it is a path; null when it names another server.
export function originForm(target, ownHosts) {
    if (!/^[a-z][a-z0-9+.-]*:\/\//i.test(target)) return target;
    let url;
    try {
        url = new URL(target);
    } catch {
        return null;
    }
    if (url.protocol !== 'http:' || !ownHosts.has(url.host.toLowerCase())) return null;
    return url.pathname + url.search;
}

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

    /// What goes out for `full`: a file to stream, or the gzipped bytes kept for it.
    async function body(full, info, compressible, accepted) {
        if (!compressible) return { file: full, size: info.size, encoding: null };
        if (accepted.has('br')) {
            const packed = await realFileInside(root, full + '.br');
            if (packed && packed.info.mtimeMs >= info.mtimeMs) return { file: packed.real, size: packed.info.size, encoding: 'br' };
        }
        if (!accepted.has('gzip')) return { file: full, size: info.size, encoding: null };
        const cached = gzipCache.get(full);
        if (cached && cached.mtimeMs === info.mtimeMs && cached.size === info.size) return { data: cached.body, size: cached.body.length, encoding: 'gzip' };
        const data = gzipSync(await readFile(full), { level: 9 });
        gzipCache.set(full, { mtimeMs: info.mtimeMs, size: info.size, body: data });
        return { data, size: data.length, encoding: 'gzip' };
    }

    async function handle(req, res, ownHosts) {
        stats.requests++;
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405, { Allow: 'GET, HEAD' }).end();
            return;
        }
        const target = originForm(req.url || '/', ownHosts);
        const named = target !== null && resolveInside(root, target);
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
        const out = await body(full, info, compressible, acceptedEncodings(req.headers['accept-encoding']));
        const headers = headersFor(full, out.size);
        headers.ETag = etag;
        if (compressible) headers.Vary = 'Accept-Encoding';
        if (out.encoding) headers['Content-Encoding'] = out.encoding;
        if (req.method === 'HEAD') {
            res.writeHead(200, headers).end();
        } else if (out.data) {
            res.writeHead(200, headers).end(out.data);
        } else {
            // Streamed, so that a client that reads slowly holds a buffer, not the file. A file
            // that changed size meanwhile would break the length: the connection is cut then.
            res.writeHead(200, headers);
            await pipeline(createReadStream(out.file, { start: 0, end: Math.max(0, out.size - 1) }), res);
        }
        if (req.method !== 'HEAD') stats.bytes += out.size;
        if (log) console.log(`${req.method} ${req.url} 200 ${out.size}${out.encoding ? ' ' + out.encoding : ''}`);
    }

    function fail(req, res, err) {
        // The error's own text may hold paths of this machine: only its code goes out.
        if (log) console.error(`${req.method} ${req.url} 500 ${err && err.code ? err.code : 'error'}`);
        if (res.headersSent) {
            res.destroy();
            return;
        }
        res.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache' });
        res.end('internal error\n');
    }

    /// One request at a time per connection, in order; the next starts once this one's answer
    /// has left (or the connection has gone).
    function serveNext(socket) {
        const line = socket.weaveQueue;
        if (line.busy || !line.waiting.length) return;
        const { req, res } = line.waiting.shift();
        line.busy = true;
        if (line.paused && line.waiting.length < PAUSE_QUEUED / 2 && !line.closing) {
            line.paused = false;
            socket.resume();
        }
        let done = false;
        const next = () => {
            if (done) return;
            done = true;
            line.busy = false;
            serveNext(socket);
        };
        res.once('finish', next);
        res.once('close', next);
        handle(req, res, line.ownHosts).catch((err) => fail(req, res, err));
    }

    const server = createServer((req, res) => {
        const socket = req.socket;
        const line = socket.weaveQueue;
        if (line.closing) return; // beyond the bound: never answered, the connection closes
        if (line.waiting.length >= MAX_QUEUED) {
            // Answered up to here; the client asks again on a new connection for the rest.
            line.closing = true;
            const last = line.waiting[line.waiting.length - 1];
            (last ? last.res : res).shouldKeepAlive = false;
            if (!last) socket.destroy();
            return;
        }
        line.waiting.push({ req, res });
        if (!line.paused && line.waiting.length >= PAUSE_QUEUED) {
            line.paused = true;
            socket.pause();
        }
        serveNext(socket);
    });
    server.maxConnections = MAX_CONNECTIONS;
    server.on('connection', (socket) => {
        const ownHosts = new Set();
        const local = socket.localAddress && socket.localAddress.includes(':') ? `[${socket.localAddress}]` : socket.localAddress;
        for (const name of [local, 'localhost']) {
            ownHosts.add(`${name}:${socket.localPort}`.toLowerCase());
            if (socket.localPort === 80) ownHosts.add(name.toLowerCase()); // the port a URL may leave out
        }
        socket.weaveQueue = { waiting: [], busy: false, paused: false, closing: false, ownHosts };
        socket.setTimeout(IDLE_MS, () => socket.destroy());
        // A client gone is owed nothing more.
        socket.on('close', () => {
            socket.weaveQueue.waiting.length = 0;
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
