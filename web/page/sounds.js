// The game's sounds, the WAVE files zarvok-assets makes, played with Web
// Audio (through audio elements where the page opens from a folder and
// cannot read its files). A browser lets a page sound only after the player's
// first press, so the context wakes then.
'use strict';

const zarvokSounds = (function () {
    const fromFolder = location.protocol === 'file:';
    const context = !fromFolder && window.AudioContext ? new AudioContext() : null;
    const buffers = new Map();
    let playing = [];

    function fileOf(id) {
        return zarvokAssets.url('wave' + id + '.wav');
    }

    function load(id) {
        if (!buffers.has(id)) {
            buffers.set(id, fetch(fileOf(id))
                .then((answer) => answer.arrayBuffer())
                .then((bytes) => context.decodeAudioData(bytes))
                .catch(() => null));
        }
        return buffers.get(id);
    }

    // Plays sound `id`; the promise settles when it has played (or could not).
    // A sound started stops the one playing, as PlaySound does.
    async function play(id) {
        stop();
        if (fromFolder || !context) {
            const audio = new Audio(fileOf(id));
            playing.push(audio);
            return new Promise((done) => {
                audio.addEventListener('ended', done);
                audio.addEventListener('pause', done);
                audio.addEventListener('error', done);
                audio.play().catch(done);
            });
        }
        const buffer = await load(id);
        if (!buffer || context.state !== 'running')
            return;
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        playing.push(source);
        return new Promise((done) => {
            source.onended = done;
            source.start();
        });
    }

    function stop() {
        for (const sound of playing) {
            if (sound.pause)
                sound.pause();
            else
                sound.stop();
        }
        playing = [];
    }

    function wake() {
        if (context && context.state === 'suspended')
            context.resume();
    }

    document.addEventListener('pointerdown', wake, true);
    document.addEventListener('keydown', wake, true);

    return { play: play, stop: stop, wake: wake, awake: () => !context || context.state === 'running' };
})();
