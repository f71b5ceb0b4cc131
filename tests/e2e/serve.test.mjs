// tools/serve.mjs serves only files whose real path lies inside the site folder, and its
// errors name no path. Run by ctest as ServeTest: `node --test tests/e2e/serve.test.mjs`.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../tools/serve.mjs';

const serveScript = fileURLToPath(new URL('../../tools/serve.mjs', import.meta.url));

/// A site folder with a secret beside it and links of every kind inside it.
function makeSite() {
    const base = mkdtempSync(join(tmpdir(), 'weave-serve-'));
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
    // Root reads every file: the server then runs as an unprivileged user.
    const asRoot = process.getuid && process.getuid() === 0;
    const command = asRoot ? 'setpriv' : process.execPath;
    const args = [serveScript, '--dir', site, '--port', '0'];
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
