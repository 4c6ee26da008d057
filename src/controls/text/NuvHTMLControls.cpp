// The toolkit controls the `control` tag creates, and the item that holds one.

#include "controls/text/NuvHTMLRender.h"

#include "controls/buttons/NuvCheckBox.h"
#include "controls/buttons/NuvRadioButton.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/windows/Messages.h"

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
        {"TNuvCheckBox", [] { return static_cast<TControl*>(new TNuvCheckBox(nullptr)); }},
        {"TNuvRadioButton", [] { return static_cast<TControl*>(new TNuvRadioButton(nullptr)); }},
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
      FProps(std::move(AProps)) {
    if (!AControl) return;
    // Watched through its messages rather than an event of its own, which stays the
    // application's: the item hears every text change whatever the control's class.
    AControl->WindowProc = [this, proc = std::move(AControl->WindowProc)](TMessage& m) {
        if (proc) proc(m);
        if (m.Msg == CM_TEXTCHANGED) TextChanged();
    };
}

TNuvHTMLControlItem::~TNuvHTMLControlItem() {
    if (TControl* c = FControl.Get()) {
        // It goes with the item: what it says on its way out is no change of the text.
        c->WindowProc = [c](TMessage& m) { c->WndProc(m); };
        delete c;
    }
}

void TNuvHTMLControlItem::TextChanged() {
    TNuvHTMLRender* render = Owner() ? Owner()->Render() : nullptr;
    if (render && render->OnInputItemTextChanged) render->OnInputItemTextChanged(render, this);
}

std::string TNuvHTMLControlItem::GenerateHTML() const {
    std::string s = "<control vclclass=" + FClass;
    for (const auto& [n, v] : FProps)
        s += " " + n + "=" + (v.find('"') == std::string::npos ? "\"" + v + "\"" : "'" + v + "'");
    return s + ">";
}
