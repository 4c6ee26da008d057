#pragma once
// What a label needs of the pack's status bar it lies on: the gap the bar keeps between the
// controls it carries. The bar itself (its panels and layout) is the container's business; any
// container that carries controls along a status bar answers this.

class INuvStatusBar {
public:
    virtual ~INuvStatusBar() = default;
    // Pixels the bar keeps free before a control's content.
    [[nodiscard]] virtual int ControlGap() const = 0;
};
