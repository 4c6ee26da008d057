#pragma once
// A page control on a headless form, with tab widths chosen per tab so layouts can be worked out
// by hand, unthemed (pages inset 2 pixels, no style additions) and with a fixed row height.

#include "controls/ControlsTestSupport.h"

#include "controls/containers/NuvPageControl.h"

#include <string>
#include <vector>

class TWidthPageControl : public TNuvPageControl {
public:
    using TNuvPageControl::TNuvPageControl;
    std::vector<int> Widths;
    int GetTabWidth(int Index) override {
        return std::size_t(Index) < Widths.size() ? Widths[std::size_t(Index)]
                                                  : TNuvPageControl::GetTabWidth(Index);
    }
};

class PageControlTest : public ControlsTest {
protected:
    static constexpr int R = 20;

    PageControlTest() : Form(MakeForm({0, 0, 400, 300})) {
        Pages = &MakeComponent<TWidthPageControl>(*Form);
        Pages->SetName("PageControl1");
        Pages->SetThemeMode(ttmNone);
        Pages->SetTabHeight(R);
        Pages->SetBounds(10, 10, 200, 150);
        Pages->SetParent(Form.get());
    }

    // Count pages named Tab0, Tab1, ... with captions "Page 0", ...; tab widths as given.
    void AddPages(std::vector<int> widths) {
        Pages->Widths = widths;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            TNuvTabSheet* page = Pages->AddPage();
            page->SetName("Tab" + std::to_string(i));
            page->SetCaption("Page " + std::to_string(i));
        }
        Headless.Pump();
    }
    void Paint() {
        Pages->Invalidate();
        Headless.Pump();
    }
    // The laid-out tabs in drawing order, as "index:(left,top,right,bottom)".
    std::vector<std::string> Laid() const {
        std::vector<std::string> out;
        for (const TNuvTabListItem& item : Pages->TabList())
            out.push_back(std::to_string(item.RefIndex) + ":" + Str(item.pRect));
        return out;
    }
    static std::string Str(const TRect& r) {
        return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) +
               "," + std::to_string(r.Bottom) + ")";
    }

    std::unique_ptr<TForm> Form;
    TWidthPageControl* Pages = nullptr;
};
