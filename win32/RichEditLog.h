#pragma once

#include "ports/LogPort.h"

#include <windows.h>

namespace zarvok::win32 {

// An information log on a RichEdit 1.0 control: the typing format is the
// control's own selection format.
class RichEditLog : public LogPort {
public:
    RichEditLog() = default;
    RichEditLog(HWND dialog, int control) : control_(GetDlgItem(dialog, control)) {}

    void clear() override;
    void setColour(Colour colour) override;
    void setBold() override;
    void append(std::string_view text) override;
    void loadRtf(Document document) override;

private:
    void resetFormat();
    HWND control_ = nullptr;
};

} // namespace zarvok::win32
