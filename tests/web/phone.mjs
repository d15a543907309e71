// The browser tests' phone: Debian's Chromium, headless, emulating a phone
// held sideways (915 x 412 CSS pixels at a pixel ratio of 2.6, touch), the
// game's page served from build-web/site, real touch events sent through
// the DevTools protocol, and a page object that reads the game's state.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { startServer } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '../..');
export const siteDir = process.env.SF_WEB_SITE || join(repoRoot, 'build-web', 'site');

// How long the page takes from its address to its first frame on a quiet
// two-core machine. A page that starts slower than this is on a busy or a
// small machine, and every wait of the tests is stretched by the ratio.
const QUIET_START_MS = 3000;

export const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };

// Chromium from a setting, else the first on PATH.
export function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium found: install the chromium package or set CHROMIUM');
}

export function newProfile() {
  return mkdtempSync(join(tmpdir(), 'strikeforce-web-profile-'));
}

export function removeProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

// One browser with its own profile folder (saves and the service worker's
// cache live there, so a relaunch on the same folder is a browser restart).
export async function launchBrowser(profile) {
  const args = [
    '--use-angle=swiftshader', '--use-gl=angle', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--no-first-run', '--no-default-browser-check', '--disable-features=Translate,MediaRouter',
  ];
  // Chromium refuses to start as root with its sandbox on; a user's run keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
    protocolTimeout: 120000,
  });
}

export async function serveSite() {
  if (!existsSync(join(siteDir, 'index.html')))
    throw new Error(`${siteDir}/index.html is missing: build with scripts/web.sh --build`);
  return startServer(siteDir, 0);
}

// Fingers on the screen, in CSS pixels. Every event lists all fingers that
// are down, as a touch screen reports them.
export class Fingers {
  // `nextFrame` waits for the game's next frame: a drag moves once a frame
  // whatever the frame rate, so that no move is merged into the frame its
  // finger went down in (a look drag turns nothing in that frame).
  constructor(cdp, nextFrame = () => sleep(20)) {
    this.cdp = cdp;
    this.nextFrame = nextFrame;
    this.down = new Map();
  }
  points() {
    return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
  }
  async press(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, { x, y });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  // A lift names the finger that leaves: Chromium ends the points a
  // touchEnd lists (all of them when it lists none).
  async release(id) {
    const p = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }
  // Lifts every finger still down (after a failed step, so the next starts clean).
  async releaseAll() {
    for (const id of [...this.down.keys()]) await this.release(id);
  }
  // A finger dragged from one point to another in `steps` moves, a frame apart.
  async drag(id, from, to, steps = 12, hold = true) {
    await this.press(id, from.x, from.y);
    await this.nextFrame();
    await this.slide(id, to, steps);
    if (!hold) await this.release(id);
  }
  // A finger that is down moved on to `to` in `steps` moves, a frame apart.
  async slide(id, to, steps = 12) {
    const from = this.down.get(id);
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
      await this.nextFrame();
    }
  }
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The game's page, read through window.sfGame (web/pre.js).
export class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Fingers(cdp, () => this.nextFrame());
    this.nextFinger = 100;
    this.slowness = 1;
    this.console = [];
    page.on('console', (m) => this.console.push(m.text()));
    page.on('pageerror', (e) => this.console.push('page error: ' + e.message));
  }

  static async open(browser, url, viewport = PHONE) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const cdp = await page.createCDPSession();
    const game = new GamePage(page, cdp);
    await page.goto(url, { waitUntil: 'load' });
    return game;
  }

  async query(question) {
    const answer = await this.page.evaluate((q) => window.sfGame.query(q), question);
    if (answer.startsWith('error: ')) throw new Error(`${question}: ${answer}`);
    return answer;
  }
  // Several questions answered in one go: no frame of the game runs between them.
  async answers(...questions) {
    return this.page.evaluate((qs) => qs.map((q) => window.sfGame.query(q)), questions);
  }
  state(name) {
    return this.page.evaluate((n) => window.sfGame[n], name);
  }

  // How much slower than on a quiet machine the page started (at least 1):
  // the slowest start seen so far, as a reload starts the page again.
  async measureSlowness() {
    const ms = await this.page.evaluate(() => window.sfGame?.firstFrameMs ?? null).catch(() => null);
    if (ms) this.slowness = Math.max(this.slowness, ms / QUIET_START_MS);
    return this.slowness;
  }
  // A deadline of `ms` on a quiet machine, stretched by how slowly the page started.
  async deadline(ms) {
    return Math.round(ms * (await this.measureSlowness()));
  }

  // Polls `check` (an async function) until it returns a truthy value. The
  // deadline is the quiet machine's, stretched by the page's slowness; no
  // wait is a fixed time, and none asserts how long it took. `what` is a
  // text or a function giving one (for a message naming what was seen).
  // SF_WEB_TIMES=1 prints how long each wait took.
  async until(what, check, timeoutMs = 30000) {
    const start = Date.now();
    const limit = await this.deadline(timeoutMs);
    const name = () => (typeof what === 'function' ? what() : what);
    let last;
    for (;;) {
      try {
        last = await check();
        if (last) {
          if (process.env.SF_WEB_TIMES) console.error(`[wait] ${name()}: ${Date.now() - start} ms`);
          return last;
        }
      } catch (e) {
        last = e.message;
      }
      if (Date.now() - start > limit)
        throw new Error(`timed out after ${limit} ms waiting for ${name()} (last: ${last}; the page started ` +
                        `${this.slowness.toFixed(1)} times as slowly as on a quiet machine)\n` +
                        `--- page console ---\n${this.console.slice(-30).join('\n')}`);
      await sleep(100);
    }
  }
  // The first frame, and the scene it showed: read inside the page at the
  // first animation frame after it, so a slow machine's late look still
  // sees the scene the game started with.
  async firstFrame(timeoutMs = 120000) {
    const start = Date.now();
    let handle;
    try {
      handle = await this.page.waitForFunction(() => {
        const g = window.sfGame;
        return g && g.firstFrameMs && { ms: g.firstFrameMs, scene: g.query('scene') };
      }, { polling: 'raf', timeout: timeoutMs });
    } catch (e) {
      throw new Error(`no first frame within ${timeoutMs} ms: ${e.message}\n--- page console ---\n${this.console.slice(-30).join('\n')}`);
    }
    const first = await handle.jsonValue();
    await handle.dispose();
    await this.measureSlowness();
    if (process.env.SF_WEB_TIMES)
      console.error(`[wait] the first frame: ${Date.now() - start} ms (${Math.round(first.ms)} ms after the address; slowness ${this.slowness.toFixed(2)})`);
    return first;
  }
  async scene(name, timeoutMs = 30000) {
    return this.until(`scene ${name}`, async () => (await this.query('scene')) === name, timeoutMs);
  }
  async active(path, timeoutMs = 15000) {
    return this.until(`${path} to show`, async () => (await this.query(`active ${path}`)) === 'true', timeoutMs);
  }
  async pixelRatio() {
    return this.page.evaluate(() => window.devicePixelRatio);
  }
  // An answer of numbers ("size", "position /Player"), as numbers.
  async numbers(question) {
    return (await this.query(question)).split(' ').map(Number);
  }
  // A point of the drawn GUI (laid out on 1280 x 800), in CSS pixels.
  async guiPoint(x, y) {
    const [w, h] = await this.numbers('size');
    const ratio = await this.pixelRatio();
    return { x: (x * w) / 1280 / ratio, y: (y * h) / 800 / ratio };
  }
  // The centre of a screen picture, in CSS pixels.
  async centre(path) {
    const [x, y, w, h] = (await this.query(`rect ${path}`)).split(' ').map(Number);
    const ratio = await this.pixelRatio();
    return { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio };
  }
  async tapAt(point) {
    const id = this.nextFinger++;
    await this.fingers.press(id, point.x, point.y);
    await sleep(60);
    await this.fingers.release(id);
    await sleep(60);
  }
  // The game shows ad cards between screens, as on the desktop; a player
  // closes one with its close button. True when one was closed.
  async closeCard(card = null) {
    card ??= await this.query('card');
    if (card === 'none') return false;
    const [x, y, w, h] = card.split(' ').map(Number);
    const ratio = await this.pixelRatio();
    await this.tapAt({ x: (x + w / 2) / ratio, y: (y + h / 2) / ratio });
    return true;
  }
  // Closes ad cards until none is up.
  async closeCards() {
    await this.until('no ad card', async () => !(await this.closeCard()));
  }
  // Taps a button once it shows (closing any ad card over it), by a real
  // touch at its centre. The card and the button are looked at in one go:
  // a panel may put a card up in the frame it opens in (the level panel
  // does), and a frame between the two looks would let the tap land on it.
  async tap(path, timeoutMs = 20000) {
    await this.until(`${path} to show`, async () => {
      const [card, active] = await this.answers('card', `active ${path}`);
      if (await this.closeCard(card)) return false;
      if (active.startsWith('error: ')) throw new Error(`active ${path}: ${active}`);
      return active === 'true';
    }, timeoutMs);
    await this.tapAt(await this.centre(path));
  }
  async frame() {
    return Number(await this.query('frame'));
  }
  async frames(n) {
    const start = await this.frame();
    await this.until(`${n} frames`, async () => (await this.frame()) >= start + n);
  }
  // Waits for the game to finish a frame after this one (polled closely: a
  // drag waits for it at each step).
  async nextFrame(timeoutMs = 30000) {
    const start = await this.frame();
    const end = Date.now() + (await this.deadline(timeoutMs));
    while ((await this.frame()) <= start) {
      if (Date.now() > end) throw new Error(`no frame after frame ${start} in time`);
      await sleep(5);
    }
  }
}
