// The tags of the HTML text: what each one adds to the item list or changes in the run.

#include "controls/text/NuvHTMLParser.h"

#include "platform/forms/Forms.h"
#include "platform/core/PublishedProperties.h"

#include <algorithm>
#include <cstdlib>

namespace NuvHTMLDetail {

const std::unordered_map<std::string_view, TTagCode>& TagTable() {
    static const std::unordered_map<std::string_view, TTagCode> table{{"sub", tcSub},
                                                                      {"/sub", tcSub},
                                                                      {"sup", tcSup},
                                                                      {"/sup", tcSup},
                                                                      {"b", tcBold},
                                                                      {"/b", tcBold},
                                                                      {"strong", tcBold},
                                                                      {"/strong", tcBold},
                                                                      {"big", tcBold},
                                                                      {"/big", tcBold},
                                                                      {"i", tcItalic},
                                                                      {"/i", tcItalic},
                                                                      {"em", tcItalic},
                                                                      {"/em", tcItalic},
                                                                      {"var", tcBoldItalic},
                                                                      {"/var", tcBoldItalic},
                                                                      {"cite", tcBoldItalic},
                                                                      {"/cite", tcBoldItalic},
                                                                      {"strikeout", tcStrike},
                                                                      {"/strikeout", tcStrike},
                                                                      {"s", tcStrike},
                                                                      {"/s", tcStrike},
                                                                      {"u", tcUnderline},
                                                                      {"/u", tcUnderline},
                                                                      {"ul", tcUL},
                                                                      {"/ul", tcULEnd},
                                                                      {"ol", tcOL},
                                                                      {"/ol", tcOLEnd},
                                                                      {"li", tcLI},
                                                                      {"p", tcPara},
                                                                      {"/p", tcPara},
                                                                      {"br", tcBreak},
                                                                      {"ind", tcIndent},
                                                                      {"img", tcImage},
                                                                      {"a", tcLink},
                                                                      {"/a", tcLinkEnd},
                                                                      {"html", tcHtml},
                                                                      {"hr", tcRule},
                                                                      {"/font", tcFontEnd},
                                                                      {"font", tcFont},
                                                                      {"input", tcInput},
                                                                      {"control", tcControl},
                                                                      {"~~", tcVariable}};
    return table;
}

const TTagCode* FindTag(std::string_view name) {
    const auto& table = TagTable();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace NuvHTMLDetail

using namespace NuvHTMLDetail;

// With flag set the bits are hfIsSub or hfIsSuper in FBoolState; otherwise they are font style
// bits. Tags do not nest here: "<b><b>x</b>y" leaves y plain, since one closing tag clears the
// bit. A closing tag never clears a bit that is in DefaultStyle: with DefaultStyle fsBold, "</b>"
// leaves the run bold.
void TNuvHTMLParser::Style(unsigned bits, bool flag, bool closing) {
    TNuvHTMLItem& r = *FRun;
    if (flag) {
        if (closing)
            r.FBoolState &= ~bits;
        else
            r.FBoolState |= bits;
        return;
    }
    if (closing)
        r.FontStyle &= ~(bits & ~FData.DefaultStyle);
    else
        r.FontStyle |= bits;
}

// Metrics() is non-const because it fills the data's metrics cache, hence the cast.
int TNuvHTMLParser::FontMaxCharWidth(const TNuvHTMLItem& item) const {
    return const_cast<TNuvHTMLItem&>(item).Metrics().MaxCharWidth;
}

// The current settings are pushed before any attribute is read, so "</font>" restores them even
// when this tag changed nothing. FFntCnt counts these pushes.
void TNuvHTMLParser::Font(const TParams& params) {
    TNuvHTMLItem& r = *FRun;
    FFontStack.push_back({r.FFontRef, r.FontHeight, r.FontColor, r.FontBgColor});
    std::string face = Param(params, "face");
    if (face.empty()) face = Param(params, "name");
    if (!face.empty()) r.FFontRef = face;
    const std::string size = Param(params, "size");
    if (!size.empty()) {
        // A relative or 1..9 size keeps the sign of the run's current height but starts from
        // DefaultHeight's magnitude, not the current one.
        const long long sign = r.FontHeight < 0 ? -1 : 1;
        const long long base = std::llabs(FData.DefaultHeight);
        std::optional<long long> height;
        std::string_view sv = Trim(size);
        // "+2" at 96 pixels per inch with DefaultHeight -11 gives sign -1 and -(11 + 2*96/72) =
        // -(11 + 192/72) = -13. "-1" gives -(11 - 96/72) = -(11 - 1) = -10, because the division
        // truncates after the multiplication.
        if (sv.front() == '+' || sv.front() == '-') {
            // Any step past the largest font gives the largest font; the product must not overflow.
            if (const auto v = ToInt(sv))
                height = sign *
                         (base + std::clamp<long long>(*v, -100000, 100000) * Screen().PixelsPerInch() / 72);
        } else if (sv.size() > 2 && sv.substr(sv.size() - 2) == "px") {
            // "12px" sets 12 as it stands, positive whatever the current sign.
            height = ToInt(sv.substr(0, sv.size() - 2));
        } else if (const auto v = ToInt(sv)) {
            // "3" becomes -(11 + 15) = -26 with a negative height; "20" is outside 1..9 and is
            // taken as the height 20.
            height = *v >= 1 && *v <= 9 ? sign * (base + 5 * *v) : *v;
        }
        // Fonts are 1 to 2048 pixels; 0 and text that is no number keep the height.
        if (height && *height != 0) r.FontHeight = int(std::clamp<long long>(*height, -2048, 2048));
    }
    // A colour that does not parse leaves the run's colour unchanged.
    if (const auto c = ParseColor(Param(params, "color"))) r.FontColor = *c;
    std::string bg = Param(params, "bgcolor");
    // A bgcolor attribute wins even when its value is empty; background is read only when bgcolor
    // is absent.
    if (!Find(params, "bgcolor")) bg = Param(params, "background");
    if (const auto c = ParseColor(bg)) r.FontBgColor = *c;
    ++r.FFntCnt;
}

// Without src no item is added and the run is not closed. The picture is looked up in order:
// OnImageNeeded, then OnImageNeededEx, then ImageList when src is a number. Each later source is
// tried only while the picture is still empty.
void TNuvHTMLParser::Image(const TParams& params) {
    const std::string src = Param(params, "src");
    if (src.empty()) return;
    CloseRun();
    auto item = std::make_unique<TNuvHTMLItem>(&FData, hitBitmap);
    item->Assign(*FRun);
    item->FText = src;
    auto picture = std::make_unique<TBitmap>();
    if (FRender.OnImageNeeded) FRender.OnImageNeeded(&FRender, src, *picture);
    if (picture->Empty() && FRender.OnImageNeededEx) FRender.OnImageNeededEx(&FRender, src, *picture);
    if (picture->Empty() && FRender.ImageList)
        if (const auto index = ToInt(src)) (void)FRender.ImageList->GetBitmap(int(*index), *picture);
    // Only transparent="solid", in any letter case, makes the picture opaque.
    item->FTransparent = !SameText(Param(params, "transparent"), "solid");
    const int w = picture->Empty() ? 0 : ClampExtent(picture->Width());
    const int h = picture->Empty() ? 0 : ClampExtent(picture->Height());
    // Width and height attributes override the picture's size. Without a picture the defaults are
    // 0, so only the attributes give the item any extent.
    item->FWidth = ExtentParam(params, "width", w);
    item->FHeight = ExtentParam(params, "height", h);
    if (!picture->Empty()) item->FImage = std::move(picture);
    Add(std::move(item));
}

// Only type checkbox or radio makes an item; any other type is ignored and leaves the run open.
void TNuvHTMLParser::Input(const TParams& params) {
    const std::string type = Lower(Param(params, "type"));
    TNuvHTMLInputType kind;
    if (type == "checkbox")
        kind = itCheckBox;
    else if (type == "radio")
        kind = itRadioButton;
    else
        return;
    CloseRun();
    auto item = std::make_unique<TNuvHTMLInputItem>(&FData, kind);
    item->Assign(*FRun);
    // The run may be inside a link; the input item itself is never a link.
    item->FBoolState &= ~hfIsLink;
    item->FName = Param(params, "name");
    item->FValue = Param(params, "value");
    item->FChecked = ParseBool(Param(params, "checked"));
    for (const auto& [n, v] : params)
        if (n.size() > 1 && n[0] == 'p' && SameText(Unquote(v), "checked")) item->FChecked = true;
    item->FWidth = ExtentParam(params, "width", 17);
    item->FHeight = ExtentParam(params, "height", 17);
    if (kind == itRadioButton) {
        auto& radios = FData.FRadioList;
        // Each distinct name, the empty one included, becomes a group. FTag stores its index in
        // FRadioList, and FCheckedRadios runs parallel to it. Radios named a, a, b give FRadioList
        // a, b and tags 0, 0, 1.
        const auto [at, added] = FRadioGroups.try_emplace(item->FName, int(radios.size()));
        if (added) {
            radios.push_back(item->FName);
            FCheckedRadios.push_back(nullptr);
        }
        item->FTag = at->second;
    }
    TNuvHTMLInputItem* raw = item.get();
    Add(std::move(item));
    FData.FControlsArray.push_back(raw);
    // A group keeps one checked button: the last one the text checks.
    if (raw->FChecked && kind == itRadioButton) {
        // A checked radio unchecks the one checked earlier in its group. With two checked buttons
        // in "a", only the second stays checked.
        TNuvHTMLInputItem*& checked = FCheckedRadios[std::size_t(raw->FTag)];
        if (checked) checked->FChecked = false;
        checked = raw;
    }
}

void TNuvHTMLParser::Control(const TParams& params) {
    // The limit is checked before anything is created; a class that cannot be created returns
    // before the count grows, so it does not use up the limit.
    if (FControlCount >= NuvHTMLMaxControls) return;
    const std::string cls = Param(params, "vclclass");
    std::unique_ptr<TControl> control = NuvHTMLCreateControl(cls);
    if (!control) return;
    ++FControlCount;
    CloseRun();
    std::vector<std::pair<std::string, std::string>> props;
    // The control is hidden before properties are applied. Every parameter other than vclclass is
    // unquoted, recorded in props and, when the control has a property of that name, set as text.
    control->SetVisible(false);
    for (const auto& [n, v] : params) {
        if (n == "vclclass") continue;
        const std::string value = Unquote(v);
        props.emplace_back(n, value);
        if (const TPropInfo* prop = GetPropInfo(*control, n)) (void)SetPropText(*control, *prop, value);
    }
    // Hidden again because a visible parameter could have shown it.
    control->SetVisible(false);
    TWinControl* parent = nullptr;
    // A host that is a window control is the parent itself; otherwise the host's parent is used.
    // Without a host the control gets no parent.
    if (FRender.Control) {
        parent = dynamic_cast<TWinControl*>(FRender.Control);
        if (!parent) parent = FRender.Control->Parent();
    }
    if (parent) control->SetParent(parent);
    // Ownership passes to the item from here, so the control is released from the unique_ptr
    // before the item takes it.
    TControl* raw = control.release();
    auto item = std::make_unique<TNuvHTMLControlItem>(&FData, raw, cls, std::move(props));
    item->Assign(*FRun);
    item->FBoolState &= ~hfIsLink;
    // The size is read after the properties, so width or height parameters count.
    item->FWidth = ClampExtent(raw->Width());
    item->FHeight = ClampExtent(raw->Height());
    TNuvHTMLItem* itemRaw = item.get();
    Add(std::move(item));
    FData.FControlsArray.push_back(itemRaw);
    // The handler runs after the item is in both the item list and ControlsArray.
    if (FRender.OnControlCreated) FRender.OnControlCreated(&FRender, raw);
}

// The name comes from the name attribute, else from p1. The item's LinkRef keeps the name, and its
// text is whatever OnVariableNeeded writes; without a handler the text is empty.
void TNuvHTMLParser::Variable(const TParams& params) {
    std::string name = Param(params, "name");
    if (name.empty()) name = Param(params, "p1");
    CloseRun();
    auto item = std::make_unique<TNuvHTMLItem>(&FData, hitVar);
    item->Assign(*FRun);
    item->FLinkRef = name;
    if (FRender.OnVariableNeeded) FRender.OnVariableNeeded(&FRender, name, item->FText);
    Add(std::move(item));
    // After the variable, the open run starts again with one space.
    FRun->FText = " ";
}

void TNuvHTMLParser::DoTag(TTagCode code, const std::string& name, TParams& params) {
    // Any '/' in the name marks a closing tag.
    const bool closing = name.find('/') != std::string::npos;
    // The html tag returns before CloseRun, so text on both sides of it stays one run.
    if (code == tcHtml) return;
    // Pending text is closed first, so it keeps the style it had before this tag.
    CloseRun();
    TNuvHTMLItem& run = *FRun;
    switch (code) {
    case tcSub:
        return Style(hfIsSub, true, closing);
    case tcSup:
        return Style(hfIsSuper, true, closing);
    case tcBold:
        return Style(fsBold, false, closing);
    case tcItalic:
        return Style(fsItalic, false, closing);
    case tcBoldItalic:
        return Style(fsBold | fsItalic, false, closing);
    case tcStrike:
        return Style(fsStrikeOut, false, closing);
    case tcUnderline:
        return Style(fsUnderline, false, closing);
    case tcPara: {
        TNuvHTMLItem* last = FData.FArray.empty() ? nullptr : FData.FArray.back().get();
        // A previous break carrying hfClosePara stands for the paragraph just closed, so no
        // further line start is added. An opening tag only drops the flag from that break and the
        // run; a further closing tag changes nothing.
        if (last && last->FItemType == hitBreak && (last->FBoolState & hfClosePara)) {
            if (!closing) {
                last->FBoolState &= ~hfClosePara;
                run.FBoolState &= ~hfClosePara;
            }
            return;
        }
        if (closing)
            run.FBoolState |= hfClosePara;
        else
            run.FBoolState &= ~hfClosePara;
        const std::string align = Lower(Param(params, "align"));
        const auto indent = ToInt(Param(params, "indent"));
        // A closing tag resets the paragraph indent to 0; an opening tag without a numeric indent
        // does too.
        FParaIndent = closing ? 0 : (indent ? ClampExtent(*indent) : 0);
        TNuvHTMLBreakItem& p = AddLineStart(hitPara);
        p.FAlignment = align == "center" ? 1 : align == "right" ? 2 : 0;
        return;
    }
    case tcBreak:
        AddLineStart(hitBreak);
        return;
    case tcUL:
    case tcOL: {
        // Empty runs are never added, so nothing stands between the list and the break before.
        const int w = FontMaxCharWidth(run);
        // Counter -1 marks bullets and 1 the next number. The indent grows by the run font's
        // widest character width: with width 10, an ol inside a ul gives indent 20 and level 2.
        FListCounters.push_back(code == tcUL ? -1 : 1);
        FListWidths.push_back(w);
        FListIndent = int(std::min<long long>(NuvHTMLMaxExtent, (long long)FListIndent + w));
        TNuvHTMLBreakItem& l = AddLineStart(code == tcUL ? hitUL : hitOL);
        l.FListLevel = int(FListCounters.size());
        return;
    }
    case tcULEnd:
    case tcOLEnd: {
        // An unmatched closing list tag changes nothing.
        if (FListCounters.empty()) return;
        // The indent shrinks by exactly the width its opening tag added.
        FListIndent = std::max(0, FListIndent - FListWidths.back());
        FListCounters.pop_back();
        FListWidths.pop_back();
        // A trailing break is replaced, so only one break ends the list; RecalcLastLineStart runs
        // after the removal.
        if (!FData.FArray.empty() && FData.FArray.back()->FItemType == hitBreak) {
            FData.FArray.pop_back();
            RecalcLastLineStart();
        }
        AddLineStart(hitBreak);
        return;
    }
    case tcLI: {
        TNuvHTMLBreakItem& li = AddLineStart(hitLI);
        li.FListLevel = int(FListCounters.size());
        // Outside any list, or in a ul, the number is -1 (a bullet). In an ol it is the counter,
        // which then steps, so items read 1, 2, 3.
        li.FListItemN = FListCounters.empty() ? -1 : FListCounters.back();
        if (!FListCounters.empty() && FListCounters.back() > 0) ++FListCounters.back();
        return;
    }
    case tcIndent: {
        const auto w = ToInt(Param(params, "width"));
        // An indent without a numeric width adds nothing.
        if (!w) return;
        auto item = std::make_unique<TNuvHTMLItem>(&FData, hitIndent);
        item->Assign(run);
        item->FBoolState &= ~hfIsLink;
        item->FWidth = ClampExtent(*w);
        if (SameText(Param(params, "pos"), "abs")) item->FBoolState |= hfAbsolute;
        Add(std::move(item));
        return;
    }
    case tcImage:
        return Image(params);
    case tcLink: {
        // An a tag without attributes is ignored.
        if (params.empty()) return;
        // The style and colour before the link are saved only when the run is not yet a link. A
        // nested a tag therefore restores, on "</a>", the style from before the outer link.
        if (!run.IsLink()) {
            FPreLinkStyle = run.FontStyle;
            FPreLinkColor = run.FontColor;
        }
        run.FBoolState |= hfIsLink;
        run.FLinkRef = Param(params, "href");
        const std::string color = Param(params, "color");
        // With no color attribute the link gets LinkColor. A colour that does not parse gives
        // clNone, which for links means the link colour.
        run.FontColor = color.empty() ? FData.LinkColor : ParseColor(color).value_or(clNone);
        run.FontStyle = FData.LinkStyle;
        // Each link gets its own serial, starting at 1.
        run.FTag = ++FLinkSerial;
        return;
    }
    case tcLinkEnd: {
        // "</a>" outside a link changes nothing.
        if (!run.IsLink()) return;
        run.FBoolState &= ~hfIsLink;
        run.FLinkRef.clear();
        run.FTag = 0;
        run.FontStyle = FPreLinkStyle;
        run.FontColor = FPreLinkColor;
        return;
    }
    case tcRule: {
        // The rule sits on a line of its own, between two forced breaks. Its height is the current
        // font's height, and width defaults to 0.
        AddLineStart(hitBreak);
        auto item = std::make_unique<TNuvHTMLItem>(&FData, hitHR);
        item->Assign(run);
        item->FBoolState &= ~hfIsLink;
        item->FWidth = ExtentParam(params, "width", 0);
        item->FHeight = std::abs(run.Metrics().Height);
        Add(std::move(item));
        AddLineStart(hitBreak);
        return;
    }
    case tcFont:
        return Font(params);
    case tcFontEnd: {
        // Without a matching font tag the closing tag is ignored.
        if (FFontStack.empty()) return;
        const TFontSettings s = FFontStack.back();
        FFontStack.pop_back();
        run.FFontRef = s.FontName;
        run.FontHeight = s.Height;
        run.FontColor = s.Color;
        run.FontBgColor = s.BgColor;
        run.FFntCnt = std::max(0, run.FFntCnt - 1);
        return;
    }
    case tcInput:
        return Input(params);
    case tcControl:
        return Control(params);
    case tcVariable:
        return Variable(params);
    case tcHtml:
        return;
    }
}
