// What the measuring tools share about the builds they compare side by side in one run:
// `--site DIR [--label NAME]` once a build, `--runs N`, a server a build, and the median.
import { startServer } from './serve.mjs';

/// The options: `defaults` over { builds, runs: 3 }, and the tool's own flags, each a function
/// (o, value) where value() takes the flag's argument. A label with a query ("new?scale=1")
/// gives that query to the build's page.
export function parseBuildArgs(argv, defaults = {}, flags = {}) {
    const o = { builds: [], runs: 3, ...defaults };
    for (let i = 0; i < argv.length; ++i) {
        const a = argv[i];
        const value = () => argv[++i];
        if (a === '--site') o.builds.push({ site: value() });
        else if (a === '--label' && o.builds.length) o.builds[o.builds.length - 1].label = value();
        else if (a === '--runs') o.runs = Number(value());
        else if (Object.hasOwn(flags, a)) flags[a](o, value);
        else throw new Error(`unknown option ${a}`);
    }
    if (!o.builds.length) throw new Error('give at least one --site');
    for (const b of o.builds) {
        b.label ??= b.site;
        b.query = b.label.includes('?') ? b.label.slice(b.label.indexOf('?')) : '';
    }
    return o;
}

/// Serves every build on a port of its own; each build gets its `url`, the server's `stats`
/// and the fields `fresh()` returns. Returns the servers, to close.
export async function serveBuilds(builds, fresh = () => ({})) {
    const servers = [];
    for (const b of builds) {
        const { server, url, stats } = await startServer({ dir: b.site, port: 0 });
        Object.assign(b, { url, stats }, fresh());
        servers.push(server);
    }
    return servers;
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
