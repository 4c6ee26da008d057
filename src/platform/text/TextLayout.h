#pragma once
// How DrawText turns a string into display lines, the classic way: '&' accelerator prefixes,
// line breaks, word wrapping, ellipses and the edit control's whole lines.

#include "platform/text/Text.h"

#include <string>
#include <string_view>
#include <vector>

struct TTextLine {
    std::u32string Text;
    int Accel = -1; // index of the character that carries the accelerator underline, or -1
};

struct TTextLayoutRequest {
    unsigned Format = 0; // DT_* flags
    int Width = 0;       // the width lines wrap at and ellipses fit into
    int Height = 0;      // DT_EDITCONTROL: only lines wholly within it are shown
    int LineHeight = 1;
    TShapeOptions Shape;
};

// "&&" reads as '&'; a single '&' is dropped and marks the next character as the
// accelerator (the last such mark counts; a mark on a line break or at the end marks nothing).
std::u32string StripPrefixes(std::u32string_view text, int& accel);

// The lines DrawText shows, in order; none for an empty text. Ellipses and the edit control's
// dropping of partial lines apply to drawing only: with DT_CALCRECT the lines keep their full
// text, so measuring answers the extent the text needs.
std::vector<TTextLine> BreakText(const TTextFont& font, std::u32string_view text,
                                 const TTextLayoutRequest& request);
