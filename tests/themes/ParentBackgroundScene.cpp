/*
 * Builds the headless scene the header declares: a form at (100, 100, 300, 250), a
 * pattern-painting parent at (5, 7, 85, 67) on it (80 by 60 pixels), and a plain child inside that
 * parent at ChildPos (10, 20), sized 24 by 16. TPatternControl paints each client pixel with
 * ParentPixel, so a pixel copied from the parent's background can be traced back to its parent
 * coordinate. The constructor shows the form and pumps the headless desktop. The destructor
 * destroys the form and pumps again.
 */
#include "ParentBackgroundScene.h"

#include "platform/forms/Forms.h"
#include "platform/forms/HeadlessDesktop.h"

namespace {

class TPatternControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    // Paints pixel by pixel across the whole client rectangle, so every point carries its own
    // ParentPixel colour.
    void Paint() override {
        const TRect r = ClientRect();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                Canvas().SetPixel(x, y, TParentBackgroundScene::ParentPixel(x, y));
    }
};

} // namespace

struct TParentBackgroundScene::TImpl {
    std::unique_ptr<TForm> Form;
    TPatternControl* Parent = nullptr;
    TCustomControl* Child = nullptr;
};

TParentBackgroundScene::TParentBackgroundScene() : FImpl(std::make_unique<TImpl>()) {
    THeadlessDesktop& headless = UseHeadlessBackend();
    FImpl->Form = std::make_unique<TForm>(nullptr);
    FImpl->Form->SetBoundsRect({100, 100, 300, 250});
    FImpl->Parent = &MakeComponent<TPatternControl>(*FImpl->Form);
    FImpl->Parent->SetBoundsRect({5, 7, 85, 67});
    FImpl->Parent->SetParent(FImpl->Form.get());
    FImpl->Child = &MakeComponent<TCustomControl>(*FImpl->Form);
    FImpl->Child->SetBoundsRect(TRect::FromSize(ChildPos.X, ChildPos.Y, ChildSize.cx, ChildSize.cy));
    // The child is parented to the pattern control, not the form, so its background is the
    // parent's pattern.
    FImpl->Child->SetParent(FImpl->Parent);
    FImpl->Form->Show();
    headless.Pump();
}

TParentBackgroundScene::~TParentBackgroundScene() {
    FImpl->Form.reset();
    UseHeadlessBackend().Pump();
}

TWinControl* TParentBackgroundScene::Child() const {
    return FImpl->Child;
}

TWinControl* TParentBackgroundScene::Parent() const {
    return FImpl->Parent;
}

TWinControl* TParentBackgroundScene::Form() const {
    return FImpl->Form.get();
}
