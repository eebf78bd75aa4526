// The engine's game for JavaScript, appended to the module by emscripten.
// Command lines and the transcript are bytes, carried in strings of one
// character a byte (codes 0-255), as the game's 8-bit texts are.

// Starts a game on `seed` (0 to 4294967295), ending the one running first;
// answers the transcript up to the runner's first wait.
Module['createGame'] = function (seed) {
    if (Module.resumeEngine)
        Module['finish']();
    Module['_zarvok_play'](seed >>> 0);
    return takeTranscript();
};

// Hands over one line or several (the text of a script) and plays them;
// answers the transcript they wrote.
Module['command'] = function (lines) {
    if (!Module.resumeEngine)
        throw new Error('no game waits for commands');
    const room = Module['_zarvok_input_room'](lines.length);
    for (let i = 0; i < lines.length; ++i) {
        const code = lines.charCodeAt(i);
        if (code > 255)
            throw new RangeError('a command holds a character beyond one byte: ' + lines[i]);
        HEAPU8[room + i] = code;
    }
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

function resumeEngine() {
    const wake = Module.resumeEngine;
    Module.resumeEngine = null;
    wake();
}

function takeTranscript() {
    const start = Module['_zarvok_output']();
    const bytes = HEAPU8.subarray(start, start + Module['_zarvok_output_size']());
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
}
