#pragma once

#include "shell/Win32Module.h"

#include <windows.h>

#include <utility>

namespace zarvok::win32 {

// A window class of this program, registered for as long as the owner lives.
class WindowClass {
public:
    explicit WindowClass(ATOM atom) : atom_(atom) {}
    WindowClass(WindowClass&& other) noexcept : atom_(std::exchange(other.atom_, 0)) {}
    WindowClass& operator=(WindowClass&&) = delete;
    ~WindowClass()
    {
        if (atom_)
            UnregisterClassA(MAKEINTATOM(atom_), module());
    }

private:
    ATOM atom_;
};

} // namespace zarvok::win32
