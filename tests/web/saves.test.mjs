// The saved game lives in the browser's database: progress and a purchase
// made in the page are there after a reload, and after the browser is
// closed shortly after the last write and started again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { GamePage, launchBrowser, newProfile, removeProfile, serveSite } from './phone.mjs';

let site, profile, browser;

before(async () => {
  site = await serveSite();
  profile = newProfile();
});

after(async () => {
  await browser?.close();
  await site?.close();
  removeProfile(profile);
});

async function savedKeys(game) {
  await game.firstFrame();
  await game.scene('Menu', 30000);
  const keys = {};
  for (const k of ['Earnings', 'GamePlay1', 'currentLevel']) keys[k] = Number(await game.query(`pref ${k}`));
  return keys;
}

// Every write the page was asked to keep has been kept.
async function persisted(game, atLeast) {
  await game.until(`${atLeast} saves kept`, () =>
    game.page.evaluate((n) => window.sfGame.saves.persisted >= n && !window.sfGame.saves.inFlight, atLeast));
}

let afterScenario;

test('a purchase and a won level are kept across a reload', async () => {
  browser = await launchBrowser(profile);
  const run = await GamePage.open(browser, `${site.url}?scenario=campaign/kept_progress.txt&store=saves&no-cache`);
  const result = await run.until('the scenario to finish', () => run.state('scenarioResult'), 120000);
  assert.equal(result.failed, 0, result.line + '\n' + run.console.join('\n'));
  await persisted(run, 1);

  await run.page.goto(`${site.url}?no-cache`, { waitUntil: 'load' });
  afterScenario = await savedKeys(run);
  assert.ok(afterScenario.GamePlay1 >= 2, `level 1 of the first campaign won: ${JSON.stringify(afterScenario)}`);
  assert.ok(afterScenario.Earnings < 3000, `the M4's price paid: ${JSON.stringify(afterScenario)}`);
});

test('a level picked by touch just before the browser closes is there after a restart', async () => {
  const game = await GamePage.open(browser, `${site.url}?no-cache`);
  await game.scene('Menu', 30000);
  const before = await game.state('saves');
  await game.tap('/FrontEnd/MainPanel/PlayButton');
  await game.tap('/FrontEnd/ModePanel/Mode1');
  await game.tap('/Campaigns/LevelPanel1/Grid/Level2');
  await game.until('level 2 chosen', async () => (await game.query('pref currentLevel')) === '2');
  await persisted(game, before.persisted + 1);
  await browser.close();

  browser = await launchBrowser(profile);
  const again = await GamePage.open(browser, `${site.url}?no-cache`);
  const keys = await savedKeys(again);
  assert.equal(keys.currentLevel, 2);
  assert.equal(keys.GamePlay1, afterScenario.GamePlay1);
  assert.equal(keys.Earnings, afterScenario.Earnings);
});
