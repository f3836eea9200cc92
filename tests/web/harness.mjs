// Shared pieces of the browser tests: Chromium in a fresh profile, the page's console and requests, the
// native program beside it, PNG comparison, the served site and the figures table.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, accessSync, constants } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';

export const ROOT = resolve(process.env.VORNEL_ROOT ?? join(import.meta.dirname, '..', '..'));
export const WORK = resolve(process.env.VORNEL_WEB_TEST_DIR ?? join(ROOT, 'build', 'web-test'));
export const SITE = resolve(process.env.VORNEL_WEB_SITE ?? join(ROOT, 'build', 'web', 'site'));
export const NATIVE = resolve(process.env.VORNEL_NATIVE ?? join(ROOT, 'build', 'test', 'vornel'));
// The build's own server (scripts/web.sh serves through it): `--root FOLDER --port 0` serves the folder
// on a free loopback port and prints "serving http://127.0.0.1:PORT/". VORNEL_WEB_SERVE replaces the
// program (the same two options).
export const SERVE = process.env.VORNEL_WEB_SERVE ?? `python3 ${join(ROOT, 'scripts', 'web-serve.py')}`;

// The field's configured size: the native screenshots and the recorded points are in these pixels.
export const FIELD = { width: 540, height: 960 };
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

mkdirSync(WORK, { recursive: true });
const TMP = join(WORK, 'tmp');
mkdirSync(TMP, { recursive: true });

export function findChromium() {
  const set = process.env.VORNEL_CHROMIUM;
  if (set) return set;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH; install it or set VORNEL_CHROMIUM');
}

// A private folder under build/web-test, removed by the caller (or at exit).
const madeDirs = new Set();
export function scratch(prefix) {
  const dir = mkdtempSync(join(WORK, prefix));
  madeDirs.add(dir);
  return dir;
}
export function dropScratch(dir) {
  rmSync(dir, { recursive: true, force: true });
  madeDirs.delete(dir);
}

const children = new Set();
// Stopped from outside, the servers and folders still go.
for (const sig of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(sig, () => process.exit(1));
process.on('exit', () => {
  for (const c of children) c.kill('SIGTERM');
  if (process.env.VORNEL_WEB_KEEP !== '1') for (const d of madeDirs) rmSync(d, { recursive: true, force: true });
});

// Chromium with a fresh profile; loopback only: every other host name resolves to nothing.
export async function launch() {
  const profile = scratch('profile-');
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--enable-unsafe-swiftshader',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
    // Its crash database, GTK settings and NSS store follow HOME and the XDG folders: all in the profile.
    env: { ...process.env, TMPDIR: TMP, HOME: profile, XDG_CONFIG_HOME: join(profile, 'config'), XDG_CACHE_HOME: join(profile, 'cache'), XDG_DATA_HOME: join(profile, 'data') },
    protocolTimeout: 300_000,
  });
  browser.profile = profile;
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    dropScratch(profile);
  };
  return browser;
}

// A page whose console lines, page errors, failed requests, transferred bytes and requests to anything
// but loopback are recorded.
export async function openPage(browser, viewport = FIELD_VIEWPORT) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = { lines: [], errors: [], failed: [], foreign: [], responses: new Map() };
  page.log = log;
  page.on('console', (m) => {
    const line = { type: m.type(), text: m.text() };
    log.lines.push(line);
    if (line.type === 'error') log.errors.push(`console.error: ${line.text}`);
    if (process.env.VORNEL_WEB_VERBOSE === '1') console.error(`[page ${line.type}] ${line.text}`);
  });
  page.on('pageerror', (e) => log.errors.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => log.failed.push(`${r.url()}: ${r.failure()?.errorText}`));
  page.on('request', (r) => {
    const u = r.url();
    if (!/^(data:|blob:|about:|chrome-extension:)/.test(u) && !/^https?:\/\/(127\.0\.0\.1|localhost|\[::1\])(:|\/)/.test(u))
      log.foreign.push(u);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) log.failed.push(`${r.url()}: HTTP ${r.status()}`);
  });
  // Bytes on the wire per URL, from the protocol's own figures (compressed size plus headers).
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const urls = new Map();
  cdp.on('Network.responseReceived', (e) => {
    const headers = Object.fromEntries(Object.entries(e.response.headers ?? {}).map(([k, v]) => [k.toLowerCase(), v]));
    urls.set(e.requestId, { url: e.response.url, sw: e.response.fromServiceWorker, disk: e.response.fromDiskCache, status: e.response.status, encoding: headers['content-encoding'] });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = urls.get(e.requestId);
    if (r) log.responses.set(r.url, { ...r, bytes: e.encodedDataLength });
  });
  page.cdp = cdp;
  // Frames the browser draws, counted from the page itself, and the time the page's animation-frame
  // callbacks run (the program's frames run in them).
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    const ticks = (window.__vornelTicks = { count: 0, busyMs: 0, firstMs: null, lastMs: null });
    window.requestAnimationFrame = (cb) =>
      raf((t) => {
        const start = performance.now();
        ticks.firstMs ??= start;
        try {
          cb(t);
        } finally {
          ticks.lastMs = performance.now();
          ticks.count++;
          ticks.busyMs += ticks.lastMs - start;
        }
      });
  });
  return page;
}
export const FIELD_VIEWPORT = { width: FIELD.width, height: FIELD.height, deviceScaleFactor: 1 };

export function pageProblems(page) {
  return [...page.log.errors, ...page.log.failed.map((f) => `failed request: ${f}`), ...page.log.foreign.map((u) => `request off loopback: ${u}`)];
}

// Query options as the page takes them: {autoplay: true, seed: 3} -> "?autoplay&seed=3".
export function query(opts = {}) {
  const parts = Object.entries(opts).map(([k, v]) => (v === true ? k : `${k}=${encodeURIComponent(v)}`));
  return parts.length ? `?${parts.join('&')}` : '';
}

export async function waitFirstFrame(page, timeout = 60_000) {
  await page.waitForFunction(() => window.Module && typeof Module.vornelFirstFrameMs === 'number', { timeout, polling: 50 });
  return page.evaluate(() => Module.vornelFirstFrameMs);
}

export function summaryLine(page) {
  const l = page.log.lines.find((x) => x.text.startsWith('{"frames":'));
  return l ? JSON.parse(l.text) : null;
}
export async function waitSummary(page, timeout = 120_000) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    const s = summaryLine(page);
    if (s) return s;
    const problems = pageProblems(page);
    if (problems.length) throw new Error(`the page failed before its summary line:\n${problems.join('\n')}`);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no summary line within ${timeout} ms; the console had:\n${page.log.lines.map((l) => `${l.type}: ${l.text}`).slice(-30).join('\n')}`);
}

export async function waitExit(page, timeout = 120_000) {
  await page.waitForFunction(() => window.Module && Module.vornelExitCode !== undefined, { timeout, polling: 50 });
  return page.evaluate(() => Module.vornelExitCode);
}

// The page's canvas as a PNG, in CSS pixels.
export async function canvasShot(page, path) {
  const canvas = await page.$('canvas');
  if (!canvas) throw new Error('the page has no canvas');
  const buf = await canvas.screenshot({ path, type: 'png' });
  return PNG.sync.read(Buffer.from(buf));
}

// Where the game's screen sits on the canvas (the desktop's letterbox rule), in page CSS pixels, and a
// point of the field (configured pixels, bottom-left origin) in page CSS pixels.
export async function fieldToPage(page) {
  const r = await page.evaluate(() => {
    const b = document.querySelector('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const s = Math.min(r.width / FIELD.width, r.height / FIELD.height);
  const x0 = r.left + (r.width - FIELD.width * s) / 2;
  const y0 = r.top + (r.height - FIELD.height * s) / 2;
  return (x, y) => ({ x: x0 + x * s, y: y0 + (FIELD.height - y) * s });
}

// ---- the native program ----

// Runs the native program in private data folders; returns its stdout lines, wall time and summary.
export function runNative(args, { dataDir } = {}) {
  const dir = dataDir ?? scratch('native-');
  const env = {
    ...process.env,
    ALSOFT_DRIVERS: 'null',
    SDL_VIDEODRIVER: 'offscreen',
    SDL_AUDIODRIVER: 'dummy',
    XDG_DATA_HOME: join(dir, 'data'),
    XDG_CONFIG_HOME: join(dir, 'config'),
    XDG_STATE_HOME: join(dir, 'state'),
    HOME: dir,
    TMPDIR: TMP,
  };
  const start = performance.now();
  let out;
  try {
    out = execFileSync(NATIVE, args, { env, cwd: dir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } finally {
    if (!dataDir) dropScratch(dir);
  }
  const wallMs = performance.now() - start;
  const lines = out.split('\n');
  const s = lines.find((l) => l.startsWith('{"frames":'));
  return { lines, wallMs, summary: s ? JSON.parse(s) : null };
}

export function haveNative() {
  return existsSync(NATIVE);
}

// ---- pictures ----

export function readPng(path) {
  return PNG.sync.read(readFileSync(path));
}

// Box-averages an RGBA picture down to w × h.
export function scaled(png, w, h) {
  const out = new Float64Array(w * h * 3);
  const cnt = new Float64Array(w * h);
  for (let y = 0; y < png.height; y++) {
    const ty = Math.min(h - 1, Math.floor((y * h) / png.height));
    for (let x = 0; x < png.width; x++) {
      const tx = Math.min(w - 1, Math.floor((x * w) / png.width));
      const i = (y * png.width + x) * 4, o = ty * w + tx;
      out[o * 3] += png.data[i];
      out[o * 3 + 1] += png.data[i + 1];
      out[o * 3 + 2] += png.data[i + 2];
      cnt[o]++;
    }
  }
  for (let o = 0; o < w * h; o++) for (let c = 0; c < 3; c++) out[o * 3 + c] /= Math.max(1, cnt[o]);
  return out;
}

// Mean absolute difference per channel (0 to 255) of two pictures after both are averaged down to a
// quarter of the field's size: small shifts of text and antialiasing count little, a missing panel much.
export function meanDifference(a, b, w = FIELD.width / 4, h = FIELD.height / 4) {
  const sa = scaled(a, w, h), sb = scaled(b, w, h);
  let sum = 0;
  for (let i = 0; i < sa.length; i++) sum += Math.abs(sa[i] - sb[i]);
  return sum / sa.length;
}

// The same measure against a picture of one colour: the mean colour of `png` (how far a blank canvas is).
export function flatLike(png) {
  const s = scaled(png, 1, 1);
  const out = new PNG({ width: png.width, height: png.height });
  for (let i = 0; i < png.width * png.height; i++) {
    out.data[i * 4] = s[0];
    out.data[i * 4 + 1] = s[1];
    out.data[i * 4 + 2] = s[2];
    out.data[i * 4 + 3] = 255;
  }
  return out;
}

// ---- the site on loopback ----

// Starts the serve command for `site` on a free port; resolves to { url, stop }.
export function serve(site = SITE) {
  return new Promise((resolvePromise, reject) => {
    const child = spawn('/bin/sh', ['-c', `exec ${SERVE} --root "$1" --port 0`, 'serve', site], {
      env: process.env,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    children.add(child);
    // The server does not keep the test process alive; the exit handler stops it.
    child.unref();
    child.stdout.unref();
    child.stderr.unref();
    let out = '';
    let err = '';
    const timer = setTimeout(() => reject(new Error(`the server printed no address in 60 s:\n${out}${err}`)), 60_000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolvePromise({
          url: m[1],
          stop: () =>
            new Promise((done) => {
              if (child.exitCode !== null || child.signalCode !== null) return done();
              // Held again until it has gone, or nothing keeps the wait alive.
              child.ref();
              child.once('exit', () => done());
              child.kill('SIGTERM');
            }).then(() => children.delete(child)),
        });
      }
    });
    child.stderr.on('data', (d) => (err += d));
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the server exited (${code}) before serving:\n${out}${err}`));
    });
  });
}

// The run's server: the runner's (VORNEL_WEB_URL) or one of our own.
let shared;
export async function siteUrl() {
  if (process.env.VORNEL_WEB_URL) return process.env.VORNEL_WEB_URL.replace(/\/?$/, '/');
  shared ??= serve();
  return (await shared).url;
}

// ---- figures ----

const FIGURES = join(WORK, 'figures.json');
// Figures from every test file of the run go to one file; the runner prints them as a table.
export function figure(name, value, unit, note = '') {
  let all = {};
  try {
    all = JSON.parse(readFileSync(FIGURES, 'utf8'));
  } catch {}
  all[name] = { value, unit, note };
  writeFileSync(FIGURES, `${JSON.stringify(all, null, 2)}\n`);
}
export function sqlite(dbPath, sql) {
  return execFileSync('sqlite3', ['-readonly', dbPath, sql], { encoding: 'utf8' }).trim();
}
