/*
 * Turns parsed dialog templates and a header's names into JavaScript source text. dialogsScript
 * sorts the templates by id; for each, one record overload writes the dialog's own fields and
 * calls the other for its controls, which asks columnsOf for list view columns. Values pass
 * through nlohmann's ordered_json, so keys come out in the order they are set here and strings are
 * escaped by dump(). idsScript stands apart: it looks up the header's names one by one and keeps
 * those that come to a number.
 */
#include "tools/webgen/DialogsScript.h"

#include "resources/ListColumns.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace zarvok::webgen {

namespace {

using Json = nlohmann::ordered_json;

// A list view's columns, as the Windows dialog adds them: [{"title", "width", "right"}, ...]; none for other controls.
Json columnsOf(const Dialog& dialog, const Control& control)
{
    const auto list = std::ranges::find_if(listViewColumns, [&](const ListViewColumns& entry) {
        return entry.dialog == dialog.id && entry.control == control.id;
    });
    // Null, not an empty array, so that record() can tell there is nothing to write and leaves the
    // key out.
    if (list == listViewColumns.end())
        return nullptr;
    Json columns = Json::array();
    for (const ListColumn& column : list->columns)
        columns.push_back({{"title", column.title}, {"width", column.width}, {"right", column.rightAligned}});
    return columns;
}

Json record(const Dialog& dialog, const Control& control)
{
    Json out = {{"kind", control.kind}, {"className", control.className}, {"text", control.text}};
    // The image's kind serves as the key: an icon with id 5 gives "icon": 5.
    if (control.image)
        out[control.image->kind] = control.image->id;
    out["id"] = control.id;
    if (!control.idName.empty())
        out["idName"] = control.idName;
    out["x"] = control.x;
    out["y"] = control.y;
    out["width"] = control.width;
    out["height"] = control.height;
    out["style"] = control.style;
    out["exStyle"] = control.exStyle;
    if (Json columns = columnsOf(dialog, control); !columns.is_null())
        out["columns"] = std::move(columns);
    return out;
}

// The template's record with its controls one a line.
std::string record(const Dialog& dialog)
{
    Json head = {{"id", dialog.id}};
    if (!dialog.name.empty())
        head["name"] = dialog.name;
    head["caption"] = dialog.caption;
    head["width"] = dialog.width;
    head["height"] = dialog.height;
    // A template without a font still gets the key, as "font": null, while an empty name gets no
    // key.
    head["font"] = dialog.font ? Json{{"size", dialog.font->size}, {"face", dialog.font->face}} : Json(nullptr);
    head["style"] = dialog.style;
    head["exStyle"] = dialog.exStyle;
    std::string out = head.dump();
    // Takes off the '}' that dump() ends with, leaving the object open for the controls appended
    // by hand; the "]}" at the end closes both.
    out.pop_back();
    out += ",\"controls\":[";
    for (std::size_t i = 0; i < dialog.controls.size(); ++i)
        out += (i == 0 ? "\n  " : ",\n  ") + record(dialog, dialog.controls[i]).dump();
    return out + "]}";
}

} // namespace

std::string dialogsScript(std::span<const Dialog> dialogs)
{
    std::vector<const Dialog*> byId;
    for (const Dialog& dialog : dialogs)
        byId.push_back(&dialog);
    // Sorts pointers, so the caller's order is untouched and no dialog is copied. Dialogs with
    // equal ids come in no fixed order.
    std::ranges::sort(byId, {}, &Dialog::id);
    std::string out = "var zarvokDialogs = {";
    for (std::size_t i = 0; i < byId.size(); ++i)
        out += (i == 0 ? "\n\"" : ",\n\"") + std::to_string(byId[i]->id) + "\": " + record(*byId[i]);
    return out + "\n};\n";
}

std::string idsScript(const ResourceNames& names)
{
    std::string out = "var zarvokIds = {";
    // The index cannot decide the comma here, since names may be skipped before the first one is
    // written.
    bool first = true;
    for (const std::string& name : names.defined()) {
        std::optional<long> value;
        try {
            value = names.find(name);
        } catch (const std::runtime_error&) {
            continue; // a guard or a text, no number
        }
        if (!value)
            continue;
        out += (first ? "\n\"" : ",\n\"") + name + "\": " + std::to_string(*value);
        first = false;
    }
    return out + "\n};\n";
}

} // namespace zarvok::webgen
