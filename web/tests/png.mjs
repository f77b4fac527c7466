// Reads the PNG screenshots Chromium takes (8 bits a channel, RGB or RGBA, not
// interlaced) into RGBA pixels, so tests can look at the colours the game drew.

import { inflateSync } from "node:zlib";

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannels = { 2: 3, 6: 4 };

export class Picture {
    constructor(width, height, rgba) {
        this.width = width;
        this.height = height;
        this.rgba = rgba;
    }

    // The colour at a pixel, as {r, g, b, a}; points outside read as transparent.
    at(x, y) {
        const px = Math.round(x);
        const py = Math.round(y);
        if (px < 0 || py < 0 || px >= this.width || py >= this.height) return { r: 0, g: 0, b: 0, a: 0 };
        const i = (py * this.width + px) * 4;
        const [r, g, b, a] = this.rgba.subarray(i, i + 4);
        return { r, g, b, a };
    }

    // The mean colour of a square patch `radius` pixels around a point.
    mean(x, y, radius) {
        const sum = { r: 0, g: 0, b: 0 };
        let count = 0;
        for (let dy = -radius; dy <= radius; ++dy) {
            for (let dx = -radius; dx <= radius; ++dx) {
                const c = this.at(x + dx, y + dy);
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
                ++count;
            }
        }
        return { r: sum.r / count, g: sum.g / count, b: sum.b / count };
    }
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `data` holds a filter byte before each row.
function unfilter(data, width, height, channels) {
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = data[y * (stride + 1)];
        const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const at = y * stride;
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? out[at + x - channels] : 0;
            const up = y > 0 ? out[at - stride + x] : 0;
            const upLeft = y > 0 && x >= channels ? out[at - stride + x - channels] : 0;
            let value = row[x];
            if (filter === 1) value += left;
            else if (filter === 2) value += up;
            else if (filter === 3) value += (left + up) >> 1;
            else if (filter === 4) value += paeth(left, up, upLeft);
            else if (filter !== 0) throw new Error(`PNG row filter ${filter} is not one of 0..4`);
            out[at + x] = value & 0xff;
        }
    }
    return out;
}

export function decodePng(file) {
    if (!file.subarray(0, 8).equals(kSignature)) throw new Error("not a PNG file");
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    for (let at = 8; at + 8 <= file.length; ) {
        const length = file.readUInt32BE(at);
        const type = file.toString("latin1", at + 4, at + 8);
        const body = file.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colourType, , , interlace] = body.subarray(8, 13);
            channels = kChannels[colourType];
            if (depth !== 8 || !channels || interlace !== 0)
                throw new Error(`PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace} is not read here`);
        } else if (type === "IDAT") {
            compressed.push(body);
        } else if (type === "IEND") {
            break;
        }
        at += 12 + length;
    }
    const pixels = unfilter(inflateSync(Buffer.concat(compressed)), width, height, channels);
    if (channels === 4) return new Picture(width, height, pixels);
    const rgba = Buffer.alloc(width * height * 4, 0xff);
    for (let i = 0, j = 0; i < pixels.length; i += 3, j += 4) pixels.copy(rgba, j, i, i + 3);
    return new Picture(width, height, rgba);
}
