// WebKitGTK, the engine of Safari, driven over WebDriver by selenium-webdriver: Debian's
// WebKitWebDriver starts the MiniBrowser that WebKitGTK ships, on a private Xvfb display, and
// takes real pointer and key actions. What the browser tests ask of a browser is given here in
// the shape puppeteer gives it for Chromium and Firefox (newPage, goto, evaluate,
// waitForFunction, mouse, keyboard, setViewport, screenshot), so that the same tests play in
// all three. The driver's path is given, so that Selenium Manager never looks for one.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, writeFileSync } from 'node:fs';
import { Key, WebDriver } from 'selenium-webdriver';
import http from 'selenium-webdriver/http/index.js';
import remote from 'selenium-webdriver/remote/index.js';

// WebKitGTK's library folder, which holds MiniBrowser, is named by the machine's architecture.
const miniBrowser = process.env.MINIBROWSER ?? readdirSync('/usr/lib').map((dir) => `/usr/lib/${dir}/webkit2gtk-4.1/MiniBrowser`)
    .find(existsSync);

// Puppeteer's names of keys in Selenium's (ArrowDown: ARROW_DOWN); a character stands for itself.
const keyCode = (key) => (key.length > 1 && Key[key.replace(/\B(?=[A-Z])/g, '_').toUpperCase()]) || key;

const frames = () => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(() => drawn([innerWidth, innerHeight]))));

class Page {
    constructor(driver) {
        this.driver = driver;
        this.window = driver.manage().window();
        this.consoleListeners = [];
        this.mouse = {
            click: (x, y) => this.driver.actions().move({ x: Math.round(x), y: Math.round(y), duration: 0 }).click().perform(),
        };
        this.keyboard = {
            press: (key) => this.driver.actions().keyDown(keyCode(key)).keyUp(keyCode(key)).perform(),
            down: (key) => this.driver.actions().keyDown(keyCode(key)).perform(),
            up: (key) => this.driver.actions().keyUp(keyCode(key)).perform(),
        };
    }

    // The driver tells of no console message and no request. The page's errors are watched
    // from the moment it has loaded (one at its start leaves the form busy, which the tests
    // wait on) and told to the console's listeners when the page closes.
    on(type, listener) {
        if (type === 'console') {
            this.consoleListeners.push(listener);
        }
    }

    async goto(url) {
        await this.driver.get(url);
        await this.evaluate(() => {
            window.tarvonaErrors = [];
            const error = console.error;
            console.error = (...args) => {
                window.tarvonaErrors.push(args.join(' '));
                error(...args);
            };
            addEventListener('error', (event) => window.tarvonaErrors.push(`page: ${event.message}`));
            addEventListener('unhandledrejection', (event) => window.tarvonaErrors.push(`page: ${event.reason}`));
        });
    }

    // The function runs in the page with the arguments given, as puppeteer's evaluate does; the
    // driver waits for a promise it returns.
    evaluate(fn, ...args) {
        return this.driver.executeScript(fn, ...args);
    }

    waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
        return this.driver.wait(() => this.evaluate(fn, ...args), timeout, `waited ${timeout} ms for ${fn}`, 20);
    }

    waitForSelector(selector, options) {
        return this.waitForFunction((s) => document.querySelector(s) !== null, options, selector);
    }

    // The window is made the size that gives the viewport asked for, as far as the browser
    // lets it: MiniBrowser's window is never narrower than its toolbar. The window manager
    // answers a resize when it will, and the page learns of it later still, so the window's
    // size and the viewport are read only once they agree from one frame to the next.
    async setViewport({ width, height }) {
        await this.window.setRect({ width, height });
        const { rect, viewport } = await this.settledSize();
        await this.window.setRect({ width: Math.max(1, rect.width + width - viewport[0]),
            height: Math.max(1, rect.height + height - viewport[1]) });
        await this.settledSize();
    }

    async settledSize() {
        let last = '';
        for (let tries = 0; ; ++tries) {
            const viewport = await this.evaluate(frames);
            const rect = await this.window.getRect();
            const now = JSON.stringify([viewport, rect.width, rect.height]);
            if (now === last || tries === 50) {
                return { rect, viewport };
            }
            last = now;
            await new Promise((later) => setTimeout(later, 50));
        }
    }

    // A screenshot taken before the browser has drawn a frame comes back blank or stale.
    async screenshot({ path }) {
        await this.evaluate(frames);
        writeFileSync(path, await this.driver.takeScreenshot(), 'base64');
    }

    async close() {
        if (this.closed) {
            return;
        }
        this.closed = true;
        const errors = await this.evaluate(() => window.tarvonaErrors ?? []).catch((error) => [String(error)]);
        for (const text of errors) {
            this.consoleListeners.forEach((listener) => listener({ type: () => 'error', text: () => text }));
        }
        await this.driver.quit();
    }
}

// Xvfb picks a free display and tells its number once it takes clients.
export async function launchWebKit() {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const display = await new Promise((started, failed) => {
        xvfb.once('error', failed);
        xvfb.stdio[3].once('data', (data) => started(`:${String(data).trim()}`));
    });
    const service = new remote.DriverService.Builder(process.env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver')
        .setHostname('127.0.0.1').setEnvironment({ ...process.env, DISPLAY: display }).build();
    const url = await service.start().catch((error) => {
        xvfb.kill();
        throw error;
    });
    const executor = new http.Executor(new http.HttpClient(url));
    let page;
    const closePage = () => page?.close().catch(() => {});
    return {
        // Each page is a session of its own, with a browser of its own; one at a time. (A test
        // that failed may have left its page open.)
        async newPage() {
            await closePage();
            const driver = WebDriver.createSession(executor,
                { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } });
            await driver.getSession();
            page = new Page(driver);
            return page;
        },
        async close() {
            await closePage();
            await service.kill();
            xvfb.kill();
        },
    };
}
