// Turned captions on every control that offers them: painting one measures the turned text,
// which moves the caption's text offsets and tells the control while it paints. The paint must
// run to its end with its canvas as it set it up, and the next paint must show the same picture.

#include "ControlsTestSupport.h"

#include "controls/base/NuvPanels.h"
#include "controls/buttons/NuvSpeedButton.h"
#include "controls/text/NuvLabel.h"
#include "platform/core/PublishedProperties.h"
#include "support/PixelPicture.h"

#include <functional>
#include <string>

namespace {

class RotatedCaptionTest : public ControlsTest {};

TEST_F(RotatedCaptionTest, TurnedCaptionsPaintTheSamePictureEveryTime) {
    const struct {
        const char* Kind;
        std::function<TControl&(TForm&)> Make;
    } kinds[] = {
        {"speed button", [](TForm& f) -> TControl& { return MakeComponent<TNuvSpeedButton>(f); }},
        {"panel fill", [](TForm& f) -> TControl& { return MakeComponent<TNuvPanelFill>(f); }},
        {"label", [](TForm& f) -> TControl& { return MakeComponent<TNuvLabel>(f); }},
    };
    for (const auto& kind : kinds)
        for (const char* angle : {"45", "90", "300"}) {
            auto form = MakeForm(TRect::FromSize(100, 100, 200, 200));
            TControl& c = kind.Make(*form);
            c.SetParent(form.get());
            c.SetBounds(10, 10, 150, 150);
            c.SetCaption("Turned text");
            const TPropInfo* prop = GetPropInfo(c, "FontFX.Angle");
            ASSERT_NE(prop, nullptr) << kind.Kind;
            ASSERT_TRUE(SetPropText(c, *prop, angle)) << kind.Kind;
            Headless.Pump();
            Headless.Pump();
            const TBitmap first = Snapshot(c);
            c.Invalidate();
            Headless.Pump();
            Headless.Pump();
            EXPECT_TRUE(SamePixels(Snapshot(c), first)) << kind.Kind << " at " << angle;
        }
}

} // namespace
