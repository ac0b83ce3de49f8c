// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines behind one small interface, for tests that do the same in each:
// Chromium and Firefox through puppeteer-core (CDP and WebDriver BiDi), WebKitGTK through its
// WebDriver (WebKitWebDriver, W3C WebDriver over HTTP, spoken to with fetch). Each opens a page,
// works in it or in its first frame, runs a function in it, presses keys, clicks and reads what it
// saved. As root (CI) each engine's own sandbox or profile check is set aside its own way.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const puppeteer = require('puppeteer-core');

const asRoot = process.getuid && process.getuid() === 0;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Only a broken page takes this long to reach what a test waits for.
const PatienceMs = 300000;

// Polls check() until it gives something true, which it returns.
async function until(what, check) {
  const end = Date.now() + PatienceMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await sleep(50);
  }
}

// puppeteer's key names are the DOM's; WebDriver's are its own characters.
const WebDriverKeys = { Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Tab: '\uE004', Escape: '\uE00C',
  Enter: '\uE007', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015' };

class PuppeteerEngine {
  constructor(name, folder) {
    this.name = name;
    this.folder = folder;
    this.downloads = path.join(folder, 'downloads');
    fs.mkdirSync(this.downloads, { recursive: true });
    this.problems = [];
    this.expectRefusals = false;
  }

  async launch() {
    const profile = path.join(this.folder, 'profile');
    if (this.name === 'chromium') {
      this.browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
        args: [...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run', '--disable-background-networking',
          '--disable-component-update', '--disable-sync'],
      });
    } else {
      // Firefox runs as root when its home is root's own: a fresh one here.
      this.browser = await puppeteer.launch({
        browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: profile,
        env: { ...process.env, HOME: this.folder },
        extraPrefsFirefox: {
          'browser.download.folderList': 2, 'browser.download.dir': this.downloads,
          'browser.download.useDownloadDir': true, 'browser.download.always_ask_before_handling_new_types': false,
          'browser.helperApps.neverAsk.saveToDisk': 'image/png,text/csv',
        },
      });
    }
  }

  async open(url, size) {
    if (this.page) await this.page.close();
    this.page = await this.browser.newPage();
    this.page.on('console', (message) => {
      // A page the test knows its policy refuses logs the refusals.
      if (message.type() === 'error' && !this.expectRefusals) this.problems.push(`${this.name} ${url}: console error: ${message.text()}`);
    });
    this.page.on('pageerror', (error) => {
      if (!this.expectRefusals) this.problems.push(`${this.name} ${url}: uncaught: ${error.message}`);
    });
    if (this.name === 'chromium') {
      const session = await this.page.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: this.downloads });
    }
    await this.page.setViewport(size);
    await this.page.goto(url);
    this.target = this.page;
  }

  // Works in the page's first frame from now on.
  async enterFrame() {
    const frame = await until('the frame', () => this.page.frames().find((f) => f !== this.page.mainFrame()));
    this.target = frame;
  }

  evaluate(fn, ...args) {
    return this.target.evaluate(fn, ...args);
  }

  async press(key, modifiers = []) {
    for (const m of modifiers) await this.page.keyboard.down(m);
    // An access key is a typed letter with Alt held: without its text the browser sees no letter.
    await this.page.keyboard.press(key, modifiers.includes('Alt') && key.length === 1 ? { text: key } : {});
    for (const m of [...modifiers].reverse()) await this.page.keyboard.up(m);
  }

  click(selector) {
    return this.target.click(selector);
  }

  async close() {
    if (this.browser) await this.browser.close();
  }
}

class WebKitEngine {
  constructor(folder) {
    this.name = 'webkit';
    this.folder = folder;
    // MiniBrowser saves into the home's download folder, as the home's user-dirs.dirs names it.
    this.downloads = path.join(folder, 'Downloads');
    fs.mkdirSync(this.downloads, { recursive: true });
    fs.mkdirSync(path.join(folder, '.config'));
    fs.writeFileSync(path.join(folder, '.config', 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${this.downloads}"\n`);
    this.problems = [];
  }

  async call(method, url, body) {
    const reply = await fetch(`${this.base}${url}`, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await reply.json();
    if (json.value && json.value.error) throw new Error(`WebDriver ${method} ${url}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  }

  async launch() {
    const port = await freePort();
    this.base = `http://127.0.0.1:${port}`;
    // WebKit's web processes run in a bubblewrap sandbox, which a root without user namespaces
    // (a container) cannot give them.
    const env = { ...process.env, HOME: this.folder, XDG_CONFIG_HOME: path.join(this.folder, '.config'),
      ...(asRoot ? { WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1' } : {}) };
    this.driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'], env });
    this.driverErrors = '';
    this.driver.stderr.on('data', (chunk) => { this.driverErrors += chunk; });
    await until('WebKitWebDriver', () => this.call('GET', '/status').then(() => true, () => false));
    const binary = ['4.1', '4.0', '6.0'].map((v) => `/usr/lib/x86_64-linux-gnu/webkit2gtk-${v}/MiniBrowser`).find(fs.existsSync);
    const session = await this.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
    });
    this.session = `/session/${session.sessionId}`;
  }

  // WebDriver sizes the window; the page's size inside it is what the toolbar leaves.
  async open(url, size) {
    await this.call('POST', `${this.session}/frame`, { id: null });
    await this.call('POST', `${this.session}/window/rect`, { width: size.width, height: size.height });
    await this.call('POST', `${this.session}/url`, { url });
  }

  async enterFrame() {
    await until('the frame', () => this.evaluate(() => document.querySelector('iframe') !== null));
    const frame = await this.call('POST', `${this.session}/element`, { using: 'css selector', value: 'iframe' });
    await this.call('POST', `${this.session}/frame`, { id: frame });
  }

  // The function's value, through a promise: it may be async.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn})(...arguments[0])).then((v) => done({ value: v === undefined ? null : v }),
        (e) => done({ error: String(e && e.stack ? e.stack : e) }));`;
    const result = await this.call('POST', `${this.session}/execute/async`, { script, args: [args] });
    if (result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  async press(key, modifiers = []) {
    const code = (k) => WebDriverKeys[k] || k;
    const actions = [...modifiers.map((m) => ({ type: 'keyDown', value: code(m) })),
      { type: 'keyDown', value: code(key) }, { type: 'keyUp', value: code(key) },
      ...[...modifiers].reverse().map((m) => ({ type: 'keyUp', value: code(m) }))];
    await this.call('POST', `${this.session}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.call('DELETE', `${this.session}/actions`);
  }

  async click(selector) {
    const element = await this.call('POST', `${this.session}/element`, { using: 'css selector', value: selector });
    await this.call('POST', `${this.session}/element/${Object.values(element)[0]}/click`, {});
  }

  // What assistive technology is told of the element: its computed role and name.
  async computedName(selector) {
    const element = await this.call('POST', `${this.session}/element`, { using: 'css selector', value: selector });
    const id = Object.values(element)[0];
    return {
      role: await this.call('GET', `${this.session}/element/${id}/computedrole`),
      name: await this.call('GET', `${this.session}/element/${id}/computedlabel`),
    };
  }

  async close() {
    if (this.session) await this.call('DELETE', this.session).catch(() => {});
    if (this.driver) this.driver.kill();
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

function makeEngine(name, folder) {
  return name === 'webkit' ? new WebKitEngine(folder) : new PuppeteerEngine(name, folder);
}

module.exports = { makeEngine, until, sleep };
