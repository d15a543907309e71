// Measures the crowded mission's frames in the browser and natively, in one
// run (not a test: figures for docs/performance.md). Each round times, one
// after another on the same cores:
//   - the game's own frame work with nothing drawn (logic, framework,
//     physics): the native build headless, then the page headless;
//   - the frame drawn at the phone's size: the desktop build in a window of
//     2379 x 1071 on Mesa's software rasterizer, then the page in Chromium
//     emulating the phone (915 x 412 at 2.6) on SwiftShader.
// Both builds play the same code (--bench-mission, the page's ?bench=):
// campaign 1's level 20 with ENEMIES alive and fighting. Prints the medians
// over the rounds and the browser's ratio to the native figure.
//
//   node tests/web/measure_mission.mjs [ROUNDS] [ENEMIES]
//   SF_NATIVE=build/src/app/strikeforce   the desktop build to compare with
//   SF_ROUNDS_FILE=FILE   adds this run's rounds to those kept in FILE and
//                         reports the medians over all of them (a round
//                         takes about two minutes: one round per run keeps
//                         each hold of a shared machine's quiet cores short)
import { execFile } from 'node:child_process';
import { appendFileSync, existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { GamePage, PHONE, launchBrowser, newProfile, removeProfile, repoRoot, serveSite } from './phone.mjs';

const rounds = Number(process.argv[2] || 3);
const enemies = Number(process.argv[3] || 36);
// Enough frames for the browser to have compiled the game's hot code fully.
const workFrames = 3000;
const drawnFrames = 120;
const native = process.env.SF_NATIVE || join(repoRoot, 'build/src/app/strikeforce');
if (!existsSync(native)) throw new Error(`${native} is missing: build the desktop game first`);
const phoneScreen = `${Math.floor(PHONE.width * PHONE.deviceScaleFactor)}x${Math.floor(PHONE.height * PHONE.deviceScaleFactor)}`;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const run = promisify(execFile);

// "mission bench: 36 enemies (36 fighting, in play), 600 frames at 1280x800:
//  frame work mean 812 us, median 790 us; frame to frame median 16.90 ms"
function parse(line, where) {
  const m = /^mission bench: (\d+) enemies \((\d+) fighting, ([a-z ]+)\), (\d+) frames at (\d+x\d+): frame work mean (\d+) us, median (\d+) us; frame to frame median ([\d.]+) ms/.exec(line || '');
  if (!m) throw new Error(`${where}: no figures in ${JSON.stringify(line)}`);
  if (m[3] !== 'in play') throw new Error(`${where}: the mission ended before the timing did: ${line}`);
  return { enemies: +m[1], fighting: +m[2], size: m[5], workMean: +m[6], workMedian: +m[7], between: +m[8], line };
}

async function nativeRun(args, env = {}) {
  const { stdout } = await run(native, ['--bench-mission', String(enemies), ...args], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ...env },
    maxBuffer: 1 << 24,
  });
  return parse(stdout.split('\n').find((l) => l.startsWith('mission bench:')), `native ${args.join(' ')}`);
}

async function pageRun(browser, site, query) {
  const game = await GamePage.open(browser, `${site.url}?no-cache&bench=${enemies}&${query}`);
  const line = await game.until('the figures', async () =>
    (await game.state('lines')).find((l) => l.startsWith('mission bench:')), 300000);
  await game.page.close();
  return parse(line, `page ?${query}`);
}

const site = await serveSite();
const results = { nativeWork: [], pageWork: [], nativeDrawn: [], pageDrawn: [] };
const keptRounds = process.env.SF_ROUNDS_FILE;
if (keptRounds && existsSync(keptRounds)) {
  for (const line of readFileSync(keptRounds, 'utf8').split('\n').filter(Boolean))
    for (const [k, v] of Object.entries(JSON.parse(line))) results[k].push(v);
}
for (let i = 0; i < rounds; ++i) {
  const profile = newProfile();
  const browser = await launchBrowser(profile);
  results.nativeWork.push(await nativeRun(['--headless', '--bench-frames', String(workFrames)]));
  results.pageWork.push(await pageRun(browser, site, `headless&frames=${workFrames}`));
  results.nativeDrawn.push(await nativeRun(['--screen', phoneScreen, '--bench-frames', String(drawnFrames)]));
  results.pageDrawn.push(await pageRun(browser, site, `frames=${drawnFrames}`));
  await browser.close();
  removeProfile(profile);
  if (keptRounds)
    appendFileSync(keptRounds, JSON.stringify(Object.fromEntries(Object.entries(results).map(([k, v]) => [k, v.at(-1)]))) + '\n');
  console.error(`round ${i + 1}: ` + Object.entries(results).map(([k, v]) => `${k} ${v.at(-1).workMean} us`).join(', '));
}
await site.close();

const m = (list, key) => median(list.map((r) => r[key]));
const nw = m(results.nativeWork, 'workMean'), pw = m(results.pageWork, 'workMean');
console.log(`${enemies} enemies, medians of ${results.nativeWork.length} rounds`);
console.log('| | native | browser | ratio |');
console.log('|---|---|---|---|');
// The ratio within each round too: both builds met the same load there.
const perRound = median(results.pageWork.map((p, i) => p.workMean / results.nativeWork[i].workMean));
console.log(`| game work per frame, nothing drawn (mean of ${workFrames} frames) | ${nw} us | ${pw} us | ${(pw / nw).toFixed(2)} (per round: median ${perRound.toFixed(2)}) |`);
const nd = m(results.nativeDrawn, 'workMedian'), pd = m(results.pageDrawn, 'workMedian');
console.log(`| frame work drawn at ${phoneScreen} (median of ${drawnFrames} frames) | ${(nd / 1000).toFixed(1)} ms | ${(pd / 1000).toFixed(1)} ms | ${(pd / nd).toFixed(2)} |`);
const nb = m(results.nativeDrawn, 'between'), pb = m(results.pageDrawn, 'between');
console.log(`| frame to frame at ${phoneScreen} (median) | ${nb.toFixed(1)} ms | ${pb.toFixed(1)} ms | ${(pb / nb).toFixed(2)} |`);
for (const [k, v] of Object.entries(results)) console.log(`${k}: ${v.map((r) => r.line.replace(/^mission bench: /, '')).join(' | ')}`);
