// Copies the page shell for the site minified: the page is the first thing a visit
// downloads, and its notes and long names are for whoever reads web/index.html.
//
//   node tools/minify-page.mjs SOURCE OUTPUT
//
// The markup loses its whole-line comments and indentation; the inline <style> and <script>
// go through esbuild's minifier (npm's esbuild, which the web build has for the ad client),
// which keeps every global the page sets (window.weave, Module, …) and every string as written.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [source, output] = process.argv.slice(2);
if (!source || !output) {
    console.error('usage: node tools/minify-page.mjs SOURCE OUTPUT');
    process.exit(2);
}
const { transformSync } = await import(join(dirname(fileURLToPath(import.meta.url)), '..', 'node_modules', 'esbuild', 'lib', 'main.js'));

const page = readFileSync(source, 'utf8')
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('//') && !/^\/\*.*\*\/$/.test(line))
    .join('\n');
const minified = page
    .replace(/<style>([\s\S]*?)<\/style>/g, (_, css) =>
        `<style>${transformSync(css, { loader: 'css', minify: true }).code.trim()}</style>`)
    .replace(/<script>([\s\S]*?)<\/script>/g, (_, js) =>
        `<script>${transformSync(js, { loader: 'js', minify: true, target: 'es2017' }).code.trim()}</script>`);
writeFileSync(output, minified + '\n');
