#include "app/Splash.h"

#include "ports/SoundPort.h"
#include "resource.h"
#include "win32/RichText.h"
#include "win32/Win32Module.h"

#include <mmsystem.h>

namespace zarvok::win32 {

namespace {

class SplashDialog final : public Dialog {
    bool onInit() override
    {
        loadRtfResource(item(IDC_WARNING), IDR_WARNING);
        // The main window and its Sound box do not exist yet: the music plays.
        PlaySoundA(MAKEINTRESOURCEA(resourceOf(Sound::OpeningTune)), module(), SND_RESOURCE | SND_ASYNC);
        // Both buttons are default buttons in the template, which would make
        // the last one Enter's: Enter plays, as the focus on Play! shows.
        SendMessageA(window(), DM_SETDEFID, IDOK, 0);
        return true;
    }

    bool onCommand(int id, int, HWND) override
    {
        if (id != IDOK && id != IDCANCEL)
            return false;
        end(id);
        return true;
    }

    bool onMessage(UINT message, WPARAM, LPARAM, INT_PTR&) override
    {
        if (message == WM_DESTROY)
            PlaySoundA(nullptr, nullptr, 0);
        return false;
    }
};

} // namespace

bool runSplash(ModalStack& stack)
{
    SplashDialog splash;
    return splash.run(stack, IDD_SPLASH) == IDOK;
}

} // namespace zarvok::win32
