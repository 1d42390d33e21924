// What the browser tests share: the site server, a headless Chromium with a phone's screen
// (390 × 844 CSS pixels, pixel ratio 3, touch), the game's canvas points on that screen, and the
// console errors a page printed.
'use strict';
const path = require('node:path');
const fs = require('node:fs');
const http = require('node:http');
const {execFileSync} = require('node:child_process');
const {chromium} = require('playwright-core');
const {SiteServer} = require('./server.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = process.env.BRICKSTORM_SITE || path.join(ROOT, 'build-web/site');
/// Screenshots and downloads of the tests, kept beside the site.
const OUTPUT = process.env.BRICKSTORM_WEB_TEST_OUTPUT || path.join(ROOT, 'build-web/tests');
const PHONE = {width: 390, height: 844};
const CANVAS = {width: 1080, height: 1920};
/// Far more than a start takes; a page that needs longer has a fault.
const START_TIMEOUT_MS = 30000;
/// Chromium's own bound on its start-up is a minute; past that something else is wrong.
const START_UP_TIMEOUT_MS = 90000;

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch (error) {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/deps-web installs it)');
}

async function launch() {
  // The browser's own sandbox cannot start as root (CI runs as root): only then does it go.
  const root = process.getuid && process.getuid() === 0;
  const browser = await chromium.launch({executablePath: findChromium(), chromiumSandbox: !root});
  await finishStartUp(browser);
  return browser;
}

/// Chromium holds every service worker update check of a freshly launched browser (the worker's
/// script is not even requested) until its start-up is over, and a page that draws every frame, as
/// the game does, stretches that to a minute after launch. With no page drawing it is over in two
/// or three seconds: one update check from a still page of a worker of its own waits for that, so
/// no test's update depends on what ran before it.
async function finishStartUp(browser) {
  const probe = http.createServer((request, response) => {
    const worker = request.url === '/probe-worker.js';
    response.writeHead(200, {'Content-Type': worker ? 'text/javascript' : 'text/html',
                             'Cache-Control': 'no-cache'});
    response.end(worker ? '' : '<!doctype html><title>probe</title>');
  });
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${probe.address().port}/`);
    const checked = page.evaluate(async () => {
      const registration = await navigator.serviceWorker.register('probe-worker.js');
      await navigator.serviceWorker.ready;
      await registration.update();
    });
    let timer;
    const late = new Promise((resolve, reject) => {
      const message = `Chromium held a service worker update for ${START_UP_TIMEOUT_MS} ms after launch`;
      timer = setTimeout(() => reject(new Error(message)), START_UP_TIMEOUT_MS);
    });
    await Promise.race([checked, late]).finally(() => clearTimeout(timer));
  } finally {
    await context.close();
    probe.closeAllConnections();
    await new Promise((resolve) => probe.close(resolve));
  }
}

async function phoneContext(browser, locale = 'en-US') {
  return browser.newContext({
    viewport: PHONE, screen: PHONE, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale,
    acceptDownloads: true,
  });
}

/// Opens the game in a new page and waits for its frames; collects console errors in page.errors.
async function openGame(context, url) {
  const page = await context.newPage();
  watchErrors(page);
  await page.goto(url);
  await waitForFrames(page);
  return page;
}

function watchErrors(page) {
  page.errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(String(error)));
}

async function waitForFrames(page, count = 5) {
  await page.waitForFunction((frames) => window.brickstorm && window.brickstorm.frames() >= frames, count,
                             {timeout: START_TIMEOUT_MS});
}

/// Where a point of the 1080 × 1920 canvas lies on the phone's screen, in CSS pixels.
function onScreen(x, y) {
  const scale = Math.min(PHONE.width / CANVAS.width, PHONE.height / CANVAS.height);
  return {x: (PHONE.width - CANVAS.width * scale) / 2 + x * scale,
          y: (PHONE.height - CANVAS.height * scale) / 2 + y * scale};
}

async function tap(page, x, y) {
  const point = onScreen(x, y);
  await page.touchscreen.tap(point.x, point.y);
}

/// Lets the game run a few frames (taps are handled on the frame after they land).
async function settle(page, frames = 10) {
  const start = await page.evaluate(() => window.brickstorm.frames());
  await page.waitForFunction((until) => window.brickstorm.frames() >= until, start + frames,
                             {timeout: START_TIMEOUT_MS});
}

async function records(page) {
  return page.evaluate(() => window.brickstorm.records());
}

async function screenshot(page, name) {
  fs.mkdirSync(OUTPUT, {recursive: true});
  const file = path.join(OUTPUT, name + '.png');
  await page.screenshot({path: file});
  return file;
}

async function startServer() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) {
    throw new Error(`no web build in ${SITE} (scripts/web --no-serve builds it)`);
  }
  const server = new SiteServer(SITE);
  const url = await server.start();
  return {server, url};
}

module.exports = {ROOT, SITE, OUTPUT, launch, phoneContext, openGame, watchErrors, waitForFrames, onScreen, tap,
                  settle, records, screenshot, startServer};
