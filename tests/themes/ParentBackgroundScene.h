#pragma once
// A headless form with a parent control whose every client pixel has its own colour, and a
// windowed child on it: the scene for painting a parent's background behind the child. Kept
// apart because the window layer's vocabulary cannot share a unit with the theme services'.

#include "platform/core/Types.h"

#include <memory>

class TWinControl;

class TParentBackgroundScene {
public:
    // The child lies at ChildPos in the parent's client area.
    TParentBackgroundScene();
    ~TParentBackgroundScene();
    TParentBackgroundScene(const TParentBackgroundScene&) = delete;
    TParentBackgroundScene& operator=(const TParentBackgroundScene&) = delete;

    [[nodiscard]] TWinControl* Child() const;
    [[nodiscard]] TWinControl* Parent() const;
    // The form the parent sits on; it has no parent of its own.
    [[nodiscard]] TWinControl* Form() const;

    static constexpr TPoint ChildPos{10, 20};
    static constexpr TSize ChildSize{24, 16};
    // The colour the parent paints at a client point.
    [[nodiscard]] static TColor ParentPixel(int x, int y) { return RGB(8 * x % 256, 4 * y % 256, 0x55); }

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
