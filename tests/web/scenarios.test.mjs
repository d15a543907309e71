// The project's own scenario scripts, run by the game inside the page
// (?scenario=...), with their report on the page and on the console: the
// menu route to a mission, purchases, and a mission won with the bound calls.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { GamePage, launchBrowser, newProfile, removeProfile, serveSite } from './phone.mjs';

const SCRIPTS = [
  'campaign/mode_route.txt', 'shop/purchase.txt', 'mission/won_level_unlocks_next.txt',
  // the controls a player fits to his hands: the layout editor with a
  // restart, the left-handed layout, twice the sensitivity, strafing
  'controls/layout_editor.txt', 'controls/left_handed.txt', 'controls/sensitivity.txt',
  'controls/strafe.txt',
];

let site, profile, browser;

before(async () => {
  site = await serveSite();
  profile = newProfile();
  browser = await launchBrowser(profile);
});

after(async () => {
  await browser?.close();
  await site?.close();
  removeProfile(profile);
});

for (const script of SCRIPTS) {
  test(script, async () => {
    const game = await GamePage.open(browser, `${site.url}?scenario=${script}&no-cache`);
    const result = await game.until(`${script} to finish`, () => game.state('scenarioResult'), 180000);
    assert.equal(result.failed, 0, game.console.join('\n'));
    assert.ok(result.passed > 0);
    assert.ok(game.console.includes(result.line), 'the report is on the console');
    const shown = await game.page.$eval('#status', (e) => e.textContent);
    assert.ok(shown.includes(result.line), 'the report is on the page');
    await game.page.close();
  });
}
