#pragma once
// A button bar on a headless form, unthemed and without a bevel, 150 pixels wide: seven sections
// "NuvButtonBar" and "Section2" to "Section7", the first with the items "Item1" to "Item7".
// With the default heights (buttons 20, large items 60) and a height of 579 every item of the
// first section fits: the item area runs from 21 to 458 and item j starts at 21 + 60 * j.

#include "controls/ControlsTestSupport.h"

#include "controls/containers/NuvButtonBar.h"

#include <string>

class ButtonBarTest : public ControlsTest {
protected:
    static constexpr int W = 150;

    explicit ButtonBarTest(int height = 579) : Form(MakeForm({0, 0, 400, 600})) {
        Bar = &MakeComponent<TNuvButtonBar>(*Form);
        Bar->SetName("NuvButtonBar1");
        Bar->SetBounds(0, 0, W, height);
        Bar->SetParent(Form.get());
        Bar->AddNamedSection("NuvButtonBar");
        for (int i = 2; i <= 7; ++i) Bar->AddNamedSection("Section" + std::to_string(i));
        for (int j = 1; j <= 7; ++j) Bar->AddNamedItemToSection(0, "Item" + std::to_string(j));
        Headless.Pump();
    }

    void Paint() {
        Bar->Invalidate();
        Headless.Pump();
    }
    // The centre of item j of the open section, by the layout above.
    static TPoint ItemCentre(int j) { return {W / 2, 21 + 60 * j + 30}; }
    std::string Items() const {
        std::string out;
        const TNuvButtonBarSection& s = Bar->Sections(Bar->Open());
        for (int j = 0; j < s.ItemCount(); ++j) out += (j ? "," : "") + s.Items(j).Caption();
        return out;
    }
    TColor Px(int x, int y) { return PixelAt(*Bar, {x, y}); }

    std::unique_ptr<TForm> Form;
    TNuvButtonBar* Bar = nullptr;
};
