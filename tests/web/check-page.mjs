// Checks the built page against the oldest browsers it is made for: its WebAssembly is 1.0,
// with none of the later features (wabt's validator, each of them disabled), and every script
// in it parses as ECMAScript 2017 (acorn), the one that says where the page cannot run as
// ECMAScript 5, so that it runs in any browser with scripts at all.
// Usage: node tests/web/check-page.mjs PAGE
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const page = readFileSync(process.argv[2], 'utf8');
const folder = mkdtempSync(join(tmpdir(), 'tarvona-check-'));
const failures = [];
const check = (what, command, args) => {
    try {
        execFileSync(command, args, { encoding: 'utf8', stdio: 'pipe' });
    } catch (error) {
        failures.push(`${what}: ${error.stdout}${error.stderr}`);
    }
};
try {
    const wasm = page.match(/<script type="application\/octet-stream" id="TarvonaWasm">([^<]*)<\/script>/);
    if (wasm === null) {
        failures.push('the page holds no WebAssembly');
    } else {
        writeFileSync(join(folder, 'program.wasm'), Buffer.from(wasm[1], 'base64'));
        // (Exception handling, threads, tail calls and the rest are off unless enabled.)
        check('WebAssembly 1.0', 'wasm-validate', ['--disable-mutable-globals', '--disable-saturating-float-to-int',
            '--disable-sign-extension', '--disable-simd', '--disable-multi-value', '--disable-bulk-memory',
            '--disable-reference-types', join(folder, 'program.wasm')]);
    }
    const scripts = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((match) => match[1]);
    if (scripts.length !== 2) {
        failures.push(`the page holds ${scripts.length} scripts, not the two it is made with`);
    }
    for (const [i, script] of scripts.entries()) {
        const file = join(folder, `script-${i}.js`);
        writeFileSync(file, script);
        const level = i === 0 ? '--ecma5' : '--ecma2017';
        check(`script ${i + 1} as ${level}`, 'acorn', [level, '--silent', file]);
    }
} finally {
    rmSync(folder, { recursive: true, force: true });
}
if (failures.length > 0) {
    console.error(failures.join('\n'));
    process.exit(1);
}
console.log('the page: WebAssembly 1.0, its scripts ECMAScript 2017 (the first ECMAScript 5)');
