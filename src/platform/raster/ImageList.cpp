/*
 * Stores each image-list item as a 24-bit picture plus one opaque flag per pixel, built by
 * MakeItem, and ends each change to items, size or BkColor with Change, which tells the registered
 * TChangeLinks and then OnChange. Links and list point at each other. RegisterChanges and
 * UnRegisterChanges keep the link's FSender and the list's FLinks in step, the link's destructor
 * unregisters it, and the list's destructor clears every link's sender before notifying.
 */
#include "platform/raster/ImageList.h"

#include <algorithm>

TChangeLink::~TChangeLink() {
    SetSender(nullptr);
}

void TChangeLink::SetSender(TCustomImageList* list) {
    if (list == FSender) return;
    // RegisterChanges would also unregister from the old list; doing it here handles a null list
    // too.
    if (FSender) FSender->UnRegisterChanges(*this);
    if (list) list->RegisterChanges(*this);
}

TCustomImageList::TCustomImageList(int width, int height)
    : FWidth(std::max(0, width)), FHeight(std::max(0, height)) {}

TCustomImageList::~TCustomImageList() {
    // Links outlive the list in their holders: leave them pointing nowhere, and tell each holder,
    // so that a control showing one of the list's pictures drops it.
    const std::vector<TChangeLink*> links = std::move(FLinks);
    // A moved-from vector is valid but unspecified; clearing it leaves nothing for a handler to
    // find.
    FLinks.clear();
    // All senders are cleared before any handler runs, so no handler sees this list as a link's
    // sender while the list is being destroyed.
    for (TChangeLink* link : links)
        link->FSender = nullptr;
    for (TChangeLink* link : links)
        if (link->OnChange) link->OnChange();
}

void TCustomImageList::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == FWidth && height == FHeight) return;
    FWidth = width;
    FHeight = height;
    // Stored Opaque vectors are sized for the old dimensions and Draw indexes them by FWidth, so
    // keeping old items would read past their flags.
    FItems.clear();
    Change();
}

void TCustomImageList::SetBkColor(TColor color) {
    if (color == FBkColor) return;
    FBkColor = color;
    Change();
}

TCustomImageList::TItem TCustomImageList::MakeItem(const TBitmap& image, int left, bool masked,
                                                   TColor maskColor) const {
    TItem item;
    item.Picture = TBitmap(FWidth, FHeight, pf24bit);
    item.Opaque.assign(std::size_t(FWidth) * std::size_t(FHeight), 0);
    const TColor key = ColorToRGB(maskColor);
    // Pixels outside image keep their flag 0, so they are transparent padding. Example: a 10x20
    // image in a 16x16 list leaves columns 10 to 15 masked and drops rows 16 to 19.
    for (int y = 0; y < FHeight && y < image.Height(); ++y)
        for (int x = 0; x < FWidth && left + x < image.Width(); ++x) {
            const TColor c = image.GetPixel(left + x, y);
            item.Picture.SetPixel(x, y, c);
            item.Opaque[std::size_t(y) * FWidth + x] = !(masked && c == key);
        }
    return item;
}

int TCustomImageList::Add(const TBitmap& image) {
    FItems.push_back(MakeItem(image, 0, image.Transparent, image.EffectiveTransparentColor()));
    Change();
    // The new item is last, so its index is the count minus one.
    return Count() - 1;
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    if (FWidth <= 0 || image.Width() < FWidth) return -1;
    // The bottom-left pixel is read as given; MakeItem passes the key through ColorToRGB before
    // comparing.
    const TColor key = maskColor == clDefault ? image.GetPixel(0, image.Height() - 1) : maskColor;
    const int first = Count();
    // Only whole pieces are added. Example: width 16 and an image 50 wide give pieces at 0, 16 and
    // 32, and the last 2 columns are dropped.
    for (int left = 0; left + FWidth <= image.Width(); left += FWidth)
        FItems.push_back(MakeItem(image, left, true, key));
    Change();
    return first;
}

void TCustomImageList::Replace(int index, const TBitmap& image) {
    if (index < 0 || index >= Count()) return;
    FItems[std::size_t(index)] = MakeItem(image, 0, image.Transparent, image.EffectiveTransparentColor());
    Change();
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FItems.erase(FItems.begin() + index);
    Change();
}

void TCustomImageList::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Change();
}

bool TCustomImageList::GetBitmap(int index, TBitmap& bmp, TColor background) const {
    if (index < 0 || index >= Count()) return false;
    // The fill doubles as the transparent colour, so masked pixels stay masked when bmp is drawn
    // transparently.
    const TColor fill = background == clNone ? DefaultTransparentFill : background;
    bmp = TBitmap(FWidth, FHeight, pf24bit);
    bmp.Fill(fill);
    bmp.TransparentColor = fill;
    bmp.Transparent = true;
    const TItem& item = FItems[std::size_t(index)];
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            if (item.Opaque[std::size_t(y) * FWidth + x]) bmp.SetPixel(x, y, item.Picture.GetPixel(x, y));
    return true;
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool transparent) const {
    if (index < 0 || index >= Count()) return;
    const TItem& item = FItems[std::size_t(index)];
    // BkColor is painted under masked pixels only when the caller asks for an opaque draw and a
    // colour is set.
    const bool backed = !transparent && FBkColor != clNone;
    for (int row = 0; row < FHeight; ++row)
        for (int col = 0; col < FWidth; ++col) {
            if (item.Opaque[std::size_t(row) * FWidth + col])
                canvas.SetPixel(x + col, y + row, item.Picture.GetPixel(col, row));
            else if (backed)
                canvas.SetPixel(x + col, y + row, FBkColor);
        }
}

void TCustomImageList::DrawClipped(TCanvas& canvas, const TRect& clip, int x, int y, int index,
                                   bool transparent) const {
    // Save comes before IntersectClipRect, so the state kept by the guard is the one without this
    // clip.
    const TCanvasStateGuard guard = canvas.Save();
    canvas.IntersectClipRect(clip);
    Draw(canvas, x, y, index, transparent);
}

void TCustomImageList::RegisterChanges(TChangeLink& link) {
    // Guards against a second entry, so FLinks holds each link at most once.
    if (link.FSender == this) return;
    // A link belongs to one list at a time; registering moves it.
    if (link.FSender) link.FSender->UnRegisterChanges(link);
    link.FSender = this;
    FLinks.push_back(&link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink& link) {
    if (link.FSender != this) return;
    link.FSender = nullptr;
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), &link), FLinks.end());
}

void TCustomImageList::Change() {
    // A handler may unregister links (or register new ones) while the list notifies.
    const std::vector<TChangeLink*> links = FLinks;
    for (TChangeLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end() && link->OnChange) link->OnChange();
    if (OnChange) OnChange();
}
