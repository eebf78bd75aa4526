// The browser edition's conductor: starts the engine, hands it the player's
// commands one at a time, and shows its events in order, waiting for the
// sounds that the game waits for. Keeps the high-score table and the Sound
// box in localStorage, sends a finished game's replay to the site, and plays
// a verified game back ("Watch this game").
'use strict';

const zarvokGame = (function () {
    const storedTable = 'zarvok.table';
    const storedSound = 'zarvok.sound';
    const served = location.protocol !== 'file:';
    let engine = null;
    let busy = false;
    let watching = null;
    let table = '';
    let sentReplay = null;   // the replay the site has taken
    const open = [];   // the engine's dialogs, innermost last: [template id, window]
    let openBox = null;

    function store(key, value) {
        try { localStorage.setItem(key, value); } catch (error) { /* private windows may refuse; the game goes on */ }
    }

    function stored(key) {
        try { return localStorage.getItem(key); } catch (error) { return null; }
    }

    // Plays `line` unless events are still being shown or a game is being watched.
    function send(line) {
        if (busy || watching || !engine)
            return;
        play(line);
    }

    // A click on a main list's row: the engine selects it and says what follows.
    function select(list, good) {
        if (busy || watching || open.length || openBox)
            return;
        engine.selectRow(list, good);
        show(engine.events());
    }

    // Runs `work`, the page taking no command until it has ended.
    async function whileBusy(work) {
        busy = true;
        document.body.classList.add('busy');
        try {
            await work();
        } finally {
            busy = false;
            document.body.classList.remove('busy');
        }
    }

    async function play(line) {
        await whileBusy(() => {
            engine.command(line);
            return show(engine.events());
        });
        const now = engine.table();
        if (now !== table && !watching) {
            table = now;
            store(storedTable, now);
        }
        // The keys go to the window on top, a box included; a game watched leaves them with the watch bar.
        const top = zarvokWindows.top();
        if (top && top.modal && !watching)
            zarvokWindows.focusFirst(top);
    }

    function windowOf(dialog) {
        for (let i = open.length - 1; i >= 0; --i) {
            if (open[i][0] === dialog)
                return open[i][1];
        }
        return null;
    }

    async function show(events) {
        for (const e of events) {
            switch (e.e) {
            case 'open': {
                const w = zarvokWindows.build(e.dialog);
                const handler = zarvokModals.handlers[w.template.name];
                handler.setup(w, send, engine);
                open.push([e.dialog, w]);
                zarvokWindows.open(w);
                break;
            }
            case 'view': {
                const w = windowOf(e.dialog);
                if (w)
                    zarvokModals.handlers[w.template.name].view(w, e);
                break;
            }
            case 'end': {
                const w = windowOf(e.dialog);
                if (w) {
                    open.splice(open.findIndex((entry) => entry[1] === w), 1);
                    zarvokWindows.close(w);
                }
                break;
            }
            case 'box':
                showBox(e);
                break;
            case 'log':
            case 'log-clear':
            case 'log-rtf': {
                const fight = e.log === 'fight' ? windowOf(zarvokIds.IDD_FIGHT) : null;
                zarvokModals.applyLog(fight ? fight.log : zarvokMain.log(), e);
                break;
            }
            case 'sound':
                zarvokMain.flush();
                if (e.wait && zarvokSounds.awake())
                    await zarvokSounds.play(e.id);
                else
                    zarvokSounds.play(e.id);
                break;
            default:
                zarvokMain.apply(e);
            }
        }
        zarvokMain.flush();
    }

    // A message box: the game's text, its icon and buttons; the answer is a command.
    function showBox(e) {
        const w = messageBox(zarvokBytes.toText(e.text), e.icon, e.buttons === 'yesno' ? ['yes', 'no'] : ['ok'], (word) => {
            openBox = null;
            send(word);
        });
        openBox = w;
    }

    // A box made by the page, as the system draws one: `answer(word)` hears the button.
    function messageBox(text, icon, words, answer) {
        const element = document.createElement('div');
        element.className = 'window box';
        const caption = document.createElement('div');
        caption.className = 'caption';
        caption.textContent = 'Zarvok';
        const client = document.createElement('div');
        client.className = 'client';
        const body = document.createElement('div');
        body.className = 'box-body';
        if (icon !== 'none') {
            const mark = document.createElement('div');
            mark.className = 'box-icon ' + icon;
            mark.textContent = icon === 'question' ? '?' : 'i';
            body.append(mark);
        }
        const message = document.createElement('div');
        message.className = 'box-text';
        message.textContent = text.replace(/\r\n/g, '\n');
        body.append(message);
        const row = document.createElement('div');
        row.className = 'box-buttons';
        const made = { element: element, client: client, controls: new Map(), modal: true, template: null };
        for (const word of words) {
            const button = document.createElement('button');
            button.type = 'button';
            zarvokWindows.setLabel(button, { yes: '&Yes', no: '&No', ok: 'OK' }[word]);
            if (word === words[0])
                button.classList.add('default');
            button.addEventListener('click', () => {
                if (busy && !watching)
                    return;
                zarvokWindows.close(made);
                answer(word);
            });
            // Escape answers an OK box; a Yes/No box has no Cancel, and Escape does nothing there.
            if (word === 'ok')
                made.controls.set(2, button);
            row.append(button);
        }
        client.append(body, row);
        element.append(caption, client);
        made.onClose = () => {};
        zarvokWindows.open(made);
        return made;
    }

    // Beside the High Scores dialog's Close, once a game has ended: its replay to the site.
    function offerSending(w) {
        // While a game runs its replay would be refused as unfinished.
        if (!served || watching || engine.gameRunning())
            return;
        const made = engine.replay();
        if (!made.replay || made.replay === sentReplay)
            return;
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'control send';
        button.textContent = 'Send to the world';
        const at = zarvokWindows.rectOf(76, 212, 72, 16);
        Object.assign(button.style, { left: at.left + 'px', top: at.top + 'px', width: at.width + 'px', height: at.height + 'px' });
        button.addEventListener('click', () => sendToWorld(made.replay, button));
        w.client.append(button);
    }

    async function sendToWorld(replay, button) {
        button.disabled = true;
        let answer = null;
        try {
            const reply = await fetch('/api/replays', {
                method: 'POST',
                headers: { 'Content-Type': 'application/json' },
                body: JSON.stringify({ replay: zarvokBytes.toText(replay) }),
            });
            answer = { status: reply.status, body: await reply.json().catch(() => ({})) };
        } catch (error) {
            answer = { status: 0, body: { error: 'The site cannot be reached: ' + error.message } };
        }
        if ((answer.status === 200 || answer.status === 201) && answer.body.id !== undefined) {
            sentReplay = replay;
            location.href = '/entries/' + answer.body.id;
            return;
        }
        button.disabled = false;
        messageBox('The site did not take this game: ' + (answer.body.error || 'answer ' + answer.status), 'information',
                   ['ok'], () => {});
    }

    function box(text) {
        messageBox(text, 'information', ['ok'], () => {});
    }

    function today() {
        return new Date().toISOString().slice(0, 10);
    }

    // Plays a verified entry's replay back, a command at a time, with a bar to
    // pause, step and change speed.
    async function watch(id) {
        let replay;
        try {
            const reply = await fetch('/api/replays/' + encodeURIComponent(id));
            const body = await reply.json();
            if (!reply.ok)
                throw new Error(body.error || 'answer ' + reply.status);
            replay = zarvokBytes.fromText(body.replay);
            if (replay === null)
                throw new Error('the replay holds a character the game cannot show');
        } catch (error) {
            box('This game cannot be watched: ' + error.message);
            return start({ seed: Math.floor(Date.now() / 1000) >>> 0 }, '');
        }
        const lines = replay.split('\n').filter((line) => line !== '');
        const header = lines.shift().split(' ');
        watching = { lines: lines, at: 0, paused: false, delay: 700 };
        start(header[2] === 'daily' ? { daily: header[3] } : { seed: Number(header[3]) }, '');
        const bar = document.getElementById('watch');
        bar.hidden = false;
        const status = document.getElementById('watch-status');
        const pause = document.getElementById('watch-pause');
        const step = async () => {
            if (watching.at >= watching.lines.length)
                return false;
            const line = watching.lines[watching.at++];
            status.textContent = 'Command ' + watching.at + ' of ' + watching.lines.length + ': ' + zarvokBytes.toText(line);
            closeBoxes();
            await play(line);
            return watching.at < watching.lines.length;
        };
        pause.addEventListener('click', () => {
            watching.paused = !watching.paused;
            pause.textContent = watching.paused ? 'Play' : 'Pause';
            if (!watching.paused) run();
        });
        document.getElementById('watch-step').addEventListener('click', () => {
            if (watching.paused && !busy && !running)
                step();
        });
        document.getElementById('watch-speed').addEventListener('input', (event) => {
            watching.delay = 1600 / Number(event.target.value);
        });
        // One loop at a time, however quickly Pause and Play are pressed.
        let running = false;
        const run = async () => {
            if (running)
                return;
            running = true;
            while (!watching.paused && await step())
                await new Promise((done) => setTimeout(done, watching.delay));
            running = false;
            if (watching.at >= watching.lines.length)
                status.textContent = 'The game is over: ' + watching.lines.length + ' commands played.';
        };
        run();
    }

    // A box the engine asked for is answered by the replay's next line.
    function closeBoxes() {
        if (openBox) {
            zarvokWindows.close(openBox);
            openBox = null;
        }
    }

    // A new engine game: `how` is {seed} or {daily}.
    function start(how, name) {
        const options = { table: watching ? '' : table, name: name || 'no name' };
        if (how.daily)
            options.daily = how.daily;
        try {
            engine.createGame(how.seed || 0, options);
        } catch (error) {
            // A stored table holding characters the game has no bytes for was not the game's: it starts afresh.
            table = '';
            engine.createGame(how.seed || 0, { daily: options.daily, name: 'no name' });
        }
        if (stored(storedSound) === 'off' && !watching)
            engine.command('sound off');
        return show(engine.events());
    }

    // The windows scaled down to fit a narrow screen (a phone), never up.
    function fit() {
        const box = document.getElementById('fit');
        const stage = document.getElementById('stage');
        const width = stage.offsetWidth;
        const scale = Math.min(1, (document.documentElement.clientWidth - 8) / width);
        box.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
        box.style.width = width + 'px';
        box.style.marginLeft = scale < 1 ? '4px' : 'auto';
        box.style.height = stage.offsetHeight * scale + 'px';
    }

    // Opened from a folder, the page may not fetch the module's .wasm: the
    // module that carries it takes the other's place.
    function engineFromFolder() {
        return new Promise((loaded, failed) => {
            const script = document.createElement('script');
            script.src = zarvokAssets.url('zarvok-engine-inline.js');
            script.addEventListener('load', loaded);
            script.addEventListener('error', failed);
            document.head.append(script);
        });
    }

    // The splash shows while the engine loads; Play! waits for the game if it must.
    async function boot() {
        const query = new URLSearchParams(location.search);
        table = stored(storedTable) || '';
        const soundOn = stored(storedSound) !== 'off';
        zarvokMain.create((line) => {
            if (line === 'sound on' || line === 'sound off')
                store(storedSound, line === 'sound on' ? 'on' : 'off');
            send(line);
        }, select, soundOn || !!query.get('watch'));
        fit();
        window.addEventListener('resize', fit);
        const loaded = (async () => {
            if (!served)
                await engineFromFolder();
            const made = await createZarvokEngine({ locateFile: (path) => zarvokAssets.url(path) });
            zarvokMain.attach(made);
            return made;
        })();
        if (query.get('watch')) {
            engine = await loaded;
            document.body.classList.add('ready');
            return watch(query.get('watch'));
        }
        const lastName = /(^|\n)hsname\t([^\n]*)/.exec(table);
        // The clock's seconds seed a game, as in the program; ?seed=N plays a chosen market, ?daily the day's.
        const seed = /^[0-9]{1,10}$/.test(query.get('seed') || '') ? Number(query.get('seed')) >>> 0 : null;
        const how = query.has('daily') ? { daily: today() } : { seed: seed !== null ? seed : Math.floor(Date.now() / 1000) >>> 0 };
        const started = loaded.then(async (made) => {
            engine = made;
            await start(how, lastName ? lastName[2] : '');
            if (how.daily)
                zarvokMain.setTitle('Zarvok — the market of ' + how.daily);
        });
        started.catch(() => {});   // told when Play! is pressed
        zarvokMain.splash(() => whileBusy(async () => {
            try {
                await started;
            } catch (error) {
                messageBox('Zarvok could not start in this browser: ' + error.message, 'information', ['ok'], () => {});
            }
        }));
        document.body.classList.add('ready');
    }

    return { boot: boot, box: box, offerSending: offerSending };
})();

document.addEventListener('DOMContentLoaded', () => zarvokGame.boot());
