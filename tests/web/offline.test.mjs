// Installed once, the game starts with no network at all: the service
// worker has cached every file, the server is gone and the browser offline.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { GamePage, launchBrowser, newProfile, removeProfile, serveSite } from './phone.mjs';

let site, profile, browser;

after(async () => {
  await browser?.close();
  await site?.close();
  removeProfile(profile);
});

test('the game starts offline after the first visit', async () => {
  site = await serveSite();
  profile = newProfile();
  browser = await launchBrowser(profile);
  const game = await GamePage.open(browser, site.url);
  await game.firstFrame();
  const cached = await game.until('every file cached', () =>
    game.page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      if (!reg.active || !navigator.serviceWorker.controller) return null;
      const names = await caches.keys();
      if (names.length !== 1) return null;
      const files = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
      return files.length >= 8 ? files : null;
    }), 60000);
  for (const f of ['/', '/index.html', '/index.js', '/index.wasm', '/index.data', '/manifest.webmanifest'])
    assert.ok(cached.includes(f), `${f} cached`);

  await site.close();
  site = null;
  await game.page.setOfflineMode(true);
  await game.page.reload({ waitUntil: 'load' });
  await game.firstFrame();
  await game.scene('Menu', 30000);
  // Nothing but the cache answers: a file it does not hold cannot be had.
  const uncached = await game.page.evaluate(() => fetch('/not-cached.txt').then(() => 'fetched', () => 'no network'));
  assert.equal(uncached, 'no network');
});
