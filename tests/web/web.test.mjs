// The web build in headless Chromium, against the native program built from the same sources.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import * as h from './harness.mjs';

// Mean absolute difference per channel (of 255) allowed between the page's menu and the native one,
// both averaged down to 135 × 240: the marquee and the twinkling background move between the two
// pictures; a missing or misplaced panel, a wrong colour or an unscaled field is far above it.
const MENU_TOLERANCE = 6;
const SEED = Number(process.env.VORNEL_WEB_SEED ?? 3);
const LONG = { timeout: 240_000 };

const shots = join(h.WORK, 'shots');
mkdirSync(shots, { recursive: true });

function nativeMenu() {
  const dir = h.scratch('native-');
  h.runNative(['--headless', '--seconds', '1.5', '--screenshot', `1:${join(dir, 'menu.png')}`], { dataDir: dir });
  copyFileSync(join(dir, 'menu.png'), join(shots, 'menu-native.png'));
  const png = h.readPng(join(dir, 'menu.png'));
  h.dropScratch(dir);
  return png;
}

// Waits until the page has drawn for `ms` after its first frame (page clock).
async function drawnFor(page, ms) {
  await page.waitForFunction((d) => performance.now() >= Module.vornelFirstFrameMs + d, { polling: 50 }, ms);
}

async function ticks(page) {
  return page.evaluate(() => window.__vornelTicks.count);
}
async function untilTicks(page, n, timeout = 120_000) {
  const start = Date.now();
  while ((await ticks(page)) < n) {
    if (Date.now() - start > timeout) throw new Error(`the page drew ${await ticks(page)} frames of ${n} in ${timeout} ms`);
    await new Promise((r) => setTimeout(r, 15));
  }
}

function assertMenu(web, native, label) {
  const d = h.meanDifference(web, native);
  const blank = h.meanDifference(h.flatLike(native), native);
  // The measure must tell a blank canvas from the menu, or the comparison says nothing.
  assert.ok(blank > 2 * MENU_TOLERANCE, `a flat picture differs from the native menu by only ${blank.toFixed(2)}`);
  assert.ok(d < MENU_TOLERANCE, `${label}: the page's menu differs from the native one by ${d.toFixed(2)} per channel (tolerance ${MENU_TOLERANCE}, a flat picture: ${blank.toFixed(2)}); see ${shots}`);
  return d;
}

function bigFiles(page) {
  const out = {};
  for (const [url, r] of page.log.responses) {
    const m = /\/(index\.(?:wasm|data|js|html)|sw\.js)(?:$|\?)/.exec(url) ?? (new URL(url).pathname === '/' ? [null, 'index.html'] : null);
    if (m) out[m[1]] = r;
  }
  return out;
}

test('the page loads without a console error or failed request and draws the native main menu', LONG, async () => {
  const native = nativeMenu();
  const browser = await h.launch();
  try {
    const page = await h.openPage(browser, h.FIELD_VIEWPORT);
    await page.goto(await h.siteUrl(), { waitUntil: 'load' });
    await h.waitFirstFrame(page);
    await drawnFor(page, 1000);
    const web = await h.canvasShot(page, join(shots, 'menu-web.png'));
    assert.equal(web.width, h.FIELD.width, 'the canvas fills the field-sized window');
    assert.equal(web.height, h.FIELD.height);
    const d = assertMenu(web, native, 'first load');
    h.figure('menu difference from native', Number(d.toFixed(2)), 'per channel', `tolerance ${MENU_TOLERANCE}`);
    await drawnFor(page, 2000);
    assert.deepEqual(h.pageProblems(page), []);

    // A fresh profile: this was the first visit.
    const files = bigFiles(page);
    let total = 0;
    for (const r of page.log.responses.values()) total += r.bytes;
    for (const [name, r] of Object.entries(files)) h.figure(`first load: ${name}`, r.bytes, 'bytes', r.encoding ?? 'identity');
    h.figure('first load: all transferred', total, 'bytes', `${page.log.responses.size} responses`);
    for (const name of ['index.wasm', 'index.data', 'index.js']) {
      const gz = existsSync(join(h.SITE, `${name}.gz`)) ? `, ${statSync(join(h.SITE, `${name}.gz`)).size} gzipped` : '';
      h.figure(`site: ${name}`, statSync(join(h.SITE, name)).size, 'bytes', `on disk${gz}`);
    }
  } finally {
    await browser.close();
  }
});

test('taps on the tutorial cubes spell WORD and the tutorial moves on to its start panel', LONG, async () => {
  // Where the cubes of W, O, R and D lie: the native bot spells WORD in this tutorial (seed 1) and its
  // recorded taps are the cubes' centres.
  const dir = h.scratch('native-');
  const rec = join(dir, 'bot.replay');
  const bot = h.runNative(['--headless', '--scene', 'Tutorial', '--autoplay', '--seed', '1', '--seconds', '8', '--record', rec, '--summary'], { dataDir: dir });
  assert.equal(bot.summary?.correct_words, 1, 'the native bot spells a word in the tutorial');
  assert.equal(bot.summary.score, 16, 'the native bot spells a four-letter word (WORD) in the tutorial');
  const lines = readFileSync(rec, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  const taps = lines.filter((e) => e.event === 'pointer_down').map((e) => ({ x: e.x, y: e.y }));
  assert.equal(taps.length, 5, 'W, O, R, D and Enter');

  // The page taps once every cube is at rest (10 s in); the same taps at that time, replayed natively,
  // spell WORD there too.
  const restFrame = 600;
  const delayed = [{ ...lines[0], autoplay: false }];
  taps.forEach((t, i) => {
    delayed.push({ frame: restFrame + 10 * i, event: 'pointer_down', ...t, button: 0 });
    delayed.push({ frame: restFrame + 10 * i + 2, event: 'pointer_up', ...t, button: 0 });
  });
  delayed.push({ end: restFrame + 200 });
  writeFileSync(rec, delayed.map((l) => JSON.stringify(l)).join('\n') + '\n');
  const check = h.runNative(['--headless', '--replay', rec, '--summary'], { dataDir: dir });
  h.dropScratch(dir);
  assert.equal(check.summary?.correct_words, 1, `the taps at rest spell WORD natively: ${JSON.stringify(check.summary)}`);

  const browser = await h.launch();
  try {
    const page = await h.openPage(browser, h.PHONE);
    // A fixed frame delta, so that the page's drops land where the native ones do.
    const q = h.query({ scene: 'Tutorial', seed: 1, dt: 1 / 60, seconds: 14, summary: true, mute: true });
    await page.goto(await h.siteUrl() + q, { waitUntil: 'load' });
    await h.waitFirstFrame(page);
    const first = await ticks(page);
    await untilTicks(page, first + restFrame);
    const toPage = await h.fieldToPage(page);
    for (const t of taps) {
      const p = toPage(t.x, t.y);
      await page.touchscreen.touchStart(p.x, p.y);
      await untilTicks(page, (await ticks(page)) + 2);
      await page.touchscreen.touchEnd();
      await untilTicks(page, (await ticks(page)) + 8);
    }
    await h.canvasShot(page, join(shots, 'tutorial-web.png')).catch(() => {});
    const s = await h.waitSummary(page);
    assert.equal(s.scene, 'Tutorial');
    assert.equal(s.correct_words, 1, `the tapped word was accepted: ${JSON.stringify(s)}`);
    assert.equal(s.score, 16, 'WORD scores 4 × 4');
    assert.equal(s.letters, 'GAMECAT', 'the cubes of WORD exploded, the rest are in play');
    assert.equal(s.start_panel_shown, true, 'the tutorial went on to its start panel');
    assert.deepEqual(h.pageProblems(page), []);
  } finally {
    await browser.close();
  }
});

// The summary's fields that a deterministic run must reproduce; the time figures are sums of the same
// fixed delta and must match to rounding.
const EXACT = ['frames', 'scene', 'seed', 'state', 'score', 'coins', 'correct_words', 'incorrect_words', 'level', 'letters_in_play', 'letters', 'powerups_in_play', 'words_dropped', 'autoplay'];
const CLOSE = ['game_seconds', 'unscaled_seconds', 'play_time'];
function summaryDifferences(web, native, { skip = [] } = {}) {
  const out = [];
  for (const k of EXACT) if (!skip.includes(k) && JSON.stringify(web[k]) !== JSON.stringify(native[k])) out.push(`${k}: page ${JSON.stringify(web[k])}, native ${JSON.stringify(native[k])}`);
  for (const k of CLOSE) if (!(Math.abs(web[k] - native[k]) < 1e-6)) out.push(`${k}: page ${web[k]}, native ${native[k]}`);
  return out;
}

test('a game autoplayed headless in the page prints the native summary line', LONG, async () => {
  const args = ['--headless', '--autoplay', '--seed', String(SEED), '--seconds', '60', '--summary'];
  const native = h.runNative(args);
  assert.ok(native.summary, 'the native run printed its summary');

  const browser = await h.launch();
  try {
    const page = await h.openPage(browser, h.FIELD_VIEWPORT);
    await page.goto(await h.siteUrl() + h.query({ headless: true, autoplay: true, seed: SEED, seconds: 60, summary: true }), { waitUntil: 'load' });
    // Headless, the page draws nothing: no first frame to wait for.
    const web = await h.waitSummary(page);
    assert.equal(await h.waitExit(page), 0, 'the program exits cleanly');
    assert.deepEqual(summaryDifferences(web, native.summary), [], `page ${JSON.stringify(web)}\nnative ${JSON.stringify(native.summary)}`);
    assert.deepEqual(h.pageProblems(page), []);

    // The logic frame: the time the page's frame callbacks ran, per game frame, against the native
    // run's wall time per frame; each less its start (the same run cut to one frame), each the least of
    // several runs, as the machine may be busy with other work. Ten minutes of play (36000 frames), so
    // the browser's optimising compiler has taken over from its first, quick one.
    const LONG_RUN = 600;
    const webRun = async (extra) => {
      const p = await h.openPage(browser, h.FIELD_VIEWPORT);
      await p.goto(await h.siteUrl() + h.query({ headless: true, autoplay: true, seed: SEED, summary: true, ...extra }), { waitUntil: 'load' });
      const s = await h.waitSummary(p);
      await h.waitExit(p);
      const t = await p.evaluate(() => window.__vornelTicks);
      await p.close();
      return { busy: t.busyMs, wall: t.lastMs - t.firstMs, frames: s.frames };
    };
    const least = (runs, k) => Math.min(...runs.map((r) => r[k]));
    const full = [], cut = [];
    for (let i = 0; i < 3; i++) full.push(await webRun({ seconds: LONG_RUN }));
    for (let i = 0; i < 3; i++) cut.push(await webRun({ frames: 1 }));
    const frames = full[0].frames;
    const webUs = ((least(full, 'busy') - least(cut, 'busy')) * 1000) / (frames - 1);
    const wallUs = ((least(full, 'wall') - least(cut, 'wall')) * 1000) / (frames - 1);
    const nFull = [], nCut = [];
    for (let i = 0; i < 5; i++) {
      nFull.push(h.runNative(['--headless', '--autoplay', '--seed', String(SEED), '--seconds', String(LONG_RUN), '--summary']).wallMs);
      nCut.push(h.runNative(['--headless', '--autoplay', '--seed', String(SEED), '--frames', '1', '--summary']).wallMs);
    }
    const nativeUs = ((Math.min(...nFull) - Math.min(...nCut)) * 1000) / (frames - 1);
    h.figure('logic frame, page (callbacks)', Number(webUs.toFixed(2)), 'us', `${frames} frames, less the start`);
    h.figure('logic frame, page (wall)', Number(wallUs.toFixed(2)), 'us', 'with the idle part of each tick, less the start');
    h.figure('logic frame, native', Number(nativeUs.toFixed(2)), 'us', 'wall time less the start');
    h.figure('logic frame, page / native', Number((webUs / nativeUs).toFixed(2)), 'x', 'goal: at most 2');
  } finally {
    await browser.close();
  }
});

test('a run recorded in the page replays there to the same summary', LONG, async () => {
  const browser = await h.launch();
  try {
    const page = await h.openPage(browser, h.FIELD_VIEWPORT);
    const url = await h.siteUrl();
    await page.goto(url + h.query({ headless: true, autoplay: true, seed: SEED, seconds: 30, summary: true, record: 'r.replay' }), { waitUntil: 'load' });
    const recorded = await h.waitSummary(page);
    assert.equal(await h.waitExit(page), 0);
    // The page keeps recordings, by plain name, in the persistent folder's replays/.
    const size = await page.evaluate(() => (Module.FS ?? FS).stat('/persist/replays/r.replay').size);
    assert.ok(size > 100, `the recording was written (${size} bytes)`);
    assert.deepEqual(h.pageProblems(page), []);
    await new Promise((r) => setTimeout(r, 1000));

    const again = await h.openPage(browser, h.FIELD_VIEWPORT);
    await page.close();
    await again.goto(url + h.query({ headless: true, summary: true, replay: 'r.replay' }), { waitUntil: 'load' });
    const replayed = await h.waitSummary(again);
    assert.equal(await h.waitExit(again), 0);
    assert.equal(replayed.autoplay, undefined, 'no bot in a replay');
    assert.deepEqual(summaryDifferences(replayed, recorded, { skip: ['autoplay'] }), [], `recorded ${JSON.stringify(recorded)}\nreplayed ${JSON.stringify(replayed)}`);
    assert.deepEqual(h.pageProblems(again), []);
  } finally {
    await browser.close();
  }
});

test('the store keeps the game statistics across a reload', LONG, async () => {
  const browser = await h.launch();
  const dir = h.scratch('store-');
  try {
    const page = await h.openPage(browser, h.FIELD_VIEWPORT);
    const url = await h.siteUrl();
    await page.goto(url + h.query({ headless: true, autoplay: true, seed: SEED, seconds: 20, summary: true }), { waitUntil: 'load' });
    const s = await h.waitSummary(page);
    assert.equal(await h.waitExit(page), 0);
    assert.ok(s.correct_words > 0, 'the bot scored');
    await new Promise((r) => setTimeout(r, 1000));

    // A new load of the menu: the store comes back from the browser's storage, not from memory.
    await page.goto(url, { waitUntil: 'load' });
    await h.waitFirstFrame(page);
    const bytes = await page.evaluate(() => {
      const d = (Module.FS ?? FS).readFile('/persist/data/vornel/prefs.sqlite3');
      let s = '';
      for (const b of d) s += String.fromCharCode(b);
      return btoa(s);
    });
    const db = join(dir, 'prefs.sqlite3');
    writeFileSync(db, Buffer.from(bytes, 'base64'));
    const get = (key) => h.sqlite(db, `select value from prefs where key = '${key}'`);
    assert.equal(Number(get('KEY_TotalGamePlayed')), 1, 'one game played');
    assert.equal(Number(get('KEY_LastGameScore')), s.score);
    assert.equal(Number(get('KEY_LastGameCorrectWordsCount')), s.correct_words);
    const life = JSON.parse(get('life_time_statistics'));
    assert.equal(life.totalGames, 1);
    assert.equal(life.score, s.score);
    assert.equal(life.correctWords, s.correct_words);
    assert.deepEqual(h.pageProblems(page), []);
  } finally {
    await browser.close();
    h.dropScratch(dir);
  }
});

test('the service worker serves a second visit from its cache and the page with the server stopped', LONG, async () => {
  const native = nativeMenu();
  const server = await h.serve();
  const browser = await h.launch();
  try {
    const page = await h.openPage(browser, h.FIELD_VIEWPORT);
    await page.goto(server.url, { waitUntil: 'load' });
    await h.waitFirstFrame(page);
    // The worker is active and its cache holds the big files.
    const cached = () =>
      page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        const out = { active: !!reg?.active, caches: {} };
        for (const name of await caches.keys()) out.caches[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
        out.ready = out.active && Object.values(out.caches).some((k) => k.includes('/index.wasm') && k.includes('/index.data'));
        return out;
      });
    let state = await cached();
    for (const start = Date.now(); !state.ready && Date.now() - start < 30_000; state = await cached()) await new Promise((r) => setTimeout(r, 200));
    assert.ok(state.ready, `the service worker is active with the build in its cache: ${JSON.stringify(state)}`);

    const second = await h.openPage(browser, h.FIELD_VIEWPORT);
    await page.close();
    await second.goto(server.url, { waitUntil: 'load' });
    const firstFrame = await h.waitFirstFrame(second);
    h.figure('start to first frame, files cached', Number(firstFrame.toFixed(0)), 'ms', 'goal: under 2000');
    const files = bigFiles(second);
    for (const name of ['index.wasm', 'index.data']) {
      assert.ok(files[name], `${name} was loaded on the second visit`);
      h.figure(`second visit: ${name}`, files[name].bytes, 'bytes', files[name].sw ? 'from the service worker' : files[name].disk ? 'from the disk cache' : 'from the network');
      assert.ok(files[name].bytes < 1024, `${name} came from a cache on the second visit (${files[name].bytes} bytes transferred)`);
    }
    assert.deepEqual(h.pageProblems(second), []);

    await server.stop();
    const offline = await h.openPage(browser, h.FIELD_VIEWPORT);
    await second.close();
    await offline.goto(server.url, { waitUntil: 'load' });
    await h.waitFirstFrame(offline);
    await drawnFor(offline, 1000);
    const web = await h.canvasShot(offline, join(shots, 'menu-offline.png'));
    assertMenu(web, native, 'offline');
    assert.deepEqual(h.pageProblems(offline), []);
  } finally {
    await browser.close();
    await server.stop();
  }
});

test('the page on a phone and on a desktop (the README pictures with VORNEL_WEB_SHOTS=1)', LONG, async () => {
  const browser = await h.launch();
  try {
    for (const [name, viewport] of [['web_phone', h.PHONE], ['web_desktop', h.DESKTOP]]) {
      const page = await h.openPage(browser, viewport);
      await page.goto(await h.siteUrl(), { waitUntil: 'load' });
      await h.waitFirstFrame(page);
      await drawnFor(page, 1500);
      const path = join(shots, `${name}.png`);
      await page.screenshot({ path });
      const png = h.readPng(path);
      assert.equal(png.width, viewport.width);
      assert.ok(h.meanDifference(png, h.flatLike(png)) > 2 * MENU_TOLERANCE, `${name}: the page shows more than one colour`);
      // The field keeps its aspect inside the window: the letterbox.
      const box = await page.evaluate(() => {
        const b = document.querySelector('canvas').getBoundingClientRect();
        return { w: b.width, h: b.height, scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight };
      });
      assert.ok(box.scrollW <= viewport.width && box.scrollH <= viewport.height, `${name}: the page does not scroll (${JSON.stringify(box)})`);
      if (process.env.VORNEL_WEB_SHOTS === '1') copyFileSync(path, join(h.ROOT, 'docs', 'screenshots', `${name}.png`));
      assert.deepEqual(h.pageProblems(page), []);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

test('figures: frames per second in the page with a pile of letters', LONG, async () => {
  const browser = await h.launch();
  try {
    const page = await h.openPage(browser, h.FIELD_VIEWPORT);
    // The game drops 60 of its letters into a pile that cannot lose (one each 0.3 s, done after about
    // 18 s of the clock's time); the frames are counted once it has come to rest.
    const q = h.query({ pile: 60, seed: 5, seconds: 32, summary: true, mute: true });
    await page.goto(await h.siteUrl() + q, { waitUntil: 'load' });
    await h.waitFirstFrame(page);
    const started = await page.evaluate(() => performance.now());
    await page.waitForFunction((t) => performance.now() - t > 24000, { timeout: 60_000, polling: 500 }, started);
    const [n0, t0] = await page.evaluate(() => [window.__vornelTicks.count, performance.now()]);
    await new Promise((r) => setTimeout(r, 5000));
    const [n1, t1] = await page.evaluate(() => [window.__vornelTicks.count, performance.now()]);
    const fps = ((n1 - n0) * 1000) / (t1 - t0);
    const s = await h.waitSummary(page, 200_000);
    h.figure('frames per second with a pile', Number(fps.toFixed(1)), 'fps', `${s.letters_in_play} letters in play (${s.state}); goal 60`);
    assert.equal(s.letters_in_play, 60);
    assert.deepEqual(h.pageProblems(page), []);
  } finally {
    await browser.close();
  }
});
