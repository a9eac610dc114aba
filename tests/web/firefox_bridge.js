// SPDX-License-Identifier: MIT
// Firefox for tests/web/browser.py: puppeteer-core drives it over WebDriver
// BiDi, and this bridge hands puppeteer's page to Python as JSON lines.
//
//   node firefox_bridge.js OPTIONS_JSON
//
// OPTIONS: executable, profile (a folder), width, height (CSS pixels), dpr,
// lang, downloads (a folder, or null). puppeteer-core is found through
// NODE_PATH. The first line written is {"ready": true, "pid": PID} (PID:
// the browser's process, which the Python side ends if this bridge cannot);
// then each line read, {"op": NAME, "args": [...]}, is answered by one
// line, {"value": ...} or {"error": TEXT}, in order. An end of input closes
// the browser and ends the bridge.
'use strict';

const readline = require('readline');
const puppeteer = require('puppeteer-core');

const options = JSON.parse(process.argv[2]);

// In the page: SCRIPT as the body of a function called with ARGS, as
// WebDriver's "execute script" does; elements, which JSON cannot carry, go
// out as {__element: N} and come back in as the element, N being its place
// in a list the page keeps.
function evaluateInPage(script, args) {
  const known = window.__spiralaElements || (window.__spiralaElements = []);
  const decode = (value) => {
    if (Array.isArray(value)) return value.map(decode);
    if (value && typeof value === 'object') {
      if ('__element' in value) return known[value.__element];
      return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, decode(v)]));
    }
    return value;
  };
  const encode = (value) => {
    if (value instanceof Element) {
      let index = known.indexOf(value);
      if (index < 0) index = known.push(value) - 1;
      return {__element: index};
    }
    if (Array.isArray(value)) return value.map(encode);
    if (value && typeof value === 'object')
      return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, encode(v)]));
    return value === undefined ? null : value;
  };
  return encode(new Function(script).apply(null, decode(args)));
}

async function main() {
  const prefs = {'intl.accept_languages': options.lang, 'intl.locale.requested': options.lang};
  if (options.downloads) {
    // Every download into the folder, without asking.
    Object.assign(prefs, {
      'browser.download.folderList': 2,
      'browser.download.dir': options.downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.alwaysOpenPanel': false,
      'browser.helperApps.neverAsk.saveToDisk': 'image/png,image/svg+xml',
    });
  }
  const viewport = {width: options.width, height: options.height,
                    deviceScaleFactor: options.dpr};
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: options.executable,
    headless: true,
    userDataDir: options.profile,
    extraPrefsFirefox: prefs,
    defaultViewport: viewport,
    // The Python side ends what is left of the browser by its pid.
    handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
  });
  // The page the browser opens with, which the default viewport misses.
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport(viewport);
  const messages = [];
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`pageerror: ${error.message || error}`));

  const ops = {
    goto: (url) => page.goto(url).then(() => null),
    js: (script, args) => page.evaluate(evaluateInPage, script, args),
    click: (x, y, button) => page.mouse.click(x, y, {button}),
    tap: (x, y) => page.touchscreen.tap(x, y),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    down: (key) => page.keyboard.down(key),
    up: (key) => page.keyboard.up(key),
    sendCharacter: async (text) => {
      for (const character of text) await page.keyboard.sendCharacter(character);
    },
    screenshot: (path) => page.screenshot({path}).then(() => null),
    console: () => messages.splice(0),
  };

  process.stdout.write(JSON.stringify({ready: true, pid: browser.process().pid}) + '\n');
  const lines = readline.createInterface({input: process.stdin});
  for await (const line of lines) {
    const {op, args} = JSON.parse(line);
    let answer;
    try {
      if (!(op in ops)) throw new Error(`no operation ${op}`);
      const value = await ops[op](...args);
      answer = {value: value === undefined ? null : value};
    } catch (error) {
      answer = {error: String(error && error.message || error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  await browser.close();
}

main().catch((error) => {
  process.stdout.write(JSON.stringify({error: String(error && error.stack || error)}) + '\n');
  process.exit(1);
});
