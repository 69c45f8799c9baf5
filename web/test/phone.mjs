// A phone in headless Chromium for the browser build's tests: the browser started with a software
// WebGL 2, a page emulating a landscape phone, fingers as DevTools touch events, and what the
// page's probes (src/app/web/WebProbe.cpp) say about the game.

import {existsSync} from 'node:fs';

// Debian's Chromium, or undefined where it is not installed.
export function chromiumPath() {
  return ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((path) => existsSync(path));
}

// Chromium with SwiftShader's software GL behind WebGL 2, nothing fetched in the background, no
// name resolved but this machine's, and a profile of the test's own. The sandbox needs a user that
// is not root.
export function launchPhoneBrowser(puppeteer, executablePath, userDataDir) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--no-default-browser-check',
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath, headless: true, userDataDir, args});
}

// Polls `predicate` in the page (with `argument`) until it holds; fails naming `what`.
export async function waitFor(page, predicate, timeoutMs, what, argument) {
  try {
    await page.waitForFunction(predicate, {timeout: timeoutMs, polling: 100}, argument);
  } catch (error) {
    throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
  }
}

export const phoneScreen = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
export const uprightPhoneScreen = {...phoneScreen, width: 390, height: 844, isLandscape: false};

// Installed in every page before its own scripts: what the page asks of the browser that a
// headless one cannot show is recorded in window.msAsked (landscape locks, tabs opened); a new
// tab is never opened, so no test leaves this machine.
function recordWhatThePageAsks() {
  window.msAsked = {locks: [], opened: []};
  const lock = ScreenOrientation.prototype.lock;
  ScreenOrientation.prototype.lock = function(orientation) {
    msAsked.locks.push(orientation);
    return lock.call(this, orientation);
  };
  window.open = (url, target, features) => {
    msAsked.opened.push({url: String(url), target: String(target), features: String(features)});
    return null;
  };
}
// A CSS pixel is a density-independent point: the look pad's axis per point (TouchControls.h).
const lookAxisPerPoint = 0.1;

export class Phone {
  static async on(page) {
    await page.emulate({
      viewport: phoneScreen,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                 'Chrome/156.0.0.0 Mobile Safari/537.36',
    });
    await page.evaluateOnNewDocument(recordWhatThePageAsks);
    return new Phone(page, await page.createCDPSession());
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Map();
    this.nextFinger = 1;
  }

  // Every finger on the glass at once, as the touch screen reports them.
  async send(type) {
    const touchPoints = [...this.fingers.values()].map(({x, y, id}) => ({x, y, id, radiusX: 6, radiusY: 6, force: 1}));
    await this.cdp.send('Input.dispatchTouchEvent', touchPoints.length ? {type, touchPoints} : {type: 'touchEnd', touchPoints: []});
  }
  async down(x, y) {
    const id = this.nextFinger++;
    this.fingers.set(id, {x, y, id});
    await this.send('touchStart');
    return id;
  }
  async move(id, x, y) {
    Object.assign(this.fingers.get(id), {x, y});
    await this.send('touchMove');
  }
  async up(id) {
    this.fingers.delete(id);
    await this.send(this.fingers.size ? 'touchMove' : 'touchEnd');
  }
  async tap(x, y) {
    await this.up(await this.down(x, y));
  }

  // A probe of the game; null until the game's runtime has started.
  probe(name, returns, types = [], args = []) {
    return this.page.evaluate((n, r, t, a) => window.Module && Module.calledRun ? Module.ccall(n, r, t, a) : null,
                              name, returns, types, args);
  }

  // The button's rectangle once a tap would reach it; null after `timeoutMs`.
  async buttonRect(name, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const rect = await this.probe('ms_probe_button', 'string', ['string'], [name]);
      if (rect) {
        const [left, top, width, height] = rect.split(' ').map(Number);
        return {left, top, width, height};
      }
      if (Date.now() > deadline) return null;
      await new Promise((done) => setTimeout(done, 100));
    }
  }
  // Taps the button once it has come to rest, as a player waits for a popup to finish popping in.
  async tapButton(name, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    let rect = await this.buttonRect(name, timeoutMs);
    for (;;) {
      if (!rect) {
        const shown = ((await this.probe('ms_probe_buttons', 'string')) || '').trim().split('\n').join(', ');
        throw new Error(`no button ${name} to tap within ${timeoutMs / 1000} s; the buttons there are: ${shown}`);
      }
      await new Promise((done) => setTimeout(done, 150));
      const now = await this.buttonRect(name, Math.max(0, deadline - Date.now()));
      if (now && JSON.stringify(now) === JSON.stringify(rect)) break;
      rect = now;
    }
    await this.tap(rect.left + rect.width / 2, rect.top + rect.height / 2);
  }

  // The first of the buttons `names` that a tap would reach, once one would; null after `timeoutMs`.
  async firstOf(names, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      for (const name of names) if (await this.buttonRect(name, 0)) return name;
      if (Date.now() > deadline) return null;
      await new Promise((done) => setTimeout(done, 100));
    }
  }

  // The main menu is up, with its session overlay or without.
  async waitForMenu(timeoutMs = 30000) {
    if (!await this.firstOf(['OnTapToContinueSession', 'OnPlay'], timeoutMs))
      throw new Error(`no main menu within ${timeoutMs / 1000} s`);
  }

  // The text of the page's notes on screen.
  notes() {
    return this.page.evaluate(() => document.getElementById('notes').textContent);
  }
  async waitForNote(pattern, timeoutMs = 10000) {
    await waitFor(this.page, (source) => new RegExp(source).test(document.getElementById('notes').textContent),
                  timeoutMs, `a note saying ${pattern}`, pattern.source);
  }

  pref(key) {
    return this.probe('ms_probe_pref_int', 'number', ['string', 'number'], [key, 0]);
  }
  catalogue() {
    return this.probe('ms_probe_catalogue', 'string');
  }
  scene() {
    return this.probe('ms_probe_scene', 'number');
  }

  // Frames reach the canvas: a picture of the page holds more than a few colours.
  async expectFramesDrawn() {
    const drawn = await this.page.evaluate(() => Module.frames ? Module.frames.count : 0);
    await new Promise((done) => setTimeout(done, 300));
    const later = await this.page.evaluate(() => Module.frames ? Module.frames.count : 0);
    if (later <= drawn) throw new Error(`no frame in 0.3 s (${drawn} frames so far)`);
    if (!(await this.page.evaluate(() => !!Module.drawsFrames))) return;  // this build has no renderer yet
    const picture = await this.page.screenshot({encoding: 'binary', type: 'png'});
    const colours = await this.page.evaluate(async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return seen.size;
    }, [...picture]);
    if (colours < 8) throw new Error(`the page shows only ${colours} colours: frames are not drawn`);
  }

  // Plays the mission in view to a win, with the moves the autoplay's fighter would make now, one
  // frame at a time: a finger on the look pad drags by the turn, one on the stick walks, one holds
  // the fire button.
  async playMissionToAWin(timeoutMs) {
    const {width, height} = phoneScreen;
    const padOrigin = {x: width * 0.65, y: height * 0.45};
    const stickOrigin = {x: width * 0.18, y: height * 0.7};
    const stickRadius = 56 * 0.9;
    let look = null, lookAt = null, stick = null, fire = null;
    const deadline = Date.now() + timeoutMs;
    while (await this.pref('level1') !== 1) {
      if (Date.now() > deadline) throw new Error(`mission not won in ${timeoutMs / 1000} s`);
      const moves = await this.probe('ms_probe_coach', 'string');
      if (!moves) {
        for (const id of [look, stick, fire]) if (id !== null) await this.up(id);
        look = stick = fire = null;
        await this.page.evaluate(() => new Promise(requestAnimationFrame));
        continue;
      }
      const [lookX, lookY, horizontal, vertical, trigger] = moves.split(' ').map(Number);
      if (look === null || Math.abs(lookAt.x - padOrigin.x) > 150 || Math.abs(lookAt.y - padOrigin.y) > 120) {
        if (look !== null) await this.up(look);
        lookAt = {...padOrigin};
        look = await this.down(lookAt.x, lookAt.y);
      }
      if (lookX || lookY) {
        lookAt = {x: lookAt.x + lookX / lookAxisPerPoint, y: lookAt.y - lookY / lookAxisPerPoint};
        await this.move(look, lookAt.x, lookAt.y);
      }
      if (horizontal || vertical) {
        if (stick === null) stick = await this.down(stickOrigin.x, stickOrigin.y);
        await this.move(stick, stickOrigin.x + horizontal * stickRadius, stickOrigin.y - vertical * stickRadius);
      } else if (stick !== null) {
        await this.up(stick);
        stick = null;
      }
      if (trigger > 0 && fire === null) {
        const button = await this.page.evaluate(() => {
          const rect = document.getElementById('fire').getBoundingClientRect();
          return {x: rect.left + rect.width / 2, y: rect.top + rect.height / 2};
        });
        fire = await this.down(button.x, button.y);
      } else if (!(trigger > 0) && fire !== null) {
        await this.up(fire);
        fire = null;
      }
      await this.page.evaluate(() => new Promise(requestAnimationFrame));
    }
    for (const id of [look, stick, fire]) if (id !== null) await this.up(id);
  }

  // Kills the tab's renderer process, as a phone's system kills a page (no unload, no last
  // frame), and opens the game again in a new tab. The game's page is the only one open.
  async killAndReopen(openPage) {
    const browser = this.page.browser();
    const system = await browser.target().createCDPSession();
    const {processInfo} = await system.send('SystemInfo.getProcessInfo');
    for (const {type, id} of processInfo) if (type === 'renderer') process.kill(id, 'SIGKILL');
    await system.detach();
    await this.page.close().catch(() => {});
    return openPage();
  }
}
