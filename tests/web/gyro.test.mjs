// Gyroscope aim in the browser: the page's device-motion events turn the
// view only with the Controls page's gyroscope aim on, and only while the
// mission is played (not with the pause panel or the Controls page up).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { GamePage, launchBrowser, newProfile, removeProfile, serveSite, sleep } from './phone.mjs';

let site, profile, browser, game;

const guiPoint = (x, y) => game.guiPoint(x, y);

async function view() {
  const [yaw] = await game.numbers('value @Camera_Rotation.yaw');
  const [pitch] = await game.numbers('value @Camera_Rotation.pitch');
  return { yaw, pitch };
}

// The phone turns at these degrees a second for `ms` and at least ten of
// the game's frames, reported as a phone's browser does, about 60 times a
// second; then it is held still again, and the game has had two frames to
// see that (a slow machine's frames are far apart).
async function turnPhone(rate, ms) {
  const start = await game.frame();
  await game.page.evaluate((r) => {
    window.phoneTurning = setInterval(() => {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion', { rotationRate: r, interval: 16 }));
    }, 16);
  }, rate);
  await sleep(ms);
  await game.until('ten frames of turning', async () => (await game.frame()) >= start + 10);
  await game.page.evaluate(() => {
    clearInterval(window.phoneTurning);
    const still = { alpha: 0, beta: 0, gamma: 0 };
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', { rotationRate: still, interval: 16 }));
  });
  await game.frames(2);
}

const kTurn = { alpha: 10, beta: 30, gamma: 30 };

// How far the view moved, in degrees of yaw and pitch together.
function moved(from, to) {
  return Math.abs(to.yaw - from.yaw) + Math.abs(to.pitch - from.pitch);
}

before(async () => {
  site = await serveSite();
  profile = newProfile();
  browser = await launchBrowser(profile);
  game = await GamePage.open(browser, site.url);
  await game.firstFrame();
  await game.scene('Menu', 30000);
  await game.tap('/FrontEnd/MainPanel/PlayButton');
  await game.tap('/FrontEnd/ModePanel/Mode1');
  await game.tap('/Campaigns/LevelPanel1/Grid/Level1');
  await game.scene('GamePlay1', 30000);
  await game.tap('/Briefing/Objective/OK', 60000);  // after the intro's 7 s
  await game.active('/Canvas/Controls/Move_Turn_Joystick');
});

after(async () => {
  await browser?.close();
  await site?.close();
  removeProfile(profile);
});

test('with gyroscope aim off, turning the phone does not turn the view', async () => {
  assert.equal(await game.query('pref gyroAim'), '0');
  const before = await view();
  await turnPhone(kTurn, 1000);
  assert.equal(moved(before, await view()), 0);
});

test('gyroscope aim is switched on from the pause panel, and nothing turns while paused', async () => {
  await game.tapAt(await guiPoint(50.5, 97.5));
  await game.until('paused', async () => (await game.query('value @GUI_Controller.pause')) === 'true');
  await game.closeCards();  // pausing shows an ad card first
  await game.tapAt(await guiPoint(617.5, 527));
  await game.until('the Controls page', async () => (await game.query('value @ControlsPage.open')) === 'true');
  await game.tapAt(await guiPoint(860, 533));  // the gyroscope aim row's switch
  await game.until('gyroscope aim on', async () => (await game.query('pref gyroAim')) === '1');
  const before = await view();
  await turnPhone(kTurn, 800);
  assert.equal(moved(before, await view()), 0, 'the Controls page is up');
  await game.tapAt(await guiPoint(980, 688));  // Back, to the pause panel
  await game.until('the pause panel', async () => (await game.query('value @ControlsPage.open')) === 'false');
  await turnPhone(kTurn, 800);
  assert.equal(moved(before, await view()), 0, 'the pause panel is up');
});

test('with gyroscope aim on, turning the phone turns the view while the mission plays', async () => {
  await game.tapAt(await guiPoint(640 + 115, 400 - 60));  // Resume
  await game.until('resumed', async () => (await game.query('value @GUI_Controller.resume')) === 'true');
  const before = await view();
  await turnPhone(kTurn, 1000);
  const after = await view();
  // 30 degrees a second about two axes for about a second.
  assert.ok(moved(before, after) > 10, `the view moved ${moved(before, after)} degrees`);
  // Held still, it stays, frame after frame.
  await game.frames(10);
  assert.equal(moved(after, await view()), 0);
});
