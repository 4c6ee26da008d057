#pragma once
// The bound label: a simple label that stands beside an edit or a combo box and keeps its place
// there. The control holds one TNuvBoundLabelLink, which makes the label when it is first asked
// for, puts it beside the control whenever the control moves, changes size or parent or has
// been loaded, and forgets it when the label leaves the form. The label belongs to the control's
// owner (the form), as a label put there by hand would; the control frees it when it goes away
// itself.
//
// Place, from the control's bounds (L, T, W, H), the label's size (w, h) and the spacing s:
//   lpAbove  (L, T - h - s)
//   lpBelow  (L, T + H + s)
//   lpLeft   (L - w - s, T + (H - h) / 2)
//   lpRight  (L + W + s, T + (H - h) / 2)
// The label sizes itself to its caption; a new size places it again, so a longer caption on
// the left grows away from the control.

#include "controls/text/NuvSimpleLabel.h"
#include "platform/core/Types.h"

#include <string>

#define NUV_LABEL_POSITION_VALUES(V) V(lpAbove) V(lpBelow) V(lpLeft) V(lpRight)
NUV_ENUMERATION(TNuvLabelPosition, NUV_LABEL_POSITION_VALUES)

[[nodiscard]] const TEnumInfo& NuvLabelPositionInfo();

class TNuvBoundLabelLink;

class TNuvBoundLabel : public TNuvSimpleLabel {
    NUV_CLASS_INFO(TNuvSimpleLabel)

public:
    explicit TNuvBoundLabel(TComponent* AOwner);
    ~TNuvBoundLabel() override;

    // The control the label stands beside; nullptr once it is no longer bound.
    [[nodiscard]] TControl* BoundControl() const;

protected:
    void Resize() override;

private:
    friend class TNuvBoundLabelLink;
    TNuvBoundLabelLink* FLink = nullptr;
};

class TNuvBoundLabelLink {
public:
    explicit TNuvBoundLabelLink(TControl& Control) : FControl(Control) {}
    TNuvBoundLabelLink(const TNuvBoundLabelLink&) = delete;
    TNuvBoundLabelLink& operator=(const TNuvBoundLabelLink&) = delete;
    // Lets the label go (it stays with its owner); Release, called by the control while it is
    // still whole, frees it.
    ~TNuvBoundLabelLink();

    [[nodiscard]] TControl& Control() const { return FControl; }
    [[nodiscard]] TNuvBoundLabel* Label() const { return FEditLabel.Get(); }
    [[nodiscard]] bool HasBoundLabel() const { return FHasBoundLabel && Label(); }

    // Makes the label when there is none yet, then places it.
    TNuvBoundLabel& Setup();
    // Empty without a label; setting an empty caption makes no label.
    [[nodiscard]] std::string Caption() const;
    void SetCaption(const std::string& Value);
    [[nodiscard]] TNuvLabelPosition Position() const { return FLabelPosition; }
    void SetPosition(TNuvLabelPosition Value);
    [[nodiscard]] int Spacing() const { return FLabelSpacing; }
    // Kept within the control coordinates' range.
    void SetSpacing(int Value);
    // On, the label shows and is enabled while the control is (on by default).
    [[nodiscard]] bool Sync() const { return FLabelSync; }
    void SetSync(bool Value);

    // Puts the label beside the control: the control's parent and the place of the position
    // rule. Nothing without a label or while the control loads or goes away.
    void Place();
    // With Sync, the control's visibility and enabled state go to the label. Only when they
    // change (and when the label is made): a label hidden by hand stays hidden while the
    // control merely moves.
    void SyncState();
    // From the control's Notification: a label that leaves its owner or is destroyed is
    // forgotten.
    void Notification(TComponent* AComponent, TOperation Operation);
    // Frees the label, unless its owner is going away and frees it anyway. For the control's
    // destructor.
    void Release();

    // Where the label goes for the control's bounds and the label's size.
    [[nodiscard]] static TPoint LabelOrigin(const TRect& Control, TSize Label, TNuvLabelPosition Position,
                                            int Spacing);

private:
    friend class TNuvBoundLabel;
    void Unbind();

    TControl& FControl;
    TComponentRef<TNuvBoundLabel> FEditLabel;
    TNuvLabelPosition FLabelPosition = lpAbove;
    int FLabelSpacing = 3;
    bool FLabelSync = true;
    bool FHasBoundLabel = false;
    bool FPlacing = false;
};

// What a control with a bound label offers: the label and its settings under one set of names,
// which NuvPublishBoundLabel publishes. The control derives from it next to its control base and
// calls the link (FEditLabel) where it moves, loads, changes parent or goes away.
class TNuvBoundLabelHost {
public:
    void SetupEditLabel() { FEditLabel.Setup(); }
    [[nodiscard]] TNuvBoundLabel* EditLabel() const { return FEditLabel.Label(); }
    [[nodiscard]] bool HasBoundLabel() const { return FEditLabel.HasBoundLabel(); }
    [[nodiscard]] std::string EditLabelCaption() const { return FEditLabel.Caption(); }
    void SetEditLabelCaption(const std::string& Value) { FEditLabel.SetCaption(Value); }
    [[nodiscard]] TNuvLabelPosition LabelPosition() const { return FEditLabel.Position(); }
    void SetLabelPosition(TNuvLabelPosition Value) { FEditLabel.SetPosition(Value); }
    [[nodiscard]] int LabelSpacing() const { return FEditLabel.Spacing(); }
    void SetLabelSpacing(int Value) { FEditLabel.SetSpacing(Value); }
    [[nodiscard]] bool LabelSync() const { return FEditLabel.Sync(); }
    void SetLabelSync(bool Value) { FEditLabel.SetSync(Value); }

protected:
    explicit TNuvBoundLabelHost(TControl& Control) : FEditLabel(Control) {}
    ~TNuvBoundLabelHost() = default;

    TNuvBoundLabelLink FEditLabel;
};

// The bound label's published settings, the same on every control that has one. C answers
// EditLabelCaption, LabelPosition, LabelSpacing and LabelSync with their setters. Older forms
// kept the label as "SubLabel": its caption, position and spacing are read into the bound label.
template <class C> TClassInfoBuilder<C>& NuvPublishBoundLabel(TClassInfoBuilder<C>& b) {
    return b.Str("EditLabel.Caption", &C::EditLabelCaption, &C::SetEditLabelCaption)
        .Enum("LabelPosition", NuvLabelPositionInfo(), &C::LabelPosition, &C::SetLabelPosition)
        .Int("LabelSpacing", &C::LabelSpacing, &C::SetLabelSpacing, -MaxControlExtent, MaxControlExtent)
        .Bool("LabelSync", &C::LabelSync, &C::SetLabelSync)
        .Str("SubLabel.Caption", &C::EditLabelCaption, &C::SetEditLabelCaption)
        .Enum("SubLabel.Position", NuvLabelPositionInfo(), &C::LabelPosition, &C::SetLabelPosition)
        .Int("SubLabel.Spacing", &C::LabelSpacing, &C::SetLabelSpacing, -MaxControlExtent, MaxControlExtent);
}
