#pragma once
// A list of equally sized pictures with a transparency mask each, addressed by index: the
// toolkit's image list. Controls draw its items and copy them into bitmaps; objects that show an
// item register a change link to hear when the list changes or goes away.

#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

class TCustomImageList;

// A registration with one image list. The list calls OnChange after every change of its items
// or size; when the list is destroyed it clears Sender, so a holder never reaches a dead list.
class TChangeLink {
public:
    TChangeLink() = default;
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;
    ~TChangeLink();

    [[nodiscard]] TCustomImageList* Sender() const { return FSender; }
    // Unregisters from the current list, then registers with list (none: stays unregistered).
    void SetSender(TCustomImageList* list);

    std::function<void()> OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList* FSender = nullptr;
};

class TCustomImageList {
public:
    static constexpr TColor DefaultTransparentFill = 0x00FF01FF;

    TCustomImageList(int width = 16, int height = 16);
    TCustomImageList(const TCustomImageList&) = delete;
    TCustomImageList& operator=(const TCustomImageList&) = delete;
    // Virtual so that a list of the control layer with several lists inside can be told apart.
    virtual ~TCustomImageList();

    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }
    [[nodiscard]] int Count() const { return int(FItems.size()); }
    // Changing the item size clears the list, as the classic list does. Negative sizes count as 0.
    void SetSize(int width, int height);

    // The colour item pictures are copied onto; clNone leaves masked pixels transparent.
    [[nodiscard]] TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor color);

    // Adds the picture as one item, cut or padded to the item size (padding is transparent);
    // with the bitmap's Transparent flag, pixels of its transparent colour are masked. Returns
    // the new index.
    int Add(const TBitmap& image);
    // Adds every item-sized piece of image, left to right, masking pixels of maskColor; clDefault
    // means the picture's bottom-left pixel. Returns the index of the first piece, or -1 when the
    // picture is narrower than one item.
    int AddMasked(const TBitmap& image, TColor maskColor);
    // Replacing or deleting an index outside the list does nothing.
    void Replace(int index, const TBitmap& image);
    void Delete(int index);
    void Clear();

    // Copies item index into bmp: bmp becomes item-sized and 24 bits per pixel, filled with
    // background (DefaultTransparentFill for clNone) and marked transparent in that colour, and
    // the item is drawn into it. An index outside the list leaves bmp as it was; the result says
    // whether it was copied.
    bool GetBitmap(int index, TBitmap& bmp, TColor background) const;
    bool GetBitmap(int index, TBitmap& bmp) const { return GetBitmap(index, bmp, FBkColor); }

    // Draws item index with its top-left at (x, y): masked pixels leave the canvas alone, or, when
    // not transparent, show BkColor (nothing when that is clNone). The canvas's origin and clip
    // apply; indexes outside the list draw nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool transparent = true) const;
    // Like Draw, limited to clip as well (in the canvas's logical coordinates).
    void DrawClipped(TCanvas& canvas, const TRect& clip, int x, int y, int index,
                     bool transparent = true) const;

    void RegisterChanges(TChangeLink& link);
    void UnRegisterChanges(TChangeLink& link);

    std::function<void()> OnChange;

protected:
    // Tells the registered links, then OnChange.
    void Change();

private:
    struct TItem {
        TBitmap Picture;                  // item-sized, 24 bits per pixel
        std::vector<std::uint8_t> Opaque; // one flag per pixel, row-major
    };
    [[nodiscard]] TItem MakeItem(const TBitmap& image, int left, bool masked, TColor maskColor) const;

    int FWidth;
    int FHeight;
    TColor FBkColor = clNone;
    std::vector<TItem> FItems;
    std::vector<TChangeLink*> FLinks;
};
