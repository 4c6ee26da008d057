/*
 * Maps the nine alignment positions, numbered row by row from the top left, to text-format flags
 * and to the offset of a block inside bounds.
 */
#include "controls/base/NuvCaptionLayout.h"

#include "platform/raster/Canvas.h"

namespace {
// Positions are numbered row by row: column = value mod 3, row = value div 3.
int Column(TNuvAlignment a) {
    return int(a) % 3;
}
int Row(TNuvAlignment a) {
    return int(a) / 3;
}
} // namespace

unsigned NuvAlignmentTextFlags(TNuvAlignment Alignment) {
    static constexpr unsigned columns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static constexpr unsigned rows[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    return columns[Column(Alignment)] | rows[Row(Alignment)];
}

bool NuvAlignmentIsTop(TNuvAlignment Alignment) {
    return Row(Alignment) == 0;
}

bool NuvAlignmentIsLeft(TNuvAlignment Alignment) {
    return Column(Alignment) == 0;
}

TRect NuvAlignRect(const TRect& Block, const TRect& Bounds, TNuvAlignment Alignment) {
    const int w = Block.Width(), h = Block.Height();
    const int spareX = Bounds.Width() - w, spareY = Bounds.Height() - h;
    // Spare space is taken as none, half or all by column, and likewise by row: a 30-wide block
    // centred in 100-wide bounds gets dx = 70 / 2 = 35. A negative spare moves the block left or
    // up, so it overhangs.
    const int dx = Column(Alignment) == 0 ? 0 : Column(Alignment) == 1 ? spareX / 2 : spareX;
    const int dy = Row(Alignment) == 0 ? 0 : Row(Alignment) == 1 ? spareY / 2 : spareY;
    return TRect::FromSize(Bounds.Left + dx, Bounds.Top + dy, w, h);
}
