#pragma once
// The header control: a row of sections (column captions) that the user clicks and resizes by
// dragging the dividers between them (Escape while dragging puts the divider back). Sections are components
// owned by the header, so a named section is reachable by name like any other component.
//
// Painting is classic: each section is a raised button (soft edge, as the platform draws push
// buttons) with its image and text; a pressed section shows the flat shadow frame and its content
// one pixel down and right; the space right of the last section is an empty raised button. A
// subclass paints its own way by overriding PaintSection and PaintRest.

#include "platform/forms/Controls.h"
#include "platform/raster/ImageList.h"

#include <string>
#include <vector>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum THeaderSectionStyle { hsText, hsOwnerDraw };
enum THeaderStyle { hsButtons, hsFlat };
enum TSectionTrackState { tsTrackBegin, tsTrackMove, tsTrackEnd };
// How a section is shown: its paint state.
enum THeaderSectionState { hssNormal, hssHot, hssPressed };

extern const TEnumInfo AlignmentInfo;
extern const TEnumInfo HeaderSectionStyleInfo;
extern const TEnumInfo HeaderStyleInfo;

class THeaderControl;

class THeaderSection : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    // Sections are made by THeaderSections::Add and Insert.
    explicit THeaderSection(THeaderControl* header);
    ~THeaderSection() override;

    [[nodiscard]] THeaderControl* HeaderControl() const { return FHeader; }
    [[nodiscard]] int Index() const;
    [[nodiscard]] const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    // Always within MinWidth and MaxWidth: a width outside is clamped to them.
    [[nodiscard]] int Width() const { return FWidth; }
    void SetWidth(int width);
    [[nodiscard]] int MinWidth() const { return FMinWidth; }
    // Raising the minimum above the maximum raises the maximum with it.
    void SetMinWidth(int width);
    [[nodiscard]] int MaxWidth() const { return FMaxWidth; }
    // Lowering the maximum below the minimum lowers the minimum with it.
    void SetMaxWidth(int width);
    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    [[nodiscard]] int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    [[nodiscard]] THeaderSectionStyle Style() const { return FStyle; }
    void SetStyle(THeaderSectionStyle style);
    [[nodiscard]] bool AllowClick() const { return FAllowClick; }
    void SetAllowClick(bool value) { FAllowClick = value; }
    // Client x of the section's left edge and of the first pixel right of it.
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Right() const { return Left() + FWidth; }

private:
    void Changed();

    THeaderControl* FHeader;
    std::string FText;
    int FWidth = 50;
    int FMinWidth = 0;
    int FMaxWidth = 10000;
    TAlignment FAlignment = taLeftJustify;
    int FImageIndex = -1;
    THeaderSectionStyle FStyle = hsText;
    bool FAllowClick = true;
};

// The header's sections, left to right.
class THeaderSections {
public:
    explicit THeaderSections(THeaderControl& header) : FHeader(header) {}
    THeaderSections(const THeaderSections&) = delete;
    THeaderSections& operator=(const THeaderSections&) = delete;

    [[nodiscard]] int Count() const { return int(FItems.size()); }
    // Raises std::out_of_range for an index that is not there.
    [[nodiscard]] THeaderSection& Items(int index) const { return *FItems.at(std::size_t(index)); }
    [[nodiscard]] THeaderSection& operator[](int index) const { return Items(index); }
    THeaderSection& Add(const std::string& text = {}, int width = 50);
    // At index (clamped to 0..Count).
    THeaderSection& Insert(int index);
    // Frees the section.
    void Delete(int index);
    void Clear();

private:
    friend class THeaderSection;
    friend class THeaderControl;
    THeaderControl& FHeader;
    std::vector<THeaderSection*> FItems; // owned through the component tree
};

using TSectionNotifyEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section)>;
// Width may be changed by the handler; the section then takes that width (within its limits).
using TSectionTrackEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section,
                                              int& Width, TSectionTrackState State)>;
// An owner-draw section: Rect is the whole section, already framed; Canvas is the header's.
using TDrawSectionEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section,
                                             const TRect& Rect, bool Pressed)>;

class THeaderControl : public TCustomControl {
    NUV_CLASS_INFO(TCustomControl)

public:
    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;

    [[nodiscard]] THeaderSections& Sections() { return FSections; }
    [[nodiscard]] const THeaderSections& Sections() const { return FSections; }
    [[nodiscard]] TCustomImageList* Images() const { return FImageLink.Sender(); }
    void SetImages(TCustomImageList* images);
    [[nodiscard]] bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value);
    [[nodiscard]] THeaderStyle Style() const { return FStyle; }
    void SetStyle(THeaderStyle style);
    [[nodiscard]] bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool value) { FAllowResize = value; }

    // The section at a client point (x alone decides), or -1.
    [[nodiscard]] int SectionAt(int x) const;
    // The section whose right divider's grip zone holds x, or -1. Where zones overlap (a section
    // of width 0), the point's side of the divider decides: right of it, the later section.
    [[nodiscard]] int DividerAt(int x) const;
    [[nodiscard]] TRect SectionRect(int index) const;
    // The section under the mouse (-1 when none), pressed (-1), and resized (-1).
    [[nodiscard]] int HotSection() const { return FHot; }
    [[nodiscard]] int PressedSection() const { return FPressedShown ? FPressed : -1; }
    [[nodiscard]] int TrackingSection() const { return FTracking; }
    // The sum of the section widths.
    [[nodiscard]] int SectionsWidth() const;

    // Pixels either side of a divider where a press starts resizing.
    static constexpr int DividerGrip = 3;

    TSectionNotifyEvent OnSectionClick;
    TSectionTrackEvent OnSectionTrack;
    // After every change of width the user makes by dragging (the header follows the pointer).
    TSectionNotifyEvent OnSectionResize;
    TDrawSectionEvent OnDrawSection;

protected:
    friend class THeaderSection;
    friend class THeaderSections;

    void Paint() override;
    virtual void PaintSection(THeaderSection& section, const TRect& rect, THeaderSectionState state);
    // The space right of the last section.
    virtual void PaintRest(const TRect& rect);
    [[nodiscard]] THeaderSectionState SectionState(int index) const;
    virtual void SectionClick(THeaderSection& section);
    virtual void SectionTrack(THeaderSection& section, int& width, TSectionTrackState state);
    virtual void SectionResize(THeaderSection& section);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Dispatch(TMessage& Message) override;

private:
    void SectionsChanged();
    // The pressed, hot and dragged sections are held by index: they follow a section that comes
    // or goes before them, and end when their own section goes.
    void SectionInserted(int index);
    void SectionRemoved(int index);
    void SetHot(int index);
    // Silent: no events (the section went away). Restore: back to the width the drag began with.
    void EndTracking(bool silent, bool restore);
    [[nodiscard]] bool Resizable(int index) const;

    THeaderSections FSections{*this};
    TChangeLink FImageLink;
    bool FHotTrack = false;
    THeaderStyle FStyle = hsButtons;
    bool FAllowResize = true;
    int FHot = -1;
    int FPressed = -1;
    bool FPressedShown = false;
    int FTracking = -1;
    int FTrackOffset = 0; // pointer x less the divider's x when the drag began
    int FTrackStartWidth = 0;
    HWND FPreviousGrab = 0;
};
