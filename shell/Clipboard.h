#pragma once

#include <windows.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace zarvok::win32 {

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

// Replaces the clipboard's contents with plain text.
inline void putOnClipboard(HWND owner, std::string_view text)
{
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!memory)
        return;
    {
        const LockedGlobal lock(memory);
        if (!lock.bytes())
            return;
        std::memcpy(lock.bytes(), text.data(), text.size());
        lock.bytes()[text.size()] = '\0';
    }
    const ClipboardSession clipboard(owner);
    if (!clipboard || !EmptyClipboard())
        return;
    // Once the clipboard has taken the memory, it is the clipboard's to free.
    if (SetClipboardData(CF_TEXT, memory.get()))
        memory.release();
}

} // namespace zarvok::win32
