// Copies the page shell for the site without its comments and indentation: the page is the
// first thing a visit downloads, and its notes are for whoever reads web/index.html.
//
//   node tools/minify-page.mjs SOURCE OUTPUT
//
// Only whole-line comments go (`// …` in the script, `/* … */` in the style), so no string or
// address on a line of code can be cut.
import { readFileSync, writeFileSync } from 'node:fs';

const [source, output] = process.argv.slice(2);
if (!source || !output) {
    console.error('usage: node tools/minify-page.mjs SOURCE OUTPUT');
    process.exit(2);
}
const kept = readFileSync(source, 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('//') && !/^\/\*.*\*\/$/.test(line));
writeFileSync(output, kept.join('\n') + '\n');
