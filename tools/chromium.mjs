// What the measuring tools share about the browser they drive: where Debian's Chromium is, and
// the flags that give it WebGL2 through SwiftShader without reaching for the network.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

export const CHROMIUM_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'];

/// WEAVE_CHROMIUM, else the chromium on PATH.
export function chromiumPath() {
    if (process.env.WEAVE_CHROMIUM) return process.env.WEAVE_CHROMIUM;
    for (const dir of (process.env.PATH || '').split(delimiter)) {
        try {
            accessSync(join(dir, 'chromium'), constants.X_OK);
            return join(dir, 'chromium');
        } catch {}
    }
    throw new Error('no chromium on PATH: set WEAVE_CHROMIUM');
}
