/*
 * Declares the settings holder. It owns a fill and a bevel through unique_ptr, created with the
 * object and never reset, and it has plain fields with defaults, each with a getter and a setter.
 * Plain setters go through Set, which calls Changed only when Store reports that the value
 * differed. SetBack and SetBevel copy into the owned objects instead of replacing them, so
 * references returned by Back and Bevel stay valid for the object's whole life.
 */
#pragma once
// Scroll-bar settings kept by another control (a memo keeps one per bar) and copied into a bar.
// Every setter that changes a value notifies, and so do changes of the owned fill and bevel.

#include "controls/lists/NuvScrollBar.h"

#include <memory>

class TNuvScrollBarObject : public TNuvObject {
public:
    explicit TNuvScrollBarObject(void* AOwner = nullptr);
    ~TNuvScrollBarObject() override;

    [[nodiscard]] std::string_view ClassName() const override { return "TNuvScrollBarObject"; }
    void Assign(const TNuvObject& Source) override;
    // Back, Bevel, Transparent, Ctl3D, ParentCtl3D, ButtonWidth, SmallChange, LargeChange,
    // AllowMousePos, BackStyle, Color, ThumbColor and BarWidth, in that order.
    void AssignToScrollBar(TNuvScrollBar& aValue) const;

    [[nodiscard]] TNuvFillObject& Back() { return *FBack; }
    [[nodiscard]] const TNuvFillObject& Back() const { return *FBack; }
    // Copies into the owned fill, whose own notice then reaches Changed through the hook set in
    // the constructor.
    void SetBack(const TNuvFillObject& Value) { FBack->Assign(Value); }
    [[nodiscard]] TScrollBarBevel& Bevel() { return *FBevel; }
    [[nodiscard]] const TScrollBarBevel& Bevel() const { return *FBevel; }
    // Takes any TNuvBevel, not only the scroll-bar kind, and copies it into the owned bevel.
    void SetBevel(const TNuvBevel& Value) { FBevel->Assign(Value); }
    [[nodiscard]] bool AllowMousePos() const { return FAllowMousePos; }
    void SetAllowMousePos(bool Value) { Set(FAllowMousePos, Value); }
    [[nodiscard]] bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { Set(FTransparent, Value); }
    [[nodiscard]] bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { Set(FCtl3D, Value); }
    [[nodiscard]] bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value) { Set(FParentCtl3D, Value); }
    [[nodiscard]] int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value) { Set(FButtonWidth, Value); }
    [[nodiscard]] int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value) { Set(FLargeChange, Value); }
    [[nodiscard]] int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value) { Set(FSmallChange, Value); }
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { Set(FCursor, Value); }
    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Set(FColor, Value); }
    [[nodiscard]] TColor ThumbColor() const { return FThumbColor; }
    void SetThumbColor(TColor Value) { Set(FThumbColor, Value); }
    [[nodiscard]] TNuvBackStyle BackStyle() const { return FBackStyle; }
    void SetBackStyle(TNuvBackStyle Value) { Set(FBackStyle, Value); }
    [[nodiscard]] int BarWidth() const { return FBarWidth; }
    void SetBarWidth(int Value) { Set(FBarWidth, Value); }

private:
    // Store writes Field and reports whether it differed. For example, calling SetBarWidth(16) on
    // a fresh object leaves Changed uncalled, because 16 is already the default.
    template <class T> void Set(T& Field, T Value) {
        if (Store(Field, Value)) Changed();
    }

    // Always set, so Back() and Bevel() dereference without a check.
    std::unique_ptr<TNuvFillObject> FBack;
    std::unique_ptr<TScrollBarBevel> FBevel;
    // Defaults: button and bar both 16 wide, a large step of 10 and a small step of 1, both
    // colours the button face.
    bool FAllowMousePos = true;
    bool FTransparent = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    int FButtonWidth = 16;
    int FLargeChange = 10;
    int FSmallChange = 1;
    TCursor FCursor = crDefault;
    TColor FColor = clBtnFace;
    TColor FThumbColor = clBtnFace;
    TNuvBackStyle FBackStyle = bsDefault;
    int FBarWidth = 16;
};
