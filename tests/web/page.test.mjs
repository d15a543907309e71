// What the page does as a phone's app: the first touch goes fullscreen and
// lets the sound play, hiding it pauses the game and lets the screen sleep,
// the back gesture (history back) is the game's back key and stays on the
// page, an upright phone is asked to turn, links leave only for the web, and
// a game that has ended keeps no screen on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { GamePage, PHONE, launchBrowser, newProfile, removeProfile, serveSite, sleep } from './phone.mjs';

let site, profile, browser, game;

before(async () => {
  site = await serveSite();
  profile = newProfile();
  browser = await launchBrowser(profile);
  game = await GamePage.open(browser, site.url + '?no-cache');
  await game.scene('Menu', 30000);
  await game.active('/FrontEnd/MainPanel/PlayButton');
});

after(async () => {
  await browser?.close();
  await site?.close();
  removeProfile(profile);
});

// The dialog asks for a video ad as it opens, and slides in from above for
// a second of game time (which stands still under the ad's card, and which
// a slow machine's frames stretch): it is at rest once its slide is over.
const box = '/FrontEnd/MainPanel/ExitDialog/Box';
async function dialogAtRest() {
  await game.active('/FrontEnd/MainPanel/ExitDialog');
  await game.until('the dialog to come to rest', async () => {
    if (await game.closeCard()) return false;
    return Number(await game.query(`value ${box}.timer`)) >= Number(await game.query(`value ${box}.activeFor`));
  });
  await game.closeCards();
}

async function closeDialog() {
  await game.tap('/FrontEnd/MainPanel/ExitDialog/Box/No');
  await game.until('the dialog closed', async () => (await game.query('active /FrontEnd/MainPanel/ExitDialog')) === 'false');
}

test('the first touch enters fullscreen and lets the sound play', async () => {
  const state = () => game.page.evaluate(() => ({
    fullscreen: document.fullscreenElement === document.documentElement,
    sound: window.Module.SDL2.audioContext.state,
  }));
  // A phone's browser keeps the sound suspended until a gesture; headless
  // Chromium lets it play at once, so it is suspended here as a phone has it.
  await game.page.evaluate(() => window.Module.SDL2.audioContext.suspend());
  assert.deepEqual(await state(), { fullscreen: false, sound: 'suspended' });
  // A touch on the menu's title, where there is no button.
  await game.tapAt({ x: PHONE.width / 2, y: 8 });
  await game.until('fullscreen and sound', async () => {
    const s = await state();
    return s.fullscreen && s.sound === 'running';
  });
  assert.equal(await game.query('active /FrontEnd/MainPanel/ExitDialog'), 'false');
});

test('history back in the menu opens the exit dialog and the page stays', async () => {
  await game.closeCards();
  assert.equal(await game.query('active /FrontEnd/MainPanel/ExitDialog'), 'false');
  const address = game.page.url();
  await game.page.goBack();
  await dialogAtRest();
  assert.equal(game.page.url(), address);
  await closeDialog();
  // The entry the game keeps is back: a second back reaches the game too.
  await game.page.goBack();
  await dialogAtRest();
  assert.equal(game.page.url(), address);
  await closeDialog();
});

test('hiding the page pauses the game and lets the screen sleep; showing it goes on', async () => {
  // The game keeps the screen on from the splash on.
  assert.equal(await game.state('screenKeptOn'), true);
  const other = await browser.newPage();
  await other.bringToFront();
  await game.until('the page hidden', () => game.page.evaluate(() => document.hidden));
  await game.until('the game paused', async () => (await game.query('paused')) === 'true');
  const frame = await game.frame();
  await sleep(500);
  assert.equal(await game.frame(), frame, 'no frames while hidden');
  assert.equal(await game.state('screenKeptOn'), false, 'the Wake Lock is let go while hidden');
  await game.page.bringToFront();
  await game.until('the game going on', async () => (await game.query('paused')) === 'false');
  await game.frames(3);
  await game.until('the screen kept on again', () => game.state('screenKeptOn'));
  await other.close();
});

test('RATE US opens its address in a new tab with no way back to the game', async () => {
  await game.page.evaluate(() => {
    window.sfOpened = [];
    window.open = (url, target, features) => { window.sfOpened.push([url, target, features]); return null; };
  });
  await game.tap('/FrontEnd/MainPanel/RateUs');
  const seen = await game.until('a link opened', async () => {
    const s = await game.page.evaluate(() => window.sfOpened);
    return s.length ? s : null;
  });
  assert.deepEqual(seen, [['https://example.com/strikeforce/rate', '_blank', 'noopener,noreferrer']]);
});

test('an upright phone is asked to turn it', async () => {
  const turn = () => game.page.$eval('#turn', (e) => getComputedStyle(e).display);
  assert.equal(await turn(), 'none');
  await game.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
  assert.equal(await turn(), 'flex');
  await game.page.setViewport(PHONE);
  assert.equal(await turn(), 'none');
  // The game takes the landscape canvas back.
  await game.until('the landscape canvas', async () => (await game.query('size')) === '2379 1071');
});

test('leaving the game from the exit dialog lets the screen sleep', async () => {
  await game.page.goBack();
  await dialogAtRest();
  await game.tap('/FrontEnd/MainPanel/ExitDialog/Box/Yes');
  await game.until('the game ended', () => game.state('ended'));
  await game.until('the screen let sleep', async () => (await game.state('screenKeptOn')) === false);
});
