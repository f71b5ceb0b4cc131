// Pixels for the browser test: a PNG decoder (Playwright's screenshots and the game's own
// screenshot file are both 8-bit PNGs) and the few measures the test takes of a frame.

import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

/// { width, height, rgba } of an 8-bit, non-interlaced RGB or RGBA PNG.
export function decodePng(bytes) {
    const png = Buffer.from(bytes);
    if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG');
    let width = 0, height = 0, colorType = 0;
    const idat = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('ascii', at + 4, at + 8);
        const data = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            colorType = data[9];
            if (data[8] !== 8 || (colorType !== 2 && colorType !== 6) || data[12] !== 0)
                throw new Error(`unsupported PNG (depth ${data[8]}, colour type ${colorType}, interlace ${data[12]})`);
        } else if (type === 'IDAT') {
            idat.push(data);
        }
        at += 12 + length;
    }
    const channels = colorType === 6 ? 4 : 3;
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = up ? up[i] : 0;
            const c = up && i >= channels ? up[i - channels] : 0;
            const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            if (predictor === undefined) throw new Error(`bad PNG filter ${filter}`);
            out[i] = (src[i] + predictor) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let p = 0; p < width * height; p++) {
        rgba[p * 4] = rows[p * channels];
        rgba[p * 4 + 1] = rows[p * channels + 1];
        rgba[p * 4 + 2] = rows[p * channels + 2];
        rgba[p * 4 + 3] = channels === 4 ? rows[p * channels + 3] : 255;
    }
    return { width, height, rgba };
}

/// Pixels of `image` inside a box given in fractions of its size that `test(r, g, b)` accepts,
/// as a fraction of the box.
export function fractionWhere(image, box, test) {
    const x0 = Math.floor(box.x0 * image.width), x1 = Math.ceil(box.x1 * image.width);
    const y0 = Math.floor(box.y0 * image.height), y1 = Math.ceil(box.y1 * image.height);
    let hits = 0;
    for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
            const o = (y * image.width + x) * 4;
            if (test(image.rgba[o], image.rgba[o + 1], image.rgba[o + 2])) hits++;
        }
    }
    return hits / Math.max(1, (x1 - x0) * (y1 - y0));
}

/// Distinct colours of the image, each channel cut to 4 bits.
export function distinctColours(image) {
    const seen = new Set();
    for (let o = 0; o < image.rgba.length; o += 4)
        seen.add(((image.rgba[o] >> 4) << 8) | ((image.rgba[o + 1] >> 4) << 4) | (image.rgba[o + 2] >> 4));
    return seen.size;
}

// The colours the test looks for, as the renderer draws them.
export const isPlayGreen = (r, g, b) => g > 150 && r < 120 && b > 70 && b < 170;
export const isCarRed = (r, g, b) => r > 170 && g < 90 && b < 100;

/// The largest patch of touching pixels that `test(r, g, b)` accepts between rows y0 and y1
/// (fractions of the height): { size, left, right, top, bottom, cx } in pixels.
export function largestPatch(image, rows, test) {
    const { width, height, rgba } = image;
    const y0 = Math.floor(rows.y0 * height), y1 = Math.ceil(rows.y1 * height);
    const accepts = (p) => test(rgba[p * 4], rgba[p * 4 + 1], rgba[p * 4 + 2]);
    const seen = new Uint8Array(width * height);
    let best = { size: 0, left: 0, right: 0, top: 0, bottom: 0, cx: 0 };
    for (let y = y0; y < y1; y++) {
        for (let x = 0; x < width; x++) {
            const start = y * width + x;
            if (seen[start] || !accepts(start)) continue;
            const patch = { size: 0, left: x, right: x, top: y, bottom: y, cx: 0 };
            let sumX = 0;
            const stack = [start];
            seen[start] = 1;
            while (stack.length) {
                const p = stack.pop();
                const px = p % width, py = (p - px) / width;
                patch.size++;
                sumX += px;
                patch.left = Math.min(patch.left, px);
                patch.right = Math.max(patch.right, px);
                patch.top = Math.min(patch.top, py);
                patch.bottom = Math.max(patch.bottom, py);
                for (const [nx, ny] of [[px - 1, py], [px + 1, py], [px, py - 1], [px, py + 1]]) {
                    if (nx < 0 || nx >= width || ny < y0 || ny >= y1) continue;
                    const n = ny * width + nx;
                    if (seen[n] || !accepts(n)) continue;
                    seen[n] = 1;
                    stack.push(n);
                }
            }
            patch.cx = sumX / patch.size;
            if (patch.size > best.size) best = patch;
        }
    }
    return best;
}

// The colours of the view, as tests/e2e/ShotCheck.cpp has them for the window test.
const isAsphalt = (r, g, b) => {
    const hi = Math.max(r, g, b), lo = Math.min(r, g, b), mean = (r + g + b) / 3;
    return hi - lo <= 24 && mean >= 35 && mean <= 115;
};
const isRoad = (r, g, b) => isAsphalt(r, g, b) || Math.min(r, g, b) >= 200;
/// The sky's gradient down to its horizon colour, and the far road the fog melted into it.
export const isSky = (r, g, b) => b >= 230 && b - r >= 25 && g >= r;
/// What a wreck drawn as a flat unlit slab is made of (darker than any text's outline).
export const isNearBlack = (r, g, b) => Math.max(r, g, b) <= 12;

/// How an upright screen's view is used, from a frame of a run: the sky's share of the screen,
/// the car's lowest pixel above the bottom, the road's extent across the car's middle row, and
/// how far up the middle the road ahead reaches above the car (fractions of the height).
export function tallView(image) {
    const { width, height, rgba } = image;
    const at = (x, y) => { const o = (y * width + x) * 4; return [rgba[o], rgba[o + 1], rgba[o + 2]]; };
    const sky = fractionWhere(image, { x0: 0, x1: 1, y0: 0, y1: 1 }, isSky);
    // Above the ad banner, whose orange edge is red enough to count.
    const car = largestPatch(image, { y0: 0.3, y1: 0.9 }, isCarRed);
    const row = Math.round((car.top + car.bottom) / 2);
    let left = -1, right = -1;
    for (let x = 0; x < width; x++) {
        if (isRoad(...at(x, row))) {
            if (left < 0) left = x;
            right = x;
        }
    }
    let top = car.top;
    const band = (y) => fractionWhere(image, { x0: 0.48, x1: 0.52, y0: y / height, y1: (y + 1) / height }, isSky);
    while (top > 0 && band(top - 1) < 0.5) top--;
    return {
        sky, car, lowest: 1 - car.bottom / height, road: { left, right, width }, reach: (car.top - top) / height,
    };
}
