#pragma once

#include "ports/SoundPort.h"
#include "rules/InfoLog.h"
#include "sim/QuietViews.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zarvok::sim {

// The runner's output, one event a line, buffered; without a file it goes
// nowhere.
class Transcript {
public:
    explicit Transcript(std::FILE* file) : file_(file) {}
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;
    ~Transcript() { flush(); }

    // Writes `head`, then `text` with every CR LF shown as the two characters \n.
    void line(std::string_view head, std::string_view text = {});
    void flush();

private:
    std::FILE* file_;
    std::string buffer_;
};

// "dialog ID TITLE": the dialog made from template `dialog` opens.
void dialogOpened(Transcript& out, int dialog, std::string_view title);

// A text a dialog shows, printed as "<name> TEXT" (or "<name>" alone when
// empty) the first time it is set and then whenever it changes.
class ContentLine {
public:
    ContentLine(Transcript& out, std::string name) : out_(out), name_(std::move(name)) {}
    void set(std::string_view text);

private:
    Transcript& out_;
    std::string name_;
    std::optional<std::string> last_;
};

// One of the runner's dialog views: the quiet view `Quiet`, of which the parts
// that speak write to the transcript.
template <typename Quiet>
class TextView : public Quiet {
public:
    explicit TextView(Transcript& out) : out_(out) {}

protected:
    Transcript& out_;
};

// A log written to the transcript as "<name> STYLE TEXT" lines, with
// "<clearName>" for clearing.
class TextLog : public FormattedLog {
public:
    TextLog(Transcript& out, std::string name, std::string clearName)
        : out_(out), name_(std::move(name)), clearName_(std::move(clearName))
    {
    }
    void loadRtf(Document document) override;

protected:
    void cleared() override;
    void appended(const TypingFormat& format, std::string_view text) override;

private:
    Transcript& out_;
    std::string name_;
    std::string clearName_;
};

// The main window without a window: the lists and controls live in the game,
// so only the log speaks.
class TextMainView : public QuietMainView {
public:
    explicit TextMainView(Transcript& out) : log_(out, "log", "log-clear") {}
    LogPort& log() override { return log_; }

private:
    TextLog log_;
};

// Sounds are printed while the Sound box is ticked.
class TextSound : public SoundPort {
public:
    // `mirror`, when given, plays what is printed.
    TextSound(Transcript& out, SoundPort* mirror) : out_(out), mirror_(mirror) {}
    void setOn(bool on) { on_ = on; }
    void play(Sound sound) override;
    void playAndWait(Sound sound) override;

private:
    Transcript& out_;
    SoundPort* mirror_;
    bool on_ = true;
};

} // namespace zarvok::sim
