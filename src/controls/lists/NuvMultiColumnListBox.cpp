// The multi-column list: the themed header, the scroll box, the inner list and the container with
// its column operations and item drawing.

#include "controls/lists/NuvMultiColumnListBox.h"

#include "platform/core/IniFiles.h"
#include "platform/windows/ScrollBars.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {
// Implements a multi-column list. TNuvListBox is a horizontally scrolling box that owns a themed
// TNuvHeaderControl on top and a TNuvMyListBox under it. Each item is one string whose columns are
// separated by FDelimiter; DrawListItem splits it and draws each part under the header section of
// the same index, clipped to that section's width. The header's section widths drive the column
// layout, the vertical grid drawn in TNuvMyListBox::Paint, the virtual width while
// VirtualAutoWidth is on, and the comma list that ReadData loads after Loaded and WriteData saves
// on destruction.
constexpr std::array<std::string_view, 4> GridLinesNames{"glNone", "glHorizontal", "glVertical", "glBoth"};
// Indexed by a section's alignment value: 0 left, 1 right, 2 centre, matching the order of the
// alignment enumeration.
constexpr unsigned AlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

// Nothing but spaces and control characters.
bool IsBlank(std::string_view s) {
    // The cast makes bytes above 127 count as printable, not as negative values that would pass as
    // blank. An empty string counts as blank.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Turns compare's sign into -1, 0 or 1, byte by byte and case-sensitive: "a" against "B" gives 1,
// since 97 > 66.
int OrdinalCompare(std::string_view a, std::string_view b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Only spaces are trimmed, and the number must fill what is left: " 42 " gives 42; "4x", "", "+5"
// and values out of int range give nullopt.
std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Builds the bevel that TNuvCustomScrollBox hands to its bevel panel base, with Windows mode
// enabled and selected before the panel receives it.
std::unique_ptr<TNuvBevel> WindowsBevel(void* owner) {
    auto bevel = std::make_unique<TNuvBevel>(owner);
    bevel->SetSupportWindowsMode(true);
    bevel->SetMode(bmWindows);
    return bevel;
}
} // namespace

const TEnumInfo& NuvLBGridLinesInfo() {
    // The names map to values 0 to 3 in the order of GridLinesNames.
    static const TEnumInfo info{"TNuvLBGridLines", GridLinesNames};
    return info;
}

// Skips col delimiters and returns up to the next one, as a view into w. For "a;b;c" with ';', col
// 1 gives "b" and col 2 gives "c". Col 3 or a negative col gives an empty view, the same result an
// empty column gives.
std::string_view NuvGetPartString(std::string_view w, int col, char delimiter) {
    if (col < 0) return {};
    std::size_t start = 0;
    for (int i = 0; i < col; ++i) {
        const std::size_t at = w.find(delimiter, start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    const std::size_t end = w.find(delimiter, start);
    return w.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Splits into every column, as views into w. "a;;b" gives {"a","","b"}. A trailing delimiter adds
// no empty column: "a;b;" gives {"a","b"}. An empty string, or ";" alone, gives one empty column.
std::vector<std::string_view> NuvSplitColumns(std::string_view w, char delimiter) {
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = w.find(delimiter, start);
        if (at == std::string_view::npos) {
            if (start < w.size() || columns.empty()) columns.push_back(w.substr(start));
            return columns;
        }
        columns.push_back(w.substr(start, at - start));
        start = at + 1;
    }
}

// ---- TNuvHeaderControl -----------------------------------------------------------------------

TNuvHeaderControl::TNuvHeaderControl(TComponent* AOwner)
    : THeaderControl(AOwner), INuvThemed(*this, ttmPlatform) {}

int TNuvHeaderControl::GetSectionWidth(int Index) const {
    // An index outside the sections reads as width 0.
    return Index >= 0 && Index < Sections().Count() ? Sections()[Index].Width() : 0;
}

// An index outside the sections is ignored. Only when the header sits in a TNuvListBox is its
// inner list repainted, so the columns follow the new width.
void TNuvHeaderControl::SetSectionWidth(int Index, int aValue) {
    if (Index < 0 || Index >= Sections().Count()) return;
    Sections()[Index].SetWidth(aValue);
    if (auto* box = dynamic_cast<TNuvListBox*>(Parent())) box->LB().Invalidate();
}

// Scales the running right edges rather than each width alone, so rounding does not pile up.
// Halving widths 5 and 5, with MulDiv rounding 2.5 to 3, turns edges 0, 5, 10 into 0, 3, 5: widths
// 3 and 2 add up to the scaled total of 5, where 3 and 3 would give 6.
void TNuvHeaderControl::ChangeScale(int M, int D) {
    inherited::ChangeScale(M, D);
    // The base has scaled already; equal factors or a factor of zero or below leave the widths as
    // they are.
    if (M == D || M <= 0 || D <= 0) return;
    int left = 0;
    for (int i = 0; i < Sections().Count(); ++i) {
        const int width = Sections()[i].Width();
        Sections()[i].SetWidth(MulDiv(left + width, M, D) - MulDiv(left, M, D));
        left += width;
    }
}

void TNuvHeaderControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
    // The base handles the platform's message first; the Nuv theme message below never reaches the
    // base.
    case WM_THEMECHANGED:
        THeaderControl::Dispatch(m);
        if (!IsDesigning() && FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    case CM_NUVTHEMECHANGED:
        if (FTheme.FirstNoticeOfThemeChange()) DoThemeChanged();
        return;
    // For every other message the hot section is taken before and after the base handles it, and a
    // themed header repaints when it changes.
    default: {
        // Behaviour: a themed header follows the section under the mouse, hot tracking or not.
        const int hot = HotSection();
        THeaderControl::Dispatch(m);
        if (hot != HotSection() && GetEffectiveThemeMode() != ttmNone) Invalidate();
    }
    }
}

// A header item of the header's style: a section, or the rest of the strip after the last one.
TNuvFace TNuvHeaderControl::StripFace(TThemedHeader Detail, TNuvFace::THeaderPart Part,
                                      const TRect& Rect) const {
    // Every face of the header shares these settings; ffFlat follows the header's Style, so the
    // theme draws flat items for a flat header.
    TNuvFace face;
    face.SetDetail(Detail);
    face.HeaderPart = Part;
    face.Rect = Rect;
    if (Style() == hsFlat) face.Flags.Include(ffFlat);
    return face;
}

void TNuvHeaderControl::PaintSection(THeaderSection& Section, const TRect& Rect, THeaderSectionState State) {
    // The theme detail and the classic state are worked out separately, so the theme and the
    // classic look can differ for the same section.
    const TNuvThemeMode mode = GetEffectiveThemeMode();
    TNuvThemeServices& services = NuvThemeServices();
    TCanvas& c = Canvas();
    // A theme follows the section under the mouse, hot tracking or not; the classic state is the
    // header's own.
    TThemedHeader detail = thHeaderItemNormal;
    // While a section is being tracked, every section draws normal; otherwise pressed comes before
    // hot.
    if (TrackingSection() < 0) {
        if (State == hssPressed)
            detail = thHeaderItemPressed;
        else if (Section.Index() == HotSection())
            detail = thHeaderItemHot;
    }
    TNuvFace face = StripFace(detail, TNuvFace::hpSection, Rect);
    face.State = State == hssPressed ? fsPressed : State == hssHot ? fsHot : fsNormal;
    const TNuvHeaderSectionLayout layout = services.HeaderSectionLayout(mode, face);
    // An owner-drawn section gets no image or text from here. When the layout asks for it, the
    // face is drawn first and the brush is left in the face's colour for the handler to use.
    if (Section.Style() == hsOwnerDraw) {
        if (layout.OwnerDrawOverFace) {
            services.DrawFace(mode, c.Handle(), face);
            c.Brush().Color = face.Color;
            c.Brush().Style = bsSolid;
        }
        c.Font() = Font();
        if (OnDrawSection) OnDrawSection(this, &Section, Rect, State == hssPressed);
        return;
    }
    services.DrawFace(mode, c.Handle(), face);
    TRect text = layout.Caption;
    TCustomImageList* images = Images();
    // An image is drawn only when its index is inside the list, centred vertically plus
    // ImageShift: a 20-pixel row with a 16-pixel image and no shift puts it at Top + 2. The
    // caption then starts past the image and ImageGap.
    if (images && Section.ImageIndex() >= 0 && Section.ImageIndex() < images->Count()) {
        const int y = Rect.Top + (Rect.Height() - images->Height()) / 2 + layout.ImageShift;
        images->DrawClipped(c, layout.ImageClip, text.Left, y, Section.ImageIndex());
        text.Left += images->Width() + layout.ImageGap;
    }
    // With no text, or no room left after the image, nothing more is drawn.
    if (Section.Text().empty() || text.IsEmpty()) return;
    c.Font() = Font();
    // The classic caption's colour; a theme's caption takes the theme's.
    c.Font().SetColor(!Enabled() ? clGrayText : State == hssHot ? clHotLight : clBtnText);
    // Text alignment is taken from AlignFlags by the section's alignment; long captions end in an
    // ellipsis.
    services.DrawFaceText(mode, c.Handle(), face, Section.Text(),
                          DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | layout.TextFlags |
                              AlignFlags[Section.Alignment()],
                          text);
}

void TNuvHeaderControl::PaintRest(const TRect& Rect) {
    // The strip to the right of the last section gets a plain normal face with the hpRest part.
    NuvThemeServices().DrawFace(GetEffectiveThemeMode(), Canvas().Handle(),
                                StripFace(thHeaderItemNormal, TNuvFace::hpRest, Rect));
}

// ---- TNuvCustomScrollBox ---------------------------------------------------------------------

TNuvCustomScrollBox::TNuvCustomScrollBox(TComponent* AOwner)
    : TNuvCustomBevelPanel(AOwner, WindowsBevel(static_cast<void*>(this))) {}

void TNuvCustomScrollBox::CreateWnd() {
    inherited::CreateWnd();
    // The scroll bar needs a window handle, and UpdateScrollBar returns early without one, so it
    // runs again once the window exists.
    UpdateScrollBar();
}

void TNuvCustomScrollBox::SetHorzRange(int Value) {
    // When Store reports no change, nothing else happens. Otherwise the position is clamped again:
    // range 500, client 200 and position 350 give position 300.
    if (!Store(FHorzRange, std::max(0, Value))) return;
    FHorzPos = std::clamp(FHorzPos, 0, std::max(0, FHorzRange - ClientWidth()));
    UpdateScrollBar();
    PlaceChildren();
}

void TNuvCustomScrollBox::SetHorzPosition(int Value) {
    // Clamped to 0 through range minus client width, and only the bar's thumb is moved, not its
    // range or page.
    Value = std::clamp(Value, 0, std::max(0, FHorzRange - ClientWidth()));
    if (!Store(FHorzPos, Value)) return;
    if (HandleAllocated()) SetScrollPos(WindowHandle(), SB_HORZ, FHorzPos, true);
    PlaceChildren();
}

void TNuvCustomScrollBox::UpdateScrollBar() {
    if (!HandleAllocated()) return;
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // With range 500 and client 200, the bar runs 0 to 499 with a 200-wide page, so the position
    // reaches 300.
    info.nMax = std::max(0, FHorzRange - 1);
    info.nPage = FHorzRange > 0 ? unsigned(std::max(0, ClientWidth())) : 0;
    info.nPos = FHorzPos;
    // No range, no bar: a page as wide as the range hides it.
    if (FHorzRange == 0) info.nPage = 1;
    SetScrollInfo(WindowHandle(), SB_HORZ, info, true);
    // The box never shows a vertical bar of its own.
    ShowScrollBar(WindowHandle(), SB_VERT, false);
}

void TNuvCustomScrollBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_HSCROLL:
        // Steps of 8 pixels and pages of the client width. No target means the position stays as
        // it is.
        if (const std::optional<int> pos =
                HorzScrollTarget(WindowHandle(), LoWord(m.WParam), FHorzPos, 8, ClientWidth(), FHorzRange))
            SetHorzPosition(*pos);
        return;
    case WM_NCCALCSIZE:
        inherited::Dispatch(m);
        MeasureThemedFrame(m);
        return;
    case WM_NCPAINT:
        inherited::Dispatch(m);
        if (ThemedFrame()) PaintThemedFrame();
        return;
    case WM_SIZE:
        inherited::Dispatch(m);
        // A wider client lowers the largest position: range 500, position 300 and a client that
        // grows to 300 give position 200.
        FHorzPos = std::clamp(FHorzPos, 0, std::max(0, FHorzRange - ClientWidth()));
        UpdateScrollBar();
        PlaceChildren();
        RedrawThemedFrame();
        return;
    default:
        inherited::Dispatch(m);
    }
}

// ---- TNuvMyListBox ---------------------------------------------------------------------------

TNuvMyListBox::TNuvMyListBox(TComponent* AOwner, TNuvListBox& Box) : TNuvExtListBox(AOwner), FBox(Box) {}

// The vertical grid runs over the whole client area, below the last item too.
void TNuvMyListBox::Paint() {
    // The base draws the items first, then the lines go on top through the full client height; the
    // guard restores the pen afterwards.
    inherited::Paint();
    const std::vector<int> lines = FBox.VerticalGridLines();
    if (lines.empty()) return;
    TCanvas& c = Canvas();
    const TCanvasStateGuard guard = c.Save();
    c.Pen().Style = FBox.GridVertStyle();
    c.Pen().Color = FBox.GridVertColor();
    c.Pen().Width = 1;
    for (const int x : lines) {
        c.MoveTo(x, 0);
        c.LineTo(x, ClientHeight());
    }
}

// ---- TNuvListBox: construction ---------------------------------------------------------------

TNuvListBox::TNuvListBox(TComponent* AOwner) : TNuvCustomScrollBox(AOwner) {
    // Other controls cannot be put inside the box, and it takes no tab stop itself; SetFocus hands
    // focus to the inner list.
    FControlStyle &= ~csAcceptsControls;
    SetTabStop(false);
    FHeader = &MakeComponent<TNuvHeaderControl>(*this);
    FHeader->SetHeight(FHeaderHeight);
    FHeader->SetAlign(alTop);
    FHeader->SetTabStop(false);
    // The header starts with one section.
    FHeader->Sections().Add();
    FHeader->SetParent(this);
    FHeader->OnSectionResize = [this](THeaderControl*, THeaderSection* Section) {
        HeaderSectionResized(Section);
    };
    // The inner list gets the box itself, so its Paint can read the grid settings and line
    // positions.
    FListBox = &MakeComponent<TNuvMyListBox>(*this, *this);
    FListBox->SetBorderStyle(bsNone);
    FListBox->SetColor(clWindow);
    FListBox->SetAlign(alClient);
    FListBox->SetParent(this);
    // Each item is drawn by DrawListItem; the inner list's select event is passed on as the box's
    // OnSelect.
    FListBox->OnDrawItem = [this](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
        DrawListItem(Index, Rect, State);
    };
    FListBox->OnSelect = [this](TObject*) {
        if (OnSelect) OnSelect(this);
    };
    FSectionLines = std::make_unique<TStringList>();
    // One line a section, a break only between two.
    FSectionLines->SetTrailingLineBreak(false);
    // Edits made through FSectionLines rebuild the header, except while HeaderSectionLines is
    // filling them from the header.
    FSectionLines->OnChange = [this](TObject*) {
        if (!FSyncingLines.Active()) SetHeaderSectionsText(FSectionLines->Text());
    };
    // Starts at 100 by 100 and keeps the current position.
    SetBounds(Left(), Top(), 100, 100);
}

TNuvListBox::~TNuvListBox() {
    // The widths go back where they are kept; a failure to write cannot stop the destruction.
    if (!IsDesigning()) {
        // WriteData runs before Destroying, while the header still holds its widths.
        try {
            WriteData();
        } catch (const std::exception&) {
        }
    }
    Destroying();
    // The handlers capture this, so they are cleared to stop the children from calling into the
    // box after its destructor ends.
    FListBox->OnDrawItem = nullptr;
    FListBox->OnSelect = nullptr;
    FHeader->OnSectionResize = nullptr;
    FSectionLines->OnChange = nullptr;
}

void TNuvListBox::Loaded() {
    inherited::Loaded();
    // Widths are read only after loading ends, so widths kept in the ini file replace the streamed
    // ones.
    if (!IsDesigning()) ReadData();
}

void TNuvListBox::SetFocus() {
    FListBox->SetFocus();
}

void TNuvListBox::Dispatch(TMessage& m) {
    // The enabled state goes to both children after the base handles the message.
    if (m.Msg == CM_ENABLEDCHANGED) {
        inherited::Dispatch(m);
        FListBox->SetEnabled(Enabled());
        FHeader->SetEnabled(Enabled());
        return;
    }
    inherited::Dispatch(m);
}

// ---- columns ---------------------------------------------------------------------------------

void TNuvListBox::SetDelimiter(char Value) {
    // A new delimiter changes every column split, so the inner list repaints.
    if (Store(FDelimiter, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetDelimiterText(const std::string& Value) {
    // Anything other than one character throws, including an empty string, and the message quotes
    // the value.
    if (Value.size() != 1) throw EInvalidOperation("The delimiter is one character, not \"" + Value + "\"");
    SetDelimiter(Value[0]);
}

std::string TNuvListBox::ItemPart(int Index, int Col) const {
    // An index outside the items gives an empty string.
    if (Index < 0 || Index >= Count()) return {};
    return GetPartString(Items().Get(Index), Col);
}

void TNuvListBox::SetItemPart(int Index, int Col, const std::string& partStr) {
    // A bad index or a negative column changes nothing. Unlike NuvSplitColumns, empty fields at
    // the end are kept, and missing ones are padded: setting column 3 of "a;b" to "x" gives
    // "a;b;;x".
    if (Index < 0 || Index >= Count() || Col < 0) return;
    const std::string& item = Items().Get(Index);
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = item.find(FDelimiter, start);
        // The fields are views into the stored item and into partStr; all are read while joining,
        // before Put replaces the item.
        fields.push_back(
            std::string_view(item).substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    while (int(fields.size()) <= Col)
        fields.emplace_back();
    fields[std::size_t(Col)] = partStr;
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) joined += FDelimiter;
        joined += fields[i];
    }
    Items().Put(Index, joined);
}

int TNuvListBox::AddLine(const std::vector<std::string>& X) {
    // Joins the parts with FDelimiter; an empty vector adds an empty line. A part that holds the
    // delimiter shows as more than one column. Returns the index Items().Add gives.
    std::string line;
    for (std::size_t i = 0; i < X.size(); ++i) {
        if (i) line += FDelimiter;
        line += X[i];
    }
    return Items().Add(line);
}

void TNuvListBox::SpecialSort(const std::vector<int>& sortOrder) {
    // Takes a snapshot of every text with its object, sorts the snapshot, then writes both back
    // row by row.
    const int n = Count();
    if (n < 2) return;
    struct TEntry {
        std::string Text;
        TObject* Object;
    };
    std::vector<TEntry> entries;
    entries.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        entries.push_back({Items().Get(i), Items().GetObject(i)});
    // OnSSCompareItem, when set, decides alone, and FDesc is not applied to its result. Without
    // sortOrder, whole lines are compared. Otherwise the listed columns are compared in turn, and
    // the first difference decides. With {2,0}, "x;1;b" sorts after "y;2;a" because "b" > "a".
    // Numbers compare as text, so "10" < "9".
    auto compare = [&](const std::string& a, const std::string& b) {
        int result = 0;
        if (OnSSCompareItem) {
            OnSSCompareItem(this, a, b, result);
            return result;
        }
        if (sortOrder.empty()) {
            result = OrdinalCompare(a, b);
        } else {
            for (std::size_t k = 0; k < sortOrder.size(); ++k) {
                result = OrdinalCompare(NuvGetPartString(a, sortOrder[k], FDelimiter),
                                        NuvGetPartString(b, sortOrder[k], FDelimiter));
                if (result != 0) break;
            }
        }
        return FDesc ? -result : result;
    };
    // Quicksort about the middle item. The scans stay inside the range, so a comparison handler
    // that is not consistent leaves the items in some order, never outside the list.
    auto sort = [&](auto& self, int l, int r) -> void {
        while (l < r) {
            int i = l, j = r;
            // The pivot text is copied, since the swaps below move entries and would change a
            // reference's value.
            const std::string pivot = entries[std::size_t((l + r) / 2)].Text;
            while (i <= j) {
                while (i < r && compare(entries[std::size_t(i)].Text, pivot) < 0)
                    ++i;
                while (j > l && compare(entries[std::size_t(j)].Text, pivot) > 0)
                    --j;
                if (i <= j) {
                    std::swap(entries[std::size_t(i)], entries[std::size_t(j)]);
                    ++i;
                    --j;
                }
            }
            // The smaller part first, by recursion; the larger by the loop: the depth stays small.
            if (j - l < r - i) {
                if (l < j) self(self, l, j);
                l = i;
            } else {
                if (i < r) self(self, i, r);
                r = j;
            }
        }
    };
    // BeginUpdate and EndUpdate wrap the write-back, so the list does not redraw after every Put.
    sort(sort, 0, n - 1);
    FListBox->BeginUpdate();
    for (int i = 0; i < n; ++i) {
        Items().Put(i, entries[std::size_t(i)].Text);
        Items().PutObject(i, entries[std::size_t(i)].Object);
    }
    FListBox->EndUpdate();
    FListBox->Invalidate();
}

// One width for each section, joined by commas: widths 80 and 120 give "80,120". A header with no
// sections gives "".
std::string TNuvListBox::GetIniString() const {
    std::string s;
    for (int i = 0; i < FHeader->Sections().Count(); ++i) {
        if (i) s += ',';
        s += std::to_string(FHeader->Sections()[i].Width());
    }
    return s;
}

void TNuvListBox::SetIniString(const std::string& w) {
    std::size_t start = 0;
    // At most MaxStoredColumns entries are read. "80,,x,40" sets section 0 to 80 and section 3 to
    // 40, and leaves sections 1 and 2 as they are.
    for (int i = 0; start <= w.size() && i < MaxStoredColumns; ++i) {
        const std::size_t at = std::min(w.find(',', start), w.size());
        const std::optional<int> width = ParseInt(std::string_view(w).substr(start, at - start));
        start = at + 1;
        // An entry that is no number leaves its section as it is.
        if (!width) continue;
        // Missing sections are added, named from their position ("S. 2" and so on), only when a
        // number is found for them. Widths are clamped to 0 through MaxControlExtent.
        while (FHeader->Sections().Count() <= i)
            FHeader->Sections().Add("S. " + std::to_string(FHeader->Sections().Count() + 1));
        FHeader->Sections()[i].SetWidth(std::clamp(*width, 0, MaxControlExtent));
    }
    // The box scrolls only when the columns are wider than the client. With client 300, columns of
    // 450 give virtual width 450, and columns of 250 give 0, which returns the children to plain
    // alignment.
    if (FVirtualAutoWidth) SetVirtualWidth(ClientWidth() < ColumnsWidth() ? ColumnsWidth() : 0);
    FListBox->Invalidate();
}

void TNuvListBox::ReadData() {
    // Without ini storage, reading does nothing. The handler runs after the widths are applied,
    // with the same file and section.
    TCustomIniFile* ini = NuvIniStorage(FIniUse, FIniLink);
    if (!ini) return;
    SetIniString(ini->ReadString(FSection, FKey, ""));
    if (OnIniReadData) OnIniReadData(this, *ini, FSection);
}

void TNuvListBox::WriteData() {
    // Writing follows the same order: the widths first, then the handler.
    TCustomIniFile* ini = NuvIniStorage(FIniUse, FIniLink);
    if (!ini) return;
    ini->WriteString(FSection, FKey, GetIniString());
    if (OnIniWriteData) OnIniWriteData(this, *ini, FSection);
}

int TNuvListBox::ColumnsWidth() const {
    // The total of the header's section widths.
    return FHeader->SectionsWidth();
}

// ---- look ------------------------------------------------------------------------------------

void TNuvListBox::SetGridLines(TNuvLBGridLines Value) {
    if (Store(FGridLines, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetStyle(TListBoxStyle Value) {
    if (Store(FListBoxStyle, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetSelectedFontColor(TColor Value) {
    // No change check: the colour is kept for DrawListItem and always passed to the inner list
    // too.
    FSelectedFontColor = Value;
    FListBox->SetSelectedFontColor(Value);
}

void TNuvListBox::SetGridHorzColor(TColor Value) {
    if (Store(FGridHorzColor, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetGridVertColor(TColor Value) {
    if (Store(FGridVertColor, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetSelectedColor(TColor Value) {
    FSelColor = Value;
    FListBox->SetSelectedColor(Value);
}

void TNuvListBox::SetSelectedFontStyle(TFontStyles Value) {
    FSelectedFontStyle = Value;
    FListBox->SetSelectedFontStyle(Value);
}

void TNuvListBox::SetVirtualWidth(int Value) {
    if (!Store(FVirtualWidth, std::max(0, Value))) return;
    SetHorzRange(FVirtualWidth);
    PlaceChildren();
}

void TNuvListBox::SetVirtualAutoWidth(bool Value) {
    if (!Store(FVirtualAutoWidth, Value) || !Value) return;
    SetVirtualWidth(ClientWidth() < ColumnsWidth() ? ColumnsWidth() : 0);
}

void TNuvListBox::SetColumnOptions(TNuvLabelOptions Value) {
    // Only the low four bits are kept, and Store compares the masked value.
    if (Store(FOptions, Value & 0xFu)) FListBox->Invalidate();
}

void TNuvListBox::SetGridHorzStyle(TPenStyle Value) {
    if (Store(FGridHorzStyle, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetGridVertStyle(TPenStyle Value) {
    if (Store(FGridVertStyle, Value)) FListBox->Invalidate();
}

void TNuvListBox::SetAlternateColors(bool Value) {
    // Repaints only when visible and not loading.
    if (Store(FAlternateLineColors, Value) && Visible() && !IsLoading()) FListBox->Invalidate();
}

void TNuvListBox::SetAltLineColor(TColor Value) {
    // The alternate colours repaint only while alternating is on.
    if (Store(FAltColor, Value) && FAlternateLineColors) FListBox->Invalidate();
}

void TNuvListBox::SetAltFontColor(TColor Value) {
    if (Store(FAltFontColor, Value) && FAlternateLineColors) FListBox->Invalidate();
}

// ---- the header ------------------------------------------------------------------------------

std::string TNuvListBox::HeaderSectionsText() const {
    // One line per section, "Text,Width", plus ",<alignment name>" only when the section is not
    // left-justified.
    std::string s;
    for (int i = 0; i < FHeader->Sections().Count(); ++i) {
        const THeaderSection& section = FHeader->Sections()[i];
        if (i) s += '\n';
        s += section.Text() + ',' + std::to_string(section.Width());
        if (section.Alignment() != taLeftJustify)
            s += ',' + std::string(AlignmentInfo.Name(section.Alignment()));
    }
    return s;
}

void TNuvListBox::SetHeaderSectionsText(const std::string& Value) {
    struct TSpec {
        std::string Text;
        int Width = 50;
        TAlignment Alignment = taLeftJustify;
    };
    std::vector<TSpec> specs;
    std::size_t start = 0;
    // Every line is parsed before the sections are touched, so a bad line throws and leaves the
    // header unchanged. A final newline adds no line, and an empty Value removes every section.
    while (start < Value.size()) {
        std::size_t end = Value.find('\n', start);
        if (end == std::string::npos) end = Value.size();
        std::string_view line = std::string_view(Value).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        TSpec spec;
        // From the right: an optional alignment, then the width; the rest is the text.
        std::size_t comma = line.rfind(',');
        if (comma != std::string_view::npos) {
            if (const auto a = AlignmentInfo.Value(line.substr(comma + 1))) {
                spec.Alignment = TAlignment(*a);
                line = line.substr(0, comma);
                comma = line.rfind(',');
            }
        }
        const std::optional<int> width =
            comma == std::string_view::npos ? std::nullopt : ParseInt(line.substr(comma + 1));
        // An empty line, a line with no comma, or a negative width throws.
        if (!width || *width < 0)
            throw EInvalidOperation("A header section is \"Text,Width[,Alignment]\", not \"" +
                                    std::string(line) + "\"");
        spec.Width = *width;
        spec.Text = std::string(line.substr(0, comma));
        specs.push_back(std::move(spec));
    }
    FHeader->Sections().Clear();
    for (const TSpec& spec : specs) {
        THeaderSection& section = FHeader->Sections().Add(spec.Text, spec.Width);
        section.SetAlignment(spec.Alignment);
    }
    if (FVirtualAutoWidth) SetVirtualWidth(ClientWidth() < ColumnsWidth() ? ColumnsWidth() : 0);
    FListBox->Invalidate();
}

TStrings& TNuvListBox::HeaderSectionLines() {
    // The scope stops SetText's change event from parsing the lines back. Each call refreshes the
    // lines from the header, and later edits by the caller reach it through OnChange.
    const TUpdateScope scope(FSyncingLines);
    FSectionLines->SetText(HeaderSectionsText());
    return *FSectionLines;
}

int TNuvListBox::HeaderHeight() const {
    return FHeaderHeight;
}

void TNuvListBox::SetHeaderHeight(int Value) {
    // Clamped to 0 through MaxControlExtent, then applied to the header, and the children are
    // placed again.
    if (!Store(FHeaderHeight, std::clamp(Value, 0, MaxControlExtent))) return;
    FHeader->SetHeight(FHeaderHeight);
    PlaceChildren();
}

bool TNuvListBox::HeaderVisible() const {
    return FHeader->Visible();
}

void TNuvListBox::SetHeaderVisible(bool Value) {
    // No change check: the children are always placed again.
    FHeader->SetVisible(Value);
    PlaceChildren();
}

void TNuvListBox::HeaderSectionResized(THeaderSection* Section) {
    // OnHeaderSized may destroy the box, so self is tested before OnHeaderSectionResize runs.
    TComponentRef<TNuvListBox> self(this);
    if (FVirtualAutoWidth) SetVirtualWidth(ClientWidth() < ColumnsWidth() ? ColumnsWidth() : 0);
    FListBox->Invalidate();
    if (OnHeaderSized) OnHeaderSized(this, Section->Index(), Section->Width());
    if (self && OnHeaderSectionResize) OnHeaderSectionResize(FHeader, Section);
}

void TNuvListBox::ChangeScale(int M, int D) {
    // The header height and virtual width are scaled before the base scales the children: going
    // from 96 to 144 turns a 20-pixel header into 30. Afterwards the new height is given to the
    // header.
    if (M != D && M > 0 && D > 0) {
        FHeaderHeight = std::clamp(MulDiv(FHeaderHeight, M, D), 0, MaxControlExtent);
        FVirtualWidth = std::max(0, MulDiv(FVirtualWidth, M, D));
    }
    inherited::ChangeScale(M, D);
    if (M == D || M <= 0 || D <= 0) return;
    FHeader->SetHeight(FHeaderHeight);
    if (FVirtualAutoWidth) SetVirtualWidth(ClientWidth() < ColumnsWidth() ? ColumnsWidth() : 0);
    PlaceChildren();
}

void TNuvListBox::PlaceChildren() {
    // Does nothing while a child is still missing, as during construction.
    if (!FHeader || !FListBox) return;
    if (FVirtualWidth <= 0) {
        FHeader->SetAlign(alTop);
        FListBox->SetAlign(alClient);
        Realign();
        return;
    }
    // With a virtual width, both children are as wide as that width and moved left by the scroll
    // position: inner left 2, position 100 and width 600 put them at x = -98.
    FHeader->SetAlign(alNone);
    FListBox->SetAlign(alNone);
    TRect inner;
    GetInnerRect(inner);
    const int headerHeight = FHeader->Visible() ? FHeaderHeight : 0;
    const int x = inner.Left - HorzPosition();
    FHeader->SetBounds(x, inner.Top, FVirtualWidth, headerHeight);
    FListBox->SetBounds(x, inner.Top + headerHeight, FVirtualWidth,
                        std::max(0, inner.Height() - headerHeight));
}

// ---- item drawing ----------------------------------------------------------------------------

std::vector<int> TNuvListBox::VerticalGridLines() const {
    std::vector<int> lines;
    // Lines are made only for the vertical or both grid modes, and only when the header has
    // sections.
    if ((FGridLines != glVertical && FGridLines != glBoth) || FHeader->Sections().Count() == 0) return lines;
    const int clientWidth = FListBox->ClientWidth();
    // From the left of an item's text rectangle.
    const int left = -FListBox->HorzOffset() + FListBox->Margin();
    int sum = 0;
    for (int i = 0; i < FHeader->Sections().Count(); ++i) {
        sum += FHeader->Sections()[i].Width();
        // The last pixel column of each section. With margin 2, no offset and widths 80 and 120,
        // lines fall at 81 and 201. A line within one pixel of the client's right edge or past it
        // is left out, so a client of 202 drops 201.
        const int x = left + sum - 1;
        if (std::abs(x - clientWidth) > 1 && x < clientWidth) lines.push_back(x);
    }
    return lines;
}

void TNuvListBox::DrawListItem(int Index, TRect Rect, TOwnerDrawState State) {
    // Nothing is drawn while loading, reading or being destroyed.
    if (ComponentState() & (csLoading | csReading | csDestroying)) return;
    // Custom drawing applies only to non-standard styles, and the handler then draws the whole
    // item, grid line included.
    if (FListBoxStyle != lbStandard && OnDrawItem) {
        OnDrawItem(FListBox, Index, Rect, State);
        return;
    }
    TCanvas& c = FListBox->Canvas();
    const TFont& font = FListBox->Font();
    c.Font().Assign(font);
    TColor back = FListBox->Color();
    // The selected colours apply only when the inner list's selection colour is not clNone.
    // Otherwise odd rows, the second and fourth, take the alternate colours, and disabled text
    // turns grey.
    if ((State & odSelected) && FListBox->SelectionColor() != clNone) {
        back = FSelColor;
        c.Font().SetColor(FSelectedFontColor);
        c.Font().SetStyle(FSelectedFontStyle);
    } else {
        if (FAlternateLineColors && Index % 2 == 1) {
            back = FAltColor;
            c.Font().SetColor(FAltFontColor);
        } else {
            TColor text = font.Color();
            FListBox->StyleListColors(back, text);
            c.Font().SetColor(text);
        }
        if (State & odDisabled) c.Font().SetColor(clInactiveCaption);
    }
    // The handler sees the chosen colour and font last and may change both before the fill.
    if (OnGetLineSettings) OnGetLineSettings(this, Index, State, back, c.Font());
    // A transparent list gets no background fill.
    if (!FListBox->Transparent()) c.FillRect(Rect, back);
    c.Brush().Style = bsClear;
    if (OnPrepareDrawItem) OnPrepareDrawItem(FListBox, Index, Rect, State);

    unsigned flags = DT_NOPREFIX | DT_SINGLELINE | DT_TOP;
    if (FOptions & LabelOptionBit(loPathEllipsis)) flags |= DT_PATH_ELLIPSIS;
    if (FOptions & LabelOptionBit(loEndEllipsis)) flags |= DT_END_ELLIPSIS;
    if (FOptions & LabelOptionBit(loEditControl)) flags |= DT_EDITCONTROL;
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    c.SetBkMode(bkTransparent);

    const std::string& item = Items().Get(Index);
    // A blank item shows no text; its grid line it keeps, so the grid has no gaps.
    if (!IsBlank(item)) {
        const int sections = FHeader->Sections().Count();
        if (sections == 0) {
            // With no sections the whole item is one text, indented 2 pixels.
            TRect whole(Rect.Left + 2, Rect.Top, Rect.Right, Rect.Bottom);
            c.DrawText(item, whole, flags);
        } else {
            const std::vector<std::string_view> columns = NuvSplitColumns(item, FDelimiter);
            const int clientRight = FListBox->ClientWidth() - 1;
            int left = Rect.Left;
            // Columns past the last section are not drawn, and sections with no column stay empty.
            for (int i = 0; i < int(columns.size()) && i < sections; ++i) {
                const THeaderSection& section = FHeader->Sections()[i];
                // Each column sits one pixel in from its section's edges and stops at the client's
                // right edge. With widths 80 and 120 from 0, the columns span 1 to 79 and 81 to
                // 199. Once clipped, later columns start past the client and come out empty.
                TRect column(left + 1, Rect.Top, std::min(left + section.Width() - 1, clientRight),
                             Rect.Bottom);
                if (!column.IsEmpty())
                    c.DrawText(columns[std::size_t(i)], column, flags | AlignFlags[section.Alignment()]);
                left = column.Right + 1;
            }
        }
    }
    if (FGridLines == glHorizontal || FGridLines == glBoth) {
        // The line uses the item's own rectangle, not the drawn Rect, and runs along its bottom
        // pixel row.
        const TRect itemRect = FListBox->ItemRect(Index);
        c.Pen().Style = FGridHorzStyle;
        c.Pen().Color = FGridHorzColor;
        c.Pen().Width = 1;
        c.MoveTo(itemRect.Left, itemRect.Bottom - 1);
        c.LineTo(itemRect.Right, itemRect.Bottom - 1);
    }
}
