// What the browser tests share: how Chromium is started, and steps run in order, each
// reported on a line of its own, up to the first that fails.

/// WebGL2 through SwiftShader, and none of Chromium's own traffic.
export const CHROMIUM_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'];

/// Runs `steps` ([name, async function] pairs) in order; false when one failed.
export async function runSteps(steps) {
    for (const [name, run] of steps) {
        const started = Date.now();
        try {
            await run();
            console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (err) {
            console.log(`FAIL ${name}: ${err.message}`);
            return false;
        }
    }
    return true;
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
