#pragma once

#include <windows.h>
#include <commctrl.h>

namespace zarvok::win32 {

// What play needs from the platform before its first window: the RichEdit 1.0
// library and the common controls, loaded for as long as the owner lives.
class PlayServices {
public:
    PlayServices();
    PlayServices(const PlayServices&) = delete;
    PlayServices& operator=(const PlayServices&) = delete;
    ~PlayServices();

private:
    HMODULE richEdit_;
};

// The market list's three trend marks, from bitmap 101 with magenta as the
// transparent colour.
class TrendMarks {
public:
    TrendMarks();
    TrendMarks(const TrendMarks&) = delete;
    TrendMarks& operator=(const TrendMarks&) = delete;
    ~TrendMarks();
    HIMAGELIST handle() const { return images_; }

private:
    HIMAGELIST images_;
};

} // namespace zarvok::win32
