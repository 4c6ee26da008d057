// The toolkit controls the `control` tag creates, and the item that holds one.

#include "controls/text/NuvHTMLRender.h"

#include "platform/StdCtrls.h"

#include <array>
#include <functional>
#include <string_view>

namespace {

struct TControlClass {
    std::string_view Name;
    std::function<TControl*()> Make;
};

const std::array<TControlClass, 2>& ControlClasses() {
    static const std::array<TControlClass, 2> classes{{
        {"TEdit", [] { return static_cast<TControl*>(new TEdit(nullptr)); }},
        {"TButton", [] { return static_cast<TControl*>(new TButton(nullptr)); }},
    }};
    return classes;
}

} // namespace

bool NuvHTMLControlClassRegistered(std::string_view ClassName) {
    for (const TControlClass& c : ControlClasses())
        if (SameText(c.Name, ClassName)) return true;
    return false;
}

std::unique_ptr<TControl> NuvHTMLCreateControl(std::string_view ClassName) {
    for (const TControlClass& c : ControlClasses())
        if (SameText(c.Name, ClassName)) return std::unique_ptr<TControl>(c.Make());
    return nullptr;
}

TNuvHTMLControlItem::TNuvHTMLControlItem(TNuvHTMLData* AOwner, TControl* AControl, std::string AClass,
                                         std::vector<std::pair<std::string, std::string>> AProps)
    : TNuvHTMLItem(AOwner, hitControl), FControl(AControl), FClass(std::move(AClass)), FProps(std::move(AProps)) {}

TNuvHTMLControlItem::~TNuvHTMLControlItem() {
    delete FControl.Get();
}

std::string TNuvHTMLControlItem::GenerateHTML() const {
    std::string s = "<control vclclass=" + FClass;
    for (const auto& [n, v] : FProps)
        s += " " + n + "=" + (v.find('"') == std::string::npos ? "\"" + v + "\"" : "'" + v + "'");
    return s + ">";
}
