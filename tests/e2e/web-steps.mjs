// What the browser tests share: how Chromium is started, and steps run in order, each
// reported on a line of its own, up to the first that fails.

/// WebGL2 through SwiftShader, and none of Chromium's own traffic.
export const CHROMIUM_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'];

/// A step that takes longer has hung: a page.evaluate or a wait for a promise that never
/// settles has no time limit of its own, and CTest's limit would kill the whole test without
/// saying which step it was in. Slow machines (two cores, everything in parallel) stay far
/// under it: the longest step takes about 30 s on fifteen cores.
const STEP_LIMIT_MS = Number(process.env.WEAVE_STEP_LIMIT_MS) || 240_000;

function limited(promise, ms, what) {
    let timer;
    const limit = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${what} took more than ${ms / 1000} s`)), ms);
    });
    return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

/// Runs `steps` ([name, async function] pairs) in order; false when one failed.
export async function runSteps(steps) {
    for (const [name, run] of steps) {
        const started = Date.now();
        try {
            await limited(Promise.resolve().then(run), STEP_LIMIT_MS, 'the step');
            console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (err) {
            console.log(`FAIL ${name} (${((Date.now() - started) / 1000).toFixed(1)} s): ${err.message}`);
            return false;
        }
    }
    return true;
}

/// How long a close may take before the test gives up on it and goes on.
const CLOSE_LIMIT_MS = 30_000;

async function closeWithin(close, ms, what) {
    try {
        await limited(Promise.resolve().then(close), ms, what);
    } catch (err) {
        console.log(`note: ${err.message}`);
    }
}

/// Closes the browser, giving up after a while: a close that hangs must not hang the test
/// after its verdict (the process's exit takes Chromium with it).
export async function closeBrowser(browser, ms = CLOSE_LIMIT_MS) {
    await closeWithin(() => browser.close(), ms, 'closing the browser');
}

/// Closes a browser context, giving up after a while. Chromium never finishes closing a
/// context while one of its pages is between two documents (a step that failed in the middle
/// of a reload), and the step's own error must still be told, with the next steps run in
/// contexts of their own.
export async function closeContext(context, ms = CLOSE_LIMIT_MS) {
    await closeWithin(() => context.close(), ms, 'closing the browser context');
}

/// A browser test's options, `--site DIR` and `--chromium PATH`, over their defaults.
export function parseSiteArgs(argv) {
    const options = { site: 'build-web/site', chromium: process.env.WEAVE_CHROMIUM || 'chromium' };
    for (let i = 0; i < argv.length; i += 2) {
        if (argv[i] === '--site') options.site = argv[i + 1];
        else if (argv[i] === '--chromium') options.chromium = argv[i + 1];
        else throw new Error(`unknown option ${argv[i]}`);
    }
    return options;
}
