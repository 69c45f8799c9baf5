// The browser build on an emulated phone (touch, landscape 844x390, three device pixels per CSS
// pixel) in Debian's headless Chromium, through the page's own static server on this machine:
//  - a first visit reaches the menu; the session overlay, Play, Classic and mission 1 are tapped,
//    and the mission is played to a win with touch events alone (a move stick, a look pad and the
//    fire button, several fingers at once), following the moves the autoplay's fighter would make;
//  - a reload keeps the gold and the unlocked mission 2; with the network off a reload still plays;
//  - a tab killed once a purchase is saved keeps it, and one killed in the middle of a purchase
//    keeps a store that is whole (the gold and the weapon together, or neither);
//  - the first tap goes full screen and asks for landscape; an upright phone shows the "turn your
//    phone" screen; a second tab says the game is open elsewhere and leaves the store alone;
//  - links open a new tab with no way back (https only); sharing copies to the clipboard with a
//    note, or goes through the Web Share sheet where the browser has one;
//  - a window with no IndexedDB (a private one), one whose IndexedDB refuses to open, and a full
//    quota each say on screen that progress is not kept, and the game plays on (and saves again
//    once space is made);
//  - ?autoplay=7&missions=10 finishes with no broken rule; no page prints a console error.
// Everything the browser writes stays in a temporary folder of this test. Exit 77: no Chromium.
//   node web/test/phone.test.mjs SITE_FOLDER
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {startServer} from '../serve.mjs';
import {Phone, chromiumPath, launchPhoneBrowser, phoneScreen, uprightPhoneScreen, waitFor} from './phone.mjs';

const site = process.argv[2];
if (!site || !existsSync(join(site, 'index.html'))) {
  console.error('usage: node web/test/phone.test.mjs SITE_FOLDER (build it with scripts/web.sh)');
  process.exit(2);
}
const chromium = chromiumPath();
if (!chromium) {
  console.log('SKIPPED: no Chromium (scripts/setup-deps.sh installs Debian\'s chromium)');
  process.exit(77);
}

const work = mkdtempSync(join(tmpdir(), 'ms-phone-'));
const server = await startServer({root: site, port: 0, host: '127.0.0.1'});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchPhoneBrowser(puppeteer, chromium, join(work, 'profile'));
const consoleErrors = [];
const results = [];

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push([name, true]);
    console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${error.stack || error}`);
  }
}

async function openPage(address = base, context = browser.defaultBrowserContext(), prepare = async () => {}) {
  const page = await context.newPage();
  const phone = await Phone.on(page);
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(`${page.url()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => consoleErrors.push(`${page.url()}: ${error.message}`));
  await prepare(page, phone);
  await page.goto(address);
  return {page, phone};
}

// The menu, reached by touch: the session overlay of a first start tapped away, then the
// cross-promotion that may stand in front of it.
async function toMenu(phone) {
  await phone.waitForMenu();
  if (await phone.buttonRect('OnTapToContinueSession', 0)) await phone.tapButton('OnTapToContinueSession');
  if (await phone.firstOf(['CloseUTMCrossPromotion', 'OnPlay'], 10000) === 'CloseUTMCrossPromotion')
    await phone.tapButton('CloseUTMCrossPromotion');
  if (!await phone.buttonRect('OnPlay', 10000)) throw new Error('the menu\'s Play button is not there to tap');
}

// The page's "turn your phone" screen is in view.
function turnScreenShown(page) {
  return page.evaluate(() => {
    const turn = document.getElementById('turn');
    return getComputedStyle(turn).display !== 'none' && /Turn your phone/.test(turn.textContent);
  });
}

// Every write of the game so far committed, and the data folder in IndexedDB as the game left it.
async function savedAndIdle(page) {
  await waitFor(page, () => Module.ccall('ms_probe_store_settled', 'number', [], []) === 1 && Module.storage.idle(),
                10000, 'the store to reach IndexedDB');
}

let page;
let phone;
let goldAfterWin = 0;

try {
  await check('a first visit reaches the menu and draws frames', async () => {
    const started = Date.now();
    ({page, phone} = await openPage());
    await phone.waitForMenu();
    const seconds = (Date.now() - started) / 1000;
    const transferred = await page.evaluate(() =>
        performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
            .reduce((sum, entry) => sum + (entry.transferSize || 0), 0));
    console.log(`  menu after ${seconds.toFixed(2)} s, ${(transferred / 1024).toFixed(0)} KiB transferred`);
    await phone.expectFramesDrawn();
  });

  await check('the first tap goes full screen and asks for landscape', async () => {
    await toMenu(phone);
    const asked = await page.evaluate(() => ({fullScreen: !!document.fullscreenElement, locks: msAsked.locks}));
    if (!asked.fullScreen || asked.locks.join() !== 'landscape')
      throw new Error(`after the first tap: full screen ${asked.fullScreen}, landscape locks asked ${asked.locks.join() || 'none'}`);
  });

  await check('upright, the phone asks to be turned; on its side it plays on', async () => {
    await page.setViewport(uprightPhoneScreen);
    try {
      if (!await turnScreenShown(page)) throw new Error('an upright phone shows no "Turn your phone" screen');
    } finally {
      await page.setViewport(phoneScreen);
    }
    if (await turnScreenShown(page)) throw new Error('the "Turn your phone" screen stays on a phone on its side');
    await phone.expectFramesDrawn();
  });

  await check('links open a new tab (https, no way back); sharing copies to the clipboard or opens the share sheet', async () => {
    await toMenu(phone);
    await phone.tapButton('OnMoreGames');
    await waitFor(page, () => msAsked.opened.length > 0, 5000, 'a link to open');
    const [opened] = await page.evaluate(() => msAsked.opened);
    if (!opened.url.startsWith('https://') || opened.target !== '_blank' || !/noopener/.test(opened.features))
      throw new Error(`the link opened as ${JSON.stringify(opened)}`);

    // This browser has no share sheet: the text goes to the clipboard, and a note says so.
    await browser.defaultBrowserContext().overridePermissions(base, ['clipboard-read', 'clipboard-sanitized-write']);
    await page.bringToFront();
    await page.evaluate(() => Object.defineProperty(navigator, 'share', {value: undefined, configurable: true}));
    await phone.tapButton('shareText');
    await phone.waitForNote(/Copied to the clipboard/);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    if (!copied.includes('https://')) throw new Error(`the clipboard holds "${copied}"`);

    // A phone's share sheet takes the same text.
    await page.evaluate(() => Object.defineProperty(navigator, 'share', {
      value: (data) => { msAsked.shared = data.text; return Promise.resolve(); }, configurable: true}));
    await phone.tapButton('shareText');
    await waitFor(page, () => msAsked.shared !== undefined, 5000, 'the share sheet');
    if (await page.evaluate(() => msAsked.shared) !== copied) throw new Error('the share sheet had other text than the clipboard');
  });

  await check('mission 1 is won with touches alone and the win screen shows', async () => {
    await toMenu(phone);
    await phone.tapButton('OnPlay');
    await phone.tapButton('OnMode1');
    await phone.tapButton('OpenClassicLevel(1)');
    await waitFor(page, () => Module.ccall('ms_probe_scene', 'number', [], []) === 3, 30000, 'the gameplay scene');
    if (await phone.buttonRect('laterButton', 8000)) await phone.tapButton('laterButton');
    await phone.playMissionToAWin(120000);
    await phone.buttonRect('CustomRate(5)', 20000);  // the first win's screen asks for a rating
    await phone.expectFramesDrawn();
    goldAfterWin = await phone.pref('gold');
    if (goldAfterWin < 750) throw new Error(`gold after the win is ${goldAfterWin}`);
    await savedAndIdle(page);
  });

  await check('a reload keeps the gold and the unlocked mission 2', async () => {
    await page.reload();
    await phone.waitForMenu();
    const gold = await phone.pref('gold');
    if (gold !== goldAfterWin) throw new Error(`gold ${gold} after the reload, ${goldAfterWin} before`);
    await toMenu(phone);
    await phone.tapButton('OnPlay');
    await phone.tapButton('OnMode1');
    await phone.buttonRect('OpenClassicLevel(2)', 10000);
  });

  await check('a second tab says the game is open elsewhere and leaves the store alone', async () => {
    const second = await openPage();
    await second.phone.waitForNote(/already open in another tab/);
    const started = await second.page.evaluate(() => !!Module.calledRun);
    await second.page.close();
    if (started) throw new Error('the second tab started a second game on the same store');
    await phone.expectFramesDrawn();
    if (await phone.pref('gold') !== goldAfterWin) throw new Error('the first tab\'s gold changed');
  });

  await check('off line, a reload still plays', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor(page, () => !!navigator.serviceWorker.controller, 10000, 'the service worker to take the page');
    await page.setOfflineMode(true);
    try {
      await page.reload();
      await toMenu(phone);
      await phone.tapButton('OnPlay');
      await phone.buttonRect('OnMode1', 10000);
      await phone.expectFramesDrawn();
    } finally {
      await page.setOfflineMode(false);
    }
  });

  await check('a tab killed during a purchase loses nothing committed', async () => {
    const buy = async (rifle) => {
      await phone.tapButton('OnShop');
      await phone.tapButton(rifle);
      await phone.tapButton('buy');
      await phone.tapButton('OnYesPermission');
    };
    await page.reload();
    // Gold for the rifle (1500), granted the way the menu grants it.
    await toMenu(phone);
    await phone.tapButton('Get2000Coins', 30000);
    await waitFor(page, (before) => Module.ccall('ms_probe_pref_int', 'number', ['string', 'number'], ['gold', 0]) > before,
                  30000, 'the free coins', goldAfterWin);
    await savedAndIdle(page);
    const goldBefore = await phone.pref('gold');
    const catalogueBefore = await phone.catalogue();

    // Killed at once after the confirming tap: the store is whole either way, the gold and the
    // weapon together or neither.
    await buy('OnRifle2');
    ({page, phone} = await phone.killAndReopen(openPage));
    await phone.waitForMenu();
    let gold = await phone.pref('gold');
    let bought = (await phone.catalogue()) !== catalogueBefore;
    if (bought === (gold === goldBefore))
      throw new Error(`after a kill mid-purchase the store is not whole: gold ${goldBefore} -> ${gold}, ` +
                      `catalogue ${bought ? 'changed' : 'unchanged'}`);
    console.log(`  killed mid-purchase: ${bought ? 'the purchase was whole in the store' : 'no trace of it'}`);

    // Killed once the purchase is committed: it is all there after the reload.
    if (!bought) {
      await toMenu(phone);
      await buy('OnRifle2');
      await waitFor(page, (before) => Module.ccall('ms_probe_pref_int', 'number', ['string', 'number'], ['gold', 0]) < before,
                    10000, 'the purchase', goldBefore);
    }
    await savedAndIdle(page);
    const goldPaid = await phone.pref('gold');
    const catalogue = await phone.catalogue();
    ({page, phone} = await phone.killAndReopen(openPage));
    await phone.waitForMenu();
    gold = await phone.pref('gold');
    if (gold !== goldPaid) throw new Error(`the gold after the purchase was ${goldPaid}, after the killed tab ${gold}`);
    if (await phone.catalogue() !== catalogue) throw new Error('the bought rifle did not survive the killed tab');
    if (catalogue === catalogueBefore || goldPaid !== goldBefore - 1500) throw new Error('the rifle was not bought');
  });

  // Each in a browser context of its own, as a private window is: a store the browser cannot keep.
  const storeFaults = [
    {name: 'a window with no IndexedDB (a private one)', note: /cannot keep progress/,
     prepare: (page) => page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {value: undefined}))},
    {name: 'an IndexedDB that refuses to open', note: /cannot keep progress \(InvalidStateError\)/,
     prepare: (page) => page.evaluateOnNewDocument(() => {
       IDBFactory.prototype.open = function() {
         const request = {error: new DOMException('no database here', 'InvalidStateError')};
         setTimeout(() => request.onerror({preventDefault() {}}));
         return request;
       };
     })},
    // Every write aborted as the browser aborts one past the quota (once its requests are made),
    // until space is made again.
    {name: 'a full quota', note: /storage for this page is full/, recovers: true,
     prepare: (page) => page.evaluateOnNewDocument(() => {
       const put = IDBObjectStore.prototype.put;
       const refused = new WeakSet();
       window.msStorageFull = true;
       IDBObjectStore.prototype.put = function(...args) {
         const request = put.apply(this, args);
         const transaction = this.transaction;
         if (msStorageFull && !refused.has(transaction)) {
           refused.add(transaction);
           queueMicrotask(() => {
             Object.defineProperty(transaction, 'error', {value: new DOMException('The quota has been exceeded.', 'QuotaExceededError')});
             transaction.abort();
           });
         }
         return request;
       };
     })},
  ];
  // All at once: most of each is the game's own wait for its menu.
  await Promise.all(storeFaults.map((fault) =>
    check(`${fault.name}: a note on screen, and the game plays on`, async () => {
      const context = await browser.createBrowserContext();
      try {
        const opened = await openPage(base, context, fault.prepare);
        await opened.phone.waitForNote(fault.note);
        await toMenu(opened.phone);
        await opened.phone.tapButton('OnPlay');
        await opened.phone.buttonRect('OnMode1', 10000);
        await opened.phone.expectFramesDrawn();
        if (fault.recovers) {
          await opened.page.evaluate(() => { msStorageFull = false; });
          await opened.phone.waitForNote(/Progress is saved again/);
        }
      } finally {
        await context.close();
      }
    })));

  await check('?autoplay=7&missions=10 finishes with no broken rule', async () => {
    const lines = [];
    const autoplay = await browser.newPage();
    autoplay.on('console', (message) => lines.push(message.text()));
    autoplay.on('pageerror', (error) => consoleErrors.push(`autoplay: ${error.message}`));
    await autoplay.goto(base + '?autoplay=7&missions=10');
    await waitFor(autoplay, () => Module.autoplayStatus !== undefined, 120000, 'the autoplay to finish');
    const status = await autoplay.evaluate(() => Module.autoplayStatus);
    const summary = lines.filter((line) => /^(missions|stopped|wall time):/.test(line));
    console.log(summary.map((line) => '  ' + line).join('\n'));
    if (status !== 0 || lines.some((line) => line.includes('broken')))
      throw new Error(`the autoplay ended with status ${status}:\n${lines.join('\n')}`);
    if (!lines.includes('stopped: missions played')) throw new Error('the autoplay printed no summary');
    await autoplay.close();
  });

  await check('no page printed a console error', async () => {
    if (consoleErrors.length) throw new Error(consoleErrors.join('\n'));
  });
} finally {
  await browser.close();
  server.close();
  rmSync(work, {recursive: true, force: true});
}

const failed = results.filter(([, ok]) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
