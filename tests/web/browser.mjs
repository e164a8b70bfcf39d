// What the browser tests and the benchmark share: the site served locally
// by Python's own server on a free port, Debian's Chromium driven by
// playwright-core, the viewports the suite runs on, and a PNG reader for
// the screenshots (what the user sees, device pixel for device pixel).
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

export const CHROMIUM_ARGS = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// python3 -m http.server on a port the system picks; resolves to its address.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'],
      { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${said}`)));
  });
}

export function launch() {
  return chromium.launch({ executablePath: process.env.WAKEFIN_CHROMIUM || '/usr/bin/chromium',
                           args: CHROMIUM_ARGS });
}

// The viewports: a desktop at 100 % and 200 %, a phone (touch, 3x) and a
// tablet (touch, 2x, room for the window at its natural size).
export const VIEWPORTS = {
  desktop: { viewport: { width: 1000, height: 700 }, deviceScaleFactor: 1 },
  'desktop@2x': { viewport: { width: 1000, height: 700 }, deviceScaleFactor: 2 },
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true },
};

// A PNG as 0xRRGGBB words (8-bit RGB or RGBA, not interlaced).
export function readPng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('only RGB and RGBA PNG');
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xFF;
    }
  }
  const words = new Uint32Array(width * height);
  for (let i = 0; i < words.length; i++) {
    words[i] = (rows[i * channels] << 16) | (rows[i * channels + 1] << 8) | rows[i * channels + 2];
  }
  return { width, height, words };
}

// A binary PPM (P6, 255) as 0xRRGGBB words.
export function readPpm(path) {
  const bytes = readFileSync(path);
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.toString('latin1', 0, 64));
  const width = Number(header[1]), height = Number(header[2]);
  const start = header[0].length;
  const words = new Uint32Array(width * height);
  for (let i = 0; i < words.length; i++) {
    words[i] = (bytes[start + 3 * i] << 16) | (bytes[start + 3 * i + 1] << 8) | bytes[start + 3 * i + 2];
  }
  return { width, height, words };
}
