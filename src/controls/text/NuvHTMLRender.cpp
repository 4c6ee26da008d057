// Painting the laid-out text, hit-testing, keyboard navigation, and the text forms of the data.

#include "controls/text/NuvHTMLParser.h"

#include "graphics/NuvGraphUtils.h"
#include "platform/windows/Messages.h"
#include "themes/NuvThemes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The HLS lightness of a colour on the 0 .. 252 scale.
int Lightness(TColor c) {
    // Computes lightness as the rounded midpoint of the largest and smallest channel, scaled to
    // 252: white gives (510*252+255)/510 = 252, black gives 255/510 = 0, and a grey of 128 gives
    // 64767/510 = 126.
    const TColor rgb = ColorToRGB(c);
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    return ((mx + mn) * 252 + 255) / 510;
}

// Runs of one link share its number (Tag): selecting or hovering one marks all of them.
bool SameLink(const TNuvHTMLItem* a, const TNuvHTMLItem* b) {
    // Null on either side is never the same link. The same pointer always matches, even when it is
    // not a link; otherwise both must be links with equal Tag.
    return a && b && (a == b || (a->IsLink() && b->IsLink() && a->Tag() == b->Tag()));
}

// Text for a regenerated document: the characters the parser reads as markup are escaped, and
// a space after a space is written as a reference so that it does not collapse.
void Escape(std::string& out, std::string_view text, char& last) {
    // `last` carries over from one call to the next, so a space ending one item and a space
    // starting the next still becomes a reference. For example, three spaces give " &nbsp;&nbsp;",
    // because `last` is set to the character read, not to what was written.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case ' ':
            out += last == ' ' ? "&nbsp;" : " ";
            break;
        default:
            out += c;
        }
        last = c;
    }
}

std::string Quoted(const std::string& v) {
    // Uses double quotes unless the value holds a double quote, in which case it uses single
    // quotes.
    return v.find('"') == std::string::npos ? "\"" + v + "\"" : "'" + v + "'";
}

// Whether an attribute value written as v reads back whole: every space and '>' in it inside a
// quoted stretch, and no quote left open at its end.
bool ReadsWhole(std::string_view v) {
    // `quote` holds the quote character of the open stretch, or 0 outside one. For example, `a b`
    // fails at the space, `"a b"` passes, and `"a` fails because its quote is still open at the
    // end.
    char quote = 0;
    for (char c : v) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>' || NuvHTMLDetail::IsSpaceByte(c)) {
            return false;
        }
    }
    return quote == 0;
}

// A variable's tag. A name is read from the tag name after "~~" (up to a space or '>'), or from
// its name attribute, and either way one leading quote goes, with the last character when it is
// the same quote: a name that starts with a quote is written inside a pair of them.
std::string VariableTag(const std::string& name) {
    // An empty name gives the bare tag.
    if (name.empty()) return "<~~>";
    // A name that starts with a quote would lose that quote on reading, so it is wrapped in double
    // quotes, which reading strips. For example, `'x` becomes `<~~"'x">`, and unquoting `"'x"`
    // gives back `'x`.
    const bool quoted = name.front() == '"' || name.front() == '\'';
    // A name with no space, tab, line end or '>' can stand as the tag name itself. Otherwise the
    // name= form below tries `"name"`, `"name`, `'name'` and `'name`, and keeps the first that
    // reads back whole, does not end in a space and unquotes to the same name. For example, `a b`
    // gives `<~~ name="a b">`.
    if (name.find_first_of(" \t\r\n>") == std::string::npos)
        return quoted ? "<~~\"" + name + "\">" : "<~~" + name + ">";
    // Spaces or '>' only fit in a quoted attribute value, which must not end in a space either:
    // the attribute reading trims it.
    for (const char q : {'"', '\''})
        for (const std::string& v : {q + name + q, q + name})
            if (ReadsWhole(v) && !NuvHTMLDetail::IsSpaceByte(v.back()) && NuvHTMLDetail::Unquote(v) == name)
                return "<~~ name=" + v + ">";
    // A name no tag can carry (given by a handler of found tags) is left out rather than
    // written as a different one.
    return "<~~>";
}

} // namespace

// ---- the render ----------------------------------------------------------------------------

const TClassInfo& TNuvHTMLRender::StaticClassInfo() {
    // Built once, on first use, with TObject's class info as its parent.
    static const TClassInfo info("TNuvHTMLRender", &TObject::StaticClassInfo(), {});
    return info;
}

// Starts with a checkbox painter and with its own data object, which FData points at until SetData
// chooses another.
TNuvHTMLRender::TNuvHTMLRender()
    : Painter(std::make_unique<TNuvHTMLCheckBoxPainter>()), FOwnData(std::make_unique<TNuvHTMLData>(this)),
      FData(FOwnData.get()) {}

TNuvHTMLRender::~TNuvHTMLRender() {
    // Empties the owned data's items while the render is still whole; FOwnData itself is destroyed
    // after this body.
    FOwnData->ClearArray();
}

void TNuvHTMLRender::SetData(TNuvHTMLData* NewData) {
    // Passing null returns to the render's own data. A data object given here stays owned by the
    // caller.
    FData = NewData ? NewData : FOwnData.get();
}

void TNuvHTMLRender::DestroyData(std::unique_ptr<TNuvHTMLData> Data) {
    // Data is destroyed when this call returns, so FData is moved back to the own data first if it
    // pointed there.
    if (Data.get() == FData) FData = FOwnData.get();
}

void TNuvHTMLRender::Change() {
    if (OnChange) OnChange(this);
}

void TNuvHTMLRender::DrawText(TCanvas& Canvas, TPoint SrcPoint, const TRect& R, TColor AdjustFromColor) {
    // Draws without override colours: all four are clNone and UseOverColors is false.
    DrawTextEx(Canvas, SrcPoint, R, false, clNone, clNone, clNone, clNone, AdjustFromColor);
}

void TNuvHTMLRender::DrawTextEx(TCanvas& ACanvas, TPoint ASrcPoint, const TRect& AR, bool UseOverColors,
                                TColor AColor, TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                                TColor AAdjustFromColor) {
    // The rect is stored even when empty, before the early return.
    FData->Rect = AR;
    if (AR.IsEmpty()) return;
    // A buffer only for areas that fit in memory comfortably; larger ones draw directly.
    const bool buffered = DoubleBuffered && std::int64_t(AR.Width()) * AR.Height() <= 4096 * 4096;
    if (!buffered) {
        DrawLines(ACanvas, ASrcPoint, AR, UseOverColors, AColor, ABkColor, ASelColor, ASelBkColor,
                  AAdjustFromColor);
        return;
    }
    // Copies the canvas area into the buffer before drawing, so text drawn with a transparent
    // background lands on the existing pixels; the finished buffer is then copied back.
    FBuffer.SetSize(AR.Width(), AR.Height());
    TCanvas& b = FBuffer.Canvas();
    b.BitBlt(0, 0, AR.Width(), AR.Height(), ACanvas, AR.Left, AR.Top, cmSrcCopy);
    DrawLines(b, ASrcPoint, TRect{0, 0, AR.Width(), AR.Height()}, UseOverColors, AColor, ABkColor, ASelColor,
              ASelBkColor, AAdjustFromColor);
    ACanvas.BitBlt(AR.Left, AR.Top, AR.Width(), AR.Height(), b, 0, 0, cmSrcCopy);
}

void TNuvHTMLRender::DrawLines(TCanvas& C, TPoint Src, const TRect& R, bool UseOverColors, TColor AColor,
                               TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                               TColor AAdjustFromColor) {
    TNuvHTMLData& d = *FData;
    auto guard = C.Save();
    C.IntersectClipRect(R);
    C.SetBkMode(bkTransparent);
    const bool adjust = AAdjustFromColor != clNone;
    // Against a dark colour (lightness at most 160 of 252), every drawn colour is lightened by 50,
    // otherwise darkened by 50; clNone stays clNone.
    const bool lighten = adjust && Lightness(AAdjustFromColor) <= 160;
    const auto adjusted = [&](TColor c) {
        if (!adjust || c == clNone) return c;
        return lighten ? LightenColor(c, 50) : DarkenColor(c, 50);
    };
    // Embedded controls sit on the host's parent: their positions count from the host's corner.
    TPoint hostOffset{0, 0};
    // A windowed host is itself the parent of embedded controls, with no offset. Any other host
    // hands them to its own parent, offset by the host's position.
    TWinControl* hostParent = Control ? dynamic_cast<TWinControl*>(Control) : nullptr;
    if (Control && !hostParent) {
        hostOffset = {Control->Left(), Control->Top()};
        hostParent = Control->Parent();
    }

    // Embedded controls below the view are hidden too, so with any of them every line is walked.
    const bool anyControls = std::any_of(d.FControlsArray.begin(), d.FControlsArray.end(),
                                         [](const TNuvHTMLItem* i) { return i->ItemType() == hitControl; });
    // Lines are laid out for the area's width.
    for (const TNuvHTMLLine& line : d.Lines(R.Width())) {
        // Line geometry is converted to canvas coordinates, with the scroll position Src
        // subtracted.
        const int top = R.Top - Src.Y + line.Top;
        const int bottom = top + line.Height;
        const bool visible = top < R.Bottom && bottom > R.Top;
        const int baseY = bottom - line.Baseline;
        const int lineX = R.Left - Src.X + line.X;
        // Each line's first item is its line-start item, which this cast relies on; it also
        // carries the list marker.
        auto& start = static_cast<TNuvHTMLBreakItem&>(*d.FArray[std::size_t(line.Start)]);
        bool hasControls = false;
        // The search for controls runs only when the data has any.
        for (int j = line.Start + 1; j < line.End && anyControls && !hasControls; ++j)
            hasControls = d.FArray[std::size_t(j)]->ItemType() == hitControl;
        // Once a line starts below the area and there are no controls to place, the remaining
        // lines are skipped.
        if (top >= R.Bottom && !anyControls) break;
        if (!visible && !hasControls) continue;

        // Numbered items draw "N." from the line's left edge. Bullets draw a disc AveCharWidth
        // wide (at least 1), centred on the text height, with its right edge 6 pixels left of the
        // line; for a width of 7, x is lineX - 13.
        if (visible && start.ItemType() == hitLI) {
            const TTextMetric tm = start.Metrics();
            TCanvas& m = start.SelectFont();
            C.Font() = m.Font();
            // Override colours apply only when FntCnt() is zero.
            const TColor color = adjusted(UseOverColors && start.FntCnt() == 0 ? AColor : start.FontColor);
            if (start.ListItemN() > 0) {
                C.Font().SetColor(color);
                C.SetTextAlign(TA_LEFT | TA_BASELINE);
                C.TextOut(lineX, baseY, std::to_string(start.ListItemN()) + ".");
            } else {
                const int dot = std::max(1, tm.AveCharWidth);
                const int textTop = baseY - tm.Ascent;
                const int y = textTop + (tm.Height - dot) / 2;
                const int x = lineX - 6 - dot;
                C.Pen().Color = color;
                C.Brush().Color = color;
                C.Brush().Style = bsSolid;
                C.Ellipse(TRect{x, y, x + dot, y + dot});
            }
        }
        // Text starts after the line start's own width, which is the room taken by a list number
        // or bullet.
        int x = lineX + start.GetWidth();
        bool lineStartX = true;
        for (int j = line.Start + 1; j < line.End; ++j) {
            TNuvHTMLItem& item = *d.FArray[std::size_t(j)];
            // An absolute indent moves x to a fixed offset from the line's left and adds no width
            // of its own.
            if (item.ItemType() == hitIndent && (item.BoolState() & hfAbsolute))
                x = lineX + item.ObjectWidth();
            const int w = item.GetWidth();
            int descent = 0;
            const int h = item.GetHeight(descent);
            // On hidden lines x still advances, so that any control further along the line gets
            // its true position.
            if (!visible && item.ItemType() != hitControl) {
                x += item.ItemType() == hitIndent && (item.BoolState() & hfAbsolute) ? 0 : w;
                continue;
            }
            switch (item.ItemType()) {
            case hitChar:
            case hitVar: {
                // Colour precedence, last one winning: the item's colour, the link colour when
                // none is set, the hover colour, the override colours for items with FntCnt() of
                // zero, then the selection colours. Adjustment is applied last.
                if (item.Text().empty()) break;
                const bool selected = SameLink(&item, d.SelectedItem);
                const bool hot = item.IsLink() && SameLink(&item, d.ActiveItem);
                TColor color = item.FontColor;
                TColor bg = item.FontBgColor;
                if (item.IsLink()) {
                    if (color == clNone) color = d.LinkColor;
                    if (hot && d.LinkHoverColor != clNone) color = d.LinkHoverColor;
                }
                if (UseOverColors && item.FntCnt() == 0) {
                    color = AColor;
                    bg = ABkColor;
                }
                if (selected) {
                    color = UseOverColors ? ASelColor : d.HighlightColor;
                    bg = UseOverColors ? ASelBkColor : d.HighlightBgColor;
                }
                color = adjusted(color);
                if (bg != clNone) C.FillRect(TRect{x, top, x + w, bottom}, bg);
                TCanvas& m = item.SelectFont();
                C.Font() = m.Font();
                C.Font().SetColor(color);
                C.SetTextAlign(TA_LEFT | TA_BASELINE);
                std::string_view text = item.Text();
                int tx = x;
                if (lineStartX && x == lineX + start.GetWidth()) {
                    // Leading spaces at the start of a line are not drawn.
                    const std::size_t n = text.find_first_not_of(' ');
                    if (n == std::string_view::npos) break;
                    if (n > 0) {
                        tx += m.TextExtent(text.substr(0, n)).cx;
                        text.remove_prefix(n);
                    }
                }
                // For example, with h = 20 and LineGap = 4, th is 16, so superscript is raised 8
                // pixels and subscript lowered 4.
                const int th = h - d.LineGap;
                const int y = baseY + (item.IsSuper() ? -(th / 2) : item.IsSub() ? th / 4 : 0);
                C.TextOut(tx, y, text);
                break;
            }
            case hitBitmap:
                if (item.Image() && w > 0 && h > 0) {
                    const TBitmap& img = *item.Image();
                    const TRect dest{x, bottom - item.ObjectHeight(), x + w, bottom};
                    if (item.Transparent()) {
                        // The transparent colour is taken from the image's bottom-left pixel.
                        C.TransparentBlt(dest, img, img.BoundsRect(), img.GetPixel(0, img.Height() - 1));
                    } else {
                        C.StretchDraw(dest, img);
                    }
                }
                break;
            case hitHR: {
                // A width of 0 or less runs the rule to the area's right edge. It is drawn as two
                // one-pixel lines, shadow over face, near the middle of the line.
                const int right = w > 0 ? x + w : R.Right;
                const int y = top + line.Height / 2 - 1;
                C.FillRect(TRect{x, y, right, y + 1}, clBtnShadow);
                C.FillRect(TRect{x, y + 1, right, y + 2}, clBtnFace);
                break;
            }
            case hitInput:
                // Without a painter, input items take up space but are not drawn.
                if (Painter)
                    Painter->Paint(C, TRect{x, bottom - item.ObjectHeight(), x + w, bottom},
                                   static_cast<TNuvHTMLInputItem&>(item), d.ActiveItem == &item,
                                   d.SelectedItem == &item);
                break;
            case hitControl: {
                TControl* ctl = static_cast<TNuvHTMLControlItem&>(item).Control();
                if (!ctl) break;
                // The host may have been placed after the text was prepared.
                if (hostParent && ctl->Parent() != hostParent) ctl->SetParent(hostParent);
                // HOffset and VOffset are added to the host offset before the handler may change
                // the final position.
                int cx = x + d.HOffset + hostOffset.X;
                int cy = bottom - item.ObjectHeight() + d.VOffset + hostOffset.Y;
                if (OnAdjustControlPosition) OnAdjustControlPosition(this, ctl, d.AuxData, cx, cy);
                bool show = visible;
                if (OnSetControlVisibility) OnSetControlVisibility(this, ctl, d.AuxData, show);
                // Bounds and visibility are set only when they differ, so repeated paints do not
                // keep moving or showing the control.
                if (ctl->Left() != cx || ctl->Top() != cy)
                    ctl->SetBounds(cx, cy, ctl->Width(), ctl->Height());
                if (ctl->Visible() != show) ctl->SetVisible(show);
                break;
            }
            default:
                break;
            }
            lineStartX = false;
            // Same advance rule as for hidden lines: an absolute indent adds nothing.
            x += item.ItemType() == hitIndent && (item.BoolState() & hfAbsolute) ? 0 : w;
        }
    }
}

// ---- hit-testing ---------------------------------------------------------------------------

TNuvHTMLItem* TNuvHTMLRender::ItemAt(TPoint P, TPoint SrcPoint, const TRect& R) const {
    const TNuvHTMLData& d = *FData;
    // The point is converted to content coordinates, with the scroll position added back.
    const int px = P.X - R.Left + SrcPoint.X;
    const int py = P.Y - R.Top + SrcPoint.Y;
    for (const TNuvHTMLLine& line : d.Lines(R.Width())) {
        // Lines above the point are skipped. The first line that reaches below the point decides
        // the result, and a point above that line's top falls between lines.
        if (line.Top + line.Height <= py) continue;
        if (py < line.Top) return nullptr;
        // One walk along the line; only an item whose span holds the point is measured in full.
        int x = line.X;
        // The walk starts at the line-start item so that absolute indents and x stay right, but
        // that item itself is never returned.
        for (int j = line.Start; j < line.End; ++j) {
            TNuvHTMLItem& item = *d.FArray[std::size_t(j)];
            const bool absolute = item.ItemType() == hitIndent && (item.BoolState() & hfAbsolute);
            if (absolute) x = line.X + item.ObjectWidth();
            const int w = item.GetWidth();
            if (j > line.Start && px >= x && px < x + w) {
                // The horizontal span is only a pre-check; the item's full rectangle on the line
                // also settles the vertical test.
                const TRect r = d.ItemRectOnLine(line, j);
                if (px >= r.Left && px < r.Right && py >= r.Top && py < r.Bottom) return &item;
            }
            if (!absolute) x += w;
        }
        return nullptr;
    }
    return nullptr;
}

// href is written only when the result is true.
bool TNuvHTMLRender::IsCursorOverLink(TPoint P, TPoint SrcPoint, const TRect& R, std::string& href) const {
    const TNuvHTMLItem* item = ItemAt(P, SrcPoint, R);
    if (!item || !item->IsLink()) return false;
    href = item->LinkRef();
    return true;
}

// Selecting the item already selected does not raise a change.
void TNuvHTMLRender::Select(TNuvHTMLItem* Item) {
    if (FData->SelectedItem == Item) return;
    FData->SelectedItem = Item;
    Change();
}

void TNuvHTMLRender::SelectLinkAt(TPoint P, TPoint SrcPoint, const TRect& R) {
    TNuvHTMLItem* item = ItemAt(P, SrcPoint, R);
    if (item && item->IsLink()) Select(item);
}

// Moves through the navigation list, wrapping at either end and trying at most n items. The last
// entry of the selected link is the starting point, and a link whose runs are listed separately
// matches on each of them.
void TNuvHTMLRender::Step(bool Forward, bool LinksOnly) {
    const auto& nav = FData->FControlsArray;
    if (nav.empty()) return;
    const int n = int(nav.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (SameLink(nav[std::size_t(i)], FData->SelectedItem)) at = i;
    for (int k = 1; k <= n; ++k) {
        // With no selection, forward starts at index 0 and backward at n-1. Otherwise the modulo
        // is made non-negative: with n = 5 and at = 0, stepping back gives ((-1 % 5) + 5) % 5 = 4.
        // At k = n the walk comes back to at itself.
        const int i = at < 0 ? (Forward ? k - 1 : n - k) : ((at + (Forward ? k : -k)) % n + n) % n;
        TNuvHTMLItem* item = nav[std::size_t(i)];
        // Selects the first suitable item and stops there.
        if (!LinksOnly || item->IsLink()) return Select(item);
    }
}

void TNuvHTMLRender::SelectNextLink() {
    Step(true, true);
}
void TNuvHTMLRender::SelectPrevLink() {
    Step(false, true);
}
void TNuvHTMLRender::SelectNextSuitableItem() {
    Step(true, false);
}
void TNuvHTMLRender::SelectPrevSuitableItem() {
    Step(false, false);
}

// A negative FindFrom starts at 0. Only input items are compared, by name, with SameText.
TNuvHTMLInputItem* TNuvHTMLRender::FindInputItemByName(std::string_view AName, int FindFrom) const {
    const auto& nav = FData->FControlsArray;
    for (std::size_t i = std::size_t(std::max(0, FindFrom)); i < nav.size(); ++i)
        if (nav[i]->ItemType() == hitInput) {
            auto* input = static_cast<TNuvHTMLInputItem*>(nav[i]);
            if (SameText(input->Name(), AName)) return input;
        }
    return nullptr;
}

// Only links and input items can become the active item. The result is true only when the active
// item really changed; moving between runs of one link is no change. The point is tested without
// scrolling.
bool TNuvHTMLRender::MouseMoveTransfer(TShiftState, int X, int Y, const TRect& R) {
    TNuvHTMLItem* item = ItemAt({X, Y}, {0, 0}, R);
    if (item && !item->IsLink() && item->ItemType() != hitInput) item = nullptr;
    if (SameLink(item, FData->ActiveItem) || item == FData->ActiveItem) return false;
    FData->ActiveItem = item;
    return true;
}

// An input item is selected, toggled, reported to OnInputItemChecked and announced with Change. A
// link is only selected, and only when LinkSelect is set. Anything else is ignored.
void TNuvHTMLRender::ClickTransfer(int X, int Y, const TRect& R) {
    TNuvHTMLItem* item = ItemAt({X, Y}, {0, 0}, R);
    if (!item) return;
    if (item->ItemType() == hitInput) {
        Select(item);
        auto* input = static_cast<TNuvHTMLInputItem*>(item);
        input->Click();
        if (OnInputItemChecked) OnInputItemChecked(this, input);
        Change();
    } else if (item->IsLink() && LinkSelect) {
        Select(item);
    }
}

void TNuvHTMLRender::KeyDownTransfer(int& Key, TShiftState Shift) {
    // Tab, with or without Shift, moves through all suitable items and is consumed by setting Key
    // to 0.
    if (Key == VK_TAB) {
        if (Shift & ssShift)
            SelectPrevSuitableItem();
        else
            SelectNextSuitableItem();
        Key = 0;
        return;
    }
    TNuvHTMLItem* sel = FData->SelectedItem;
    // Space toggles the selected input item the same way a click does, and is consumed.
    if (sel && sel->ItemType() == hitInput && Key == VK_SPACE) {
        auto* input = static_cast<TNuvHTMLInputItem*>(sel);
        input->Click();
        if (OnInputItemChecked) OnInputItemChecked(this, input);
        Change();
        Key = 0;
    }
}

// ---- text forms ----------------------------------------------------------------------------

std::string TNuvHTMLData::AsText() const {
    // Tab runs are written as a tab, whatever their text. A paragraph start adds a blank line
    // except as the very first item. List items get "- ".
    std::string out;
    bool first = true;
    for (const auto& p : FArray) {
        const TNuvHTMLItem& item = *p;
        switch (item.ItemType()) {
        case hitChar:
            out += (item.BoolState() & hfTab) ? std::string("\t") : item.Text();
            break;
        case hitVar:
            out += item.Text();
            break;
        case hitBreak:
            out += "\r\n";
            break;
        case hitPara:
            if (!first) out += "\r\n\r\n";
            break;
        case hitLI:
            out += "- ";
            break;
        default:
            break;
        }
        first = false;
    }
    return out;
}

std::string TNuvHTMLData::GenerateHTML() const {
    // `last` feeds Escape, so that a run of spaces is written with references. It is reset after
    // tags that start a new line, where a leading space has nothing before it to collapse into.
    std::string out = "<html>";
    char last = 0;
    // Whether the parser reading the output has a closing paragraph in force: a paragraph start
    // right after a break made then is swallowed and only ends it, so the output repeats the
    // swallowed starts that turned such breaks back into plain ones.
    bool closing = false;
    for (std::size_t i = 0; i < FArray.size(); ++i) {
        const TNuvHTMLItem& item = *FArray[i];
        switch (item.ItemType()) {
        case hitChar:
            if (item.BoolState() & hfTab) {
                out += "&tab;";
                last = '\t';
            } else {
                Escape(out, item.Text(), last);
            }
            break;
        case hitBreak: {
            // The breaks around a rule belong to it.
            const bool rule = (i > 0 && FArray[i - 1]->ItemType() == hitHR) ||
                              (i + 1 < FArray.size() && FArray[i + 1]->ItemType() == hitHR);
            if (!rule) {
                out += "<br>\r\n";
                last = 0;
            }
            // For example, "</p>" followed by a break without hfClosePara is written as
            // "</p><br>\r\n<p>". The added "<p>" turns that break back into a plain one for the
            // next reader, and it is emitted once per closing paragraph.
            if (closing && !(item.BoolState() & hfClosePara)) {
                out += "<p>";
                closing = false;
            }
            break;
        }
        case hitPara: {
            const int align = static_cast<const TNuvHTMLBreakItem&>(item).Alignment();
            // A closing paragraph is written as "</p>", whatever its alignment. Otherwise
            // alignment 1 writes center, 2 writes right, and any other value writes a plain "<p>".
            closing = item.BoolState() & hfClosePara;
            out += closing      ? "</p>"
                   : align == 1 ? "<p align=center>"
                   : align == 2 ? "<p align=right>"
                                : "<p>";
            last = 0;
            break;
        }
        case hitUL:
            out += "<ul>";
            break;
        case hitOL:
            out += "<ol>";
            break;
        case hitLI:
            out += "<li>";
            last = 0;
            break;
        case hitHR:
            out += item.ObjectWidth() > 0 ? "<hr width=" + std::to_string(item.ObjectWidth()) + ">" : "<hr>";
            break;
        case hitIndent:
            out += "<ind width=" + std::to_string(item.ObjectWidth()) +
                   ((item.BoolState() & hfAbsolute) ? " pos=abs>" : ">");
            break;
        case hitBitmap:
            // A transparent image needs no attribute; a non-transparent one is written with
            // transparent=solid.
            out += "<img src=" + Quoted(item.Text()) + " width=" + std::to_string(item.ObjectWidth()) +
                   " height=" + std::to_string(item.ObjectHeight()) +
                   (item.Transparent() ? ">" : " transparent=solid>");
            break;
        case hitInput:
            out += static_cast<const TNuvHTMLInputItem&>(item).GenerateHTML();
            break;
        case hitControl:
            out += static_cast<const TNuvHTMLControlItem&>(item).GenerateHTML();
            break;
        case hitVar:
            // The variable's name is kept in LinkRef.
            out += VariableTag(item.LinkRef());
            last = 0;
            break;
        default:
            break;
        }
    }
    return out + "</html>";
}

// ---- input items ---------------------------------------------------------------------------

TNuvHTMLInputItem::TNuvHTMLInputItem(TNuvHTMLData* AOwner, TNuvHTMLInputType AType)
    : TNuvHTMLItem(AOwner, hitInput), FInputType(AType) {}

void TNuvHTMLInputItem::SetChecked(bool Value) {
    // Unchecking, or checking a checkbox, leaves other items alone. Checking a radio button clears
    // every other radio button of the owner with the same FTag.
    FChecked = Value;
    if (!Value || FInputType != itRadioButton) return;
    for (int i = 0; i < FOwner->ItemCount(); ++i) {
        TNuvHTMLItem* other = FOwner->GetItem(i);
        if (other == this || other->ItemType() != hitInput) continue;
        auto* radio = static_cast<TNuvHTMLInputItem*>(other);
        if (radio->FInputType == itRadioButton && radio->FTag == FTag) radio->FChecked = false;
    }
}

void TNuvHTMLInputItem::Click() {
    // A radio button always ends up checked, even when clicked again; a checkbox toggles.
    SetChecked(FInputType == itRadioButton ? true : !FChecked);
}

std::string TNuvHTMLInputItem::GenerateHTML() const {
    // Any type other than checkbox is written as a radio button.
    std::string s = FInputType == itCheckBox ? "<input type=checkbox" : "<input type=radio";
    if (!FName.empty()) s += " name=" + Quoted(FName);
    if (!FValue.empty()) s += " value=" + Quoted(FValue);
    if (FChecked) s += " checked=true";
    // Width and height are written only when they differ from 17.
    if (FWidth != 17) s += " width=" + std::to_string(FWidth);
    if (FHeight != 17) s += " height=" + std::to_string(FHeight);
    return s + ">";
}

void TNuvHTMLCheckBoxPainter::Paint(TCanvas& Canvas, const TRect& R, const TNuvHTMLInputItem& Item, bool Hot,
                                    bool Selected) {
    // The box is a square of the shorter side, at the left and centred vertically: for R 40 by 21,
    // side is 21; for R 40 by 17, side is 17 with no vertical offset.
    const int side = std::min(R.Width(), R.Height());
    const TRect box{R.Left, R.Top + (R.Height() - side) / 2, R.Left + side,
                    R.Top + (R.Height() - side) / 2 + side};
    // Indexed as [radio][checked][hot].
    static constexpr TThemedButton Details[2][2][2] = {
        {{tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot}, {tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot}},
        {{tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot},
         {tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot}}};
    // The platform's look when it has one; the classic glyph sits two pixels inside the box.
    TNuvFace face;
    face.SetDetail(Details[Item.InputType() == itRadioButton][Item.Checked()][Hot]);
    face.State = Hot ? fsHot : fsNormal;
    face.Rect = box;
    face.GlyphRect = box.Inflated(-2, -2);
    NuvThemeServices().DrawFace(ttmPlatform, &Canvas, face);
    // The focus rectangle is drawn over the box after the face.
    if (Selected) Canvas.DrawFocusRect(box);
}
