// The browser's frame time with a busy field: the late game of bench/late-checkpoint.json (a
// hundred balls, a level of thousands of hit points, lights and sparks) on a phone-sized headless
// Chromium, its work per animation frame (ticks, update and drawing) as the game measures it.
// Usage: node bench/web/frame-time.js [SECONDS]   (scripts/web --no-serve builds the site first)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const phone = require('../../tests/web/phone.js');

const SECONDS = Number(process.argv[2] || 20);
const WARM_UP_FRAMES = 120;

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

(async () => {
  const {server, url} = await phone.startServer();
  const browser = await phone.launch();
  try {
    const context = await phone.phoneContext(browser);
    const page = await context.newPage();
    await page.goto(url + 'manifest.webmanifest');
    const late = JSON.parse(fs.readFileSync(path.join(phone.ROOT, 'bench/late-checkpoint.json'), 'utf8'));
    await page.evaluate((text) => window.localStorage.setItem('brickstorm.save', text), JSON.stringify({
      Archive_Profile: JSON.stringify(late.profile), Archive_Options: JSON.stringify(late.options)}));
    await page.goto(url);
    await phone.waitForFrames(page, WARM_UP_FRAMES);
    const samples = await page.evaluate((seconds) => new Promise((resolve) => {
      const work = [];
      const intervals = [];
      let last = performance.now();
      const end = last + seconds * 1000;
      function frame(now) {
        work.push(window.brickstorm.frameMs());
        intervals.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(frame); else resolve({work, intervals});
      }
      requestAnimationFrame(frame);
    }), SECONDS);
    const work = samples.work.slice().sort((a, b) => a - b);
    const intervals = samples.intervals.slice(1).sort((a, b) => a - b);
    const balls = Object.values(late.profile.Launchers).reduce((sum, launcher) => sum + launcher.Count, 0);
    console.log(`busy field: level ${late.profile.Level}, ${balls} balls, ${work.length} frames in ${SECONDS} s`);
    console.log(`frame work ms: median ${percentile(work, 0.5).toFixed(2)}, p95 ${percentile(work, 0.95).toFixed(2)}, ` +
                `max ${work[work.length - 1].toFixed(2)}`);
    console.log(`frame interval ms: median ${percentile(intervals, 0.5).toFixed(2)}, p95 ${percentile(intervals, 0.95).toFixed(2)}`);
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
