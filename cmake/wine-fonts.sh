#!/usr/bin/env bash
# Gives the Wine prefix $WINEPREFIX Wine's own fonts, TrueType and bitmap:
# Wine does not load them from /usr/share, and without the bitmap ones (the
# .fon files) "MS Sans Serif" is drawn by a substitute with wider metrics, so
# dialogs come out larger than on Windows and texts clip.
set -u
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon; do
    [ -f "$fonts/$(basename "$font")" ] || cp "$font" "$fonts/"
done
