// The site in Debian's Chromium, driven with real input (the browser's own
// keyboard, mouse and touch, never events made in the page), on a desktop
// at 100 % and 200 % and on a phone: the calculator's behaviours from the
// table the desktop suite reads too (tests/data/calculator_behaviours.txt),
// the frozen plots pixel for pixel,
// the window menu and About, F1, the refusals' message, the languages, the
// page's fit, and the site opening offline after one visit.
// Usage: node site_test.mjs SITE_FOLDER DATA_FOLDER [viewport... | changed]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, readPng, readPpm, serve, VIEWPORTS } from './browser.mjs';

const [site, data, ...only] = process.argv.slice(2);
const table = readTable(join(data, 'calculator_behaviours.txt'));
const FIELDS = [1001, 1002, 1003, 1004, 1005, 1017, 1009];
const IDC = { calculate: 1000, exit: 2, angle: 1006, time: 1007, frame: 1008, run: 1015,
              meters: 1012, yards: 1013, runUnit: 1014, distanceUnit: 1010 };
const shots = process.env.WAKEFIN_SCREENSHOTS || process.env.TMPDIR || '/tmp';

// The behaviours' table: its lines by kind, each split at "|" and trimmed.
function readTable(path) {
  const rows = (kind) => readFileSync(path, 'utf8').split('\n')
    .filter((line) => line.trim() && !line.trim().startsWith('#'))
    .map((line) => line.split('|').map((column) => column.trim()))
    .filter((row) => row[0] === kind).map((row) => row.slice(1));
  const words = (column) => column.split(/\s+/);
  const table = {
    workedExamples: rows('example').map(([name, inputs, units, angle, time, run]) =>
      ({ name, inputs: words(inputs), meters: units === 'meters', angle, time, run })),
    refusals: rows('refusal').map(([field, typed, message, shown]) =>
      ({ field: Number(field), typed, message, shown })),
    frozenPlots: rows('plot').map(([frozen, inputs, , scales]) =>
      ({ frozen, inputs: words(inputs), scales: words(scales).map(Number) })),
  };
  for (const [kind, cases] of Object.entries(table)) assert.ok(cases.length > 0, `no ${kind} in ${path}`);
  return table;
}
const example = (name) => table.workedExamples.find((e) => e.name === name);

let failures = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (error) {
    failures++;
    console.log(`FAIL ${name}\n     ${String(error.stack || error).split('\n').slice(0, 6).join('\n     ')}`);
  }
}

// One calculator page as a user has it.
class Calculator {
  constructor(page, touch) { this.page = page; this.touch = touch; }
  static async open(context, url) {
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`     page error: ${error.message}`));
    await page.goto(url);
    await until(page, () => Number(document.documentElement.dataset.frames) >= 1);
    return new Calculator(page, !!context._options.hasTouch);
  }
  control(id) { return this.page.locator(`[data-control="${id}"]`); }
  async text(id) {
    return this.control(id).evaluate((e) => (e.tagName === 'INPUT' ? e.value : e.textContent));
  }
  async focused() {
    return this.page.evaluate(() => {
      let e = document.activeElement;
      while (e && !e.dataset.control) e = e.parentElement;
      return e ? Number(e.dataset.control) : null;
    });
  }
  async selected(id) {
    return this.control(id).evaluate((e) => e.value.slice(e.selectionStart, e.selectionEnd));
  }
  // A press at the middle of a control: a tap on the phone, a click elsewhere.
  async press(id) { await this.pressAt(await this.control(id).boundingBox()); }
  async pressRadio(id) { await this.pressAt(await this.control(id).locator('input').boundingBox()); }
  // A tap comes well after the one before, as a finger's: two in quick
  // succession are a double tap, which selects a word.
  async pressAt(box) {
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    if (this.touch) {
      const wait = (this.lastTap || 0) + 600 - Date.now();
      if (wait > 0) await new Promise((done) => setTimeout(done, wait));
      await this.page.touchscreen.tap(x, y);
      this.lastTap = Date.now();
    } else {
      await this.page.mouse.click(x, y);
    }
  }
  async chooseUnits(meters) {
    const checked = await this.control(IDC.meters).locator('input').isChecked();
    if (checked !== meters) await this.pressRadio(meters ? IDC.meters : IDC.yards);
  }
  // The form's inputs typed in order, Tab between them, each over the last.
  async typeInputs(values) {
    await this.press(FIELDS[0]);
    await this.page.keyboard.press('Control+A');
    for (let i = 0; i < values.length; i++) {
      if (i > 0) await this.page.keyboard.press('Tab');
      if (values[i] === '') await this.page.keyboard.press('Delete');
      await this.page.keyboard.type(values[i]);
    }
  }
  async settle() {
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }
  // The plot frame as the screen shows it, in device pixels: cut from the
  // whole screen at the device pixels its edges fall on.
  async plotFrame() {
    await this.settle();
    const box = await this.control(IDC.frame).boundingBox();
    const ratio = await this.page.evaluate(() => window.devicePixelRatio);
    const screen = readPng(await this.page.screenshot({ caret: 'initial', animations: 'disabled' }));
    const left = Math.round(box.x * ratio), top = Math.round(box.y * ratio);
    const width = Math.round((box.x + box.width) * ratio) - left;
    const height = Math.round((box.y + box.height) * ratio) - top;
    const words = new Uint32Array(width * height);
    for (let y = 0; y < height; y++) {
      words.set(screen.words.subarray((top + y) * screen.width + left, (top + y) * screen.width + left + width), y * width);
    }
    const frame = { width, height, words };
    if (process.env.WAKEFIN_KEEP_FRAMES) {
      const header = Buffer.from(`P6\n${width} ${height}\n255\n`, 'latin1');
      const body = Buffer.alloc(width * height * 3);
      words.forEach((w, i) => { body[3 * i] = w >> 16; body[3 * i + 1] = (w >> 8) & 255; body[3 * i + 2] = w & 255; });
      writeFileSync(join(shots, `web-frame@${ratio}x.ppm`), Buffer.concat([header, body]));
    }
    return frame;
  }
}

// Polled from here: the page's strict policy forbids the string evaluation
// that waiting inside the page needs.
async function until(page, predicate, arg) {
  for (let tries = 0; tries < 200; tries++) {
    if (await page.evaluate(predicate, arg)) return;
    await new Promise((done) => setTimeout(done, 25));
  }
  throw new Error(`never came true: ${predicate}`);
}

function differentPixels(a, b) {
  let different = 0;
  for (let i = 0; i < a.words.length; i++) different += a.words[i] !== b.words[i];
  return different;
}

async function behaviours(browser, url, name, options) {
  const context = await browser.newContext({ ...options, locale: 'en-US' });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const calc = await Calculator.open(context, url);
  const tag = (what) => `${name}: ${what}`;
  // Each behaviour on a fresh page: one left half done cannot spoil the next.
  const fresh = async () => {
    await calc.page.reload();
    await until(calc.page, () => Number(document.documentElement.dataset.frames) >= 1);
  };

  await check(tag('starts with the start-up values and the bearing focused'), async () => {
    assert.equal(await calc.text(IDC.time), '0:00');
    assert.equal(await calc.text(1002), '1000');
    assert.equal(await calc.text(1009), '50');
    assert.equal(await calc.text(IDC.runUnit), 'yards');
    assert.equal(await calc.focused(), 1001);
  });

  await check(tag('the page fits: nothing cut, no sideways scrolling'), async () => {
    const fit = await calc.page.evaluate(() => {
      const r = document.querySelector('.wf-window').getBoundingClientRect();
      return { left: r.left, right: r.right, width: document.documentElement.clientWidth,
               scroll: document.documentElement.scrollWidth };
    });
    assert.ok(fit.left >= 0 && fit.right <= fit.width + 0.01, JSON.stringify(fit));
    assert.ok(fit.scroll <= fit.width, JSON.stringify(fit));
    for (const id of FIELDS) {
      const box = await calc.control(id).boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= fit.width, `field ${id} inside`);
    }
  });

  if (calc.touch) {
    await check(tag('every field, button and radio button is a 44 x 44 px target, none over another, beside its labels'), async () => {
      await touchTargets(calc);
      // The part of a target around what shows takes the tap too.
      const box = await calc.control(1003).boundingBox();
      await calc.pressAt({ x: box.x, y: box.y, width: box.width, height: 4 });
      assert.equal(await calc.focused(), 1003);
    });
  }

  await check(tag('worked examples typed and entered'), async () => {
    await fresh();
    for (const e of table.workedExamples) {
      await calc.chooseUnits(e.meters);
      await calc.typeInputs(e.inputs);
      await calc.page.keyboard.press('Enter');
      const got = [await calc.text(IDC.angle), await calc.text(IDC.time), await calc.text(IDC.run)];
      assert.deepEqual(got, [e.angle, e.time, e.run], e.name);
      assert.equal(await calc.focused(), 1009, `${e.name}: the focus stays`);
    }
    assert.equal(await calc.page.locator('dialog').count(), 0, 'no message');
  });

  await check(tag('the outcome of Enter is announced'), async () => {
    await fresh();
    await calc.chooseUnits(true);
    await calc.typeInputs(example('lead_in_meters').inputs);
    await calc.page.keyboard.press('Enter');
    await until(calc.page, () => document.getElementById('wf-live').textContent !== '');
    const said = await calc.page.locator('#wf-live').textContent();
    assert.match(said, /^Intercept angle 33 degrees, Time to intercept 4 minutes 50 seconds, Run to enable 1496 meters$/);
    assert.equal(await calc.page.locator('#wf-live').getAttribute('aria-live'), 'polite');
  });

  await check(tag('frozen plots pixel for pixel at this scale'), async () => {
    await fresh();
    let compared = 0;
    for (const c of table.frozenPlots) {
      if (!c.scales.includes(options.deviceScaleFactor) || options.isMobile) continue;
      await calc.chooseUnits(true);
      await calc.typeInputs(c.inputs);
      await calc.page.keyboard.press('Enter');
      const frame = await calc.plotFrame();
      const suffix = options.deviceScaleFactor === 1 ? '' : `@${options.deviceScaleFactor}x`;
      const frozen = readPpm(join(data, `${c.frozen}${suffix}.ppm`));
      assert.equal(`${frame.width}x${frame.height}`, `${frozen.width}x${frozen.height}`);
      assert.equal(differentPixels(frame, frozen), 0, `${c.frozen}${suffix}`);
      compared++;
    }
    if (!options.isMobile) assert.ok(compared > 0, 'a frozen plot at this scale');
  });

  await check(tag('each refused value says why with OK and selects its field'), async () => {
    // A fresh form: a refused text gives way to the value the form last read.
    await fresh();
    for (const c of table.refusals) {
      const before = await calc.text(c.field);
      await calc.press(c.field);
      await calc.page.keyboard.press('Control+A');
      if (c.typed === '') {
        await calc.page.keyboard.press('Delete');
      } else {
        // Pasted: a number field refuses other characters as they are typed.
        await calc.page.evaluate((text) => navigator.clipboard.writeText(text), c.typed);
        await calc.page.keyboard.press('Control+V');
      }
      assert.equal(await calc.text(c.field), c.typed, 'as typed');
      await calc.page.keyboard.press('Enter');
      const box = calc.page.locator('dialog.wf-box');
      await box.waitFor();
      assert.equal(await box.locator('p').textContent(), c.message);
      assert.equal(await box.getAttribute('aria-label'), 'wakefin');
      assert.equal(await box.locator('button').textContent(), 'OK');
      await calc.page.keyboard.press('Enter'); // OK has the focus
      await box.waitFor({ state: 'detached' });
      assert.equal(await calc.focused(), c.field, `${c.field} focused`);
      assert.equal(await calc.text(c.field), c.shown, `${c.field} shown`);
      assert.equal(await calc.selected(c.field), c.shown, `${c.field} selected`);
      await calc.page.keyboard.type('7');
      assert.equal(await calc.text(c.field), '7');
      await calc.page.keyboard.press('Control+A');
      await calc.page.keyboard.type(before);
    }
  });

  await check(tag('a click or tap on a result selects it whole, to be copied; a field keeps the caret'), async () => {
    await fresh();
    const e = example('lead_in_meters');
    await calc.chooseUnits(e.meters);
    await calc.typeInputs(e.inputs);
    await calc.page.keyboard.press('Enter');
    // Wherever the press lands: on "4", on ":" or "50", past the text; a
    // double click there would select a word of "4:50".
    for (const twice of calc.touch ? [false] : [false, true]) {
      for (const id of [IDC.time, IDC.angle, IDC.run]) {
        const box = await calc.control(id).boundingBox();
        for (const eighths of [1, 4, 7]) {
          const where = `${twice ? 'double ' : ''}press on ${id} at ${eighths}/8`;
          const x = box.x + box.width * eighths / 8, y = box.y + box.height / 2;
          await calc.page.evaluate(() => navigator.clipboard.writeText('before'));
          if (calc.touch) await calc.page.touchscreen.tap(x, y);
          else await calc.page.mouse.click(x, y, { clickCount: twice ? 2 : 1 });
          assert.equal(await calc.focused(), id, where);
          assert.equal(await calc.selected(id), await calc.text(id), where);
          await calc.page.keyboard.press('Control+C');
          assert.equal(await calc.page.evaluate(() => navigator.clipboard.readText()), await calc.text(id), where);
          await calc.page.keyboard.press('Alt+B'); // the next press comes from elsewhere
          await new Promise((done) => setTimeout(done, 600)); // and not as a double click's second
        }
      }
    }
    // An input field keeps the browser's own press: the caret where it lands.
    const distance = await calc.control(1002).boundingBox();
    if (calc.touch) await calc.page.touchscreen.tap(distance.x + distance.width - 4, distance.y + distance.height / 2);
    else await calc.page.mouse.click(distance.x + distance.width - 4, distance.y + distance.height / 2);
    assert.equal(await calc.focused(), 1002);
    assert.equal(await calc.selected(1002), '');
  });

  await check(tag('a changed text written back: a whole selection stays whole, else the caret goes to the start'), async () => {
    await fresh();
    // "007" reads as 7: Enter writes "7" back over it.
    for (const [name, selectAll, shownSelected, typedAfter] of [
      ['caret at the end', false, '', '17'], ['all of it selected', true, '7', '1']]) {
      await calc.page.keyboard.press('Alt+E');
      await calc.page.keyboard.type('007');
      if (selectAll) await calc.page.keyboard.press('Control+A');
      await calc.page.keyboard.press('Enter');
      assert.equal(await calc.text(1009), '7', name);
      assert.equal(await calc.selected(1009), shownSelected, name);
      await calc.page.keyboard.type('1');
      assert.equal(await calc.text(1009), typedAfter, name);
    }
  });

  await check(tag('number fields refuse letters; Alt+letters are never typed'), async () => {
    await fresh();
    await calc.typeInputs(['1x2', '5', '5', '5', '5', '-x']);
    assert.equal(await calc.text(1001), '12');
    assert.equal(await calc.text(1017), '-x');
    await calc.page.keyboard.press('Alt+B');
    assert.equal(await calc.focused(), 1001);
    assert.equal(await calc.selected(1001), '12');
    // Alt+Q is no mnemonic here, and no text either.
    await calc.page.keyboard.press('Alt+Q');
    assert.equal(await calc.text(1001), '12');
  });

  await check(tag('button mnemonics press their buttons; a refused lead still lets the units switch'), async () => {
    await fresh();
    await calc.page.keyboard.press('Alt+M');
    assert.equal(await calc.text(IDC.runUnit), 'meters');
    assert.equal(await calc.focused(), IDC.meters);
    await calc.page.keyboard.press('Alt+Y');
    assert.equal(await calc.text(IDC.runUnit), 'yards');
    await calc.typeInputs(['45', '1000', '270', '10', '30', 'x']);
    await calc.page.keyboard.press('Alt+M');
    await calc.page.locator('dialog.wf-box').waitFor();
    await calc.page.keyboard.press('Enter');
    await calc.page.locator('dialog.wf-box').waitFor({ state: 'detached' });
    for (const unit of [IDC.runUnit, IDC.distanceUnit]) assert.equal(await calc.text(unit), 'meters');
    assert.equal(await calc.text(1017), '0');
  });

  await check(tag('keys typed ahead are handled in their order'), async () => {
    await fresh();
    await calc.press(1001);
    await calc.page.keyboard.press('Control+A');
    // Every key sent before any result is read.
    const keys = [];
    ['45', '10000', '270', '20', '40', '1000', '50'].forEach((v, i) => {
      if (i > 0) keys.push('Tab');
      for (const ch of v) keys.push(ch);
    });
    keys.push('Enter');
    await Promise.all(keys.map((k) => calc.page.keyboard.press(k)));
    assert.deepEqual([await calc.text(IDC.angle), await calc.text(IDC.time), await calc.text(IDC.run)],
                     ['18', '5:31', '3725']);
  });

  await check(tag('the window menu has About..., whose picture closes on the next press'), async () => {
    await fresh();
    await calc.press(1001);
    await calc.page.keyboard.press('Shift+F10');
    const menu = calc.page.locator('.wf-menu');
    await menu.waitFor();
    const about = menu.getByRole('menuitem', { name: 'About...' });
    assert.equal(await about.count(), 1);
    assert.equal(await menu.getByRole('menuitem', { name: 'Close' }).count(), 1);
    const aboutBox = await about.boundingBox();
    if (calc.touch) await calc.page.touchscreen.tap(aboutBox.x + 10, aboutBox.y + aboutBox.height / 2);
    else await calc.page.mouse.click(aboutBox.x + 10, aboutBox.y + aboutBox.height / 2);
    const picture = calc.page.locator('.wf-popup');
    await picture.waitFor();
    await calc.settle();
    await calc.page.screenshot({ path: join(shots, `web-${name}-about.png`), caret: 'initial' });
    assert.match(await picture.getAttribute('aria-description'), /Version 1\.1/);
    await calc.page.keyboard.press('a');
    await picture.waitFor({ state: 'detached' });
    assert.equal(await calc.text(1001), await calc.text(1001)); // nothing typed by that key
    // The background's context menu (right-click, or a long press) opens it too.
    const windowBox = await calc.page.locator('.wf-window').boundingBox();
    await calc.page.mouse.click(windowBox.x + 6, windowBox.y + windowBox.height - 6, { button: 'right' });
    await menu.waitFor();
    await calc.page.keyboard.press('Escape');
    await menu.waitFor({ state: 'detached' });
  });

  if (calc.touch) {
    await check(tag('a finger held on the background opens the window menu; a tap or a field does not'), async () => {
      await fresh();
      // The browser's own touch input, as a finger gives it.
      const cdp = await context.newCDPSession(calc.page);
      const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
      const hold = async (x, y, ms) => {
        await touch('touchStart', x, y);
        await new Promise((done) => setTimeout(done, ms));
        await touch('touchEnd');
        await calc.settle();
      };
      const menu = calc.page.locator('.wf-menu');
      const windowBox = await calc.page.locator('.wf-window').boundingBox();
      const background = [windowBox.x + 6, windowBox.y + windowBox.height - 6];
      const field = await calc.control(1002).boundingBox();
      for (const [what, [x, y], ms] of [['a tap on the background', background, 60],
                                         ['a finger held on a field', [field.x + 8, field.y + field.height / 2], 900]]) {
        await hold(x, y, ms);
        await new Promise((done) => setTimeout(done, 600));
        assert.equal(await menu.count(), 0, what);
      }
      // Held: the menu opens under the finger, and stays when it lifts.
      await touch('touchStart', ...background);
      await menu.waitFor({ timeout: 2000 });
      await touch('touchEnd');
      await calc.settle();
      assert.equal(await menu.count(), 1, 'open after the finger lifts');
      const about = menu.getByRole('menuitem', { name: 'About...' });
      const aboutBox = await about.boundingBox();
      await hold(aboutBox.x + aboutBox.width / 2, aboutBox.y + aboutBox.height / 2, 60);
      const picture = calc.page.locator('.wf-popup');
      await picture.waitFor();
      await hold(...background, 60); // the next tap closes it, and does no more
      await picture.waitFor({ state: 'detached' });
      assert.equal(await menu.count(), 0);
      await cdp.detach();
    });
  }

  await check(tag('F1 opens the manual shipped with the site'), async () => {
    await fresh();
    await calc.press(1001);
    const opened = context.waitForEvent('page');
    await calc.page.keyboard.press('F1');
    const manual = await opened;
    await manual.waitForLoadState();
    assert.match(manual.url(), /\/manual\.html$/);
    assert.match(await manual.title(), /Wakefin/);
    await manual.close();
  });

  await check(tag('screenshot after Enter'), async () => {
    await fresh();
    await calc.chooseUnits(true);
    await calc.typeInputs(example('lead_in_meters').inputs);
    await calc.page.keyboard.press('Enter');
    await calc.settle();
    // The window and a margin: the README's pictures (docs/web/).
    const box = await calc.page.locator('.wf-window').boundingBox();
    const clip = { x: Math.max(0, box.x - 8), y: Math.max(0, box.y - 8), width: box.width + 16, height: box.height + 16 };
    await calc.page.screenshot({ path: join(shots, `web-${name}.png`), caret: 'initial', clip });
  });

  // A browser lets a page close itself where it is an app's window (or one
  // a script opened); in a tab the calculator starts afresh instead.
  for (const [how, end] of [['Escape', (c) => c.page.keyboard.press('Escape')], ['E&xit', (c) => c.press(IDC.exit)]]) {
    await check(tag(`${how} ends the calculator: a tab starts afresh`), async () => {
      await fresh();
      await calc.press(1001);
      await calc.page.keyboard.type('7');
      const reloaded = calc.page.waitForEvent('load');
      await end(calc);
      await reloaded;
      await until(calc.page, () => Number(document.documentElement.dataset.frames) >= 1);
      assert.equal(await calc.text(1001), '0');
    });
    await check(tag(`${how} ends the calculator: a window the page may close closes`), async () => {
      const [own] = await Promise.all([context.waitForEvent('page'),
        calc.page.evaluate((u) => { window.open(u, '_blank', 'popup'); }, url)]);
      await until(own, () => Number(document.documentElement.dataset.frames) >= 1);
      const window = new Calculator(own, calc.touch);
      await window.press(1001);
      const closed = own.waitForEvent('close', { timeout: 5000 });
      // The key's release may find the page gone already.
      await Promise.all([closed, end(window).catch(() => {})]);
      assert.ok(own.isClosed());
    });
  }
  await context.close();
}

// The targets a finger taps: each at least 44 x 44 CSS px, none over another,
// inside the window and the page's width, each field level with its labels.
async function touchTargets(calc) {
  const found = await calc.page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; };
    const targets = [...document.querySelectorAll('.wf-window [data-control]')]
      .filter((e) => e.tagName === 'INPUT' || e.tagName === 'BUTTON' || e.classList.contains('wf-radio'))
      .map((e) => ({ id: e.dataset.control, ...box(e),
                     labels: (e.getAttribute('aria-labelledby') || '').split(' ').filter(Boolean)
                       .map((id) => box(document.getElementById(id))) }));
    return { targets, window: box(document.querySelector('.wf-window')),
             width: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth };
  });
  assert.ok(found.targets.length >= 13, `${found.targets.length} targets`);
  assert.ok(found.scroll <= found.width, 'no sideways scrolling');
  const w = found.window;
  for (const t of found.targets) {
    const what = `${t.id} at ${t.x.toFixed(1)},${t.y.toFixed(1)} ${t.w.toFixed(1)}x${t.h.toFixed(1)}`;
    assert.ok(t.w >= 44 && t.h >= 44, `${what}: too small`);
    assert.ok(t.x >= w.x - 0.01 && t.y >= w.y - 0.01 && t.x + t.w <= w.x + w.w + 0.01 &&
              t.y + t.h <= w.y + w.h + 0.01 && t.x + t.w <= found.width, `${what}: outside`);
    for (const label of t.labels) {
      assert.ok(Math.abs(label.y + label.h / 2 - (t.y + t.h / 2)) <= 2, `${what}: a label off its row`);
    }
    for (const u of found.targets) {
      const overlap = Math.min(t.x + t.w, u.x + u.w) - Math.max(t.x, u.x) > 0.01 &&
                      Math.min(t.y + t.h, u.y + u.h) - Math.max(t.y, u.y) > 0.01;
      assert.ok(u === t || !overlap, `${what} over ${u.id}`);
    }
  }
}

async function narrowPhone(browser, url) {
  await check('phone 360 px wide: every target 44 x 44 px, none over another, nothing cut', async () => {
    const context = await browser.newContext({ ...VIEWPORTS.phone, viewport: { width: 360, height: 740 } });
    await touchTargets(await Calculator.open(context, url));
    await context.close();
  });
}

async function languages(browser, url) {
  for (const [locale, label, unit] of [['de-DE', 'Ziel', 'Yards'], ['fr-FR', 'Relèvement', 'yards']]) {
    await check(`the page speaks the browser's language: ${locale}`, async () => {
      const context = await browser.newContext({ ...VIEWPORTS.desktop, locale });
      const calc = await Calculator.open(context, url);
      const texts = await calc.page.locator('.wf-label').allTextContents();
      assert.ok(texts.some((t) => t.includes(label)), texts.join(' | '));
      assert.ok((await calc.text(IDC.runUnit)).toLowerCase().includes(unit.toLowerCase()));
      await context.close();
    });
  }
}

async function otherScales(browser, url) {
  for (const scale of [1.25, 1.5, 1.75]) {
    await check(`frozen plot at ${scale * 100} %`, async () => {
      const context = await browser.newContext({ ...VIEWPORTS.desktop, deviceScaleFactor: scale });
      const calc = await Calculator.open(context, url);
      const c = table.frozenPlots[0];
      await calc.chooseUnits(true);
      await calc.typeInputs(c.inputs);
      await calc.page.keyboard.press('Enter');
      const frame = await calc.plotFrame();
      const frozen = readPpm(join(data, `${c.frozen}@${scale}x.ppm`));
      assert.equal(`${frame.width}x${frame.height}`, `${frozen.width}x${frozen.height}`);
      assert.equal(differentPixels(frame, frozen), 0);
      await context.close();
    });
  }
}

async function offline(browser, url) {
  await check('installable and offline after one visit', async () => {
    const context = await browser.newContext(VIEWPORTS.phone);
    const page = await context.newPage();
    const elsewhere = [];
    page.on('request', (r) => { if (!r.url().startsWith(url)) elsewhere.push(r.url()); });
    await page.goto(url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // Every file of the site kept (the worker itself aside), and its root.
    const kept = readdirSync(site).filter((name) => name !== 'sw.js').length + 1;
    await until(page, async (count) => (await caches.keys()).length > 0 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length >= count, kept);
    const manifest = await (await page.request.get(url + 'manifest.webmanifest')).json();
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.icons.some((i) => i.sizes === '256x256'));
    await context.setOffline(true);
    await page.reload();
    await until(page, () => Number(document.documentElement.dataset.frames) >= 1);
    const calc = new Calculator(page, true);
    const e = example('closing_in_yards');
    await calc.chooseUnits(e.meters);
    await calc.typeInputs(e.inputs);
    await page.keyboard.press('Enter');
    assert.equal(await calc.text(IDC.time), e.time);
    assert.deepEqual(elsewhere, [], 'nothing fetched from elsewhere');
    await context.close();
  });
}

// A copy of the site, changed after a first visit and its worker made again
// by the build's own step: the next start has the changed files, the copy
// kept before is gone.
async function changedSite(browser) {
  await check('a changed site is picked up after a reload, in the same version', async () => {
    const folder = mkdtempSync(join(process.env.TMPDIR || tmpdir(), 'site-'));
    // The files' dates kept, as on a host: the browser's own cache holds them a while.
    cpSync(site, folder, { recursive: true, preserveTimestamps: true });
    const source = fileURLToPath(new URL('../../', import.meta.url));
    const version = /'wakefin-([0-9.]+)-/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];
    const makeWorker = () => execFileSync('cmake', [`-DSITE=${folder}`,
      `-DTEMPLATE=${join(source, 'platform/web/site/sw.js.in')}`, `-DPROJECT_VERSION=${version}`,
      '-P', join(source, 'cmake/web/site_worker.cmake')]);
    makeWorker();
    assert.equal(readFileSync(join(folder, 'sw.js'), 'utf8'), readFileSync(join(site, 'sw.js'), 'utf8'),
                 'the same files, the same worker');
    const copy = await serve(folder);
    const context = await browser.newContext(VIEWPORTS.phone);
    try {
      const page = await context.newPage();
      await page.goto(copy.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await until(page, () => navigator.serviceWorker.controller !== null);
      const before = await page.evaluate(() => caches.keys());
      assert.equal(before.length, 1);
      const index = join(folder, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="wf-changed" content="1">'));
      makeWorker();
      await page.reload();
      await until(page, async (old) => { const keys = await caches.keys(); return keys.length === 1 && keys[0] !== old; }, before[0]);
      await page.reload();
      await until(page, () => Number(document.documentElement.dataset.frames) >= 1);
      assert.equal(await page.locator('meta[name="wf-changed"]').count(), 1, 'the changed page');
    } finally {
      await context.close();
      copy.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });
}

// The pictures for the scales other than 100 % (wakefin.data): fetched
// from the start where the screen is at another scale, after the first
// frame where it is at 100 %.
async function picturesForOtherScales(browser, url) {
  for (const [name, ratio, before] of [['100 %', 1, false], ['200 %', 2, true]]) {
    await check(`at ${name} the pictures for the other scales come ${before ? 'before' : 'after'} the first frame`, async () => {
      const context = await browser.newContext({ viewport: { width: 1000, height: 700 }, deviceScaleFactor: ratio });
      const page = await context.newPage();
      await page.goto(url);
      await until(page, () => performance.getEntriesByName(new URL('wakefin.data', location.href).href).length > 0);
      const [fetched, shown] = await page.evaluate(() => [
        performance.getEntriesByName(new URL('wakefin.data', location.href).href)[0].startTime,
        Number(document.documentElement.dataset.firstFrame)]);
      assert.equal(fetched < shown, before, `fetched at ${fetched} ms, first frame at ${shown} ms`);
      await context.close();
    });
  }
}

// A page too narrow for the dialog at 100 % draws it zoomed below 100 %
// from the pictures for the other scales, which such a page does not fetch
// before it starts: read at once, they give the very frame a page narrowed
// after they came gives.
async function narrowAtOneScale(browser, url) {
  await check('a page too narrow at 100 % draws as one narrowed later', async () => {
    const frame = async (page) => {
      await until(page, () => Number(document.documentElement.dataset.frames) >= 1);
      await page.waitForTimeout(300);
      return page.evaluate(() => document.querySelector('.wf-canvas').toDataURL());
    };
    const narrow = await browser.newContext({ viewport: { width: 360, height: 700 }, deviceScaleFactor: 1 });
    const started = await narrow.newPage();
    await started.goto(url);
    const atOnce = await frame(started);
    const wide = await browser.newContext({ viewport: { width: 1000, height: 700 }, deviceScaleFactor: 1 });
    const narrowed = await wide.newPage();
    await narrowed.goto(url);
    const before = await frame(narrowed);
    await narrowed.setViewportSize({ width: 360, height: 700 });
    await until(narrowed, (shown) => document.querySelector('.wf-canvas').toDataURL() !== shown, before);
    const later = await frame(narrowed);
    assert.ok(atOnce === later, 'the same frame, zoomed, either way');
    await narrow.close();
    await wide.close();
  });
}

const server = await serve(site);
const browser = await launch();
try {
  const names = only.length ? only.filter((name) => VIEWPORTS[name]) : Object.keys(VIEWPORTS);
  for (const name of names) await behaviours(browser, server.url, name, VIEWPORTS[name]);
  if (!only.length) {
    await narrowPhone(browser, server.url);
    await otherScales(browser, server.url);
    await languages(browser, server.url);
    await offline(browser, server.url);
    await narrowAtOneScale(browser, server.url);
    await picturesForOtherScales(browser, server.url);
  }
  if (!only.length || only.includes('changed')) await changedSite(browser);
} finally {
  await browser.close();
  server.stop();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
