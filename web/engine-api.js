// The engine's game for JavaScript, appended to the module by emscripten.
// Command lines, the transcript and every text of the game are bytes, carried
// in strings of one character a byte (codes 0-255), as the game's 8-bit texts are.

// Starts a game on `seed` (0 to 4294967295), ending the one running first;
// answers the transcript up to the runner's first wait. `options`: `table`,
// the high-score table to start from ("name<TAB>value" lines, as table()
// gives it); `daily`, the "YYYY-MM-DD" whose market the game opens with (its
// seed replaces `seed`); `name`, the name a replay gives a game that the table
// asked none (see sim/REPLAY.md).
Module['createGame'] = function (seed, options) {
    options = options || {};
    if (Module.resumeEngine)
        Module['finish']();
    handOver(options.table || '');
    Module['_zarvok_set_table']();
    handOver(options.daily || '');
    Module['_zarvok_set_daily']();
    handOver(options.name || 'no name');
    Module['_zarvok_set_name']();
    if (options.daily) {
        handOver(options.daily);
        seed = Module['_zarvok_daily_seed']();
    }
    Module['_zarvok_play'](seed >>> 0);
    return takeTranscript();
};

// Hands over one line or several (the text of a script) and plays them;
// answers the transcript they wrote.
Module['command'] = function (lines) {
    if (!Module.resumeEngine)
        throw new Error('no game waits for commands');
    handOver(lines);
    Module['_zarvok_push_input']();
    resumeEngine();
    return takeTranscript();
};

// Ends the input: open dialogs close, the state block follows, the game ends;
// answers the rest of the transcript.
Module['finish'] = function () {
    if (!Module.resumeEngine)
        throw new Error('no game waits for commands');
    Module['_zarvok_end_input']();
    resumeEngine();
    return takeTranscript();
};

// A click on the row of `good` in the 'market' or 'holdings' list (null
// clears its selection), as the main window takes it between commands.
Module['selectRow'] = function (list, good) {
    Module['_zarvok_select_row'](list === 'holdings' ? 1 : 0, good === null ? -1 : good);
};

// The windows' events since the last call, each an object {e: KIND, ...}
// (web/PageMirror.cpp names them).
Module['events'] = function () {
    const text = bytesAt(Module['_zarvok_events']());
    return text ? text.slice(0, -1).split('\n').map(function (line) { return JSON.parse(line); }) : [];
};

// The high-score table as it stands, for createGame's `table`.
Module['table'] = function () {
    return bytesAt(Module['_zarvok_table']());
};

// The documentation window's layout in a client area of that size: [close, text], each [left, top, width, height].
Module['layoutDocument'] = function (width, height, closeWidth, closeHeight) {
    return JSON.parse(bytesAt(Module['_zarvok_layout_document'](width, height, closeWidth, closeHeight)));
};

// Whether the quantity prompt's OK takes `text` for at most `maximum`, and the
// name dialog's OK takes `text` as a name: the presenters' own checks.
Module['acceptableQuantity'] = function (text, maximum) {
    handOver(text);
    return Module['_zarvok_acceptable_quantity'](maximum) !== 0;
};

Module['acceptableName'] = function (text) {
    handOver(text);
    return Module['_zarvok_acceptable_name']() !== 0;
};

// Whether a game is being played (between its New Game and its end).
Module['gameRunning'] = function () {
    return Module['_zarvok_game_running']() !== 0;
};

// {replay: TEXT} for the last game that ended, else {reason: WHY}.
Module['replay'] = function () {
    const answer = bytesAt(Module['_zarvok_replay']());
    const feed = answer.indexOf('\n');
    const body = answer.slice(feed + 1);
    return answer.slice(0, feed) === 'replay' ? { replay: body } : { reason: body };
};

// What a chart shows on a width x height canvas: the main window's, or with
// `large` the Viewing History dialog's (web/PageChart.h tells the shape).
Module['chart'] = function (large, width, height) {
    return JSON.parse(bytesAt(Module['_zarvok_chart'](large ? 1 : 0, width, height)));
};

// Item `item` of a chart's menu chosen: 'series' (now shown), 'zoom' or null.
Module['chooseChartItem'] = function (large, item) {
    return [null, 'series', 'zoom'][Module['_zarvok_chart_choose'](large ? 1 : 0, item)];
};

Module['selectChartSeries'] = function (large, series) {
    Module['_zarvok_chart_select'](large ? 1 : 0, series);
};

// The Viewing History dialog opens with a copy of the main window's chart.
Module['openHistory'] = function () {
    Module['_zarvok_open_history']();
};

function handOver(text) {
    const room = Module['_zarvok_room'](text.length);
    for (let i = 0; i < text.length; ++i) {
        const code = text.charCodeAt(i);
        if (code > 255)
            throw new RangeError('a text holds a character beyond one byte: ' + text[i]);
        HEAPU8[room + i] = code;
    }
}

function resumeEngine() {
    const wake = Module.resumeEngine;
    Module.resumeEngine = null;
    wake();
}

function bytesAt(start) {
    const bytes = HEAPU8.subarray(start, start + Module['_zarvok_answer_size']());
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
}

function takeTranscript() {
    return bytesAt(Module['_zarvok_output']());
}
