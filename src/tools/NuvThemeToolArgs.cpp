#include "tools/NuvThemeToolArgs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <limits>

namespace {

// Bitmask of the subcommands an option belongs to.
enum : unsigned {
    cmDump = 1u << 0,
    cmRender = 1u << 1,
    cmGallery = 1u << 2,
    cmFill = 1u << 3,
    cmSave = 1u << 4,
    cmCheck = 1u << 5,
    cmThemed = cmDump | cmRender | cmGallery | cmFill | cmSave,
};

struct TCommand {
    std::string_view Name;
    unsigned Bit;
    bool TakesFile;
};

constexpr TCommand Commands[] = {
    {"dump", cmDump, false}, {"render", cmRender, false}, {"gallery", cmGallery, false},
    {"fill", cmFill, false}, {"save", cmSave, true},      {"check", cmCheck, true},
};

// Pictures are made in memory: a side or an area beyond these is refused rather than allocated.
constexpr int MaxSide = 16384;
constexpr std::int64_t MaxPixels = std::int64_t(1) << 24;

std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) items.push_back({});
    }
    return items;
}

std::optional<std::int64_t> Decimal(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::int32_t ParseInt(std::string_view text, std::string_view what, std::int64_t lo, std::int64_t hi) {
    std::optional<std::int64_t> v = Decimal(text);
    if (!v || *v < lo || *v > hi)
        throw ENuvToolUsage(std::string(what) + " \"" + std::string(text) + "\" is not an integer from " +
                            std::to_string(lo) + " to " + std::to_string(hi));
    return std::int32_t(*v);
}

TSize ParseSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    auto side = [&](std::string_view s) -> std::optional<std::int64_t> {
        std::optional<std::int64_t> v = Decimal(s);
        return v && *v >= 1 && *v <= MaxSide ? v : std::nullopt;
    };
    std::optional<std::int64_t> w, h;
    if (x != std::string_view::npos) {
        w = side(text.substr(0, x));
        h = side(text.substr(x + 1));
    }
    if (!w || !h || *w * *h > MaxPixels)
        throw ENuvToolUsage("size \"" + std::string(text) + "\" is not WIDTHxHEIGHT with sides from 1 to " +
                            std::to_string(MaxSide) + " and at most " + std::to_string(MaxPixels) +
                            " pixels");
    return {int(*w), int(*h)};
}

TRect ParseRect(std::string_view text) {
    const std::vector<std::string_view> parts = SplitList(text);
    int v[4] = {};
    bool ok = parts.size() == 4;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        std::optional<std::int64_t> n = Decimal(parts[i]);
        ok = n && *n >= -1000000 && *n <= 1000000;
        if (ok) v[i] = int(*n);
    }
    if (!ok) throw ENuvToolUsage("rectangle \"" + std::string(text) + "\" is not LEFT,TOP,RIGHT,BOTTOM");
    return {v[0], v[1], v[2], v[3]};
}

TNuvGradientStyle ParseStyle(std::string_view text) {
    const auto& names = TNuvGraphNames<TNuvGradientStyle>::Items;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(text, names[i]) || SameText(text, names[i].substr(3))) return TNuvGradientStyle(i);
    throw ENuvToolUsage("unknown gradient style \"" + std::string(text) + "\"");
}

TNuvGradientFlags ParseFlags(std::string_view text) {
    TNuvGradientFlags flags = 0;
    for (std::string_view f : SplitList(text)) {
        if (SameText(f, "clip"))
            flags |= gfClip;
        else if (SameText(f, "buffered"))
            flags |= gfBuffered;
        else if (SameText(f, "palette"))
            flags |= gfPalette;
        else
            throw ENuvToolUsage("unknown gradient flag \"" + std::string(f) + "\" (clip, buffered, palette)");
    }
    return flags;
}

TThemedElementSet ParseElements(std::string_view text) {
    TThemedElementSet set;
    for (std::string_view e : SplitList(text))
        set.Include(ParseToolElement(e));
    return set;
}

TNuvColorIndexSet ParseIndices(std::string_view text) {
    TNuvColorIndexSet set;
    for (std::string_view i : SplitList(text)) {
        if (SameText(i, "start"))
            set.Include(ciStart);
        else if (SameText(i, "end"))
            set.Include(ciEnd);
        else
            throw ENuvToolUsage("unknown colour index \"" + std::string(i) + "\" (start, end)");
    }
    return set;
}

TNuvDetailPropKindSet ParseKinds(std::string_view text) {
    constexpr std::pair<std::string_view, TNuvDetailPropKind> names[] = {{"fill", dpkFill},
                                                                         {"frame", dpkFrame},
                                                                         {"enabledtext", dpkEnabledText},
                                                                         {"disabledtext", dpkDisabledText}};
    TNuvDetailPropKindSet set;
    for (std::string_view k : SplitList(text)) {
        auto it = std::find_if(std::begin(names), std::end(names),
                               [&](const auto& n) { return SameText(k, n.first); });
        if (it == std::end(names))
            throw ENuvToolUsage("unknown colour kind \"" + std::string(k) +
                                "\" (fill, frame, enabledtext, disabledtext)");
        set.Include(it->second);
    }
    return set;
}

using TArgs = std::span<const std::string>;
using THandler = std::function<void(TNuvToolOptions&, TArgs)>;

struct TOption {
    std::string_view Name;
    int Values;
    unsigned Commands;
    THandler Apply;
};

TNuvToolTransform& Selected(TNuvToolOptions& o, std::string_view option) {
    if (o.Transforms.empty() || o.Transforms.back().Kind == ttkBrightnessExt)
        throw ENuvToolUsage(std::string(option) + " must follow --brightness, --replace or --set");
    return o.Transforms.back();
}

TNuvToolTransform Transform(TNuvToolTransformKind kind) {
    TNuvToolTransform t;
    t.Kind = kind;
    return t;
}

const std::vector<TOption>& Options() {
    constexpr std::int64_t I32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t I32Max = std::numeric_limits<std::int32_t>::max();
    static const std::vector<TOption> options = {
        {"--renderer", 1, cmThemed | cmCheck,
         [](TNuvToolOptions& o, TArgs v) {
             if (v[0] != "simple" && v[0] != "extended")
                 throw ENuvToolUsage("unknown renderer \"" + v[0] + "\" (simple, extended)");
             o.Renderer = v[0];
         }},
        {"--scheme", 1, cmThemed | cmCheck, [](TNuvToolOptions& o, TArgs v) { o.Scheme = v[0]; }},
        {"--theme", 1, cmThemed, [](TNuvToolOptions& o, TArgs v) { o.ThemeFile = v[0]; }},
        {"--brightness", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkBrightness);
             t.Percent = ParseInt(v[0], "percentage", I32Min, I32Max);
             o.Transforms.push_back(t);
         }},
        {"--replace", 2, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkReplace);
             t.OldColor = ParseToolColor(v[0]);
             t.NewColor = ParseToolColor(v[1]);
             o.Transforms.push_back(t);
         }},
        {"--set", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkSet);
             t.NewColor = ParseToolColor(v[0]);
             o.Transforms.push_back(t);
         }},
        {"--brightness-ext", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform t = Transform(ttkBrightnessExt);
             t.Percent = ParseInt(v[0], "percentage", I32Min, I32Max);
             o.Transforms.push_back(t);
         }},
        {"--elements", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) { Selected(o, "--elements").Elements = ParseElements(v[0]); }},
        {"--mask", 1, cmThemed, [](TNuvToolOptions& o, TArgs v) { Selected(o, "--mask").Mask = v[0]; }},
        {"--indices", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) { Selected(o, "--indices").Indices = ParseIndices(v[0]); }},
        {"--kinds", 1, cmThemed,
         [](TNuvToolOptions& o, TArgs v) {
             TNuvToolTransform& t = Selected(o, "--kinds");
             if (t.Kind == ttkBrightness)
                 throw ENuvToolUsage("--kinds does not apply to --brightness (use --frames)");
             t.Kinds = ParseKinds(v[0]);
         }},
        {"--frames", 0, cmThemed,
         [](TNuvToolOptions& o, TArgs) {
             TNuvToolTransform& t = Selected(o, "--frames");
             if (t.Kind != ttkBrightness)
                 throw ENuvToolUsage("--frames applies to --brightness only (use --kinds)");
             t.Frames = true;
         }},
        {"--element", 1, cmRender, [](TNuvToolOptions& o, TArgs v) { o.Element = ParseToolElement(v[0]); }},
        {"--detail", 1, cmRender, [](TNuvToolOptions& o, TArgs v) { o.DetailName = v[0]; }},
        {"--size", 1, cmRender | cmFill, [](TNuvToolOptions& o, TArgs v) { o.Size = ParseSize(v[0]); }},
        {"--rect", 1, cmRender | cmFill, [](TNuvToolOptions& o, TArgs v) { o.Rect = ParseRect(v[0]); }},
        {"--clip", 1, cmRender, [](TNuvToolOptions& o, TArgs v) { o.Clip = ParseRect(v[0]); }},
        {"--background", 1, cmRender | cmFill | cmGallery,
         [](TNuvToolOptions& o, TArgs v) { o.Background = ParseToolColor(v[0]); }},
        {"--style", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.Style = ParseStyle(v[0]); }},
        {"--from", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.From = ParseToolColor(v[0]); }},
        {"--to", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.To = ParseToolColor(v[0]); }},
        {"--count", 1, cmFill,
         [](TNuvToolOptions& o, TArgs v) { o.Count = ParseInt(v[0], "band count", 0, 65535); }},
        {"--flags", 1, cmFill, [](TNuvToolOptions& o, TArgs v) { o.Flags = ParseFlags(v[0]); }},
        {"-o", 1, cmRender | cmGallery | cmFill, [](TNuvToolOptions& o, TArgs v) { o.Output = v[0]; }},
        {"--force", 0, cmRender | cmGallery | cmFill | cmSave,
         [](TNuvToolOptions& o, TArgs) { o.Force = true; }},
        {"--theme-name", 1, cmSave, [](TNuvToolOptions& o, TArgs v) { o.ThemeName = v[0]; }},
        {"--scheme-name", 1, cmSave, [](TNuvToolOptions& o, TArgs v) { o.SchemeName = v[0]; }},
    };
    return options;
}

void Require(bool given, std::string_view command, std::string_view what) {
    if (!given) throw ENuvToolUsage(std::string(command) + " needs " + std::string(what));
}

} // namespace

TColor ParseToolColor(std::string_view text) {
    if (std::optional<TColor> c = StringToColor(text)) return *c;
    throw ENuvToolUsage("\"" + std::string(text) +
                        "\" is not a colour (an identifier such as clNavy, a decimal, "
                        "$00BBGGRR or 0x00BBGGRR)");
}

TThemedElement ParseToolElement(std::string_view text) {
    const auto& names = TNuvEnumNames<TThemedElement>::Items;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameText(text, names[i])) return TThemedElement(i);
    throw ENuvToolUsage("unknown element \"" + std::string(text) + "\"");
}

int ParseToolDetail(TThemedElement element, std::string_view text) {
    const TNuvEnumTypeInfo* info = DetailTypeInfo(element);
    if (!info) throw ENuvToolUsage("element " + std::string(NuvEnumValueName(element)) + " has no details");
    for (int d = 0; d < info->Count(); ++d)
        if (SameText(text, info->ValueName(d))) return d;
    throw ENuvToolUsage("unknown detail \"" + std::string(text) + "\" of element " +
                        std::string(NuvEnumValueName(element)));
}

TNuvToolOptions ParseNuvToolCommandLine(std::span<const std::string> args) {
    if (args.empty()) throw ENuvToolUsage("no subcommand (dump, render, gallery, fill, save, check)");
    const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                      [&](const TCommand& c) { return c.Name == args[0]; });
    if (command == std::end(Commands))
        throw ENuvToolUsage("unknown subcommand \"" + args[0] +
                            "\" (dump, render, gallery, fill, save, check)");

    TNuvToolOptions o;
    o.Command = args[0];
    std::vector<std::string> positional;
    bool styleGiven = false, fromGiven = false, toGiven = false, countGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            positional.push_back(a);
            continue;
        }
        const auto& options = Options();
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const TOption& op) { return op.Name == a; });
        if (option == options.end()) throw ENuvToolUsage("unknown option \"" + a + "\"");
        if (!(option->Commands & command->Bit))
            throw ENuvToolUsage("option " + a + " does not apply to " + o.Command);
        if (args.size() - i - 1 < std::size_t(option->Values))
            throw ENuvToolUsage("option " + a + " needs " + std::to_string(option->Values) + " value" +
                                (option->Values > 1 ? "s" : ""));
        option->Apply(o, args.subspan(i + 1, std::size_t(option->Values)));
        styleGiven |= a == "--style";
        fromGiven |= a == "--from";
        toGiven |= a == "--to";
        countGiven |= a == "--count";
        i += std::size_t(option->Values);
    }

    if (command->TakesFile) {
        if (positional.size() != 1) throw ENuvToolUsage(o.Command + " needs exactly one theme file");
        o.File = positional.front();
    } else if (!positional.empty()) {
        throw ENuvToolUsage("unexpected argument \"" + positional.front() + "\"");
    }
    if (command->Bit & (cmRender | cmGallery | cmFill)) Require(!o.Output.empty(), o.Command, "-o OUT.png");
    if (command->Bit == cmRender) {
        Require(o.Element.has_value(), o.Command, "--element");
        Require(!o.DetailName.empty(), o.Command, "--detail");
        o.Detail = ParseToolDetail(*o.Element, o.DetailName);
    }
    if (command->Bit == cmFill) {
        Require(styleGiven, o.Command, "--style");
        Require(fromGiven, o.Command, "--from");
        Require(toGiven, o.Command, "--to");
        Require(countGiven, o.Command, "--count");
    }
    return o;
}

std::string NuvToolUsage() {
    return "usage: nuv-theme SUBCOMMAND [options]\n"
           "  dump                       every colour and gradient setting, tab-separated\n"
           "  render --element E --detail D [--size WxH] [--rect L,T,R,B] [--clip L,T,R,B]\n"
           "         [--background COLOR] -o OUT.png\n"
           "  gallery [--background COLOR] -o OUT.png\n"
           "  fill --style STYLE --from COLOR --to COLOR --count N [--size WxH] [--rect L,T,R,B]\n"
           "       [--background COLOR] [--flags clip,buffered,palette] -o OUT.png\n"
           "  save [--theme-name NAME] [--scheme-name NAME] FILE.xml\n"
           "  check FILE.xml [--scheme NAME]\n"
           "theme (all but check): [--renderer simple|extended] [--scheme NAME | --theme FILE [--scheme "
           "NAME]]\n"
           "transforms, in the order given, each followed by its selectors:\n"
           "  --brightness P | --replace OLD NEW | --set COLOR | --brightness-ext P\n"
           "  selectors: --elements e1,e2  --mask MASK  --indices start,end\n"
           "             --kinds fill,frame,enabledtext,disabledtext  --frames (brightness only)\n";
}
