#pragma once

#include "win32/Win32Module.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

// Owners of the system's handles: each releases its handle with itself and
// cannot be copied.
namespace zarvok::win32 {

// Owns a pen, brush, font or bitmap.
class GdiObject {
public:
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GdiObject& operator=(GdiObject&&) = delete;
    ~GdiObject()
    {
        if (object_)
            DeleteObject(object_);
    }
    HGDIOBJ handle() const { return object_; }

private:
    HGDIOBJ object_;
};

// Selects an object into a device context and puts back what was there.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

class MemoryDc {
public:
    MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() { DeleteDC(dc_); }
    HDC handle() const { return dc_; }

private:
    HDC dc_;
};

// A popup menu, destroyed with its owner.
class PopupMenu {
public:
    PopupMenu() : menu_(CreatePopupMenu()) {}
    PopupMenu(PopupMenu&& other) noexcept : menu_(std::exchange(other.menu_, nullptr)) {}
    PopupMenu& operator=(PopupMenu&&) = delete;
    ~PopupMenu()
    {
        if (menu_)
            DestroyMenu(menu_);
    }
    HMENU handle() const { return menu_; }

private:
    HMENU menu_;
};

// Keeps the caller's text and background colours and modes.
class SavedColours {
public:
    explicit SavedColours(HDC dc)
        : dc_(dc), text_(GetTextColor(dc)), background_(GetBkColor(dc)), mode_(GetBkMode(dc))
    {
    }
    SavedColours(const SavedColours&) = delete;
    SavedColours& operator=(const SavedColours&) = delete;
    ~SavedColours()
    {
        SetTextColor(dc_, text_);
        SetBkColor(dc_, background_);
        SetBkMode(dc_, mode_);
    }

private:
    HDC dc_;
    COLORREF text_;
    COLORREF background_;
    int mode_;
};

// A WM_PAINT's device context, from BeginPaint to EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC dc() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// The clipboard, open for as long as this lives.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession()
    {
        if (open_)
            CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

struct GlobalFreer {
    void operator()(void* memory) const { GlobalFree(memory); }
};
using GlobalMemory = std::unique_ptr<void, GlobalFreer>;

// Global memory, locked for as long as this lives.
class LockedGlobal {
public:
    explicit LockedGlobal(const GlobalMemory& memory) : memory_(memory.get()), bytes_(GlobalLock(memory_)) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal()
    {
        if (bytes_)
            GlobalUnlock(memory_);
    }
    char* bytes() const { return static_cast<char*>(bytes_); }

private:
    void* memory_;
    void* bytes_;
};

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A kernel handle (a file, a process, a thread).
class KernelHandle {
public:
    explicit KernelHandle(HANDLE handle) : handle_(handle) {}
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;
    ~KernelHandle()
    {
        if (valid())
            CloseHandle(handle_);
    }
    bool valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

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
