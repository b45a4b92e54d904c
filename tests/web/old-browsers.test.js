// The page played in real old builds of Chromium (80, 88 and 92, as a school's machines or an
// old phone may still have), each driven by the puppeteer-core of its day, with real mouse
// clicks and taps at the controls' places. The builds come brotli-compressed in npm packages
// (package.json: chromium-NN, puppeteer-core-NN) and are unpacked here with Node's own zlib.
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync } from 'node:zlib';
import { clickAuthor, clickRestart, clickWork, finish, open, state, titles } from './lib.js';

const packages = join(dirname(fileURLToPath(import.meta.url)), 'node_modules');

// Headless, off the network as lib.js has Debian's Chromium, without the sandbox and the
// zygote (the test runs as root); a build unpacked once a run, and removed with its profile.
async function launchOld(version, dir) {
    const binary = join(dir, 'chromium');
    writeFileSync(binary, brotliDecompressSync(readFileSync(join(packages, `chromium-${version}`, 'bin', 'chromium.br'))));
    chmodSync(binary, 0o755);
    const { default: puppeteer } = await import(`puppeteer-core-${version}`);
    return puppeteer.launch({
        executablePath: binary,
        headless: true,
        pipe: true,
        userDataDir: join(dir, 'profile'),
        args: ['--no-sandbox', '--no-zygote', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
}

// The page has started, or has said that it cannot (data-failed): the errors tell why.
async function started({ page, seen }) {
    const outcome = await page.waitForFunction(() => {
        const form = document.getElementById('Tarvona');
        return (form.hasAttribute('data-failed') && 'failed') || (form.getAttribute('aria-busy') === 'false' && 'ready');
    }, { timeout: 20000 }).then((done) => done.jsonValue(), (error) => error.message);
    assert.deepEqual([outcome, seen.errors], ['ready', []], 'the page started');
}

// A refused pick, the worked sequence and a restart, by clicks or by taps.
async function play(browser, { touch = false, ...size } = {}) {
    const opened = await open(browser, { ...size, touch, started: false });
    const { page } = opened;
    await started(opened);
    const how = { tap: touch };
    if (touch) {
        // Laid out for fingers: every author's row, work's row and the button at least 44 px.
        const small = await page.evaluate(() => [...document.querySelectorAll('#Frame1 label, #List1_0 [role="option"], #Command1_0')]
            .map((target) => target.getBoundingClientRect()).filter(({ width, height }) => width < 44 || height < 44).length);
        assert.equal(small, 0, 'targets under 44 px');
    }
    const start = await state(page);
    await clickWork(page, 'Илиада', how);
    let now = await state(page);
    assert.deepEqual([now.rows, now.selected, now.log], [titles, -1, start.log], 'a work with no author is refused');
    assert.ok(now.status.join('\n').includes('Първо изберете автор.'), `live region: ${now.status}`);
    for (const [author, title] of [[4, 'Антигона'], [3, 'Медея']]) {
        await clickAuthor(page, author, how);
        await clickWork(page, title, how);
    }
    now = await state(page);
    assert.equal(now.log, '\nВярно Софокъл:Антигона\n\nНевярно Омир:Медея\n');
    assert.deepEqual(now.rows, titles.filter((title) => title !== 'Антигона' && title !== 'Медея'));
    await clickRestart(page, how);
    now = await state(page);
    assert.deepEqual([now.log, now.rows, now.author], ['Нов избор', titles, -1]);
    assert.equal(await page.evaluate(() => document.getElementById('Tarvona').getAttribute('data-failed')), null);
    await finish(opened);
}

for (const version of [80, 88, 92]) {
    describe(`Chromium ${version}`, () => {
        const dir = mkdtempSync(join(tmpdir(), `tarvona-chromium-${version}-`));
        let browser;
        before(async () => {
            browser = await launchOld(version, dir);
        });
        after(async () => {
            await browser?.close();
            rmSync(dir, { recursive: true, force: true });
        });

        test('a refused pick, the worked sequence and a restart, with the mouse', () => play(browser));
        if (version === 80) {
            test('the same on a phone, 360 x 640, by taps', () => play(browser, { width: 360, height: 640, touch: true }));
        }
    });
}
