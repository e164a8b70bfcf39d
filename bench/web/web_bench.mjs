// The site's weight and speed against a floor page written apart
// (floor/): the transfer size compressed, navigation to the first frame,
// and one Enter to the repainted plot, measured side by side in one
// Chromium run, the two pages taking turns. Prints figures and ratios; the
// goals are at most 1 MB, 1.5 and 1.2.
// Usage: node bench/web/web_bench.mjs build/web/site [rounds [viewport]]
// (the viewport of the first frame, one of tests/web/browser.mjs: desktop,
// the default, or phone; Enter is measured on the desktop's)
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve, VIEWPORTS } from '../../tests/web/browser.mjs';

const [site, roundsText, viewportName] = process.argv.slice(2);
const rounds = Number(roundsText || 15);
const viewport = VIEWPORTS[viewportName || 'desktop'];

// What a server sends compressed: each file gzipped at the best level
// (pictures and WebAssembly too: the .data package is palette bitmaps).
let raw = 0, compressed = 0;
for (const name of readdirSync(site)) {
  const path = join(site, name);
  if (!statSync(path).isFile()) continue;
  const bytes = readFileSync(path);
  raw += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}
const MB = 1024 * 1024;
console.log(`site: ${(raw / MB).toFixed(2)} MB, compressed ${(compressed / MB).toFixed(3)} MB (goal: at most 1 MB)`);

const floorDir = mkdtempSync(join(process.env.TMPDIR || tmpdir(), 'wakefin-floor-'));
cpSync(new URL('./floor', import.meta.url).pathname, floorDir, { recursive: true });
cpSync(new URL('../../res/bitmap_135.bmp', import.meta.url).pathname, join(floorDir, 'bitmap_135.bmp'));

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[s.length >> 1]; };

// From navigation to the animation frame that puts the page's content on
// the screen: the frame after the calculator's first canvas frame, the
// frame after the floor's load (its picture fetched). Taken in the page by
// a script that runs before the page's own and says the time on the
// console, so that the driver neither waits on the page nor runs its own
// scripts in it while it starts, on either side.
function stampFirstFrame(isSite) {
  const stamp = () => requestAnimationFrame(() => console.log(`first frame ${performance.now()}`));
  if (!isSite) { addEventListener('load', stamp, { once: true }); return; }
  // The root element is made after this script runs: watched from the
  // document down.
  const watch = new MutationObserver(() => {
    if (!document.documentElement.dataset.firstFrame) return;
    watch.disconnect();
    stamp();
  });
  watch.observe(document, { attributes: true, subtree: true, attributeFilter: ['data-first-frame'] });
}

async function firstFrame(browser, url, isSite) {
  const context = await browser.newContext(viewport);
  await context.addInitScript(stampFirstFrame, isSite);
  const page = await context.newPage();
  const shown = new Promise((done) => page.on('console', (message) => {
    const said = /^first frame (.*)$/.exec(message.text());
    if (said) done(Number(said[1]));
  }));
  await page.goto(url, { waitUntil: 'commit' });
  const time = await shown;
  await context.close();
  return time;
}

// Enter in a field to the next frame after the results and the plot are
// drawn again.
async function enter(browser, url, isSite) {
  const context = await browser.newContext(VIEWPORTS.desktop);
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForTimeout(300);
  await page.locator('input').first().click();
  const times = [];
  for (let i = 0; i < 20; i++) {
    // Listening before the key is sent: the key and the page's script go
    // their own ways into the page.
    await page.evaluate(() => {
      window.wakefinMeasured = new Promise((done) => {
        // Seen first, on the window: the page's own handling follows in the
        // same task, so the next frame is the one that shows its outcome.
        window.addEventListener('keydown', () => {
          const start = performance.now();
          requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
        }, { capture: true, once: true });
      });
    });
    await page.keyboard.press('Enter');
    times.push(await page.evaluate(() => window.wakefinMeasured));
  }
  await context.close();
  return median(times);
}

const siteServer = await serve(site);
const floorServer = await serve(floorDir);
const browser = await launch();
try {
  const first = { site: [], floor: [] };
  const enters = { site: [], floor: [] };
  for (let round = 0; round < rounds; round++) {
    first.site.push(await firstFrame(browser, siteServer.url, true));
    first.floor.push(await firstFrame(browser, floorServer.url, false));
  }
  for (let round = 0; round < 5; round++) {
    enters.site.push(await enter(browser, siteServer.url, true));
    enters.floor.push(await enter(browser, floorServer.url, false));
  }
  const f = { site: median(first.site), floor: median(first.floor) };
  const e = { site: median(enters.site), floor: median(enters.floor) };
  console.log(`first frame: site ${f.site.toFixed(1)} ms, floor ${f.floor.toFixed(1)} ms, ratio ${(f.site / f.floor).toFixed(2)} (goal: at most 1.5; medians of ${rounds})`);
  console.log(`Enter to the repainted plot: site ${e.site.toFixed(2)} ms, floor ${e.floor.toFixed(2)} ms, ratio ${(e.site / e.floor).toFixed(2)} (goal: at most 1.2; medians of 5 x 20)`);
} finally {
  await browser.close();
  siteServer.stop();
  floorServer.stop();
  rmSync(floorDir, { recursive: true, force: true });
}
