// The game's texts are Windows-1252 bytes, carried in strings of one character
// a byte; the page shows and sends Unicode.
'use strict';

const zarvokBytes = (function () {
    // Windows-1252's characters for the bytes 0x80-0x9F (undefined bytes stay as they are).
    const high = '\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f' +
                 '\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178';
    const byteOf = new Map();
    for (let i = 0; i < 32; ++i)
        byteOf.set(high[i], 0x80 + i);

    // The text that bytes `bytes` stand for.
    function toText(bytes) {
        let text = '';
        for (let i = 0; i < bytes.length; ++i) {
            const code = bytes.charCodeAt(i);
            text += code >= 0x80 && code < 0xa0 ? high[code - 0x80] : bytes[i];
        }
        return text;
    }

    // The bytes of `text`, or null when a character has no byte.
    function fromText(text) {
        let bytes = '';
        for (const c of text) {
            const code = c.codePointAt(0);
            if (byteOf.has(c))
                bytes += String.fromCharCode(byteOf.get(c));
            else if (code < 0x80 || (code >= 0xa0 && code < 0x100))
                bytes += c;
            else
                return null;
        }
        return bytes;
    }

    return { toText: toText, fromText: fromText };
})();
