/*
 * Gives the main window, the sound player and the dialogs one view object apiece, all writing to
 * the same EventStream, so their events interleave there instead of running in separate queues.
 * Main window events are told apart by their kind, such as "status" or "list-add", while dialog
 * events share the kind "view" and are told apart by a dialog number and an op. The views written
 * here keep no copy of the values they pass on, so a repeated call sends a repeated event.
 * PageMirror owns them and adds the events that belong to no view: boxes, and dialogs opening and
 * ending.
 */
#include "web/PageMirror.h"

#include "web/PageChart.h"

#include <array>
#include <string>

namespace zarvok::web {

namespace {

using Event = EventStream::Event;

// Decimal channels joined by commas: red 255, green 128, blue 0 gives "255,128,0".
std::string colourText(Colour colour)
{
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

// Adds the same two fields to whichever event the caller has begun, so the status panel, the fight
// and the hospital report health in one form. It takes the event by reference, so callers need a
// named Event: a temporary would not bind.
Event& health(Event& event, const HealthShown& shown)
{
    return event.number("health", shown.health).text("colour", colourText(shown.colour));
}

// The events of one dialog's view: {"e":"view","dialog":ID,"op":OP,...}.
class DialogEvents {
protected:
    DialogEvents(EventStream& events, int dialog) : events_(events), dialog_(dialog) {}
    // Starts an event with the two fields that route it. PageFinances and PageShop both use the op
    // "notice", and only the dialog number keeps them apart, so an op name need be unique only
    // within its dialog. The event is returned by value for the caller to chain its own fields
    // onto.
    Event op(std::string_view name)
    {
        Event event = events_.event("view");
        event.number("dialog", dialog_).text("op", name);
        return event;
    }

private:
    EventStream& events_;
    int dialog_;
};

// Both lists use the same event kinds, and the "list" field, "market" or "holdings", says which
// one is meant. Rows are identified by their good, never by a position.
class PageMain : public MainView {
public:
    explicit PageMain(EventStream& events) : events_(events), log_(events, "main") {}
    LogPort& log() override { return log_; }
    void showControls(const MainControls& c) override
    {
        events_.event("controls")
            .flag("tomorrow", c.tomorrow)
            .flag("finances", c.finances)
            .flag("shopping", c.shopping)
            .flag("hospital", c.hospital)
            .flag("marketList", c.marketList)
            .flag("holdingsList", c.holdingsList)
            .flag("buy", c.buy)
            .flag("sell", c.sell)
            .flag("dump", c.dump)
            .text("newGameLabel", c.newGameLabel)
            .text("tomorrowLabel", c.tomorrowLabel);
    }
    void showStatus(const StatusPanel& s) override
    {
        // Named rather than chained to the end, because health() needs an event it can refer to.
        Event event = events_.event("status");
        event.text("cash", s.cash)
            .text("bank", s.bank)
            .text("debt", s.debt)
            .text("day", s.day)
            .text("rank", s.rank)
            .text("holdingsCaption", s.holdingsCaption);
        health(event, s.health);
    }
    void marketCleared() override { events_.event("list-clear").text("list", "market"); }
    void marketFilled() override { events_.event("list-filled").text("list", "market"); }
    // The parameter hides the member function of the same name, so the helper is reached through
    // this->.
    void marketAppended(const ListRow& row) override { this->row("list-add", "market", row); }
    void marketUpdated(const ListRow& row) override { this->row("list-update", "market", row); }
    void holdingsCleared() override { events_.event("list-clear").text("list", "holdings"); }
    void holdingsAppended(const ListRow& row) override { this->row("list-add", "holdings", row); }
    void holdingsUpdated(const ListRow& row) override { this->row("list-update", "holdings", row); }
    void holdingsRemoved(int good) override { events_.event("list-remove").text("list", "holdings").number("good", good); }
    void showSelection(MainList list, std::optional<int> good) override
    {
        // An empty selection goes out as good -1, so the field is present either way: good 3 sends
        // 3, no good sends -1.
        events_.event("list-select")
            .text("list", list == MainList::Market ? "market" : "holdings")
            .number("good", good.value_or(-1));
    }

private:
    // An added and an updated row carry the same full set of fields, so an update replaces whole
    // rows and needs no knowledge of which cell changed.
    void row(std::string_view kind, std::string_view list, const ListRow& row)
    {
        events_.event(kind)
            .text("list", list)
            .number("good", row.good)
            .text("name", row.name)
            .text("qty", row.qty)
            .text("price", row.price)
            .number("trend", row.trend);
    }

    EventStream& events_;
    PageLog log_;
};

// The two calls differ only in the "wait" flag. Neither method has a wait of its own: playAndWait
// marks the event and leaves the waiting to whoever handles it.
class PageSound : public SoundPort {
public:
    explicit PageSound(EventStream& events) : events_(events) {}
    void play(Sound sound) override { events_.event("sound").number("id", resourceOf(sound)).flag("wait", false); }
    void playAndWait(Sound sound) override
    {
        events_.event("sound").number("id", resourceOf(sound)).flag("wait", true);
    }

private:
    EventStream& events_;
};

// DialogEvents is a private base here, as in the other dialog views: op() serves the class itself,
// while callers see just the view interface. The dialog's resource number is fixed once, in the
// constructor.
class PagePrompt : public QuantityPromptView, DialogEvents {
public:
    explicit PagePrompt(EventStream& events) : DialogEvents(events, IDD_PROMPT) {}
    void setCaption(std::string_view t) override { op("caption").text("text", t); }
    void setMessage(std::string_view t) override { op("message").text("text", t); }
    void setQuestion(std::string_view t) override { op("question").text("text", t); }
    void setNumberText(std::string_view t) override { op("number").text("text", t); }
    void enableOk(bool on) override { op("enable-ok").flag("on", on); }
};

class PageFinances : public FinancesView, DialogEvents {
public:
    explicit PageFinances(EventStream& events) : DialogEvents(events, IDD_FINANCES) {}
    void showBalances(std::string_view cash, std::string_view bank) override
    {
        op("balances").text("cash", cash).text("bank", bank);
    }
    void enableChoices(bool deposits, bool withdrawals) override
    {
        op("enable-choices").flag("deposits", deposits).flag("withdrawals", withdrawals);
    }
    void enableAmount(bool on) override { op("enable-amount").flag("on", on); }
    void enableDoIt(bool on) override { op("enable-doit").flag("on", on); }
    // No choice is sent as -1, the same convention as for an empty list selection.
    void checkChoice(std::optional<int> choice) override { op("check").number("choice", choice.value_or(-1)); }
    void focusChoice(int choice) override { op("focus").number("choice", choice); }
    void setAmountText(std::string_view t) override { op("amount").text("text", t); }
    void addLoanRow(const LoanRow& row) override { loan("loan-add", row); }
    void updateLoanRow(const LoanRow& row) override { loan("loan-update", row); }
    void showDebt(std::string_view total) override { op("debt").text("text", total); }
    void enableLoanButtons(bool borrow, bool repay) override
    {
        op("enable-loans").flag("borrow", borrow).flag("repay", repay);
    }
    void setNotice(std::string_view t) override { op("notice").text("text", t); }

private:
    // Shared by adding and updating, which differ only in the op name. Each sends the complete
    // row, with the shark's number telling which row it is.
    void loan(std::string_view name, const LoanRow& row)
    {
        op(name)
            .number("shark", row.shark)
            .text("name", row.name)
            .text("pays", row.pays)
            .text("rate", row.rate)
            .text("days", row.days)
            .text("debt", row.debt)
            .text("daysLeft", row.daysLeft);
    }
};

class PageVisit : public VisitView, DialogEvents {
public:
    explicit PageVisit(EventStream& events) : DialogEvents(events, IDD_VISIT) {}
    void setTitle(std::string_view t) override { op("title").text("text", t); }
    void setIcon(int icon) override { op("icon").number("icon", icon); }
    void setStory(std::string_view t) override { op("story").text("text", t); }
    void enableButtons(bool repay, bool dontPay, bool close) override
    {
        op("enable").flag("repay", repay).flag("dontPay", dontPay).flag("close", close);
    }
};

// Has a log of its own, named "fight". Its lines travel as log events with that name and not as
// ops of this dialog, so they are kept apart from the main window's log by name alone.
class PageFight : public FightView, DialogEvents {
public:
    explicit PageFight(EventStream& events) : DialogEvents(events, IDD_FIGHT), log_(events, "fight") {}
    void setTitle(std::string_view t) override { op("title").text("text", t); }
    void setEnemyName(std::string_view t) override { op("enemy").text("text", t); }
    void setLeft(std::int32_t left) override { op("left").number("left", left); }
    void showHealth(const HealthShown& h) override
    {
        // op() returns a temporary, which health() cannot take by reference, so the event is given
        // a name first.
        Event event = op("health");
        health(event, h);
    }
    void showButtons(const FightButtons& b) override
    {
        op("buttons")
            .flag("surrender", b.surrender)
            .flag("run", b.run)
            .flag("bribe", b.bribe)
            .flag("fight", b.fight)
            .flag("close", b.close);
    }
    void showWeapons(const std::vector<WeaponRow>& rows) override
    {
        // The list is sent as a clear followed by one op per weapon, in the order of the vector.
        // Two rows make three events; an empty vector sends the clear alone and so empties the
        // list.
        op("weapons-clear");
        for (const WeaponRow& row : rows)
            op("weapon").number("row", row.row).text("name", row.name).text("ammo", row.ammo);
    }
    void showAmmo(int row, std::string_view ammo) override { op("ammo").number("row", row).text("ammo", ammo); }
    LogPort& log() override { return log_; }
    // Sends nothing: log lines go out as they are appended, and no drawing is done on this side.
    void repaintLog() override {}

private:
    PageLog log_;
};

// The player's rows are addressed by key in all their ops, so the key sent with "mine-add" is the
// one that later "mine-qty" and "mine-remove" events refer to.
class PageShop : public ShopView, DialogEvents {
public:
    explicit PageShop(EventStream& events) : DialogEvents(events, IDD_SHOP) {}
    void addStoreRow(const StoreRow& row) override
    {
        op("store-add").number("key", row.key.value).text("name", row.name).text("type", row.type).text("price", row.price);
    }
    void addMineRow(const MineRow& row) override
    {
        op("mine-add")
            .number("key", row.key.value)
            .text("name", row.name)
            .text("type", row.type)
            .text("qty", row.qty)
            .text("sellFor", row.sellFor);
    }
    void setMineQty(ShopKey key, std::string_view qty) override { op("mine-qty").number("key", key.value).text("qty", qty); }
    void removeMineRow(ShopKey key) override { op("mine-remove").number("key", key.value); }
    void setNotice(std::string_view t) override { op("notice").text("text", t); }
    void setCash(std::string_view t) override { op("cash").text("text", t); }
    void enableBuy(bool on) override { op("enable-buy").flag("on", on); }
    void enableSell(bool on) override { op("enable-sell").flag("on", on); }
};

class PageHospital : public HospitalView, DialogEvents {
public:
    explicit PageHospital(EventStream& events) : DialogEvents(events, IDD_HOSPITAL) {}
    void setSliderRange(int low, int high) override { op("range").number("low", low).number("high", high); }
    void setSliderPosition(int at) override { op("position").number("at", at); }
    void setCash(std::string_view t) override { op("cash").text("text", t); }
    void showHealth(const HealthShown& h) override
    {
        Event event = op("health");
        health(event, h);
    }
    void setCost(std::string_view t) override { op("cost").text("text", t); }
    void enableOk(bool on) override { op("enable-ok").flag("on", on); }
};

class PageName : public NameView, DialogEvents {
public:
    explicit PageName(EventStream& events) : DialogEvents(events, IDD_NAME) {}
    void setNameText(std::string_view t) override { op("name").text("text", t); }
    void enableOk(bool on) override { op("enable-ok").flag("on", on); }
};

// A row's place is what selectRow later refers to. "place" is sent as a number, while "number",
// like the other cells, is ready-made text.
class PageHighScores : public HighScoresView, DialogEvents {
public:
    explicit PageHighScores(EventStream& events) : DialogEvents(events, IDD_HIGHSCORES) {}
    void addRow(const HighScoreRow& row) override
    {
        op("row")
            .number("place", row.place)
            .text("number", row.number)
            .text("score", row.score)
            .text("name", row.name)
            .text("rank", row.rank)
            .text("days", row.days);
    }
    void selectRow(int place) override { op("select").number("place", place); }
    void enableCode(bool on) override { op("enable-code").flag("on", on); }
    void setCode(std::string_view code) override { op("code").text("text", code); }
    // Touches no clipboard here; the text is handed on with the op "copy".
    void copyToClipboard(std::string_view t) override { op("copy").text("text", t); }
};

} // namespace

// Sends the document's resource number and none of its text, so the receiver must be able to find
// the document by that number.
void PageLog::loadRtf(Document document)
{
    events_.event("log-rtf").text("log", name_).number("document", resourceOf(document));
}

void PageLog::cleared()
{
    events_.event("log-clear").text("log", name_);
}

// A format without a colour sends the word "auto" in place of the three channels, so a reader of
// this field must accept both "auto" and a form like "255,0,0".
void PageLog::appended(const TypingFormat& format, std::string_view text)
{
    events_.event("log")
        .text("log", name_)
        .text("colour", format.colour ? colourText(*format.colour) : "auto")
        .flag("bold", format.bold)
        .text("text", text);
}

// Defined here so that the header need not know the view classes. The members keep references to
// the stream, and the chart also to its data, so both must outlive this object.
struct PageMirror::Views {
    Views(EventStream& events, ChartData& chartData)
        : main(events), chart(chartData, events), sound(events), prompt(events), finances(events), visit(events), fight(events),
          shop(events), hospital(events), name(events), highScores(events)
    {
    }
    PageMain main;
    PageChart chart;
    PageSound sound;
    PagePrompt prompt;
    PageFinances finances;
    PageVisit visit;
    PageFight fight;
    PageShop shop;
    PageHospital hospital;
    PageName name;
    PageHighScores highScores;
};

PageMirror::PageMirror(EventStream& events, ChartData& chart)
    : events_(events), views_(std::make_unique<Views>(events, chart))
{
}

// Defaulted here and not in the header, because unique_ptr needs the complete Views type to delete
// it.
PageMirror::~PageMirror() = default;

// This and the accessors below return references into views_: the same object on each call, valid
// as long as the mirror lives.
MainView& PageMirror::mainView() { return views_->main; }
ChartPort& PageMirror::chart() { return views_->chart; }
SoundPort& PageMirror::sound() { return views_->sound; }
QuantityPromptView& PageMirror::prompt() { return views_->prompt; }
FinancesView& PageMirror::finances() { return views_->finances; }
VisitView& PageMirror::visit() { return views_->visit; }
FightView& PageMirror::fight() { return views_->fight; }
ShopView& PageMirror::shop() { return views_->shop; }
HospitalView& PageMirror::hospital() { return views_->hospital; }
NameView& PageMirror::name() { return views_->name; }
HighScoresView& PageMirror::highScores() { return views_->highScores; }

void PageMirror::boxShown(std::string_view text, BoxButtons buttons, BoxIcon icon)
{
    // Indexed by the enumerator's value, so the words must stand in the order of BoxIcon: value 1
    // sends "question". A new icon needs its word at the matching place, since the index is not
    // checked.
    constexpr std::array icons{"none", "question", "information"};
    events_.event("box")
        .text("text", text)
        .text("buttons", buttons == BoxButtons::YesNo ? "yesno" : "ok")
        .text("icon", icons[static_cast<int>(icon)]);
}

// Has the form of a prompt op, but is built by hand because op() is not accessible outside the
// dialog views.
void PageMirror::promptMaximum(std::int32_t maximum)
{
    events_.event("view").number("dialog", IDD_PROMPT).text("op", "maximum").number("maximum", maximum);
}

// Opening and ending are event kinds of their own, not ops of a view. They carry the same dialog
// number as the view events, which ties the two together.
void PageMirror::dialogOpened(int dialog)
{
    events_.event("open").number("dialog", dialog);
}

void PageMirror::dialogEnded(int dialog, int result)
{
    events_.event("end").number("dialog", dialog).number("result", result);
}

} // namespace zarvok::web
