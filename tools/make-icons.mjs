#!/usr/bin/env node
// Draws the web app's icons at build time, so that no image is committed.
//
//   node tools/make-icons.mjs OUTPUT_DIR
//
// The picture: a road running into the distance under a dusk sky, two light trails weaving up
// it, and the car at their end. Every pixel is 4x4 supersampled from shapes in a unit square
// (x right, y down), then written as an indexed PNG of at most 256 colours with node's own zlib.
//
// Writes icon-32.png (the page's tab icon), icon-192.png, icon-512.png (purpose "any"),
// icon-maskable-512.png (the picture inside the 80% safe circle, sky to the edges) and
// apple-touch-icon.png (180 px, opaque).

import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

// --- colours (the game's palette) ------------------------------------------------------------
const SKY_TOP = [0.12, 0.2, 0.42];
const SKY_LOW = [0.96, 0.52, 0.32];
const GROUND = [0.22, 0.55, 0.22];
const ROAD = [0.3, 0.31, 0.33];
const LINE = [0.96, 0.96, 0.94];
const TRAIL_A = [0.1, 0.8, 0.92];
const TRAIL_B = [1.0, 0.36, 0.7];
const BODY = [0.95, 0.16, 0.18];
const GLASS = [0.16, 0.24, 0.33];

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const HORIZON = 0.42;

// --- shapes ----------------------------------------------------------------------------------
const CAR_Y = 0.8;
const depthAt = (y) => (y - HORIZON) / (1 - HORIZON);

/// Centre x of the weave at height y: a sideways swing that grows toward the viewer.
const weaveX = (y) => 0.5 + Math.sin(depthAt(y) * 7.5) * 0.12 * depthAt(y);

/// Centre x of one trail: beside the weave, meeting the car's rear corners.
const trailX = (y, side) => weaveX(y) + side * 0.06 * (depthAt(y) / depthAt(CAR_Y));

/// Half width of the road at height y (it narrows to a point on the horizon).
const roadHalfWidth = (y) => Math.max(0, depthAt(y)) * 0.42;

function insideRoundedRect(x, y, cx, cy, hw, hh, r) {
    const dx = Math.max(Math.abs(x - cx) - (hw - r), 0);
    const dy = Math.max(Math.abs(y - cy) - (hh - r), 0);
    return dx * dx + dy * dy <= r * r;
}

/// Colour of the picture at (x, y) of the unit square.
function scene(x, y) {
    const carX = weaveX(CAR_Y);
    if (insideRoundedRect(x, y, carX, CAR_Y, 0.085, 0.11, 0.035)) {
        return insideRoundedRect(x, y, carX, CAR_Y - 0.035, 0.06, 0.035, 0.015) ? GLASS : BODY;
    }
    if (y > HORIZON && y < CAR_Y) {
        for (const [side, colour] of [[-1, TRAIL_A], [1, TRAIL_B]]) {
            if (Math.abs(x - trailX(y, side)) < 0.004 + 0.018 * depthAt(y)) return colour;
        }
    }
    if (y < HORIZON) return mix(SKY_TOP, SKY_LOW, Math.pow(y / HORIZON, 1.6));
    const half = roadHalfWidth(y);
    if (Math.abs(x - 0.5) < half) {
        const depth = depthAt(y);
        const dash = Math.floor(Math.log(depth + 0.02) * 6) % 2 === 0;
        return Math.abs(x - 0.5) < 0.012 * depth + 0.002 && dash ? LINE : ROAD;
    }
    return mix(GROUND, [0.12, 0.36, 0.18], depthAt(y));
}

// --- raster ----------------------------------------------------------------------------------
/// RGBA bytes of a `size` square: the picture scaled by `zoom` about the centre, with corners
/// rounded off to transparency when `cornerRadius` > 0 (fraction of the size).
function render(size, { zoom = 1, cornerRadius = 0 } = {}) {
    const pixels = Buffer.alloc(size * size * 4);
    const samples = 4;
    for (let py = 0; py < size; py++) {
        for (let px = 0; px < size; px++) {
            let r = 0, g = 0, b = 0, a = 0;
            for (let sy = 0; sy < samples; sy++) {
                for (let sx = 0; sx < samples; sx++) {
                    const u = (px + (sx + 0.5) / samples) / size;
                    const v = (py + (sy + 0.5) / samples) / size;
                    if (cornerRadius > 0 && !insideRoundedRect(u, v, 0.5, 0.5, 0.5, 0.5, cornerRadius)) continue;
                    const c = scene(0.5 + (u - 0.5) / zoom, 0.5 + (v - 0.5) / zoom);
                    r += c[0];
                    g += c[1];
                    b += c[2];
                    a += 1;
                }
            }
            const o = (py * size + px) * 4;
            const n = samples * samples;
            // Colour is averaged over covered samples only, so rounded edges do not darken.
            pixels[o] = a ? Math.round((r / a) * 255) : 0;
            pixels[o + 1] = a ? Math.round((g / a) * 255) : 0;
            pixels[o + 2] = a ? Math.round((b / a) * 255) : 0;
            pixels[o + 3] = Math.round((a / n) * 255);
        }
    }
    return pixels;
}

// --- PNG -------------------------------------------------------------------------------------
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
}

/// At most 256 colours for `rgba`, by median cut over its distinct colours (weighted by how
/// often each occurs), and each pixel's index of the nearest. The pictures hold a few flat
/// colours and their anti-aliased edges, so the nearest entry is the colour itself or all but.
function quantize(rgba) {
    const counts = new Map();
    for (let i = 0; i < rgba.length; i += 4) {
        const key = rgba.readUInt32BE(i);
        counts.set(key, (counts.get(key) || 0) + 1);
    }
    const colour = (key) => [key >>> 24, (key >>> 16) & 255, (key >>> 8) & 255, key & 255];
    let boxes = [[...counts.keys()].map((key) => ({ c: colour(key), n: counts.get(key) }))];
    while (boxes.length < 256) {
        // Split the box with the widest channel at its weighted median.
        let pick = -1, pickChannel = 0, pickRange = 0;
        boxes.forEach((box, b) => {
            if (box.length < 2) return;
            for (let ch = 0; ch < 4; ch++) {
                const vs = box.map((e) => e.c[ch]);
                const range = Math.max(...vs) - Math.min(...vs);
                if (range > pickRange) [pick, pickChannel, pickRange] = [b, ch, range];
            }
        });
        if (pick < 0) break;
        const box = boxes[pick].sort((a, b) => a.c[pickChannel] - b.c[pickChannel]);
        const half = box.reduce((sum, e) => sum + e.n, 0) / 2;
        let at = 0;
        for (let seen = 0; at < box.length - 1 && seen + box[at].n <= half; at++) seen += box[at].n;
        at = Math.max(1, at);
        boxes.splice(pick, 1, box.slice(0, at), box.slice(at));
    }
    const palette = boxes.map((box) => {
        const total = box.reduce((sum, e) => sum + e.n, 0);
        return [0, 1, 2, 3].map((ch) => Math.round(box.reduce((sum, e) => sum + e.c[ch] * e.n, 0) / total));
    });
    const nearest = new Map();
    for (const key of counts.keys()) {
        const c = colour(key);
        let best = 0, bestDistance = Infinity;
        palette.forEach((p, i) => {
            const d = (p[0] - c[0]) ** 2 + (p[1] - c[1]) ** 2 + (p[2] - c[2]) ** 2 + (p[3] - c[3]) ** 2;
            if (d < bestDistance) [best, bestDistance] = [i, d];
        });
        nearest.set(key, best);
    }
    const indices = Buffer.alloc(rgba.length / 4);
    for (let i = 0; i < indices.length; i++) indices[i] = nearest.get(rgba.readUInt32BE(i * 4));
    return { palette, indices };
}

/// An indexed PNG: a quarter of the bytes of RGBA before compression, a half after.
function png(size, rgba) {
    const { palette, indices } = quantize(rgba);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header[8] = 8; // bits per index
    header[9] = 3; // palette
    const rows = Buffer.alloc(size * (size + 1));
    for (let y = 0; y < size; y++) indices.copy(rows, y * (size + 1) + 1, y * size, (y + 1) * size);
    const opaque = palette.every((p) => p[3] === 255);
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header),
        chunk('PLTE', Buffer.from(palette.flatMap((p) => p.slice(0, 3)))),
        ...(opaque ? [] : [chunk('tRNS', Buffer.from(palette.map((p) => p[3])))]),
        chunk('IDAT', deflateSync(rows, { level: 9 })),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

// --- main ------------------------------------------------------------------------------------
const out = process.argv[2];
if (!out) {
    console.error('usage: node tools/make-icons.mjs OUTPUT_DIR');
    process.exit(2);
}
mkdirSync(out, { recursive: true });
const icons = [
    ['icon-192.png', 192, { cornerRadius: 0.18 }],
    // The page's own small icon: a tab's icon, fetched while the game loads.
    ['icon-32.png', 32, { cornerRadius: 0.18 }],
    ['icon-512.png', 512, { cornerRadius: 0.18 }],
    // Launchers crop maskable icons to any shape inside the central 80% circle.
    ['icon-maskable-512.png', 512, { zoom: 0.8 }],
    ['apple-touch-icon.png', 180, {}],
];
for (const [name, size, options] of icons) writeFileSync(join(out, name), png(size, render(size, options)));
