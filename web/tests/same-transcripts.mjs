// A hundred games played by a bot through the WebAssembly engine, each
// script then played by zarvok-sim: the two transcripts must be the same
// bytes. The bot reads the transcript to know which window is open and picks
// that window's commands at random (now and then a stray or malformed one),
// so every dialog's paths, refusals and errors are crossed.
//
//   node same-transcripts.mjs ENGINE.js ENGINE.wasm ZARVOK-SIM [GAMES]

import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [enginePath, wasmPath, simPath, gamesArg] = process.argv.slice(2);
const games = Number(gamesArg ?? 100);

// mulberry32: a small generator, so a game's script follows from its number alone.
function generator(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = Math.imul(state ^ (state >>> 15), state | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

function bot(random) {
    const below = (n) => Math.floor(random() * n);
    const among = (...items) => items[below(items.length)];
    const number = () => among(0, 1, 2, 5, 10, 99, 100, 1000, 65536, -1, 2147483647, -2147483648, below(5000));
    const good = () => (random() < 0.05 ? 17 : below(17));
    const shopKey = () => below(11) + (random() < 0.4 ? 65536 : 0);
    const name = () => among('Bot', 'Zo\xe9 \xff', 'a,b', 'x'.repeat(70), '');
    // Each window's commands, with how often each is picked.
    const commands = {
        main: [[40, () => 'tomorrow'], [8, () => `buy ${good()}`], [6, () => `sell ${good()}`],
               [2, () => `dump ${good()}`], [6, () => 'finances'], [4, () => 'shop'], [3, () => 'hospital'],
               [2, () => 'scores'], [2, () => 'state'], [2, () => among('sound on', 'sound off')], [1, () => 'new'],
               [1, () => `set ${among('cash', 'bank', 'health', 'day', 'lastday')} ${number()}`],
               [1, () => `set good ${below(17)} held=${number()} price=${number()} supply=${below(60)}`],
               [1, () => `set shark ${below(5)} debt=${number()} elapsed=${below(40)}`],
               [1, () => `set arms ${below(11)} owned=${below(4)} ammo=${number()}`],
               [1, () => among('help', 'tomorrow now', 'xyzzy', 'seed 4294967296', `seed ${below(1000)}`)]],
        yesno: [[1, () => among('yes', 'no')]],
        ok: [[1, () => 'ok']],
        102: [[3, () => 'ok'], [5, () => `ok ${among(number(), 'abc', '')}`], [2, () => 'cancel']],
        104: [[4, () => `choose ${101 + below(6)}`], [4, () => `amount ${among(number(), 'x')}`], [3, () => 'doit'],
              [3, () => `select ${below(5)}`], [2, () => 'borrow'], [3, () => 'repay'], [3, () => 'done']],
        105: [[1, () => among('repay', 'dontpay', 'close')]],
        107: [[4, () => `select store ${shopKey()}`], [3, () => `select mine ${shopKey()}`], [3, () => 'buy'],
              [2, () => 'sell'], [2, () => 'done']],
        108: [[1, () => 'surrender'], [3, () => 'run'], [1, () => 'bribe'], [3, () => `select ${below(11)}`],
              [6, () => 'fight'], [1, () => 'close']],
        109: [[4, () => `slide ${among(below(101), -5, 150)}`], [2, () => 'ok'], [1, () => 'cancel']],
        113: [[3, () => `select ${1 + below(50)}`], [1, () => 'copy'], [2, () => 'close']],
        114: [[1, () => 'ok'], [3, () => `ok ${name()}`]],
    };
    const pick = (choices) => {
        let left = random() * choices.reduce((sum, [weight]) => sum + weight, 0);
        for (const [weight, make] of choices)
            if ((left -= weight) < 0)
                return make();
        return choices[0][1]();
    };
    const windows = ['main'];
    return {
        next() {
            const open = windows[windows.length - 1];
            const stray = random() < 0.05;
            const line = pick(commands[stray ? among(...Object.keys(commands)) : open]);
            if ((open === 'yesno' && (line === 'yes' || line === 'no')) || (open === 'ok' && line === 'ok'))
                windows.pop();
            return line;
        },
        // Follows the windows that the transcript shows opening and closing.
        read(transcript) {
            for (const line of transcript.split('\n')) {
                const [word, id, buttons] = line.split(' ');
                if (word === 'dialog')
                    windows.push(id);
                else if (word === 'end' && windows.includes(id))
                    while (windows.pop() !== id);
                else if (word === 'box')
                    windows.push(buttons === 'yesno' ? 'yesno' : 'ok');
            }
        },
    };
}

const require = createRequire(import.meta.url);
const started = performance.now();
const engine = await require(path.resolve(enginePath))({ wasmBinary: fs.readFileSync(wasmPath) });
const instantiated = performance.now() - started;

// Why the windows' events disagree with the transcript, or null: the page
// must open and close the dialogs the runner printed, with their results, and
// show the cash that the state block ends with while a game runs (between
// games, `set` changes the values alone).
function eventsDisagree(events, transcript) {
    const printed = [...transcript.matchAll(/^(dialog|end) (\d+)(?: (-?\d+))?/gm)]
        .map((m) => m[1] === 'dialog' ? `open ${m[2]}` : `end ${m[2]} ${m[3]}`);
    const told = events.filter((e) => e.e === 'open' || e.e === 'end')
        .map((e) => e.e === 'open' ? `open ${e.dialog}` : `end ${e.dialog} ${e.result}`);
    if (printed.join() !== told.join())
        return `dialogs printed ${printed.length}, told ${told.length}; first apart: ` +
               `${printed.find((p, i) => p !== told[i])} / ${told.find((t, i) => t !== printed[i])}`;
    const statuses = events.filter((e) => e.e === 'status');
    const cash = /^state day=\S+ cash=(-?\d+) .* game=1$/m.exec(transcript.slice(transcript.lastIndexOf('\nstate ')));
    const shown = statuses.length ? statuses[statuses.length - 1].cash : 'nothing';
    if (cash && shown.replace(/,/g, '') !== cash[1])
        return `the status shows cash ${shown}, the state block ${cash[1]}`;
    return null;
}

const opened = new Map();
const tomorrowTimes = [];
let failures = 0;
for (let game = 0; game < games; ++game) {
    const random = generator(game + 1);
    const seed = Math.floor(random() * 4294967296);
    const player = bot(random);
    const lines = [];
    let wasm = engine.createGame(seed);
    const events = engine.events();
    for (const count = 100 + Math.floor(random() * 400); lines.length < count;) {
        const line = lines.length === 0 ? 'new' : player.next();
        lines.push(line);
        const before = performance.now();
        const written = engine.command(line);
        if (line === 'tomorrow' && written.includes('\nlog-clear\n'))
            tomorrowTimes.push(performance.now() - before);
        events.push(...engine.events());
        player.read(written);
        wasm += written;
    }
    wasm += engine.finish();
    events.push(...engine.events());
    const disagreement = eventsDisagree(events, wasm);
    if (disagreement) {
        ++failures;
        console.error(`game ${game} (seed ${seed}): the windows' events disagree: ${disagreement}`);
    }
    for (const match of wasm.matchAll(/^dialog (\d+)/gm))
        opened.set(match[1], (opened.get(match[1]) ?? 0) + 1);

    const script = lines.join('\n') + '\n';
    const native = spawnSync(simPath, ['--seed', String(seed)], { input: Buffer.from(script, 'latin1') });
    const nativeText = native.stdout.toString('latin1');
    const whole = game % 10 === 0 ? engine.createGame(seed) + engine.command(script) + engine.finish() : wasm;
    if (native.status === 0 && nativeText === wasm && whole === wasm)
        continue;
    ++failures;
    const file = path.join(os.tmpdir(), `zarvok-wasm-game-${game}.script`);
    fs.writeFileSync(file, script, 'latin1');
    const ours = wasm.split('\n');
    const theirs = nativeText.split('\n');
    let at = 0;
    while (at < ours.length && ours[at] === theirs[at])
        ++at;
    console.error(`game ${game} (seed ${seed}, script ${file}): zarvok-sim exited ${native.status}; ` +
                  (whole !== wasm ? 'the whole script in one call wrote another transcript; ' : '') +
                  `line ${at + 1} differs:\n  wasm:       ${ours[at]}\n  zarvok-sim: ${theirs[at]}`);
}

// The bot must keep reaching every dialog, or the comparison proves less than it seems.
for (const dialog of ['102', '104', '105', '107', '108', '109', '113', '114']) {
    if (!opened.has(dialog)) {
        ++failures;
        console.error(`no game opened dialog ${dialog}`);
    }
}
tomorrowTimes.sort((a, b) => a - b);
console.log(`${games} games, ${failures} failing; dialogs opened: ` +
            [...opened].sort().map(([id, n]) => `${id}x${n}`).join(' '));
const share = (part) => tomorrowTimes[Math.floor(part * (tomorrowTimes.length - 1))].toFixed(3);
console.log(`instantiation ${instantiated.toFixed(1)} ms; a day's Tomorrow of ${tomorrowTimes.length}: ` +
            `median ${share(0.5)} ms, 99th percentile ${share(0.99)} ms, slowest ${share(1)} ms`);
process.exit(failures === 0 ? 0 : 1);
