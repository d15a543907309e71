// A new player's first minutes on a phone, with real touches: the splash,
// the menu, PLAY, a mode and a level, the mission's briefing, moving with
// the joystick, turning with one finger while another holds fire and a
// third taps reload, then Pause, Resume and Home.
//
// SF_WEB_SHOTS=FOLDER also writes the screenshots shown in the README.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { GamePage, launchBrowser, newProfile, removeProfile, serveSite, sleep } from './phone.mjs';

let site, profile, browser, game;
const shots = process.env.SF_WEB_SHOTS;

async function shot(name) {
  if (shots) await game.page.screenshot({ path: join(shots, name) });
}

const numbers = (question) => game.numbers(question);
// A point of the mission's drawn controls, in CSS pixels.
const guiPoint = (x, y) => game.guiPoint(x, y);

before(async () => {
  site = await serveSite();
  profile = newProfile();
  browser = await launchBrowser(profile);
  game = await GamePage.open(browser, site.url);
});

after(async () => {
  await browser?.close();
  await site?.close();
  removeProfile(profile);
});

test('the canvas fills the phone screen at its pixel ratio', async () => {
  const first = await game.firstFrame();
  assert.equal(first.scene, 'Splash');
  const [w, h] = await numbers('size');
  assert.equal(w, Math.floor(915 * 2.6));
  assert.equal(h, Math.floor(412 * 2.6));
});

test('from the menu to a mission with taps', async () => {
  await game.scene('Menu', 30000);
  await game.active('/FrontEnd/MainPanel/PlayButton');
  await sleep(500);
  await shot('web_menu.png');
  await game.tap('/FrontEnd/MainPanel/PlayButton');
  await game.tap('/FrontEnd/ModePanel/Mode1');
  await game.tap('/Campaigns/LevelPanel1/Grid/Level1');
  await game.scene('GamePlay1', 30000);
  assert.equal(await game.query('pref currentLevel'), '1');
  // The objective comes up after the intro's 7 s of game time, which a slow
  // machine's clamped frames stretch.
  await game.tap('/Briefing/Objective/OK', 60000);
  await game.active('/Canvas/Controls/Move_Turn_Joystick');
  assert.equal(await game.state('screenKeptOn'), true, 'a Wake Lock keeps the screen on in a mission');
});

test('a drag on the joystick moves the player', async (t) => {
  t.after(() => game.fingers.releaseAll());
  const stick = await game.centre('/Canvas/Controls/Move_Turn_Joystick');
  const [x0, , z0] = await numbers('position /Player');
  let moved = 0;
  await game.fingers.drag(1, stick, { x: stick.x, y: stick.y - 60 }, 10);
  // Held forward, the stick walks the player on frame after frame.
  await game.until(() => `the player to walk half a metre (moved ${moved} m)`, async () => {
    const [x1, , z1] = await numbers('position /Player');
    moved = Math.hypot(x1 - x0, z1 - z0);
    return moved > 0.5;
  });
  await game.fingers.release(1);
});

test('one finger turns the view while a second holds fire and a third taps reload', async (t) => {
  t.after(() => game.fingers.releaseAll());
  const [yaw0] = await numbers('value @Camera_Rotation.yaw');
  // The touch look takes up a finger in a physics step of the frame it went
  // down in. A frame with no step (above 50 frames a second) misses it, and
  // the finger is put down again, as a player would; this comes before fire
  // is held, because a finger lifted anywhere lets go of the buttons.
  for (let tries = 1; ; ++tries) {
    await game.fingers.press(3, 600, 200);
    await game.frames(2);
    if ((await game.query('value @Camera_Rotation.touch2Watch')) !== '64') break;
    assert.ok(tries < 5, 'the touch look follows a finger put down on it');
    await game.fingers.release(3);
    await game.frames(2);
  }
  const fire = await game.centre('/Canvas/Controls/Fire');
  await game.fingers.press(2, fire.x, fire.y);
  await game.until('fire held', async () => (await game.query('value @ShooterInput.fireHold')) === 'true');
  await game.fingers.slide(3, { x: 720, y: 200 }, 12);
  // The view turns in the physics steps, which may come a frame after the last move.
  let turned = 0;
  await game.until(() => `the view to turn 5 degrees (turned ${turned})`, async () => {
    const [yaw1] = await numbers('value @Camera_Rotation.yaw');
    turned = yaw1 - yaw0;
    return Math.abs(turned) > 5;
  });
  assert.equal(await game.query('value @ShooterInput.fireHold'), 'true', 'fire is still held while the view turns');
  await shot('web_mission.png');
  const reload = await game.centre('/Canvas/Controls/Reload');
  await game.fingers.press(4, reload.x, reload.y);
  await game.until('reload pressed', async () => (await game.query('value @ShooterInput.reloadPress')) === 'true');
  await game.fingers.release(4);
  await game.fingers.release(3);
  await game.fingers.release(2);
  await game.until('fire let go', async () => (await game.query('value @ShooterInput.fireHold')) === 'false');
});

test('pause, resume, pause and home', async () => {
  await game.tapAt(await guiPoint(50.5, 97.5));
  await game.until('paused', async () => (await game.query('value @GUI_Controller.pause')) === 'true');
  await game.closeCards();  // pausing shows an ad card first
  await sleep(300);
  await shot('web_pause.png');
  await game.tapAt(await guiPoint(640 + 115, 400 - 60));
  await game.until('resumed', async () => (await game.query('value @GUI_Controller.resume')) === 'true');
  await game.tapAt(await guiPoint(50.5, 97.5));
  await game.until('paused again', async () => (await game.query('value @GUI_Controller.pause')) === 'true');
  await game.closeCards();
  await game.tapAt(await guiPoint(640 - 22.5, 400 + 40));
  await game.scene('Menu');
});
