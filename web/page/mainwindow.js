// The main window (template IDD_MAIN) and the windows that only the page
// opens: the splash, Viewing History, About and the documentation. Buttons
// become the runner's commands through `send`; the engine's events set what
// the window shows.
'use strict';

const zarvokMain = (function () {
    const text = (bytes) => zarvokBytes.toText(bytes);
    const { enable, click } = zarvokModals;
    let w = null;
    let engine = null;
    let controls = {};
    let trendCells = null;

    // The trend marks' bitmap (24 bits a pixel, rows from the bottom) with its magenta turned transparent, one
    // 16-pixel cell a trend.
    function loadTrendMarks() {
        const bitmap = zarvokAssets.bytes('bitmap101.bmp');
        const header = new DataView(bitmap.buffer);
        const start = header.getUint32(10, true);
        const width = header.getInt32(18, true);
        const height = header.getInt32(22, true);
        if (header.getUint16(28, true) !== 24 || height <= 0)
            throw new Error('the trend marks are not a bottom-up 24-bit bitmap');
        const stride = Math.ceil(width * 3 / 4) * 4;
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const g = canvas.getContext('2d');
        const pixels = g.createImageData(width, height);
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const from = start + (height - 1 - y) * stride + 3 * x;
                const [blue, green, red] = bitmap.subarray(from, from + 3);
                const to = 4 * (y * width + x);
                pixels.data.set([red, green, blue, red === 255 && green === 0 && blue === 255 ? 0 : 255], to);
            }
        }
        g.putImageData(pixels, 0, 0);
        trendCells = canvas;
    }

    function drawTrend(mark) {
        const g = mark.getContext('2d');
        g.clearRect(0, 0, 16, 16);
        g.drawImage(trendCells, Number(mark.dataset.trend) * 16, 0, 16, 16, 0, 0, 16, 16);
    }

    // The marks of the rows last cleared, by trend, drawn already: a new day's rows take them again.
    const spareMarks = [[], [], []];

    function keepMarks() {
        for (const mark of w.market.element.querySelectorAll('canvas.trend'))
            spareMarks[Number(mark.dataset.trend)]?.push(mark);
    }

    function marketRow(e, update) {
        const cells = [text(e.name), text(e.qty), text(e.price)];
        const row = update ? (w.market.update(e.good, cells), w.market.rows.get(String(e.good))) : w.market.add(e.good, cells);
        if (!row)
            return;
        let mark = row.querySelector('canvas.trend');
        if (mark && Number(mark.dataset.trend) === e.trend)
            return;
        if (mark)
            mark.remove();
        mark = spareMarks[e.trend]?.pop();
        if (!mark) {
            mark = document.createElement('canvas');
            mark.className = 'trend';
            mark.width = 16;
            mark.height = 16;
            mark.dataset.trend = e.trend;
            drawTrend(mark);
        }
        row.firstChild.prepend(mark);
    }

    function holdingsRow(e, update) {
        const cells = [text(e.name), text(e.qty), text(e.price)];
        if (update)
            w.holdings.update(e.good, cells);
        else
            w.holdings.add(e.good, cells);
    }

    function showTradeButtons() {
        enable(w.get('IDC_BUY'), !!controls.buy);
        enable(w.get('IDC_SELL'), !!controls.sell);
        enable(w.get('IDC_DUMP'), !!controls.dump);
    }

    let chartChanged = false;

    function drawChart() {
        chartChanged = false;
        const canvas = w.get('IDC_CHART');
        if (engine)
            zarvokChart.draw(canvas, engine.chart(false, canvas.width, canvas.height));
    }

    // The chart changes many times a day; it is drawn once the day's events are shown.
    function flush() {
        if (chartChanged)
            drawChart();
    }

    // Builds the main window; `send(line)` gives the runner a command,
    // `select(list, good)` a click on a list's row. The engine comes later (`attach`).
    function create(send, select, soundOn) {
        w = zarvokWindows.build(zarvokIds.IDD_MAIN, { main: true });
        w.log = new zarvokControls.Log(w.get('IDC_LOG'));
        w.market = w.list('IDC_MARKET_LIST', (key) => { w.market.select(key); select('market', Number(key)); },
                          (key) => send('buy ' + key));
        w.holdings = w.list('IDC_HOLDINGS_LIST', (key) => { w.holdings.select(key); select('holdings', Number(key)); },
                            (key) => send('sell ' + key));
        click(w.get('IDC_BUY'), () => send('buy ' + w.market.selected));
        click(w.get('IDC_SELL'), () => send('sell ' + w.holdings.selected));
        click(w.get('IDC_DUMP'), () => send('dump ' + w.holdings.selected));
        const words = { IDC_FINANCES: 'finances', IDC_SHOPPING: 'shop', IDC_HOSPITAL: 'hospital', IDC_TOMORROW: 'tomorrow',
                        IDC_NEW_GAME: 'new', IDC_HIGH_SCORES: 'scores' };
        for (const [name, word] of Object.entries(words))
            click(w.get(name), () => send(word));
        const sound = w.get('IDC_SOUND').querySelector('input');
        sound.checked = soundOn;
        sound.addEventListener('click', () => send(sound.checked ? 'sound on' : 'sound off'));
        click(w.get('IDC_ABOUT'), about);
        click(w.get('IDC_DOCS'), documentation);
        const chart = w.get('IDC_CHART');
        zarvokChart.attach(chart, () => { if (engine) history(); }, (x, y) => {
            if (engine) zarvokChart.showMenu(engine.chart(false, chart.width, chart.height).menu, x, y, (item) => {
                if (engine.chooseChartItem(false, item) === 'zoom')
                    history();
                drawChart();
            });
        });
        for (const name of ['IDC_BUY', 'IDC_SELL', 'IDC_DUMP', 'IDC_FINANCES', 'IDC_SHOPPING', 'IDC_HOSPITAL', 'IDC_TOMORROW'])
            enable(w.get(name), false);
        loadTrendMarks();
        zarvokWindows.open(w);
        return w;
    }

    // One event of the main window's.
    function apply(e) {
        switch (e.e) {
        case 'controls':
            controls = e;
            enable(w.get('IDC_TOMORROW'), e.tomorrow);
            enable(w.get('IDC_FINANCES'), e.finances);
            enable(w.get('IDC_SHOPPING'), e.shopping);
            enable(w.get('IDC_HOSPITAL'), e.hospital);
            w.market.enable(e.marketList);
            w.holdings.enable(e.holdingsList);
            zarvokWindows.setLabel(w.get('IDC_NEW_GAME'), text(e.newGameLabel));
            zarvokWindows.setLabel(w.get('IDC_TOMORROW'), text(e.tomorrowLabel));
            showTradeButtons();
            break;
        case 'status':
            w.get('IDC_CASH').textContent = text(e.cash);
            w.get('IDC_BANK').textContent = text(e.bank);
            w.get('IDC_DEBT').textContent = text(e.debt);
            w.get('IDC_DAY').textContent = text(e.day);
            w.get('IDC_RANK').textContent = text(e.rank);
            zarvokWindows.setLabel(w.get('IDC_HOLDINGS_BOX').querySelector('legend'), text(e.holdingsCaption));
            w.get('IDC_HOLDINGS_BOX').querySelector('legend').classList.toggle('empty', !e.holdingsCaption);
            zarvokControls.showBar(w.get('IDC_HEALTH_BAR'), e.health, e.colour);
            break;
        case 'list-clear':
            if (e.list === 'market')
                keepMarks();
            (e.list === 'market' ? w.market : w.holdings).clear();
            showTradeButtons();
            break;
        case 'list-add':
        case 'list-update':
            if (e.list === 'market')
                marketRow(e, e.e === 'list-update');
            else
                holdingsRow(e, e.e === 'list-update');
            break;
        case 'list-remove':
            w.holdings.remove(e.good);
            showTradeButtons();
            break;
        case 'list-select':
            (e.list === 'market' ? w.market : w.holdings).select(e.good < 0 ? null : e.good);
            showTradeButtons();
            break;
        case 'chart':
            chartChanged = true;
            break;
        }
    }

    // The page's own windows: each a template, closed by its Cancel button (id 2).
    function pageWindow(name, fill, options) {
        const made = zarvokWindows.build(zarvokIds[name], options);
        const close = () => zarvokWindows.close(made);
        made.onClose = close;
        fill(made, close);
        const cancel = made.controls.get(2);
        if (cancel)
            click(cancel, close);
        zarvokWindows.open(made);
        return made;
    }

    // Viewing History: every series in a list beside a large copy of the chart.
    function history() {
        engine.openHistory();
        pageWindow('IDD_HISTORY', (h) => {
            const canvas = h.get('IDC_HISTORY_CHART');
            const list = h.get('IDC_HISTORY_LIST');
            zarvokChart.attach(canvas, () => {}, (x, y) => {
                zarvokChart.showMenu(engine.chart(true, canvas.width, canvas.height).menu, x, y, (item) => {
                    engine.chooseChartItem(true, item);
                    redraw();
                });
            });
            const redraw = () => {
                const shown = engine.chart(true, canvas.width, canvas.height);
                zarvokChart.draw(canvas, shown);
                for (const [i, item] of Array.from(list.children).entries())
                    item.classList.toggle('selected', i === shown.current);
            };
            engine.chart(true, 1, 1).names.forEach((name, i) => {
                const item = document.createElement('div');
                item.className = 'item';
                item.textContent = text(name);
                item.addEventListener('click', () => { engine.selectChartSeries(true, i); redraw(); });
                list.append(item);
            });
            h.onKey = (event) => {
                if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp')
                    return false;
                const shown = engine.chart(true, 1, 1);
                const next = shown.current + (event.key === 'ArrowDown' ? 1 : -1);
                if (next >= 0 && next < shown.names.length)
                    engine.selectChartSeries(true, next);
                redraw();
                return true;
            };
            redraw();
        });
    }

    function about() {
        pageWindow('IDD_ABOUT', (a) => {
            const site = location.protocol === 'file:' ? null : location.origin;
            const links = [
                ['IDC_LINK_EMAIL', zarvokAbout.emailText, zarvokAbout.emailTarget],
                ['IDC_LINK_WEB', site ? site + '/' : zarvokAbout.webText, site ? site + '/' : zarvokAbout.webTarget],
                ['IDC_LINK_MUSIC', zarvokAbout.musicText, site ? site + '/music' : zarvokAbout.musicTarget],
            ];
            for (const [name, label, target] of links) {
                const link = a.get(name);
                link.textContent = label;
                link.href = target;
                link.target = '_blank';
                link.rel = 'noopener';
            }
        });
    }

    let docs = null;

    // The documentation window floats beside the game, as the program's: the main window and its dialogs go on
    // while it is open, and Docs... brings it back to the top. It sizes as the player drags its corner; the
    // engine places its text and Close.
    function documentation() {
        if (docs && docs.element.isConnected)
            return zarvokWindows.activate(docs);
        docs = pageWindow('IDD_DOCS', (d) => {
            const text = d.get('IDC_DOC_TEXT');
            const close = d.get('IDCANCEL');
            zarvokControls.showDocument(text, zarvokIds.IDR_DOCS);
            // The keys scroll the text, as the program's focus on it lets them; the text takes Enter and the letters,
            // so that only Escape and Alt+C close the window.
            d.firstFocus = text;
            d.onKey = (event) => document.activeElement === text &&
                (event.key === 'Enter' || (event.key.length === 1 && event.key !== ' ' && !event.altKey));
            d.client.classList.add('sizable');
            const place = (element, [left, top, width, height]) => Object.assign(element.style, {
                left: left + 'px', top: top + 'px', width: Math.max(width, 0) + 'px', height: Math.max(height, 0) + 'px' });
            new ResizeObserver(() => {
                if (!engine)
                    return;
                const [closeAt, textAt] = engine.layoutDocument(d.client.clientWidth, d.client.clientHeight,
                                                                close.offsetWidth, close.offsetHeight);
                place(close, closeAt);
                place(text, textAt);
            }).observe(d.client);
        }, { modeless: true });
    }

    // The splash: the warning, the opening tune, Play! or Don't Play.
    function splash(play) {
        const shown = pageWindow('IDD_SPLASH', (s, close) => {
            zarvokControls.showDocument(s.get('IDC_WARNING'), zarvokIds.IDR_WARNING);
            const tune = () => zarvokSounds.play(zarvokIds.IDW_OPENING_TUNE);
            if (zarvokSounds.awake())
                tune();
            else
                document.addEventListener('pointerdown', function first() {
                    document.removeEventListener('pointerdown', first, true);
                    if (s.element.isConnected) setTimeout(tune, 0);
                }, true);
            click(s.get('IDOK'), () => { zarvokSounds.stop(); close(); play(); });
            // Cancel also closes the splash, as every page window's does.
            click(s.get('IDCANCEL'), () => {
                zarvokSounds.stop();
                if (location.protocol !== 'file:')
                    location.href = '/';
            });
        });
        shown.get('IDOK').focus();
    }

    return { create: create, attach: (theEngine) => { engine = theEngine; }, apply: apply, flush: flush,
             log: () => w.log, splash: splash, setTitle: (text) => zarvokWindows.setTitle(w, text) };
})();
