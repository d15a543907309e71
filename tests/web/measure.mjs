// Measures the browser build as a phone loads it (not a test: figures for
// docs/performance.md). Serves build-web/site on a free port and loads the
// page RUNS times, each in a fresh browser profile, reporting the bytes sent
// over the wire (compressed) and the time from navigation to the game's
// first frame (the splash), as medians.
//
//   node tests/web/measure.mjs [RUNS]
import { GamePage, launchBrowser, newProfile, removeProfile, serveSite } from './phone.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const site = await serveSite();
const firstFrames = [];
const wires = [];
for (let i = 0; i < runs; ++i) {
  const profile = newProfile();
  const browser = await launchBrowser(profile);
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const game = new GamePage(page, cdp);
  await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true });
  await page.goto(site.url + '?no-cache', { waitUntil: 'load' });
  firstFrames.push(await game.firstFrame());
  wires.push(bytes);
  await browser.close();
  removeProfile(profile);
}
await site.close();
console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms ` +
            `(runs: ${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`sent over the wire: ${(median(wires) / 1e6).toFixed(2)} MB`);
