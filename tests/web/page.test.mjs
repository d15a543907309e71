// What the page does as a phone's app: hiding it pauses the game, the back
// gesture (history back) is the game's back key and stays on the page, an
// upright phone is asked to turn, and links leave only for the web.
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

// The dialog asks for a video ad as it opens, and slides in from above
// (about a second, as scenarios/menus/exit_and_back.txt waits).
async function dialogAtRest() {
  await game.active('/FrontEnd/MainPanel/ExitDialog');
  await game.closeCards();
  await sleep(2500);
  await game.closeCards();
}

async function closeDialog() {
  await game.tap('/FrontEnd/MainPanel/ExitDialog/Box/No');
  await game.until('the dialog closed', async () => (await game.query('active /FrontEnd/MainPanel/ExitDialog')) === 'false');
}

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

test('hiding the page pauses the game and showing it goes on', async () => {
  const other = await browser.newPage();
  await other.bringToFront();
  await game.until('the page hidden', () => game.page.evaluate(() => document.hidden));
  await game.until('the game paused', async () => (await game.query('paused')) === 'true');
  const frame = await game.frame();
  await sleep(500);
  assert.equal(await game.frame(), frame, 'no frames while hidden');
  await game.page.bringToFront();
  await game.until('the game going on', async () => (await game.query('paused')) === 'false');
  await game.frames(3);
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
