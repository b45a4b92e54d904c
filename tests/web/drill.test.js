// The page played in each browser with real input: mouse clicks at the controls' places, key
// presses and touches through the browser's own input pipeline. Every page opened must end
// without a console or page error and without a request but the page itself (lib.finish).
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
    browserNames, clickAuthor, clickRestart, clickWork, finish, formDesign, launch, master, open, pagePath, state,
    titles, typeLetter, verdictLine,
} from './lib.js';

const restartText = 'Нов избор';

// Where each control stands on the form at scale 1 (left, top, width, height), its
// background and its text, as the form's design gives them (the window is laid out from the
// same design); the author bars are placed within the frame.
const design = formDesign();
const layout = [
    ...design.controls.map(({ name: control, box, colour, text }) => [`#${control}`, box, colour, undefined, text]),
    ...design.options.map((box, i) => [`#Option1_${i}`, box, design.optionColour, '#Frame1']),
];
const [, , formWidth, formHeight] = design.form;
const font = [[...design.fontFamilies.map((family) => `"${family}"`), 'serif'].join(', '), `${(design.fontPoints * 4) / 3}px`];

function geometry(page) {
    return page.evaluate((layout, formWidth) => {
        const form = document.getElementById('Tarvona');
        const box = form.getBoundingClientRect();
        const scale = box.width / formWidth;
        const style = (element) => getComputedStyle(element);
        return {
            scale,
            form: [box.left, box.top, box.width / scale, box.height / scale],
            formColour: style(form).backgroundColor,
            viewport: [innerWidth, innerHeight],
            scrollWidth: document.documentElement.scrollWidth,
            controls: layout.map(([selector, , , within]) => {
                const element = document.querySelector(selector);
                const rect = element.getBoundingClientRect();
                const origin = within ? document.querySelector(within).getBoundingClientRect() : box;
                return {
                    selector,
                    place: [rect.left - origin.left, rect.top - origin.top, rect.width, rect.height]
                        .map((v) => Math.round((v / scale) * 10) / 10),
                    colour: style(element).backgroundColor,
                    font: [style(element).fontFamily, style(element).fontSize],
                    // A frame's text is its legend's.
                    text: (element.querySelector('legend') ?? element).textContent,
                };
            }),
            // The work list's rows, each at its row of the box, as the box scrolls them.
            rows: (() => {
                const list = document.getElementById('List1_0');
                const top = list.getBoundingClientRect().top;
                return {
                    places: [...list.children].map((row) => Math.round(((row.getBoundingClientRect().top - top) / scale
                        + list.scrollTop) * 10) / 10),
                    heights: [...list.children].map((row) => Math.round((row.getBoundingClientRect().height / scale) * 10) / 10),
                    scrolls: style(list).overflowY === 'auto' && list.scrollHeight > list.clientHeight,
                };
            })(),
            caption: document.querySelector('title').textContent,
            lang: document.documentElement.lang,
            viewportMeta: document.querySelector('meta[name="viewport"]')?.content,
            logName: document.getElementById('Text1_0').getAttribute('aria-label'),
        };
    }, layout, formWidth);
}

// WCAG's contrast ratio of two colours, rgb(r, g, b).
function contrastRatio(...colours) {
    const [a, b] = colours.map((colour) => colour.match(/\d+/g).slice(0, 3).map((c) => Number(c) / 255)
        .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, i) => sum + (c * [0.2126, 0.7152, 0.0722][i]), 0.05)).sort((x, y) => y - x);
    return a / b;
}

function checkLayout(found) {
    assert.ok(Math.abs(found.form[2] - formWidth) < 0.5 && Math.abs(found.form[3] - formHeight) < 0.5, `form ${found.form}`);
    assert.equal(found.formColour, design.colour);
    for (const [i, [selector, place, colour, , text]] of layout.entries()) {
        const control = found.controls[i];
        assert.ok(control.place.every((v, k) => Math.abs(v - place[k]) <= 0.5),
            `${selector} at ${control.place}, not ${place}`);
        if (colour) {
            assert.equal(control.colour, colour, selector);
        }
        assert.deepEqual(control.font, font, selector);
        if (text) {
            assert.equal(control.text, text, selector);
        }
    }
    assert.deepEqual(found.rows, { places: titles.map((_, i) => 1 + 18 * i), heights: titles.map(() => 18), scrolls: true });
}

// The finger layout as a pupil meets it: every target a finger taps (an author's whole row,
// a work's row as far as the list shows it, the restart button), where it is and what is at
// its centre, the smallest text on the screen, what is cut off or scrolls, and what of the list
// and the log is in view.
// (Read once the page has drawn a frame since the last change, a resize among them.)
function fingerGeometry(page) {
    return page.evaluate(async () => {
        await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
        const form = document.getElementById('Tarvona');
        const scale = form.getBoundingClientRect().width / form.offsetWidth;
        const list = document.getElementById('List1_0');
        const listBox = list.getBoundingClientRect();
        const log = document.getElementById('Text1_0');
        const logBox = log.getBoundingClientRect();
        const targets = [...document.querySelectorAll('#Frame1 label, #List1_0 [role="option"], #Command1_0')].map((element) => {
            const r = element.getBoundingClientRect();
            const row = element.getAttribute('role') === 'option';
            const shown = row ? [r.left, Math.max(r.top, listBox.top), r.right, Math.min(r.bottom, listBox.bottom)]
                : [r.left, r.top, r.right, r.bottom];
            const inView = shown[3] - shown[1] >= r.height - 0.5 && shown[1] >= 0 && shown[3] <= innerHeight;
            const [x, y] = [(shown[0] + shown[2]) / 2, (shown[1] + shown[3]) / 2];
            return { name: element.id || element.textContent, row, size: [r.width, r.height], shown, inView,
                atCentre: !inView || element.contains(document.elementFromPoint(x, y)) };
        });
        const texts = [...document.querySelectorAll('#Tarvona h1, #Tarvona h2, #Frame1 legend, #Frame1 label,'
            + ' #List1_0 [role="option"], #Command1_0, #Text1_0')];
        // A word wrapped inside itself shows in two boxes; the log's longest word must fit a line.
        const broken = [];
        for (const element of texts.filter((e) => e !== log)) {
            const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
                for (const word of node.data.matchAll(/\S+/g)) {
                    const range = document.createRange();
                    range.setStart(node, word.index);
                    range.setEnd(node, word.index + word[0].length);
                    if (range.getClientRects().length > 1) {
                        broken.push(word[0]);
                    }
                }
            }
        }
        const measure = document.body.appendChild(document.createElement('span'));
        measure.style.cssText = `font: ${getComputedStyle(log).font}; white-space: pre; position: absolute;`;
        const logStyle = getComputedStyle(log);
        const logWidth = log.clientWidth - parseFloat(logStyle.paddingLeft) - parseFloat(logStyle.paddingRight);
        for (const word of log.value.split(/\s+/)) {
            measure.textContent = word;
            if (measure.getBoundingClientRect().width > logWidth) {
                broken.push(word);
            }
        }
        measure.remove();
        // The boxes of the texts, none over another.
        const boxes = texts.filter((e) => e.getAttribute('role') !== 'option').map((e) => [e, e.getBoundingClientRect()]);
        const overlapping = boxes.flatMap(([a, ra], i) => boxes.slice(i + 1).filter(([b, rb]) => !a.contains(b) && !b.contains(a)
            && Math.min(ra.right, rb.right) - Math.max(ra.left, rb.left) > 0.5
            && Math.min(ra.bottom, rb.bottom) - Math.max(ra.top, rb.top) > 0.5).map(([b]) => `${a.id || a.tagName} ${b.id || b.tagName}`));
        // The row the list's bottom edge crosses at its first scroll position, and how much of it shows.
        const rows = [...list.querySelectorAll('[role="option"]')];
        const rowHeight = rows.length > 0 ? rows[0].offsetHeight : 1;
        const holdsMore = list.scrollTop === 0 && list.scrollHeight > list.clientHeight + 1;
        const restart = document.getElementById('Command1_0').getBoundingClientRect();
        const nearMiss = [listBox.left + listBox.width / 2, listBox.bottom + 8];
        return {
            targets,
            broken,
            overlapping,
            wholeRows: Math.floor(list.clientHeight / rowHeight),
            lastRowShown: holdsMore ? (list.clientHeight / rowHeight) % 1 : null,
            slipGap: restart.top - listBox.bottom,
            nearMissOnRestart: nearMiss[1] < innerHeight
                && document.getElementById('Command1_0').contains(document.elementFromPoint(...nearMiss)),
            smallestText: Math.min(...texts.map((e) => parseFloat(getComputedStyle(e).fontSize) * scale)),
            cut: texts.filter((e) => e !== log && e.scrollWidth > e.clientWidth + 1).map((e) => e.textContent),
            sideways: document.documentElement.scrollWidth - innerWidth,
            scrolled: scrollY,
            portrait: innerHeight > innerWidth,
            viewport: [innerWidth, innerHeight],
            listRows: list.clientHeight / list.querySelector('[role="option"]').offsetHeight,
            logLines: log.clientHeight / parseFloat(getComputedStyle(log).lineHeight),
            logInView: logBox.top >= 0 && logBox.bottom <= innerHeight,
            newestLineShown: log.scrollTop + log.clientHeight >= log.scrollHeight - 1,
        };
    });
}

function checkFingerLayout(found, { text = 16 } = {}) {
    const where = `at ${found.viewport}`;
    // A finger that slips off the list lands on nothing; a list that goes on shows it, its last
    // row in view cut; every word whole, every text in a box of its own.
    assert.ok(found.slipGap >= 16 && !found.nearMissOnRestart, `${found.slipGap} px from the list to the restart ${where}`);
    assert.ok(found.lastRowShown === null || (found.lastRowShown >= 1 / 3 && found.lastRowShown <= 0.6), `the last row in view shows ${found.lastRowShown} ${where}`);
    assert.deepEqual([found.broken, found.overlapping], [[], []], `words broken, texts overlapping ${where}`);
    for (const { name, size } of found.targets) {
        assert.ok(size[0] >= 44 && size[1] >= 44, `${name} is ${size} ${where}`);
    }
    const shown = found.targets.filter(({ shown: [, top, , bottom] }) => bottom > top);
    for (const [i, a] of shown.entries()) {
        assert.ok(a.atCentre, `${a.name} is not what is at its centre ${where}`);
        for (const b of shown.slice(i + 1)) {
            const overlap = Math.min(a.shown[2], b.shown[2]) - Math.max(a.shown[0], b.shown[0]) > 0.01
                && Math.min(a.shown[3], b.shown[3]) - Math.max(a.shown[1], b.shown[1]) > 0.01;
            assert.ok(!overlap, `${a.name} overlaps ${b.name} ${where}`);
        }
    }
    assert.ok(found.smallestText >= text, `text of ${found.smallestText} px ${where}`);
    assert.deepEqual([found.cut, found.sideways <= 0], [[], true], `cut off or scrolling sideways ${where}`);
    // In a portrait phone's screen from 360 x 600 on, the whole drill is in view at once, and
    // from 360 x 640 on four works and part of the fifth.
    const [width, height] = found.viewport;
    if (found.portrait && width >= 360 && height >= 600 && text === 16) {
        const inView = found.targets.filter((t) => !t.row && t.inView).length;
        assert.deepEqual([found.scrolled, inView, found.wholeRows >= (height >= 640 ? 4 : 3), found.logInView, found.logLines >= 2],
            [0, 6, true, true, true], `the authors, the works, the restart and two lines of the log in view ${where}`);
    }
}

// Where the form is laid out for fingers, and how a pupil gives input there: Chromium with
// touch at every size (its touch emulation makes the pointer coarse), Firefox at the sizes
// under the form's design size (its driver emulates no coarse pointer) with taps, WebKitGTK
// with the mouse in its narrowest window (MiniBrowser has no touch screen).
// (320 x 200 is a 1280 x 800 window zoomed to 400 %.)
const fingerSizes = {
    chrome: [[320, 480], [360, 640], [360, 600], [375, 667], [390, 844], [412, 915], [640, 360], [667, 375], [844, 390],
        [768, 1024], [1024, 768], [320, 200], [320, 256]],
    firefox: [[320, 480], [360, 640], [375, 667], [390, 844], [412, 915], [320, 200]],
    webkit: [[447, 800]],
};

for (const name of browserNames) {
    describe(name, () => {
        let browser;
        before(async () => {
            browser = await launch(name);
        });
        after(() => browser?.close());

        // Over WebDriver, a page's WebAssembly cannot be held back from its first tag.
        for (const compileInBackgroundOnly of name === 'webkit' ? [false] : [false, true]) {
            const where = compileInBackgroundOnly ? ', in a browser that compiles only in the background' : '';
            test(`the worked sequence: two answers logged, the works gone${where}`, async () => {
                const opened = await open(browser, { compileInBackgroundOnly });
                const { page } = opened;
                await clickAuthor(page, 4);
                assert.equal((await state(page)).log, '', 'the first author pick empties the log');
                await clickWork(page, 'Антигона');
                await clickAuthor(page, 3);
                await clickWork(page, 'Медея');
                const now = await state(page);
                assert.equal(now.log, '\nВярно Софокъл:Антигона\n\nНевярно Омир:Медея\n');
                assert.deepEqual(now.rows, titles.filter((t) => t !== 'Антигона' && t !== 'Медея'));
                assert.equal(now.selected, -1);
                assert.equal(now.author, -1);
                await finish(opened);
            });
        }

        test('a work picked with no author is refused', async () => {
            const opened = await open(browser);
            const { page } = opened;
            const start = await state(page);
            await clickWork(page, 'Илиада');
            let now = await state(page);
            assert.deepEqual([now.rows, now.selected, now.log], [titles, -1, start.log]);
            assert.ok(now.status.join('\n').includes('Първо изберете автор.'), `live region: ${now.status}`);
            // The eye is shown the hint the ear is told, over the list's heading, for three
            // seconds: never heard (the live region tells it once), never in a tap's way.
            const hint = () => page.evaluate(() => {
                const shown = document.querySelector('#Label1_1 .over');
                if (shown === null || getComputedStyle(shown).visibility !== 'visible') {
                    return null;
                }
                const [box, heading] = [shown, shown.parentElement].map((e) => e.getBoundingClientRect());
                const x = box.left + box.width / 2;
                const y = box.top + box.height / 2;
                return [shown.textContent, shown.getAttribute('aria-hidden'), getComputedStyle(shown).animationDuration,
                    box.top >= heading.top - 0.5 && box.bottom <= heading.bottom + 0.5,
                    document.elementFromPoint(x, y) === shown.parentElement,
                    document.querySelectorAll('#Status p').length];
            });
            assert.deepEqual(await hint(), ['Първо изберете автор.', 'true', '3s', true, true, 1]);
            // A key takes it away; an answer shows none, the next refused pick shows it again.
            await page.keyboard.press('Shift');
            assert.equal(await hint(), null);
            await clickAuthor(page, 3);
            await clickWork(page, 'Илиада');
            assert.equal(await hint(), null);
            // After an answer the author is used up: the next work is refused as well.
            await clickWork(page, 'Облаци');
            now = await state(page);
            assert.deepEqual([now.log, now.rows.length, now.selected], [verdictLine(3, 'Илиада'), 8, -1]);
            assert.equal((await hint())?.[0], 'Първо изберете автор.');
            await finish(opened);
        });

        test('all nine works answered, then restart brings them back', async () => {
            const opened = await open(browser);
            const { page } = opened;
            let expected = '';
            for (const [title, author] of master) {
                await clickAuthor(page, author);
                await clickWork(page, title);
                expected += verdictLine(author, title);
            }
            let now = await state(page);
            assert.deepEqual([now.rows, now.log], [[], expected]);
            // The empty list says in its box that every work is answered, and that the restart
            // brings them back: told once, as the list's description, on entering it.
            const words = () => page.evaluate(() => {
                const list = document.getElementById('List1_0');
                const shown = document.getElementById('List1_0_words');
                return shown && [shown.textContent, shown.getAttribute('aria-hidden'), list.getAttribute('aria-describedby'),
                    list.contains(shown) && shown.getBoundingClientRect().height > 0];
            });
            assert.deepEqual(await words(), [design.allAnswered, 'true', 'List1_0_words', true]);
            await clickRestart(page);
            assert.equal(await words(), null);
            now = await state(page);
            assert.deepEqual([now.rows, now.log, now.author, now.selected], [titles, restartText, -1, -1]);
            assert.ok(now.status.join('\n').endsWith('Нов избор. Всички 9 произведения са отново в списъка.'),
                `live region: ${now.status}`);
            // A fresh round: the first author empties the log again.
            await clickAuthor(page, 0);
            await clickWork(page, 'Облаци');
            assert.equal((await state(page)).log, verdictLine(0, 'Облаци'));
            await finish(opened);
        });

        test('Tab goes log box, list, restart button, authors, and picks nothing', async () => {
            const opened = await open(browser);
            const { page } = opened;
            const start = await state(page);
            assert.equal(start.focus, 'Text1_0');
            assert.match(start.log, /^Тарвона, автори и произведения\n\n/);
            assert.deepEqual(start.logCaret, [0, 0], 'the statement is read from its top');
            const order = [];
            for (let i = 0; i < 3; ++i) {
                await page.keyboard.press('Tab');
                order.push((await state(page)).focus);
            }
            assert.deepEqual(order, ['List1_0', 'Command1_0', 'Option1_0']);
            // The list as a screen reader sees it: named by its heading, every row saying its
            // place, the count and that it is not selected; the first row has the cursor.
            const list = await page.evaluate(() => {
                const box = document.getElementById('List1_0');
                return {
                    role: box.getAttribute('role'),
                    name: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
                    selects: document.querySelectorAll('select').length,
                    rows: [...box.children].map((row) => ['role', 'aria-posinset', 'aria-setsize', 'aria-selected', 'tabindex']
                        .map((name) => row.getAttribute(name)).join(' ')),
                };
            });
            assert.deepEqual(list, {
                role: 'listbox', name: 'Тарвона - произведения', selects: 0,
                rows: titles.map((_, i) => `option ${i + 1} 9 false ${i === 0 ? 0 : -1}`),
            });
            const now = await state(page);
            assert.deepEqual([now.rows, now.selected, now.author, now.log], [titles, -1, -1, start.log]);
            await finish(opened);
        });

        test('arrow keys and Space pick in both groups', async () => {
            const opened = await open(browser);
            const { page } = opened;
            const press = async (...keys) => {
                for (const key of keys) {
                    await page.keyboard.press(key);
                }
                return state(page);
            };
            const shiftTab = async (times) => {
                await page.keyboard.down('Shift');
                for (let i = 0; i < times; ++i) {
                    await page.keyboard.press('Tab');
                }
                await page.keyboard.up('Shift');
            };
            // In the author group, with none picked yet: an arrow key picks the author it lands on.
            let now = await press('Tab', 'Tab', 'Tab', 'ArrowDown');
            assert.deepEqual([now.focus, now.author, now.log], ['Option1_1', 1, '']);
            now = await press('ArrowUp');
            assert.deepEqual([now.focus, now.author], ['Option1_0', 0]);
            // In the list, Space answers the row under the cursor, the first one on entering.
            await shiftTab(2);
            now = await press(' ');
            let log = verdictLine(0, 'Антигона');
            assert.deepEqual([now.focus, now.log, now.rows, now.selected], ['List1_0', log, titles.slice(1), -1]);
            assert.deepEqual(now.marks, titles.slice(1).map((_, i) => `${i + 1} 8 false`));
            // With the author used up, Down is refused but moves the cursor on.
            now = await press('ArrowDown');
            assert.deepEqual([now.log, now.rows.length, now.selected], [log, 8, -1]);
            // Space in the group picks the author under the focus; Down then answers the next row.
            await press('Tab', 'Tab');
            now = await press(' ');
            assert.deepEqual([now.focus, now.author], ['Option1_0', 0]);
            await shiftTab(2);
            now = await press('ArrowDown');
            log += verdictLine(0, 'Жените в народното събрание');
            assert.equal(now.log, log);
            // End and Home answer the last and the first row.
            await press('Tab', 'Tab', 'ArrowDown');
            await shiftTab(2);
            now = await press('End');
            log += verdictLine(1, 'Прикованият Прометей');
            await press('Tab', 'Tab', 'ArrowDown', 'ArrowDown');
            await shiftTab(2);
            now = await press('Home');
            log += verdictLine(2, 'Едип цар');
            assert.deepEqual([now.log, now.rows], [log, ['Електра', 'Илиада', 'Медея', 'Облаци', 'Орестия']]);
            // Page Down goes four rows on, refused; a typed letter, small or capital, finds the
            // work it begins.
            now = await press('PageDown');
            assert.deepEqual([now.cursor, now.focusedRow, now.log], [4, 'Орестия', log]);
            await typeLetter(page, 'М');
            now = await state(page);
            assert.deepEqual([now.cursor, now.focusedRow, now.log], [2, 'Медея', log]);
            // Away to pick an author and back, the focus is on the cursor's row, which Space answers.
            await press('Tab', 'Tab', 'ArrowDown');
            await shiftTab(2);
            now = await state(page);
            assert.deepEqual([now.author, now.cursor, now.focusedRow], [1, 2, 'Медея']);
            now = await press(' ');
            log += verdictLine(1, 'Медея');
            assert.deepEqual([now.log, now.cursor, now.focusedRow], [log, 2, 'Облаци']);
            now = await press('PageUp');
            assert.deepEqual([now.cursor, now.focusedRow], [0, 'Електра']);
            await finish(opened);
        });

        test('the focus follows the cursor once the pick is told, each key held its full time',
            { skip: name === 'webkit' && 'over WebDriver, the page\'s timers cannot be taken over' }, async () => {
                const opened = await open(browser, { heldTimers: true });
                const { page } = opened;
                const held = async () => [await page.evaluate(() => window.tarvonaTimers.count()),
                    await state(page, { settle: false })];
                await page.keyboard.press('Tab');
                // A refused pick: the screen shows the cursor on the next row at once, and the
                // focus stays, until the hint has been told.
                await page.keyboard.press('ArrowDown');
                let [timers, now] = await held();
                assert.deepEqual([timers, now.cursor, now.focusedRow, now.status], [1, 1, 'Антигона', ['Първо изберете автор.']]);
                // The next key finds the focus where the cursor is, and holds it anew; a window
                // made too narrow for the design lays the form out for fingers, and the wait goes on.
                await page.keyboard.press('ArrowDown');
                await page.setViewport({ width: 400, height: 700 });
                [timers, now] = await held();
                assert.deepEqual([timers, now.cursor, now.focusedRow], [1, 2, 'Едип цар']);
                await page.evaluate(() => window.tarvonaTimers.runAll());
                [timers, now] = await held();
                assert.deepEqual([timers, now.cursor, now.focusedRow], [0, 2, 'Електра']);
                // A screen reader's double tap sends a click alone, with no pointer down before it,
                // also while the focus waits: it picks what it was sent to, and leaves the focus
                // and the wait as a tap would.
                const clickAlone = (selector) => page.evaluate((s) => document.querySelector(s).click(), selector);
                const medea = '#List1_0 [role="option"]:nth-child(6)';
                await page.keyboard.press('ArrowDown');
                await clickAlone(medea);
                [timers, now] = await held();
                assert.deepEqual([timers, now.cursor, now.focusedRow, now.status], [0, 5, 'Медея', ['Първо изберете автор.\nМедея']]);
                await page.keyboard.press('ArrowDown');
                await clickAlone('#Option1_1');
                [timers, now] = await held();
                assert.deepEqual([timers, now.author, now.focus], [0, 1, 'Option1_1']);
                await clickAlone(medea);
                [timers, now] = await held();
                assert.deepEqual([timers, now.log, now.status], [1, verdictLine(1, 'Медея'), ['Вярно Еврипид:Медея']]);
                await page.evaluate(() => window.tarvonaTimers.runAll());
                assert.equal((await held())[1].focusedRow, 'Облаци');
                await finish(opened);
            });

        test('layout, colours, font and caption as designed, scaled to the viewport', async () => {
            const opened = await open(browser, { width: 1280, height: 900 });
            let found;
            // As opened, and again once the window is made narrow and tall.
            for (const size of [[1280, 900], [600, 1000]]) {
                await opened.page.setViewport({ width: size[0], height: size[1] });
                found = await geometry(opened.page);
                checkLayout(found);
                const [width, height] = found.viewport;
                assert.ok(width <= Math.max(size[0], 447) && height <= size[1], `viewport ${found.viewport}`);
                const scale = Math.min(width / formWidth, height / formHeight);
                assert.ok(Math.abs(found.scale - scale) < 0.01, `scale ${found.scale}, not ${scale}`);
                assert.ok(Math.abs(found.form[0] - (width - formWidth * scale) / 2) <= 1, `centred: left ${found.form[0]}`);
                assert.ok(Math.abs(found.form[1] - (height - formHeight * scale) / 2) <= 1, `centred: top ${found.form[1]}`);
            }
            assert.deepEqual([found.caption, found.logName], [design.caption, design.logName]);
            // The list's and the log's borders stand out from the form's background, 3:1 at least.
            const contrast = (await opened.page.evaluate(() => ['List1_0', 'Text1_0']
                .map((id) => getComputedStyle(document.getElementById(id)).borderTopColor)))
                .map((border) => contrastRatio(border, design.colour));
            assert.ok(contrast.every((ratio) => ratio >= 3), `borders at ${contrast}`);
            assert.equal(found.lang, 'bg');
            // A window too narrow for the design lays the same form out for fingers: what a screen
            // reader finds in it is the same, in the same order.
            if (name === 'chrome') {
                // (As Chromium hands it to assistive technology: without the wrappers that come and
                // go with the layout, as the body that holds a fixed form, which no one hears.)
                const tree = async () => JSON.parse(JSON.stringify(await opened.page.accessibility.snapshot()));
                const designed = await tree();
                await opened.page.setViewport({ width: 360, height: 640 });
                checkFingerLayout(await fingerGeometry(opened.page));
                assert.deepEqual(await tree(), designed);
            }
            await finish(opened);
        });

        test('laid out for fingers at every size: targets, text, what is in view; the worked sequence by taps', async () => {
            const tap = name !== 'webkit';
            const [first] = fingerSizes[name];
            const opened = await open(browser, { width: first[0], height: first[1], touch: tap });
            const { page } = opened;
            for (const [width, height] of fingerSizes[name]) {
                await page.setViewport({ width, height, hasTouch: tap, isMobile: tap });
                checkFingerLayout(await fingerGeometry(page));
                // Each verdict is in view after its answer, without the pupil scrolling.
                await clickRestart(page, { tap });
                for (const [author, title] of [[4, 'Антигона'], [3, 'Медея']]) {
                    await clickAuthor(page, author, { tap });
                    await clickWork(page, title, { tap });
                    await state(page);
                    const found = await fingerGeometry(page);
                    assert.deepEqual([found.logInView, found.newestLineShown], [true, true], `${title} at ${width} x ${height}`);
                }
                assert.equal((await state(page)).log, '\nВярно Софокъл:Антигона\n\nНевярно Омир:Медея\n');
            }
            await finish(opened);
        });

        // The reader's own default text size: the finger layout's text at least as large, its
        // targets growing with it; the design layout only where its text on the screen is as
        // large too. The picked author's row in the finger layout is framed, 3:1 at least.
        test('the reader\'s text size, and the picked author framed',
            { skip: name !== 'chrome' && 'the default text size is set through Chromium\'s DevTools' }, async () => {
                for (const fontSize of [16, 32]) {
                    const opened = await open(browser, { width: 360, height: 640, touch: true, fontSize });
                    const { page } = opened;
                    checkFingerLayout(await fingerGeometry(page), { text: fontSize });
                    await clickAuthor(page, 2, { tap: true });
                    const frame = await page.evaluate(() => {
                        const mark = getComputedStyle(document.querySelector('#Frame1 input:checked + span'), '::before');
                        return [mark.borderTopColor, mark.borderTopWidth, getComputedStyle(document.getElementById('Option1_2')).backgroundColor];
                    });
                    assert.ok(contrastRatio(frame[0], frame[2]) >= 3 && parseFloat(frame[1]) >= 2, `the picked author framed by ${frame}`);
                    await page.setViewport({ width: 1280, height: 800 });
                    const designed = await page.evaluate(() => {
                        const form = document.getElementById('Tarvona');
                        const scale = form.getBoundingClientRect().width / form.offsetWidth;
                        return [getComputedStyle(form).position, parseFloat(getComputedStyle(form).fontSize) * scale];
                    });
                    assert.ok(designed[0] === 'fixed' && designed[1] >= fontSize, `at 1280 x 800: ${designed}`);
                    await finish(opened);
                }
            });

        // Each declaration that an old browser the page runs in may lack (Safari 12, Chromium 80),
        // taken out of the style sheet in turn: the finger layout stands without it.
        test('laid out for fingers without each rule an old browser lacks',
            { skip: name !== 'chrome' && 'one engine shows that the fallbacks are enough' }, async () => {
                const opened = await open(browser, { width: 360, height: 640, touch: true });
                const { page } = opened;
                const sheet = await page.evaluate(() => document.querySelector('style').textContent);
                const newer = [...sheet.matchAll(/[^{};]+:[^{};]+/g)].map(([declaration]) => declaration).filter((d) =>
                    /^\s*(inset|gap|contain|overflow-wrap|aspect-ratio)\s*:|\b(min|max|clamp)\(|\d(dv|sv|lv)[hw]\b/.test(d));
                assert.ok(newer.length >= 2, `found ${newer}`);
                for (const declaration of newer) {
                    await page.evaluate((text) => {
                        document.querySelector('style').textContent = text;
                    }, sheet.replace(declaration, ''));
                    for (const [width, height, touch] of [[360, 640, true], [320, 480, false]]) {
                        await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
                        checkFingerLayout(await fingerGeometry(page));
                    }
                }
                await finish(opened);
            });

        test('a phone: taps play, a drag scrolls, the page keys go by the rows in view, a turn keeps the state',
            { skip: name === 'webkit' && 'MiniBrowser has no touch screen' }, async () => {
                const opened = await open(browser, { width: 360, height: 640, touch: true });
                const { page } = opened;
                assert.equal((await geometry(page)).viewportMeta, 'width=device-width, initial-scale=1');
                // Each work in view takes the tap at its place: with no author, it is refused, and
                // the cursor goes to it.
                const rowsInView = await page.evaluate(() => {
                    const list = document.getElementById('List1_0').getBoundingClientRect();
                    return [...document.querySelectorAll('#List1_0 [role="option"]')].map((row) => row.getBoundingClientRect())
                        .filter((row) => row.top >= list.top && row.bottom <= list.bottom)
                        .map((row) => [row.left + row.width / 2, row.top + row.height / 2]);
                });
                assert.equal(rowsInView.length, 4);
                for (const [i, [x, y]] of rowsInView.entries()) {
                    await page.touchscreen.tap(x, y);
                    const now = await state(page);
                    assert.deepEqual([now.cursor, now.focusedRow, now.rows, now.status], [i, titles[i], titles,
                        [`Първо изберете автор.\n${titles[i]}`]]);
                }
                // Page Down and Page Up go by one row less than the four in view.
                await page.keyboard.press('PageDown');
                assert.equal((await state(page)).cursor, 6);
                await page.keyboard.press('PageUp');
                assert.equal((await state(page)).cursor, 3);
                // In high-contrast colours the cursor's row is still marked, in the system's colour.
                // A finger's drag over the list scrolls it and picks nothing. (Firefox emulates no
                // forced colours and scrolls by no touch that a driver makes.)
                if (name === 'chrome') {
                    const session = await page.createCDPSession();
                    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
                    const mark = await page.evaluate(() => getComputedStyle(document.activeElement).outline);
                    await session.send('Emulation.setEmulatedMedia', { features: [] });
                    assert.match(mark, /solid 2px$/);
                    const before = await state(page);
                    const [x, y] = rowsInView[3];
                    await page.touchscreen.touchStart(x, y);
                    for (let step = 1; step <= 10; ++step) {
                        await page.touchscreen.touchMove(x, y - step * 6);
                    }
                    await page.touchscreen.touchEnd();
                    // The list goes on gliding a moment, as under a finger; a tap then only stops it.
                    const scrolled = await page.evaluate(() => new Promise((stopped) => {
                        const list = document.getElementById('List1_0');
                        let last = -1;
                        const check = () => (list.scrollTop === last ? stopped(last) : setTimeout(check, 150, (last = list.scrollTop)));
                        check();
                    }));
                    assert.ok(scrolled > 0, `the list scrolled by ${scrolled}`);
                    assert.deepEqual(await state(page), before);
                }
                let log = '';
                for (const [title, author] of master) {
                    await clickAuthor(page, author, { tap: true });
                    await clickWork(page, title, { tap: true });
                    log += verdictLine(author, title);
                }
                let now = await state(page);
                assert.deepEqual([now.rows, now.log], [[], log]);
                // Turned in the middle of a drill, with an author picked and the cursor far down
                // the list: the form is laid out anew, and nothing of its state changes.
                await clickRestart(page, { tap: true });
                await clickAuthor(page, 4, { tap: true });
                await clickWork(page, 'Антигона', { tap: true });
                await clickWork(page, 'Прикованият Прометей', { tap: true });
                await clickAuthor(page, 2, { tap: true });
                // (Once the page has drawn a frame since the turn, which lays the form out anew.)
                const inView = () => page.evaluate(async () => {
                    await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
                    const list = document.getElementById('List1_0').getBoundingClientRect();
                    const cursor = document.querySelector('#List1_0 [tabindex="0"]').getBoundingClientRect();
                    const log = document.getElementById('Text1_0');
                    return [cursor.top >= list.top && cursor.bottom <= list.bottom,
                        log.scrollTop + log.clientHeight >= log.scrollHeight - 1];
                });
                // (The log box is scrolled to its newest line, wherever that is after the turn.)
                const { logCaret: caretBefore, ...before } = await state(page);
                assert.deepEqual([before.cursor, before.author, await inView()], [7, 2, [true, true]]);
                await page.setViewport({ width: 640, height: 360, hasTouch: true, isMobile: true });
                const { logCaret: caretAfter, ...after } = await state(page);
                assert.deepEqual([after, await inView()], [before, [true, true]]);
                await clickWork(page, 'Прикованият Прометей', { tap: true });
                now = await state(page);
                assert.deepEqual([now.log, now.rows.length], [verdictLine(4, 'Антигона') + verdictLine(2, 'Прикованият Прометей'), 7]);
                await finish(opened);
            });

        // Where the program cannot run, the page says so over the form, and tells a screen reader;
        // its controls take no click, and a page that failed leaves nothing behind that answers
        // its events. The scripts turned off only where the browser's driver can (Chromium's).
        test('where the page cannot run, it says so, and nothing works by half', async () => {
            const cases = [
                ['a control missing', (html) => html.replace('id="Command1_0"', 'id="Command1_gone"')],
                ['no WebAssembly', (html) => html.replace('<head>', '<head><script>delete window.WebAssembly;</script>')],
                ['a damaged module', (html) => html.replace('id="TarvonaWasm">AGFzbQEAAAA', 'id="TarvonaWasm">AGFzbQIAAAA')],
            ];
            if (name === 'chrome') {
                cases.push(['scripts off', (html) => html]);
            }
            for (const [what, broken] of cases) {
                const file = join(tmpdir(), `tarvona-broken-${name}.html`);
                writeFileSync(file, broken(readFileSync(pagePath, 'utf8')));
                const page = await browser.newPage();
                if (what === 'scripts off') {
                    await page.setJavaScriptEnabled(false);
                }
                await page.goto(pathToFileURL(file).href);
                if (what !== 'scripts off') {
                    await page.waitForSelector('#Tarvona[data-failed]', { timeout: 20000 });
                }
                const box = (selector) => page.evaluate((s) => {
                    const r = document.querySelector(s).getBoundingClientRect();
                    return [r.left + r.width / 2, r.top + r.height / 2];
                }, selector);
                for (const selector of ['#Option1_1', '#List1_0 [role="option"]', '#Tarvona button']) {
                    const [x, y] = await box(selector);
                    await page.mouse.click(x, y);
                }
                const seen = await page.evaluate(() => {
                    const form = document.getElementById('Tarvona');
                    const failure = document.getElementById('Failure').getBoundingClientRect();
                    return {
                        shown: failure.height > 0 ? document.getElementById('Failure').textContent : '',
                        atTop: Math.abs(failure.top - form.getBoundingClientRect().top) < 1,
                        told: document.getElementById('Status').textContent,
                        busy: form.getAttribute('aria-busy'),
                        author: document.querySelectorAll('input[name="Option1"]:checked').length,
                        log: document.getElementById('Text1_0').value.startsWith('Тарвона, автори и произведения'),
                        rows: document.querySelectorAll('#List1_0 [role="option"]').length,
                        selected: document.querySelectorAll('#List1_0 [aria-selected="true"]').length,
                    };
                });
                const script = what !== 'scripts off';
                assert.deepEqual(seen, {
                    shown: design.failure, atTop: true, told: script ? design.failure : '', busy: script ? 'false' : 'true',
                    author: 0, log: true, rows: 9, selected: 0,
                }, what);
                await page.close();
            }
        });

        test('served over HTTP with a strict Content-Security-Policy', async () => {
            const served = [];
            const server = createServer((request, response) => {
                served.push(request.url);
                response.writeHead(200, {
                    'Content-Type': 'text/html; charset=utf-8',
                    'Content-Security-Policy': "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
                        + "style-src 'unsafe-inline'; img-src data:",
                });
                response.end(readFileSync(pagePath));
            });
            await new Promise((done) => server.listen(0, '127.0.0.1', done));
            try {
                const opened = await open(browser, { url: `http://127.0.0.1:${server.address().port}/tarvona.html` });
                await clickAuthor(opened.page, 1);
                await clickWork(opened.page, 'Медея');
                assert.equal((await state(opened.page)).log, verdictLine(1, 'Медея'));
                await finish(opened);
                assert.deepEqual(served, ['/tarvona.html']);
            } finally {
                server.close();
            }
        });
    });
}
