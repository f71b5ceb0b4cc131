// The browser tests' step runner never hangs: a step that never settles fails by name, and a
// step that failed while its browser context would not close still reports its own error.
// No browser needed. Run by ctest as WebStepsTest: `node --test tests/e2e/web-steps.test.mjs`.

import { test } from 'node:test';
import assert from 'node:assert/strict';

process.env.WEAVE_STEP_LIMIT_MS = '300';
const { closeBrowser, closeContext, runSteps } = await import('./web-steps.mjs');

/// What `run` printed with console.log, and what it returned.
async function printed(run) {
    const lines = [];
    const log = console.log;
    console.log = (line) => lines.push(String(line));
    try {
        return { result: await run(), lines };
    } finally {
        console.log = log;
    }
}

const never = () => new Promise(() => {});

test('a step that never settles fails by name, and the steps after it do not run', async () => {
    let after = false;
    const { result, lines } = await printed(() => runSteps([
        ['first', async () => {}],
        ['waits for ever', never],
        ['after', async () => { after = true; }],
    ]));
    assert.equal(result, false);
    assert.equal(after, false);
    assert.match(lines[0], /^ok {3}first /);
    assert.match(lines[1], /^FAIL waits for ever \(0\.\d s\): the step took more than 0\.3 s$/);
    assert.equal(lines.length, 2);
});

test('a step whose context never closes still reports its own error; a browser that never closes is let go', async () => {
    const stuck = { close: never };
    const { result, lines } = await printed(() => runSteps([
        ['fails mid-reload', async () => {
            try {
                throw new Error('page.evaluate: Execution context was destroyed');
            } finally {
                await closeContext(stuck, 50);
            }
        }],
    ]));
    assert.equal(result, false);
    assert.deepEqual(lines.map((l) => l.replace(/\(\d+\.\d s\)/, '(t)')), [
        'note: closing the browser context took more than 0.05 s',
        'FAIL fails mid-reload (t): page.evaluate: Execution context was destroyed',
    ]);

    const closed = await printed(() => Promise.all([closeContext({ close: async () => {} }, 50),
        closeBrowser({ close: never }, 50)]));
    assert.deepEqual(closed.lines, ['note: closing the browser took more than 0.05 s']);
});
