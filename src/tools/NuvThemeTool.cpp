// nuv-theme: a theme author's view of the simple-gradient renderers without a window. It starts
// the theme services as the program does, activates a built-in scheme or a theme file, applies
// the mass colour changes asked for, and then dumps the tables, paints one detail, a gallery of
// every detail or one gradient into a PNG, saves the theme, or checks a theme file.
//
// Exit status: 0 done, 1 a checked file has problems, 2 anything else that went wrong (the
// message is one line on standard error; no output file is left half-written).

#include "tools/NuvThemeToolArgs.h"

#include "graphics/NuvGraphUtils.h"
#include "platform/raster/Bitmap.h"
#include "platform/raster/Canvas.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvThemesSGExtThemeRenderer.h"
#include "themes/NuvThemesSGThemeRenderer.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitCheckFailed = 1;
constexpr int ExitError = 2;

// A failure after the command line was read: a theme that does not load, a detail that cannot be
// painted, an output that cannot be written.
class ENuvToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- painting a detail of any type --------------------------------------------------------------

template <RendererDetail E> void DrawDetail(HDC dc, int ord, const TRect& r, TRect* clip) {
    // The plain ordinal is converted to the detail type E, so one function-pointer type can paint
    // every detail enum. The request goes through the theme services, not through the renderer
    // object directly.
    NuvThemeServices().DrawElement(ttmNative, dc, E(ord), r, clip);
}

using TDrawDetail = void (*)(HDC, int, const TRect&, TRect*);

// Pairs an element with the DrawDetail instantiation for its detail type. Render and Gallery find
// their painters through this pairing.
struct TDrawable {
    TThemedElement Element;
    TDrawDetail Draw;
};

// Every detail type the renderers are asked to paint, in element order.
constexpr TDrawable Drawables[] = {
    {teButton, &DrawDetail<TThemedButton>},     {teComboBox, &DrawDetail<TThemedComboBox>},
    {teEdit, &DrawDetail<TThemedEdit>},         {teExplorerBar, &DrawDetail<TThemedExplorerBar>},
    {teHeader, &DrawDetail<TThemedHeader>},     {teListView, &DrawDetail<TThemedListview>},
    {teProgress, &DrawDetail<TThemedProgress>}, {teScrollBar, &DrawDetail<TThemedScrollBar>},
    {teSpin, &DrawDetail<TThemedSpin>},         {teStatus, &DrawDetail<TThemedStatus>},
    {teTab, &DrawDetail<TThemedTab>},           {teToolBar, &DrawDetail<TThemedToolBar>},
    {teToolTip, &DrawDetail<TThemedToolTip>},   {teTrackBar, &DrawDetail<TThemedTrackBar>},
    {teTreeview, &DrawDetail<TThemedTreeview>}, {teWindow, &DrawDetail<TThemedWindow>},
};

// A linear search over Drawables. An element that is not listed gives nullptr, which Render turns
// into a usage error.
TDrawDetail DrawerOf(TThemedElement element) {
    for (const TDrawable& d : Drawables)
        if (d.Element == element) return d.Draw;
    return nullptr;
}

// An output of "-" sends the encoded bytes to standard output. The flush makes a write failure
// show in the stream state that is checked next. Any other output names a file, and o.Force is
// handed on to that save.
void WritePng(const TBitmap& bitmap, const TNuvToolOptions& o) {
    std::string error;
    if (o.Output == "-") {
        std::string bytes;
        if (!bitmap.SaveToPNGBytes(bytes, &error)) throw ENuvToolError(error);
        std::cout.write(bytes.data(), std::streamsize(bytes.size())) << std::flush;
        if (!std::cout) throw ENuvToolError("cannot write to standard output");
        return;
    }
    // The bitmap writes a temporary file and renames it, so a failure leaves no partial picture.
    if (!bitmap.SaveToPNGFile(o.Output, &error, {o.Force})) throw ENuvToolError(error);
}

// ---- starting the theme -------------------------------------------------------------------------

std::string ReadThemeFile(const std::string& file) {
    // A file that fails to open sets failbit without eofbit, and that combination throws below.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw ENuvToolError("cannot read theme file \"" + file + "\"");
    return bytes;
}

// A scheme the file does not hold would silently load its first one instead.
void RequireScheme(TNuvBaseSGThemeRenderer& r, const std::string& file, const std::string& scheme) {
    // The file is parsed an extra time only to list its schemes. When it does not parse, the later
    // activation or load reports why.
    const TNuvThemeFileCheck check = r.CheckThemeStream(ReadThemeFile(file));
    if (!check.Parsed) return; // the load says why
    if (std::find(check.SchemeNames.begin(), check.SchemeNames.end(), scheme) != check.SchemeNames.end()) return;
    std::string names;
    for (const std::string& n : check.SchemeNames)
        names += (names.empty() ? "" : ", ") + NuvQuotedExcerpt(n);
    throw ENuvToolError("no colour scheme " + NuvQuotedExcerpt(scheme) + " in " + file + " (it holds " +
                        (names.empty() ? std::string("none") : names) + ")");
}

// A mask that matches no detail of the elements chosen changes nothing, which is never what was meant.
void RequireMaskMatches(TNuvBaseSGThemeRenderer& r, const TNuvToolTransform& t) {
    // Only transforms with a mask are checked. The extended brightness transform is skipped
    // because it sets one percentage and uses no mask.
    if (t.Mask.empty() || t.Kind == ttkBrightnessExt) return;
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(TThemedElement(e));
        // Elements without colour tables are skipped, and so are elements outside a non-empty
        // element filter; an empty filter means every element.
        if (!m.HasTables() || (!t.Elements.Empty() && !t.Elements.Contains(TThemedElement(e)))) continue;
        for (int d = 0; d < m.DetailTypeInfo->Count(); ++d)
            if (DetailNameMatchesMask(m.DetailTypeInfo->ValueName(d), t.Mask)) return;
    }
    // Thrown as a usage error, so main appends the help hint to it.
    throw ENuvToolUsage("mask \"" + t.Mask + "\" matches no detail of the elements chosen");
}

TNuvBaseSGThemeRenderer& StartTheme(const TNuvToolOptions& o) {
    // Both renderers are created and registered before one is selected, so either name can be
    // chosen. A repeated Init does nothing.
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    TNuvThemeServices& services = NuvThemeServices();
    // Any renderer value other than "extended" selects the simple renderer.
    services.SelectThemeRenderer(o.Renderer == "extended" ? SNuvExtSimpleGradientRendererName
                                                          : SNuvSimpleGradientRendererName);
    // The cast yields null unless the current renderer is a simple-gradient one, and in that case
    // the run stops with status 2.
    auto* renderer = dynamic_cast<TNuvBaseSGThemeRenderer*>(services.CurrentRenderer());
    if (!renderer) throw ENuvToolError("the " + o.Renderer + " renderer is not available");
    if (o.ThemeFile) {
        std::error_code ec;
        // The error_code overload does not throw. A missing path, or one that is not a regular
        // file, is reported as unopenable.
        if (!std::filesystem::is_regular_file(*o.ThemeFile, ec))
            throw ENuvToolError("cannot open theme file \"" + *o.ThemeFile + "\"");
        if (o.Scheme) RequireScheme(*renderer, *o.ThemeFile, *o.Scheme);
        // Without --scheme no name matches, so the file's first scheme is taken.
        if (!services.ActivateTheme(*o.ThemeFile, o.Scheme.value_or("")))
            throw ENuvToolError(renderer->LastThemeFileError());
    } else {
        // Without a theme file the built-in theme is activated, with scheme "Blue" unless a scheme
        // was given.
        services.ActivateTheme(std::string(SNuvBuiltInThemeName), o.Scheme.value_or("Blue"));
    }
    return *renderer;
}

void ApplyTransforms(TNuvBaseSGThemeRenderer& r, const std::vector<TNuvToolTransform>& transforms) {
    // Transforms run in command-line order, each on the colours the previous one left. A mask that
    // fails its check stops the run before that transform; since nothing is then written, the
    // earlier changes are simply discarded.
    for (const TNuvToolTransform& t : transforms) {
        RequireMaskMatches(r, t);
        switch (t.Kind) {
        case ttkBrightness:
            r.Colors().ChangeBrightness(t.Percent, t.Elements, t.Mask, t.Indices, t.Frames);
            break;
        case ttkReplace:
            r.Colors().ReplaceColor(t.OldColor, t.NewColor, t.Elements, t.Mask, t.Indices, t.Kinds);
            break;
        case ttkSet:
            r.Colors().SetNewColor(t.NewColor, t.Elements, t.Mask, t.Indices, t.Kinds);
            break;
        case ttkBrightnessExt: {
            // Only the extended renderer carries a brightness percentage.
            auto* ext = dynamic_cast<TNuvSimpleGradientExtThemeRenderer*>(&r);
            if (!ext) throw ENuvToolError("--brightness-ext needs --renderer extended");
            ext->SetColorBrightnessPercent(t.Percent);
            break;
        }
        }
    }
}

// ---- subcommands --------------------------------------------------------------------------------

int Dump(const TNuvToolOptions& o, TNuvBaseSGThemeRenderer& r) {
    // Output is a header line, then tab-separated records. Each element with tables gets one
    // detail line per detail: element, detail, fill start, fill end and frame. Then come the two
    // text colours, one gradient line per element, and the brightness percentage for the extended
    // renderer. A missing table entry prints as "-".
    std::string out = "# nuv-theme dump, renderer " + o.Renderer + ", theme " + r.ThemeName() + ", scheme " +
                      r.ColorSchemeName() + "\n";
    // Guards the frame table, which can be shorter than the element's detail count.
    auto color = [](std::span<const TColor> table, std::size_t i) {
        return i < table.size() ? ColorToString(table[i]) : std::string("-");
    };
    std::vector<TThemedElement> elements;
    for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e)
        if (r.Colors().GetMetaData(TThemedElement(e)).HasTables()) elements.push_back(TThemedElement(e));
    for (TThemedElement e : elements) {
        const TNuvThemeDetailMetaData m = r.Colors().GetMetaData(e);
        for (int d = 0; d < m.DetailTypeInfo->Count(); ++d) {
            const std::size_t i = std::size_t(d);
            const bool fill = i < m.FillData.size();
            out += "detail\t" + std::string(NuvEnumValueName(e)) + "\t" +
                   std::string(m.DetailTypeInfo->ValueName(d)) + "\t" +
                   (fill ? ColorToString(m.FillData[i][ciStart]) : "-") + "\t" +
                   (fill ? ColorToString(m.FillData[i][ciEnd]) : "-") + "\t" + color(m.FrameData, i) + "\n";
        }
    }
    out += "text\tEnabledTextColor\t" + ColorToString(r.Colors().GetEnabledTextColor()) + "\n";
    out += "text\tDisabledTextColor\t" + ColorToString(r.Colors().GetDisabledTextColor()) + "\n";
    for (TThemedElement e : elements) {
        const TNuvSimpleGradientSettings s = r.Colors().GetGradientSettings(e);
        out += "gradient\t" + std::string(NuvEnumValueName(e)) + "\t" + std::to_string(int(s.CountType)) +
               "\t" + std::to_string(s.FixedNumber) + "\t" + std::to_string(s.CalcDivizor) + "\t" +
               std::to_string(int(s.GradientStyle)) + "\n";
    }
    if (auto* ext = dynamic_cast<TNuvSimpleGradientExtThemeRenderer*>(&r))
        out += "extended\tColorBrightnessPercent\t" + std::to_string(ext->ColorBrightnessPercent()) + "\n";
    // The dump is built in one string and written once, and a stream failure becomes exit status
    // 2.
    std::cout << out << std::flush;
    if (!std::cout) throw ENuvToolError("cannot write to standard output");
    return ExitOk;
}

// Paints o.Detail of o.Element into an o.Size bitmap, over o.Rect or the whole bitmap, clipped to
// o.Clip when one is given. This uses the theme Run started, not the renderer passed to other
// commands.
int Render(const TNuvToolOptions& o) {
    const TDrawDetail draw = DrawerOf(*o.Element);
    if (!draw)
        throw ENuvToolUsage("element " + std::string(NuvEnumValueName(*o.Element)) +
                            " has no details to paint");
    auto paint = [&](TColor background) {
        TBitmap bitmap(o.Size.cx, o.Size.cy, pf24bit);
        bitmap.Fill(background);
        TRect clip = o.Clip.value_or(TRect{});
        draw(bitmap.Canvas().Handle(), o.Detail, o.Rect.value_or(bitmap.BoundsRect()), o.Clip ? &clip : nullptr);
        return bitmap;
    };
    if (!o.Transparent) {
        // Opaque output is painted on the chosen background, fuchsia by default.
        WritePng(paint(o.Background.value_or(clFuchsia)), o);
        return ExitOk;
    }
    // Painted on black and on white: where the two agree the detail covered the background, and
    // where they differ the difference is how much of the background shows through.
    const TBitmap black = paint(clBlack), white = paint(clWhite);
    TBitmap picture(o.Size.cx, o.Size.cy, pf32bit);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* b = black.ScanLine(y);
        const std::uint8_t* w = white.ScanLine(y);
        std::uint8_t* p = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, b += 3, w += 3, p += 4) {
            // Example: red drawn at half coverage gives (128,0,0) on black and (255,127,127) on
            // white. Shows is 127 and alpha is 128, and the colour becomes (128·255+64)/128 = 255,
            // so the result is pure red at half opacity. A fully covered pixel has shows 0, alpha
            // 255, and keeps its black-background colour.
            int shows = 0;
            for (int c = 0; c < 3; ++c)
                shows = std::max(shows, int(w[c]) - int(b[c]));
            // The clamp keeps alpha within 0..255 when a channel comes out darker on white than on
            // black.
            const int alpha = 255 - std::clamp(shows, 0, 255);
            for (int c = 0; c < 3; ++c)
                p[c] = alpha == 0 ? 0 : std::uint8_t(std::min(255, (int(b[c]) * 255 + alpha / 2) / alpha));
            p[3] = std::uint8_t(alpha);
        }
    }
    WritePng(picture, o);
    return ExitOk;
}

// Paints a single gradient from o.From to o.To with the given flags, style and count straight
// through FillGradient. The theme and transforms that Run applied beforehand play no part in it.
int Fill(const TNuvToolOptions& o) {
    TBitmap bitmap(o.Size.cx, o.Size.cy, pf24bit);
    bitmap.Fill(o.Background.value_or(clFuchsia));
    FillGradient(bitmap.Canvas().Handle(), o.Rect.value_or(bitmap.BoundsRect()), o.From, 0, o.Flags, o.Style,
                 o.Count, o.To);
    WritePng(bitmap, o);
    return ExitOk;
}

bool PaintsNothing(const TBitmap& swatch, TColor background) {
    // ColorToRGB turns the background into the plain RGB value the pixels hold, so a named colour
    // compares correctly. The first differing pixel ends the scan.
    const TColor c = ColorToRGB(background);
    for (int y = 0; y < swatch.Height(); ++y)
        for (int x = 0; x < swatch.Width(); ++x)
            if (swatch.GetPixel(x, y) != c) return false;
    return true;
}

void CrossOut(TBitmap& swatch) {
    const int w = swatch.Width(), h = swatch.Height();
    for (int x = 0; x < w; ++x) {
        // Draws both diagonals, one pixel per column, by scaling x from 0..w-1 onto 0..h-1. For a
        // 72×28 swatch, y = x·27/71. The max stops a one-pixel-wide swatch from dividing by zero.
        const int y = x * (h - 1) / std::max(w - 1, 1);
        swatch.SetPixel(x, y, clSilver);
        swatch.SetPixel(x, h - 1 - y, clSilver);
    }
}

// Every detail in a cell of its own with its name below it, one block per detail type; a detail
// the renderer refuses to paint is left out, and one that paints nothing is crossed out.
int Gallery(const TNuvToolOptions& o, TNuvBaseSGThemeRenderer& r) {
    // Six cells to a row. Each 190×50 cell holds a 72×28 swatch at its top left, with the detail's
    // name 3 pixels below the swatch.
    constexpr int Columns = 6, CellWidth = 190, CellHeight = 50, Margin = 8, HeadingHeight = 22;
    constexpr TRect Swatch{0, 0, 72, 28};
    const TColor background = o.Background.value_or(clWhite);

    struct TCell {
        std::string Label;
        TBitmap Picture;
    };
    struct TBlock {
        TThemedElement Element;
        std::vector<TCell> Cells;
    };
    std::vector<TBlock> blocks;
    std::string firstError;
    for (const TDrawable& d : Drawables) {
        TBlock block{d.Element, {}};
        const TNuvEnumTypeInfo* info = DetailTypeInfo(d.Element);
        // An element with no detail type has a null info and gives an empty block, which is then
        // dropped.
        for (int ord = 0; info && ord < info->Count(); ++ord) {
            // Painted apart, so that a detail which fails half-way leaves nothing behind.
            TBitmap swatch(Swatch.Width(), Swatch.Height(), pf24bit);
            swatch.Fill(background);
            try {
                d.Draw(swatch.Canvas().Handle(), ord, Swatch, nullptr);
            } catch (const std::exception& e) {
                // Only the first failure is kept, and it is shown only when no detail at all could
                // be painted.
                if (firstError.empty()) firstError = e.what();
                continue;
            }
            // A detail that paints nothing keeps its cell, crossed out, so it still appears in the
            // listing.
            if (PaintsNothing(swatch, background)) CrossOut(swatch);
            block.Cells.push_back({std::string(info->ValueName(ord)), std::move(swatch)});
        }
        if (!block.Cells.empty()) blocks.push_back(std::move(block));
    }
    if (blocks.empty()) throw ENuvToolError("nothing could be painted: " + firstError);

    // The height is the margin and title heading, then for each block a heading plus its rows
    // rounded up; 13 cells take 3 rows, or 150 pixels. The bottom margin is added below. The width
    // is 8·2 + 6·190 = 1156.
    int height = Margin + HeadingHeight;
    for (const TBlock& b : blocks)
        height += HeadingHeight + int((b.Cells.size() + Columns - 1) / Columns) * CellHeight;
    TBitmap gallery(Margin * 2 + Columns * CellWidth, height + Margin, pf24bit);
    gallery.Fill(background);
    TCanvas& canvas = gallery.Canvas();
    canvas.SetBkMode(bkTransparent);
    canvas.Font().SetName("DejaVu Sans");
    canvas.Font().SetColor(clBlack);

    auto heading = [&](int y, const std::string& text) {
        // Headings reset the size to 9 because the labels of the previous block left it at 6.
        canvas.Font().SetSize(9);
        canvas.TextOut(Margin, y + 3, text);
    };
    int y = Margin;
    heading(y, r.ThemeRendererName() + ", theme " + r.ThemeName() + ", scheme " + r.ColorSchemeName());
    y += HeadingHeight;
    for (const TBlock& b : blocks) {
        heading(y, std::string(NuvEnumValueName(b.Element)));
        y += HeadingHeight;
        canvas.Font().SetSize(6);
        for (std::size_t i = 0; i < b.Cells.size(); ++i) {
            const int x = Margin + int(i % Columns) * CellWidth;
            const int top = y + int(i / Columns) * CellHeight;
            canvas.Draw(x, top, b.Cells[i].Picture);
            canvas.TextOut(x, top + Swatch.Height() + 3, b.Cells[i].Label);
        }
        y += int((b.Cells.size() + Columns - 1) / Columns) * CellHeight;
    }
    WritePng(gallery, o);
    return ExitOk;
}

int List(const TNuvToolOptions& o) {
    // ListArgs[0] is read without a size check, so the parser must supply at least one argument
    // for list.
    const std::string& what = o.ListArgs[0];
    std::string out;
    if (what == "elements") {
        for (std::string_view name : TNuvEnumNames<TThemedElement>::Items)
            out += std::string(name) + "\n";
    } else if (what == "details") {
        for (int e = 0; e < NuvEnumCount<TThemedElement>; ++e) {
            const TThemedElement element = TThemedElement(e);
            // With an element argument, only that element is listed and the element column is
            // dropped.
            if (o.ListArgs.size() > 1 && element != ParseToolElement(o.ListArgs[1])) continue;
            const TNuvEnumTypeInfo* info = DetailTypeInfo(element);
            // When listing every element, those without details are skipped; a named element
            // without details is a usage error.
            if (!info && o.ListArgs.size() == 1) continue;
            if (!info) throw ENuvToolUsage("element " + std::string(NuvEnumValueName(element)) + " has no details");
            for (int d = 0; d < info->Count(); ++d)
                out += (o.ListArgs.size() > 1 ? "" : std::string(NuvEnumValueName(element)) + "\t") +
                       std::string(info->ValueName(d)) + "\n";
        }
    } else if (what == "schemes") {
        for (std::string_view name : NuvToolSchemes())
            out += std::string(name) + "\n";
    } else if (what == "styles") {
        for (std::string_view name : TNuvEnumNames<TNuvGradientStyle>::Items)
            out += std::string(name) + "\n";
    } else if (what == "colors") {
        std::size_t count = 0;
        const TColorName* names = ColorNames(count);
        for (std::size_t i = 0; i < count; ++i) {
            char hex[16];
            // Each value prints as "$" and eight upper-case hex digits; a value of 255 gives
            // $000000FF.
            std::snprintf(hex, sizeof hex, "$%08X", unsigned(names[i].Value));
            out += std::string(names[i].Name) + "\t" + hex + "\n";
        }
    } else {
        throw ENuvToolUsage("unknown list \"" + what + "\" (elements, details [ELEMENT], schemes, styles, colors)");
    }
    std::cout << out << std::flush;
    return ExitOk;
}

// The theme name an existing theme file carries on its root, when it can be read; a scheme
// saved into the file joins that theme.
std::optional<std::string> FileThemeName(const std::string& file) {
    // Any failure gives nullopt: not a regular file, XML that does not parse, or a root without a
    // Name attribute. Save then falls back to the renderer's theme name.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) return std::nullopt;
    const pugi::xml_attribute name = doc.document_element().attribute("Name");
    if (!name) return std::nullopt;
    return std::string(name.value());
}

int Save(const TNuvToolOptions& o, TNuvBaseSGThemeRenderer& r) {
    // The theme name comes from o.ThemeName first, then from the name the existing file carries,
    // then from the current theme. The scheme name defaults to the current scheme.
    const std::string theme = o.ThemeName ? *o.ThemeName : FileThemeName(o.File).value_or(r.ThemeName());
    if (!r.SaveThemeToFile(o.File, theme,
                           o.SchemeName.value_or(r.ColorSchemeName()), o.Force))
        throw ENuvToolError(r.LastThemeFileError());
    return ExitOk;
}

// Starts the renderers itself instead of calling StartTheme, so no theme is activated first and no
// transforms apply. The file is loaded straight into the selected renderer.
int Check(const TNuvToolOptions& o) {
    TNuvSimpleGradientThemeRenderer::Init();
    TNuvSimpleGradientExtThemeRenderer::Init();
    TNuvThemeServices& services = NuvThemeServices();
    services.SelectThemeRenderer(o.Renderer == "extended" ? SNuvExtSimpleGradientRendererName
                                                          : SNuvSimpleGradientRendererName);
    auto* r = dynamic_cast<TNuvBaseSGThemeRenderer*>(services.CurrentRenderer());
    if (!r) throw ENuvToolError("the " + o.Renderer + " renderer is not available");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.File, ec))
        throw ENuvToolError("cannot open theme file \"" + o.File + "\"");
    // A scheme the file lacks throws, which gives status 2 rather than 1.
    if (o.Scheme) RequireScheme(*r, o.File, *o.Scheme);
    const TNuvThemeFileCheck check = r->CheckThemeStream(ReadThemeFile(o.File));
    // The check tells more than the load, which stops at the first failure; the load still runs,
    // so that a file the check passes is one the program loads.
    const bool loaded = r->LoadThemeFromFile(o.File, o.Scheme.value_or(""));
    std::string out;
    for (const std::string& problem : check.Problems)
        out += "nuv-theme: " + o.File + ": " + problem + "\n";
    // The load's own error is added only when the check found nothing, so a single fault is not
    // reported twice.
    if (!loaded && check.Problems.empty()) out += "nuv-theme: " + r->LastThemeFileError() + "\n";
    if (!out.empty()) {
        std::cerr << out << std::flush;
        return ExitCheckFailed;
    }
    std::cout << o.File << ": theme \"" << r->ThemeName() << "\", scheme \"" << r->ColorSchemeName()
              << "\" loads\n";
    return ExitOk;
}

int Run(const std::vector<std::string>& args) {
    // Help and version are answered before parsing, so they work alongside options the parser
    // would reject. A lone "help" prints the general usage.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1))) {
        std::cout << NuvToolUsage();
        return ExitOk;
    }
    if (!args.empty() && args[0] == "--version") {
        std::cout << "nuv-theme " << NuvToolVersion << "\n";
        return ExitOk;
    }
    if (!args.empty() && args[0] == "help") {
        // Reached only with two or more arguments, since a lone "help" returned above, so args[1]
        // exists.
        if (args.size() > 2 || !IsNuvToolCommand(args[1]))
            throw ENuvToolUsage("help takes one subcommand (" + std::string("dump, render, gallery, fill, save, "
                                                                            "check, list") + ")");
        std::cout << NuvToolUsage(args[1]);
        return ExitOk;
    }
    // A --help or -h anywhere after a subcommand prints that subcommand's usage, whatever the
    // other options are.
    if (!args.empty() && IsNuvToolCommand(args[0]) &&
        std::any_of(args.begin() + 1, args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        std::cout << NuvToolUsage(args[0]);
        return ExitOk;
    }
    const TNuvToolOptions o = ParseNuvToolCommandLine(args);
    // Check and list need no started theme. Every other command first starts it and applies the
    // transforms.
    if (o.Command == "check") return Check(o);
    if (o.Command == "list") return List(o);
    TNuvBaseSGThemeRenderer& r = StartTheme(o);
    ApplyTransforms(r, o.Transforms);
    if (o.Command == "dump") return Dump(o, r);
    if (o.Command == "render") return Render(o);
    if (o.Command == "gallery") return Gallery(o, r);
    if (o.Command == "fill") return Fill(o);
    // Any other command is handled as save, which relies on the parser accepting only known
    // commands.
    return Save(o, r);
}

// One line, whatever the message holds.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

int main(int argc, char** argv) {
    // The program name is skipped.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Run(args);
    } catch (const ENuvToolUsage& e) {
        // For a usage error, the hint points to the subcommand's help when the first argument is a
        // subcommand, and to the general help otherwise.
        const std::string help = !args.empty() && IsNuvToolCommand(args[0])
                                     ? "nuv-theme help " + args[0] + " lists its options"
                                     : "nuv-theme --help lists the commands and options";
        std::cerr << "nuv-theme: " << OneLine(e.what()) << " (" << help << ")\n";
    } catch (const std::exception& e) {
        std::cerr << "nuv-theme: " << OneLine(e.what()) << "\n";
    }
    // Every caught exception ends with status 2; exceptions that do not derive from std::exception
    // are not caught here.
    return ExitError;
}
