// The toolkit controls the `control` tag creates, and the item that holds one.

#include "controls/text/NuvHTMLRender.h"

#include "platform/widgets/StdCtrls.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TControlClass {
    std::string Name;
    std::function<TControl*()> Make;
};

std::vector<TControlClass>& ControlClasses() {
    static std::vector<TControlClass> classes{
        {"TEdit", [] { return static_cast<TControl*>(new TEdit(nullptr)); }},
        {"TButton", [] { return static_cast<TControl*>(new TButton(nullptr)); }},
    };
    return classes;
}

} // namespace

bool NuvHTMLControlClassRegistered(std::string_view ClassName) {
    for (const TControlClass& c : ControlClasses())
        if (SameText(c.Name, ClassName)) return true;
    return false;
}

void NuvHTMLRegisterControlClass(std::string_view ClassName, std::function<TControl*()> Make) {
    for (TControlClass& c : ControlClasses())
        if (SameText(c.Name, ClassName)) {
            c.Make = std::move(Make);
            return;
        }
    ControlClasses().push_back({std::string(ClassName), std::move(Make)});
}

std::unique_ptr<TControl> NuvHTMLCreateControl(std::string_view ClassName) {
    for (const TControlClass& c : ControlClasses())
        if (SameText(c.Name, ClassName)) return std::unique_ptr<TControl>(c.Make());
    return nullptr;
}

TNuvHTMLControlItem::TNuvHTMLControlItem(TNuvHTMLData* AOwner, TControl* AControl, std::string AClass,
                                         std::vector<std::pair<std::string, std::string>> AProps)
    : TNuvHTMLItem(AOwner, hitControl), FControl(AControl), FClass(std::move(AClass)),
      FProps(std::move(AProps)) {}

TNuvHTMLControlItem::~TNuvHTMLControlItem() {
    delete FControl.Get();
}

std::string TNuvHTMLControlItem::GenerateHTML() const {
    std::string s = "<control vclclass=" + FClass;
    for (const auto& [n, v] : FProps)
        s += " " + n + "=" + (v.find('"') == std::string::npos ? "\"" + v + "\"" : "'" + v + "'");
    return s + ">";
}
