/*
 * Turns events into transcript lines and decides which of them print. All of them end in
 * Transcript::line, which gathers text in a buffer until flush writes it out. ContentLine drops
 * repeats, and TextSound neither prints nor mirrors a sound while it is off.
 */
#include "rules/InfoLog.h"
#include "sim/TextPorts.h"

namespace zarvok::sim {

void Transcript::line(std::string_view head, std::string_view text)
{
    if (!file_)
        return;
    buffer_ += head;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair inside `text` must not end the line, so it is written as two visible
        // characters; a lone CR or LF is copied unchanged.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            buffer_ += "\\n";
            ++i;
        } else {
            buffer_ += text[i];
        }
    }
    buffer_ += '\n';
    // Written out once it holds more than 65536 bytes.
    if (buffer_.size() > 1 << 16)
        flush();
}

void Transcript::flush()
{
    if (!file_)
        return;
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    std::fflush(file_);
    buffer_.clear();
}

void dialogOpened(Transcript& out, int dialog, std::string_view title)
{
    out.line("dialog " + std::to_string(dialog) + " ", title);
}

void ContentLine::set(std::string_view text)
{
    // `last_` starts without a value, so a first text prints even when it is empty.
    if (last_ && *last_ == text)
        return;
    last_ = std::string(text);
    if (text.empty())
        out_.line(name_);
    else
        out_.line(name_ + " ", text);
}

void TextLog::loadRtf(Document document)
{
    out_.line(name_ + "-rtf " + std::to_string(resourceOf(document)));
}

void TextLog::cleared()
{
    out_.line(clearName_);
}

void TextLog::appended(const TypingFormat& format, std::string_view text)
{
    out_.line(name_ + " " + styleText(format) + " ", text);
}

void TextSound::play(Sound sound)
{
    if (!on_)
        return;
    out_.line("sound " + std::to_string(resourceOf(sound)));
    if (mirror_)
        mirror_->play(sound);
}

void TextSound::playAndWait(Sound sound)
{
    if (!on_)
        return;
    out_.line("sound-wait " + std::to_string(resourceOf(sound)));
    if (mirror_)
        mirror_->playAndWait(sound);
}

} // namespace zarvok::sim
