#pragma once

#include "controls/ChartData.h"
#include "rules/InfoLog.h"
#include "sim/WindowMirror.h"
#include "web/EventStream.h"

#include <memory>
#include <string_view>

namespace zarvok::web {

// A log that tells the page each line with its format; `name` says which log.
class PageLog : public FormattedLog {
public:
    PageLog(EventStream& events, std::string_view name) : events_(events), name_(name) {}
    void loadRtf(Document document) override;

protected:
    void cleared() override;
    void appended(const TypingFormat& format, std::string_view text) override;

private:
    EventStream& events_;
    std::string_view name_;
};

// The windows as events for the page: each view call becomes one event, named
// after the call, carrying its values. PageMirror.cpp lists them all; the
// page (web/page/) draws them.
class PageMirror : public sim::WindowMirror {
public:
    // The main window's chart shows `chart`.
    PageMirror(EventStream& events, ChartData& chart);
    PageMirror(const PageMirror&) = delete;
    PageMirror& operator=(const PageMirror&) = delete;
    ~PageMirror() override;

    MainView& mainView() override;
    ChartPort& chart() override;
    SoundPort& sound() override;
    void boxShown(std::string_view text, BoxButtons buttons, BoxIcon icon) override;
    void dialogOpened(int dialog) override;
    void dialogEnded(int dialog, int result) override;
    QuantityPromptView& prompt() override;
    void promptMaximum(std::int32_t maximum) override;
    FinancesView& finances() override;
    VisitView& visit() override;
    FightView& fight() override;
    ShopView& shop() override;
    HospitalView& hospital() override;
    NameView& name() override;
    HighScoresView& highScores() override;

private:
    struct Views;
    EventStream& events_;
    std::unique_ptr<Views> views_;
};

} // namespace zarvok::web
