// tools/serve.mjs serves only files whose real path lies inside the site folder, its errors
// name no path, it hands out the Brotli copy of a file only where that is right, it answers
// absolute-form requests for itself, and a flood of pipelined requests cannot exhaust it. Run by ctest as ServeTest: `node --test tests/e2e/serve.test.mjs`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { connect } from 'node:net';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from 'node:zlib';
import { startServer } from '../../tools/serve.mjs';

const serveScript = fileURLToPath(new URL('../../tools/serve.mjs', import.meta.url));

/// A temporary folder every user can reach: the one TMPDIR names when all its parents let
/// others pass, else /tmp, so that a server run as another user can enter it wherever the
/// checkout or the caller's TMPDIR lies.
function openTempRoot() {
    for (let dir = tmpdir(); ; dir = dirname(dir)) {
        if ((statSync(dir).mode & 0o001) === 0) return '/tmp';
        if (dir === dirname(dir)) return tmpdir();
    }
}

/// A site folder with a secret beside it and links of every kind inside it.
function makeSite() {
    const base = mkdtempSync(join(openTempRoot(), 'weave-serve-'));
    chmodSync(base, 0o755);
    const site = join(base, 'site');
    mkdirSync(join(site, 'sub'), { recursive: true });
    writeFileSync(join(site, 'index.html'), '<p>game</p>');
    writeFileSync(join(site, 'sub', 'a.txt'), 'inside');
    writeFileSync(join(base, 'secret.txt'), 'outside');
    symlinkSync(join(base, 'secret.txt'), join(site, 'leak.txt'));
    symlinkSync(base, join(site, 'up'));
    symlinkSync(join(site, 'sub', 'a.txt'), join(site, 'alias.txt'));
    return { base, site };
}

test('links out of the site are not served; links within it are', async () => {
    const { base, site } = makeSite();
    const { server, url } = await startServer({ dir: site, port: 0 });
    try {
        const cases = [
            ['index.html', 200, '<p>game</p>'],
            ['sub/a.txt', 200, 'inside'],
            ['alias.txt', 200, 'inside'],
            ['leak.txt', 404],
            ['up/secret.txt', 404],
            ['%2e%2e/secret.txt', 404],
            ['sub/../../secret.txt', 404],
        ];
        for (const [path, status, body] of cases) {
            const res = await fetch(url + path);
            const text = await res.text();
            assert.equal(res.status, status, path);
            if (body) assert.equal(text, body, path);
            else assert.ok(!text.includes('outside'), path);
        }
    } finally {
        server.close();
        rmSync(base, { recursive: true, force: true });
    }
});

test('a file that cannot be read gives a 500 that names no path', async (t) => {
    const { base, site } = makeSite();
    writeFileSync(join(site, 'locked.txt'), 'x');
    chmodSync(join(site, 'locked.txt'), 0o000);
    // Root reads every file: the server then runs as an unprivileged user, from a copy beside
    // the site, since that user may not be able to enter the folders above the checkout.
    const asRoot = process.getuid && process.getuid() === 0;
    const command = asRoot ? 'setpriv' : process.execPath;
    const script = join(base, 'serve.mjs');
    copyFileSync(serveScript, script); // it imports only node's own modules
    chmodSync(script, 0o644);
    const args = [script, '--dir', site, '--port', '0'];
    const argv = asRoot ? ['--reuid=65534', '--regid=65534', '--clear-groups', process.execPath, ...args] : args;
    const child = spawn(command, argv, { stdio: ['ignore', 'pipe', 'inherit'] });
    try {
        const url = await new Promise((found, fail) => {
            let out = '';
            child.stdout.on('data', (d) => {
                out += d;
                const m = out.match(/on (http:\/\/\S+) /);
                if (m) found(m[1]);
            });
            child.on('exit', (code) => fail(new Error(`serve exited with ${code}`)));
            child.on('error', fail);
        });
        // The server reaches the site: only the locked file fails.
        assert.equal((await fetch(url + 'index.html')).status, 200);
        const res = await fetch(url + 'locked.txt');
        const text = await res.text();
        assert.equal(res.status, 500);
        assert.ok(!text.includes('/'), `500 body names a path: ${text}`);
        assert.ok(!text.includes(base), text);
    } finally {
        child.kill();
        rmSync(base, { recursive: true, force: true });
    }
});

/// GET with the given Accept-Encoding; the body as sent, undecoded.
function rawGet(url, acceptEncoding) {
    return new Promise((done, fail) => {
        const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
        get(url, { headers }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => done({ encoding: res.headers['content-encoding'] || null, body: Buffer.concat(chunks) }));
        }).on('error', fail);
    });
}

test('the Brotli copy goes out when accepted and fresh; gzip or the file itself otherwise', async () => {
    const { base, site } = makeSite();
    const text = 'let game = 1;\n'.repeat(50);
    writeFileSync(join(site, 'fresh.js'), text);
    writeFileSync(join(site, 'fresh.js.br'), brotliCompressSync(text));
    writeFileSync(join(site, 'stale.js.br'), brotliCompressSync('old'));
    writeFileSync(join(site, 'stale.js'), text);
    const past = new Date(Date.now() - 60000);
    utimesSync(join(site, 'stale.js.br'), past, past);
    // A copy that is a link out of the site is never read.
    writeFileSync(join(base, 'outside.br'), brotliCompressSync('outside'));
    writeFileSync(join(site, 'linked.js'), text);
    symlinkSync(join(base, 'outside.br'), join(site, 'linked.js.br'));
    const { server, url } = await startServer({ dir: site, port: 0 });
    try {
        // Path, Accept-Encoding, the coding sent, the body once decoded.
        const cases = [
            ['fresh.js', 'gzip, deflate, br', 'br', text],
            ['fresh.js', 'gzip', 'gzip', text],
            ['fresh.js', 'br;q=0, gzip', 'gzip', text],
            ['fresh.js', 'BR', 'br', text],
            ['fresh.js', null, null, text],
            ['stale.js', 'br, gzip', 'gzip', text],
            ['linked.js', 'br, gzip', 'gzip', text],
            ['sub/a.txt', 'br', null, 'inside'], // no copy, and gzip not taken
        ];
        for (const [path, accept, expected, content] of cases) {
            const { encoding, body } = await rawGet(url + path, accept);
            const label = `${path} with ${accept}`;
            assert.equal(encoding, expected, label);
            const decoded = encoding === 'br' ? brotliDecompressSync(body) : encoding === 'gzip' ? gunzipSync(body) : body;
            assert.equal(decoded.toString(), content, label);
        }
    } finally {
        server.close();
        rmSync(base, { recursive: true, force: true });
    }
});

/// The server as its own process on `site`, so that its memory can be read; resolves to its url.
function spawnServer(site) {
    const child = spawn(process.execPath, [serveScript, '--dir', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const url = new Promise((found, fail) => {
        let out = '';
        child.stdout.on('data', (d) => {
            out += d;
            const m = out.match(/on (http:\/\/\S+) /);
            if (m) found(m[1]);
        });
        child.on('exit', (code) => fail(new Error(`serve exited with ${code}`)));
    });
    return { child, url };
}

/// Resident memory of a process, in MB.
function residentMB(pid) {
    const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS:'));
    return Number(line.split(/\s+/)[1]) / 1024;
}

/// Sends `text` on a raw connection and collects what comes back until the server closes it.
function rawExchange(url, text) {
    const { hostname, port } = new URL(url);
    return new Promise((done, fail) => {
        const socket = connect(Number(port), hostname, () => socket.write(text));
        const chunks = [];
        socket.on('data', (c) => chunks.push(c));
        socket.on('close', () => done(Buffer.concat(chunks).toString('latin1')));
        socket.on('error', fail);
    });
}

test('absolute-form requests are answered for this server and no other', async () => {
    const { base, site } = makeSite();
    const { server, url } = await startServer({ dir: site, port: 0 });
    try {
        const { host } = new URL(url);
        const cases = [
            [`http://${host}/index.html`, '200', '<p>game</p>'],
            [`http://${host}/sub/a.txt?x=1`, '200', 'inside'],
            [`HTTP://${host.toUpperCase()}/index.html`, '200', '<p>game</p>'],
            ['http://example.com/index.html', '404'],
            [`https://${host}/index.html`, '404'],
            [`http://${host}/../secret.txt`, '404'],
        ];
        for (const [target, status, body] of cases) {
            const answer = await rawExchange(url, `GET ${target} HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n\r\n`);
            assert.match(answer, new RegExp(`^HTTP/1\\.1 ${status} `), target);
            if (body) assert.ok(answer.endsWith(body), target);
            assert.ok(!answer.includes('outside'), target);
        }
    } finally {
        server.close();
        rmSync(base, { recursive: true, force: true });
    }
});

test('two connections pipelining 1,000 requests without reading leave the memory bounded', async () => {
    const { base, site } = makeSite();
    writeFileSync(join(site, 'big.wasm'), randomBytes(1 << 20)); // a megabyte that does not compress
    const { child, url: listening } = spawnServer(site);
    const sockets = [];
    try {
        const url = await listening;
        const { hostname, port } = new URL(url);
        await fetch(url + 'big.wasm').then((r) => r.arrayBuffer()); // warmed up
        const before = residentMB(child.pid);
        const request = `GET /big.wasm HTTP/1.1\r\nHost: ${hostname}:${port}\r\n\r\n`.repeat(1000);
        for (let i = 0; i < 2; i++) {
            const socket = connect(Number(port), hostname, () => socket.write(request));
            socket.pause(); // never read
            socket.on('error', () => {});
            sockets.push(socket);
        }
        let peak = before;
        for (let i = 0; i < 20; i++) {
            await new Promise((r) => setTimeout(r, 100));
            peak = Math.max(peak, residentMB(child.pid));
        }
        // Before, each request held its own copy of the file: a gigabyte per connection.
        assert.ok(peak - before < 64, `grew from ${before.toFixed(0)} MB to ${peak.toFixed(0)} MB`);
        // And the server still answers everyone else.
        const res = await fetch(url + 'index.html');
        assert.equal(await res.text(), '<p>game</p>');
    } finally {
        for (const s of sockets) s.destroy();
        child.kill();
        rmSync(base, { recursive: true, force: true });
    }
});

test('a pipelining client that reads gets every answer in order, up to the bound, then a close', async () => {
    const { base, site } = makeSite();
    const { server, url } = await startServer({ dir: site, port: 0 });
    try {
        const { host } = new URL(url);
        const names = ['index.html', 'sub/a.txt'];
        const count = 100;
        let text = '';
        for (let i = 0; i < count; i++) text += `GET /${names[i % 2]} HTTP/1.1\r\nHost: ${host}\r\n\r\n`;
        const answer = await rawExchange(url, text);
        const bodies = answer.split(/HTTP\/1\.1 200 OK/).slice(1).map((part) => part.slice(part.indexOf('\r\n\r\n') + 4));
        // 64 may wait, besides the one being answered when the rest arrive.
        assert.ok(bodies.length >= 64 && bodies.length <= 65, `${bodies.length} answers, then closed`);
        assert.match(answer, /Connection: close\r\n(?:(?!HTTP\/1\.1).)*$/s, 'the last answer says it closes');
        bodies.forEach((b, i) => assert.equal(b, i % 2 ? 'inside' : '<p>game</p>', `answer ${i}`));
    } finally {
        server.close();
        rmSync(base, { recursive: true, force: true });
    }
});
