// The browser build on a phone-sized headless Chromium: start, play, saves, offline, languages
// and the save's moves to and from the desktop.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const {execFileSync} = require('node:child_process');
const phone = require('./phone.js');

const TEST_TIMEOUT_MS = 120000;
const STORE_KEY = 'brickstorm.save';
/// Canvas points of the battle screen at level 1.
const BOTTOM_ROW_BRICKS = [[302, 924], [398, 924], [493, 924]];
const FIRST_BALL_BUY = [745, 1345];
const OPTIONS_BUTTON = [1016, 60];
const EXPORT_BUTTON = [356, 1302];
const IMPORT_BUTTON = [724, 1302];
/// The late game's welcome-back popup, and the tabs of its pages.
const WELCOME_CONFIRM = [540, 1165];
const PAGE_TABS = {upgrade: [325, 1861], reborn: [540, 1861]};
const LATE_GAME = path.join(phone.ROOT, 'bench/late-checkpoint.json');

let browser;
let site;

before(async () => {
  site = await phone.startServer();
  browser = await phone.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (site) await site.server.stop();
});

async function storedDocument(page) {
  return page.evaluate((key) => JSON.parse(window.localStorage.getItem(key) || '{}'), STORE_KEY);
}

/// Opens the game on a save that holds text: stored from a page of the site without the game,
/// since a running game writes its own save when it is left.
async function openGameOn(context, text) {
  const page = await context.newPage();
  await page.goto(site.url + 'manifest.webmanifest');
  await page.evaluate(([key, value]) => window.localStorage.setItem(key, value), [STORE_KEY, text]);
  phone.watchErrors(page);
  await page.goto(site.url);
  await phone.waitForFrames(page);
  return page;
}

function lateGame(language) {
  const document = JSON.parse(fs.readFileSync(LATE_GAME, 'utf8'));
  document.options.Language = language;
  return {Archive_Profile: JSON.stringify(document.profile), Archive_Options: JSON.stringify(document.options)};
}

/// Taps three bricks of the bottom row, which breaks them at level 1.
async function breakThreeBricks(page) {
  for (const [x, y] of BOTTOM_ROW_BRICKS) {
    await phone.tap(page, x, y);
    await phone.settle(page, 5);
  }
  await phone.settle(page, 10);
}

/// The shop shows its buy buttons once the player has broken a brick.
async function buyFirstBall(page) {
  await phone.tap(page, ...FIRST_BALL_BUY);
  await phone.settle(page, 10);
}

/// Distinct colours among a grid of samples of the game's canvas, read in an animation frame after
/// the game drew (the drawing buffer is not kept once the frame is shown).
async function drawnColours(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const canvas = document.getElementById('game');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    const colours = new Set();
    for (let y = 0; y < copy.height; y += 16) {
      for (let x = 0; x < copy.width; x += 16) {
        const i = (y * copy.width + x) * 4;
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
    }
    resolve(colours.size);
  })));
}

test('the page starts with no console error, fills the phone screen and draws', {timeout: TEST_TIMEOUT_MS}, async () => {
  const context = await phone.phoneContext(browser);
  const page = await phone.openGame(context, site.url);
  await phone.settle(page, 10);
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('game');
    return {width: canvas.width, height: canvas.height, scrollable: document.scrollingElement.scrollHeight > innerHeight};
  });
  assert.deepEqual(size, {width: 390 * 3, height: 844 * 3, scrollable: false});
  assert.ok(await drawnColours(page) > 50, 'the canvas holds a drawn screen, not a plain fill');
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  await phone.screenshot(page, 'battle-en');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('taps break three bricks, the shop sells a ball, and a reload keeps both', {timeout: TEST_TIMEOUT_MS}, async () => {
  const context = await phone.phoneContext(browser);
  const page = await phone.openGame(context, site.url);
  await phone.settle(page, 20);
  await breakThreeBricks(page);
  const tapped = (await phone.records(page)).profile;
  assert.equal(tapped.Counters['10'], 3, 'three iron bricks broken');

  await buyFirstBall(page);
  const bought = (await phone.records(page)).profile;
  assert.equal(bought.Launchers['1001'].Count, 1);
  assert.ok(bought.Coin < tapped.Coin, 'the ball was paid for');
  await phone.screenshot(page, 'ball-bought');

  await page.reload();
  phone.watchErrors(page);
  await phone.waitForFrames(page);
  const reloaded = (await phone.records(page)).profile;
  assert.equal(reloaded.Launchers['1001'].Count, 1);
  assert.ok(reloaded.Coin >= bought.Coin, 'no coin lost over the reload');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a damaged save is kept aside and the game still starts', {timeout: TEST_TIMEOUT_MS}, async (t) => {
  const backup = JSON.stringify({Level: 5});
  const cases = [
    {name: 'a record that is not JSON falls back to its backup', document: JSON.stringify({
       Archive_Profile: '{"Level": 9, "Coin":', 'Archive_Profile.backup': backup}),
     kept: (stored) => stored['Archive_Profile.broken'] === '{"Level": 9, "Coin":', level: 5},
    {name: 'a record out of range is repaired and its text kept', document: JSON.stringify({
       Archive_Profile: JSON.stringify({Level: 7, Coin: 'lots'})}),
     kept: (stored) => stored['Archive_Profile.broken'] === JSON.stringify({Level: 7, Coin: 'lots'}), level: 7},
    {name: 'a store that is not a document starts a new game and keeps the text', document: 'not a save',
     kept: (stored, raw) => raw === 'not a save', level: 1},
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const context = await phone.phoneContext(browser);
      const page = await openGameOn(context, c.document);
      const stored = await storedDocument(page);
      const raw = await page.evaluate((key) => window.localStorage.getItem(key + '.broken'), STORE_KEY);
      assert.ok(c.kept(stored, raw), 'the damaged text is kept aside');
      assert.equal((await phone.records(page)).profile.Level, c.level);
      await context.close();
    });
  }
});

test('a save the browser refuses shows the notice, and the next one that goes through clears it', {timeout: TEST_TIMEOUT_MS}, async () => {
  const context = await phone.phoneContext(browser);
  // The storage refuses every write while the page says so, as a full one does.
  await context.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.refuseWrites) throw new DOMException('the storage is full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  const page = await phone.openGame(context, site.url);
  await phone.settle(page, 20);
  await breakThreeBricks(page);
  await page.evaluate(() => { window.refuseWrites = true; });
  await buyFirstBall(page);
  assert.equal((await phone.records(page)).profile.Launchers['1001'].Count, 1);
  assert.equal(await page.evaluate(() => window.brickstorm.saveFailing()), true);
  assert.equal(JSON.parse((await storedDocument(page)).Archive_Profile).Launchers['1001'].Count, 0,
               'the stored save is the last one that went through');
  await phone.screenshot(page, 'save-refused');

  await page.evaluate(() => { window.refuseWrites = false; });
  await page.waitForFunction(() => !window.brickstorm.saveFailing(), null, {timeout: 30000});
  assert.equal(JSON.parse((await storedDocument(page)).Archive_Profile).Launchers['1001'].Count, 1);
  await context.close();
});

test('a hidden page stops, saves, and starts again from the cover when it comes back', {timeout: TEST_TIMEOUT_MS}, async () => {
  const context = await phone.phoneContext(browser);
  const page = await phone.openGame(context, site.url);
  await phone.settle(page, 20);
  await breakThreeBricks(page);
  await buyFirstBall(page);
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const stored = JSON.parse((await storedDocument(page)).Archive_Profile);
  assert.equal(stored.Launchers['1001'].Count, 1, 'saved as the page was hidden');
  const hiddenAt = await page.evaluate(() => window.brickstorm.frames());
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => window.brickstorm.frames()), hiddenAt, 'no frame runs while hidden');
  await setHidden(false);
  await phone.settle(page, 20);
  const back = (await phone.records(page)).profile;
  assert.equal(back.Launchers['1001'].Count, 1);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('after the first visit the game starts with the network gone', {timeout: TEST_TIMEOUT_MS}, async () => {
  const context = await phone.phoneContext(browser);
  const page = await phone.openGame(context, site.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload(), null,
                             {timeout: 30000, polling: 1000}).catch(() => {});
  await page.reload();
  await phone.waitForFrames(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await site.server.stop();
  await context.setOffline(true);
  try {
    await page.reload();
    phone.watchErrors(page);
    await phone.waitForFrames(page, 20);
    assert.ok(await drawnColours(page) > 50);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.setOffline(false);
    await site.server.start();
    await context.close();
  }
});

test('a new build replaces the offline copy of the old one whole', {timeout: TEST_TIMEOUT_MS}, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-web-site-'));
  fs.cpSync(phone.SITE, folder, {recursive: true});
  const {SiteServer} = require('./server.js');
  const server = new SiteServer(folder);
  const url = await server.start();
  const context = await phone.phoneContext(browser);
  try {
    const page = await phone.openGame(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const first = await page.evaluate(() => caches.keys());
    assert.equal(first.length, 1);

    // The next build: a changed page and the worker that comes with it. When the browser looks
    // for a new worker is its own affair; the test asks at once.
    const marker = '// the next build';
    fs.appendFileSync(path.join(folder, 'page.js'), '\n' + marker + '\n');
    const worker = path.join(folder, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const BUILD = '[^']*';/, "const BUILD = 'next';"));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === 'brickstorm-next';
    }, null, {timeout: 30000, polling: 500});
    await page.reload();
    phone.watchErrors(page);
    await phone.waitForFrames(page);
    const served = await page.evaluate(() => fetch('page.js').then((response) => response.text()));
    assert.ok(served.includes(marker), 'the new build is served whole');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test('each of the four languages comes from the browser and renders', {timeout: TEST_TIMEOUT_MS}, async (t) => {
  const cases = [
    {locale: 'en-US', language: 0, name: 'en'},
    {locale: 'ja-JP', language: 1, name: 'ja'},
    {locale: 'zh-CN', language: 2, name: 'zh-hans'},
    {locale: 'zh-TW', language: 0, name: 'zh-hant-device'},
  ];
  for (const c of cases) {
    await t.test(c.locale, async () => {
      const context = await phone.phoneContext(browser, c.locale);
      const page = await phone.openGame(context, site.url);
      await phone.settle(page, 10);
      assert.equal((await phone.records(page)).options.Language, c.language);
      await phone.screenshot(page, 'language-' + c.name);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
  // Traditional Chinese is never the device's pick (it falls to English); a player chooses it.
  await t.test('Traditional Chinese as chosen', async () => {
    const context = await phone.phoneContext(browser, 'zh-TW');
    const page = await openGameOn(context, JSON.stringify(lateGame(3)));
    await phone.settle(page, 30);
    assert.equal((await phone.records(page)).options.Language, 3);
    await phone.screenshot(page, 'language-zh-hant');
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

test('the battle screen and its pages render in two languages', {timeout: TEST_TIMEOUT_MS}, async (t) => {
  for (const [language, name] of [[0, 'en'], [1, 'ja']]) {
    await t.test(name, async () => {
      const context = await phone.phoneContext(browser);
      const page = await openGameOn(context, JSON.stringify(lateGame(language)));
      await phone.settle(page, 10);
      await phone.tap(page, ...WELCOME_CONFIRM);
      await phone.settle(page, 25);
      await phone.screenshot(page, `late-battle-${name}`);
      for (const [tab, point] of Object.entries(PAGE_TABS)) {
        await phone.tap(page, ...point);
        await phone.settle(page, 20);
        assert.ok(await drawnColours(page) > 50);
        await phone.screenshot(page, `late-${tab}-${name}`);
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});

test('a counter at the ball limit shrinks to stay on one line', {timeout: TEST_TIMEOUT_MS}, async () => {
  const context = await phone.phoneContext(browser);
  // Every line of text the game draws goes through the page's text canvas one line at a time.
  await context.addInitScript(() => {
    window.drawnLines = [];
    const fillText = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
      window.drawnLines.push(String(text));
      return fillText.call(this, text, ...rest);
    };
  });
  // The late save's launchers hold 100 balls, the most a field takes.
  const page = await openGameOn(context, JSON.stringify(lateGame(1)));
  await phone.settle(page, 10);
  await phone.tap(page, ...WELCOME_CONFIRM);
  await phone.settle(page, 25);
  await phone.screenshot(page, 'ball-limit-hud');
  const lines = await page.evaluate(() => window.drawnLines);
  const counter = lines.filter((line) => line.includes('100'));
  assert.ok(lines.includes('100 / 100'), `the ball counter drew the lines ${JSON.stringify(counter)}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

function desktop(args, input) {
  const binary = process.env.BRICKSTORM_DESKTOP || path.join(phone.ROOT, 'build/brickstorm');
  const assets = process.env.BRICKSTORM_ASSETS || path.join(phone.ROOT, 'build/assets');
  return execFileSync(binary, [...args, '--assets', assets], {encoding: 'utf8', input, timeout: 60000});
}

test('a save moves from the browser to the desktop and back', {timeout: TEST_TIMEOUT_MS}, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'brickstorm-web-save-'));
  const context = await phone.phoneContext(browser);
  try {
    const page = await phone.openGame(context, site.url);
    await phone.settle(page, 20);
    await breakThreeBricks(page);
    await buyFirstBall(page);
    const played = (await phone.records(page)).profile;
    assert.equal(played.Launchers['1001'].Count, 1);

    await phone.tap(page, ...OPTIONS_BUTTON);
    await phone.settle(page, 40);
    const [download] = await Promise.all([page.waitForEvent('download'), phone.tap(page, ...EXPORT_BUTTON)]);
    const exported = path.join(folder, 'from-browser.json');
    await download.saveAs(exported);
    const browserDocument = JSON.parse(fs.readFileSync(exported, 'utf8'));
    assert.deepEqual(browserDocument.profile.Launchers, played.Launchers);

    // An import goes into a save that exists: the desktop game starts once first.
    const save = path.join(folder, 'save.db');
    desktop(['boot', '--save', save]);
    desktop(['save', 'import', exported, '--save', save]);
    const onDesktop = JSON.parse(desktop(['save', 'export', '--save', save]));
    assert.deepEqual(onDesktop, browserDocument);

    // A game of the desktop's comes back to the browser. It has no ball and was never stamped,
    // so nothing plays or pays it offline coins while it is compared.
    const desktopGame = structuredClone(browserDocument);
    Object.assign(desktopGame.profile, {Timestamp: 0, Level: 12, Coin: 123456, Gold: 7, Gems: 42});
    desktopGame.profile.Launchers['1001'].Count = 0;
    desktopGame.profile.Launchers['1002'].Power = 9;
    desktopGame.options.SoundEnabled = false;
    const desktopSource = path.join(folder, 'desktop-game.json');
    fs.writeFileSync(desktopSource, JSON.stringify(desktopGame));
    const desktopSave = path.join(folder, 'desktop.db');
    desktop(['boot', '--save', desktopSave]);
    desktop(['save', 'import', desktopSource, '--save', desktopSave]);
    const fromDesktop = path.join(folder, 'from-desktop.json');
    fs.writeFileSync(fromDesktop, desktop(['save', 'export', '--save', desktopSave]));
    const desktopDocument = JSON.parse(fs.readFileSync(fromDesktop, 'utf8'));
    assert.equal(desktopDocument.profile.Level, 12);

    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), phone.tap(page, ...IMPORT_BUTTON)]);
    await chooser.setFiles(fromDesktop);
    await page.waitForFunction((level) => window.brickstorm.records().profile.Level === level,
                               desktopDocument.profile.Level, {timeout: 30000});
    await phone.settle(page, 10);
    const imported = await phone.records(page);
    // Saves after the boot stamp the profile with the time; nothing else of it moves.
    const {Timestamp: importedStamp, ...importedProfile} = imported.profile;
    const {Timestamp: desktopStamp, ...desktopProfile} = desktopDocument.profile;
    assert.deepEqual(importedProfile, desktopProfile);
    assert.ok(importedStamp >= desktopStamp);
    assert.deepEqual(imported.options, desktopDocument.options);
    const stored = await storedDocument(page);
    assert.ok('Archive_Profile.before-import' in stored, 'the replaced record is kept');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});
