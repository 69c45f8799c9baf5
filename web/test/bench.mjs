// The game's speed in headless Chromium beside the native build, in one run: the page's
// ?bench=firefight on the emulated phone, then the native benchmark of the same firefight
// (BM_GameplayFirefightFrame) when a native build is given. A measure, not a test.
//   node web/test/bench.mjs SITE_FOLDER [NATIVE_GAMEPLAY_BENCH]
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {startServer} from '../serve.mjs';
import {Phone, chromiumPath, launchPhoneBrowser, waitFor} from './phone.mjs';

const [site, native] = process.argv.slice(2);
if (!site || !existsSync(join(site, 'index.html'))) {
  console.error('usage: node web/test/bench.mjs SITE_FOLDER [NATIVE_GAMEPLAY_BENCH]');
  process.exit(2);
}
const chromium = chromiumPath();
if (!chromium) {
  console.error('bench: no Chromium (scripts/setup-deps.sh installs Debian\'s chromium)');
  process.exit(2);
}

const work = mkdtempSync(join(tmpdir(), 'ms-bench-'));
const server = await startServer({root: site, port: 0, host: '127.0.0.1'});
const browser = await launchPhoneBrowser(puppeteer, chromium, join(work, 'profile'));
let status = 1;
try {
  const page = await browser.newPage();
  await Phone.on(page);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(`http://127.0.0.1:${server.address().port}/?bench=firefight`);
  await waitFor(page, () => Module.autoplayStatus !== undefined, 300000, 'the measure to finish');
  status = await page.evaluate(() => Module.autoplayStatus);
  console.log(lines.filter((line) => line.startsWith('bench:')).map((line) => 'browser ' + line).join('\n'));
  if (native) {
    const figures = execFileSync(native, ['--benchmark_filter=BM_GameplayFirefightFrame', '--benchmark_min_time=1'],
                                 {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
    const row = figures.split('\n').find((line) => line.startsWith('BM_GameplayFirefightFrame'));
    console.log('native ' + (row || figures.trim()));
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, {recursive: true, force: true});
}
process.exit(status);
