/*
 * Plays wave resources from the executable when the Sound box is ticked.
 */
#include "win32/Win32Sound.h"

#include "resource.h"
#include "win32/Win32Module.h"

#include <mmsystem.h>

namespace zarvok::win32 {

bool Win32Sound::switchedOn() const
{
    // With no main window yet, sound counts as off.
    return mainWindow_ && IsDlgButtonChecked(mainWindow_, IDC_SOUND) == BST_CHECKED;
}

void Win32Sound::play(Sound sound)
{
    // SND_ASYNC returns at once, and a later sound cuts this one short.
    if (switchedOn())
        PlaySoundA(MAKEINTRESOURCEA(resourceOf(sound)), module(), SND_RESOURCE | SND_ASYNC);
}

void Win32Sound::playAndWait(Sound sound)
{
    if (switchedOn())
        PlaySoundA(MAKEINTRESOURCEA(resourceOf(sound)), module(), SND_RESOURCE | SND_SYNC);
}

} // namespace zarvok::win32
