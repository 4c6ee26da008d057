#pragma once
// The common dialogs: open file, save file and colour. Each is a component whose properties the
// program sets before Execute and reads after it; Execute shows a modal form of this toolkit, so
// the dialogs run wherever the program runs and scripts can drive them.
//
// What a dialog decides does not depend on its form: filters, masks, folder listings, typed
// names, the default extension, the prompts, the colour models. Those are free functions and one
// session object per Execute, which the form only displays and feeds; a dialog takes the
// session's result only when it was accepted, so a cancelled Execute leaves every property as it
// was.

#include "platform/core/Classes.h"
#include "platform/core/Strings.h"
#include "platform/core/Types.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// ---- file filters and masks ---------------------------------------------------------------------

// One entry of a filter: "XML files" and its masks {"*.xml"}.
struct TFileFilter {
    std::string Description;
    std::vector<std::string> Masks;
};

// The masks of "*.xml; *.XML": split at ';', spaces around each mask removed, empty masks and
// masks holding a '/' (which no name in a folder can match) left out.
[[nodiscard]] std::vector<std::string> SplitMasks(std::string_view masks);

// A filter is "Description|masks|Description|masks...". Entries that cannot work are left out
// rather than guessed at: a trailing description without its masks, and an entry whose masks
// are all empty. An empty description takes its masks' text. The empty filter has no entries
// (and a dialog without entries lists every file).
[[nodiscard]] std::vector<TFileFilter> ParseFileFilter(std::string_view filter);

// '*' stands for any run of characters, '?' for one character (a whole UTF-8 sequence); other
// characters match themselves with the letter case of ASCII letters ignored, so "*.xml" finds
// "THEME.XML" although the file system tells the two apart: a filter names a kind of file, and
// people write extensions in either case. "*.*" matches every name, also one without a dot, as
// it always has.
[[nodiscard]] bool MatchesMask(std::string_view name, std::string_view mask);
// True when name matches one of the masks.
[[nodiscard]] bool MatchesMasks(std::string_view name, const std::vector<std::string>& masks);

// ---- folders and typed names --------------------------------------------------------------------

struct TFolderItem {
    std::string Name;
    bool IsFolder = false; // a folder or a link to one
};

struct TFolderListing {
    std::vector<TFolderItem> Items;
    // Empty when the folder was read; otherwise one line naming the folder and the reason, and
    // Items is empty.
    std::string Error;
    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// Sub-folders first, then the files that match masks (every file when masks is empty), each
// group sorted by name ignoring the letter case of ASCII letters (names equal that way keep
// byte order). Names starting with '.' are left out unless showHidden.
[[nodiscard]] TFolderListing ListFolder(const std::string& folder, const std::vector<std::string>& masks,
                                        bool showHidden = false);

enum class TTypedNameKind { Empty, File, Folder, Mask };

// What the text of the file name field means.
struct TTypedName {
    TTypedNameKind Kind = TTypedNameKind::Empty;
    // File: the file; Folder: the folder; Mask: the folder to list with the masks. Always
    // absolute and without "." or ".." parts.
    std::string Path;
    std::vector<std::string> Masks; // Mask only
};

// Spaces around the text and one pair of double quotes around it are removed. A name that does
// not start with '/' is taken relative to currentFolder; "~" is a name like any other (this is
// no shell). A last part holding '*' or '?' is a mask; an existing folder, or a name ending in
// '/', is a folder; anything else a file, whether it exists or not.
[[nodiscard]] TTypedName ResolveTypedName(const std::string& currentFolder, std::string_view typed);

// The names of a multiple choice as the name field shows it: two or more names each in double
// quotes ("a.xml" "b.xml"). Any other text is one name, returned as it is (nothing for blank
// text), so a single name never needs quotes.
[[nodiscard]] std::vector<std::string> SplitQuotedNames(std::string_view text);

// The extension of the last part of the path without its dot: "xml" for "a/b.xml", empty for
// "a/b", for the hidden file "a/.profile" and for "a.d/b".
[[nodiscard]] std::string ExtractFileExtension(std::string_view path);
// A default extension as people write it ("xml", ".xml", "*.xml") reduced to "xml"; empty when
// what remains is no extension (empty, or holding a wildcard, a dot or a '/').
[[nodiscard]] std::string NormalizeDefaultExt(std::string_view ext);

// ---- the open and save dialogs ------------------------------------------------------------------

// Ordinals of the options; TOpenOptions holds bit n for option n. The ones that act here:
// ofOverwritePrompt, ofFileMustExist, ofPathMustExist, ofCreatePrompt, ofForceShowHidden, and
// ofExtensionDifferent, which the dialog sets. The dialog never changes the current directory
// and has no read-only check box, so ofNoChangeDir and ofHideReadOnly hold whatever their value;
// the others are kept for the program to read back and change nothing.
enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden
};
using TOpenOptions = unsigned;
inline constexpr TOpenOptions OpenOptionBit(TOpenOption o) {
    return 1u << unsigned(o);
}
inline constexpr TOpenOptions DefaultOpenOptions =
    OpenOptionBit(ofHideReadOnly) | OpenOptionBit(ofEnableSizing);

enum class TFileDialogKind { Open, Save };

class TOpenDialog;

// What confirming a name did.
enum class TFileConfirm {
    None,         // nothing typed
    Navigated,    // a folder was typed: it is now the current folder
    Filtered,     // a mask was typed: it now filters the list (its folder is the current one)
    Accepted,     // the file is chosen; the dialog can close
    AskOverwrite, // save: the file exists; Accept it once the user agreed
    AskCreate,    // open with ofCreatePrompt: the file does not exist; Accept it once agreed
    Refused       // the name cannot be taken; Message says why
};

struct TFileConfirmResult {
    TFileConfirm Action = TFileConfirm::None;
    std::string FileName; // Accepted, AskOverwrite, AskCreate: the full name
    std::string Message;  // Refused, AskOverwrite, AskCreate, and a Navigated that failed
};

// The state of one Execute of an open or save dialog: the current folder and its listing, the
// filter entries and the chosen one, and the chosen file once accepted. Nothing of it reaches
// the dialog until the dialog applies an accepted session.
class TFileDialogSession {
public:
    // Starts in InitialDir when that is a folder, else in the folder of FileName when it has
    // one, else in the current directory; the name field starts with FileName's last part.
    explicit TFileDialogSession(const TOpenDialog& dialog);

    [[nodiscard]] TFileDialogKind Kind() const { return FKind; }
    [[nodiscard]] TOpenOptions Options() const { return FOptions; }
    [[nodiscard]] const std::string& Folder() const { return FFolder; }
    [[nodiscard]] const TFolderListing& Listing() const { return FListing; }
    [[nodiscard]] const std::string& InitialName() const { return FInitialName; }
    // Changes to folder (absolute, or relative to the current folder) and lists it. A folder that
    // cannot be read leaves the current folder and its listing as they were; the result is false
    // and Message says why.
    bool SetFolder(const std::string& folder);
    // The parent folder; false at the root (with no Message) or when the parent cannot be read.
    bool Up();
    // Lists the current folder again.
    void Refresh();
    [[nodiscard]] const std::string& Message() const { return FMessage; }

    [[nodiscard]] const std::vector<TFileFilter>& Filters() const { return FFilters; }
    // 1-based; 1 also when there are no entries.
    [[nodiscard]] int FilterIndex() const { return FFilterIndex; }
    // Out of range is taken as 1. Choosing an entry drops a typed mask and lists the folder again.
    void SetFilterIndex(int index);
    // A typed mask, else the chosen entry's masks; empty (every file) without entries.
    [[nodiscard]] const std::vector<std::string>& Masks() const;

    // The user confirmed the text of the name field (Enter, OK, or a double-click on a file).
    // An open dialog with ofAllowMultiSelect takes several quoted names (SplitQuotedNames) at
    // once: each must be a file and pass the checks of one name (ofPathMustExist,
    // ofFileMustExist); the first that does not refuses them all.
    TFileConfirmResult Confirm(std::string_view typed);
    // The user chose an item of the listing (a double-click, or OK while the name field still
    // holds the name the list put there): the item is taken by its exact name, so blanks at its
    // ends, quotes, and '*' or '?' in it mean nothing special. A folder is entered; a file is
    // confirmed as a typed one is.
    TFileConfirmResult ConfirmListed(const TFolderItem& item);
    // Takes fileName as chosen: after AskOverwrite or AskCreate was answered yes.
    void Accept(const std::string& fileName);
    [[nodiscard]] bool Accepted() const { return FAccepted; }
    // The chosen file; the first of several.
    [[nodiscard]] const std::string& FileName() const { return FFileName; }
    // Every chosen file, in the order given.
    [[nodiscard]] const std::vector<std::string>& Files() const { return FFiles; }

private:
    // The extension a name without one gets: the chosen entry's when its first mask is "*.ext",
    // else DefaultExt; none without a DefaultExt.
    [[nodiscard]] std::string ExtensionToAdd() const;
    // path with the extension a name without one gets (see ExtensionToAdd).
    [[nodiscard]] std::string WithExtension(std::string path) const;
    // What keeps path from being chosen (a name or path too long for the file system,
    // ofPathMustExist, ofFileMustExist), or nothing.
    [[nodiscard]] std::string Problem(const std::string& path) const;
    TFileConfirmResult ConfirmFile(std::string path);
    // Goes into the folder, or says why it cannot.
    TFileConfirmResult Navigate(const std::string& folder);
    TFileConfirmResult ConfirmFiles(const std::vector<std::string>& names);

    TFileDialogKind FKind;
    TOpenOptions FOptions;
    std::string FDefaultExt;
    std::vector<TFileFilter> FFilters;
    int FFilterIndex = 1;
    std::vector<std::string> FTypedMasks;
    std::string FFolder;
    TFolderListing FListing;
    std::string FInitialName;
    std::string FMessage;
    std::string FFileName;
    std::vector<std::string> FFiles;
    bool FAccepted = false;
};

class TCommonDialog : public TComponent {
    NUV_CLASS_INFO(TComponent)

public:
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

    // Shows the dialog's form modally and waits: true when the user accepted, false when the
    // dialog was cancelled (or closed, or a headless run's input ended), and then every property
    // stays as it was. OnShow runs once the form exists, OnClose once it closed.
    virtual bool Execute() = 0;

    [[nodiscard]] const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title) { FTitle = title; }

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    std::string FTitle;
};

class TOpenDialog : public TCommonDialog {
    NUV_CLASS_INFO(TCommonDialog)

public:
    explicit TOpenDialog(TComponent* AOwner);

    bool Execute() override;

    [[nodiscard]] virtual TFileDialogKind Kind() const { return TFileDialogKind::Open; }

    [[nodiscard]] const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& name) { FFileName = name; }
    [[nodiscard]] const std::string& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& dir) { FInitialDir = dir; }
    [[nodiscard]] const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& filter) { FFilter = filter; }
    [[nodiscard]] int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int index) { FFilterIndex = index; }
    // As given; "xml", ".xml" and "*.xml" all add ".xml" (see NormalizeDefaultExt).
    [[nodiscard]] const std::string& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& ext) { FDefaultExt = ext; }
    [[nodiscard]] TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions options) { FOptions = options; }
    // The chosen files after an accepted Execute: the FileName, and with ofAllowMultiSelect
    // every file chosen with it.
    [[nodiscard]] const TStrings& Files() const { return FFiles; }

    // Takes what an accepted session chose: FileName, Files, FilterIndex, and
    // ofExtensionDifferent (set when the chosen extension is not DefaultExt's). A session that
    // was not accepted changes nothing.
    void Apply(const TFileDialogSession& session);

private:
    std::string FFileName;
    std::string FInitialDir;
    std::string FFilter;
    int FFilterIndex = 1;
    std::string FDefaultExt;
    TOpenOptions FOptions = DefaultOpenOptions;
    TStringList FFiles;
};

class TSaveDialog : public TOpenDialog {
    NUV_CLASS_INFO(TOpenDialog)

public:
    explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}
    [[nodiscard]] TFileDialogKind Kind() const override { return TFileDialogKind::Save; }
};

// ---- colours --------------------------------------------------------------------------------

// Hue, saturation and luminance on the classic 0..240 scale: Hue 0..239 (red 0, yellow 40, green
// 80, cyan 120, blue 160, magenta 200), Sat and Lum 0..240. Greys have no hue of their own and
// read as 160, as the classic dialog shows them.
inline constexpr int HSLMax = 240;
struct THSL {
    int Hue = 0;
    int Sat = 0;
    int Lum = 0;
    friend bool operator==(const THSL&, const THSL&) = default;
};
// System colours are resolved first.
[[nodiscard]] THSL ColorToHSL(TColor color);
// Out-of-range values are clamped (Hue wraps around).
[[nodiscard]] TColor HSLToColor(THSL hsl);

// The basic colours of the colour dialog, eight columns by six rows, row by row.
inline constexpr int BasicColorColumns = 8;
inline constexpr int BasicColorRows = 6;
[[nodiscard]] const std::array<TColor, 48>& BasicColors();

// The sixteen custom colours. A cell that holds no colour is CustomColorUnused (shown white).
inline constexpr int CustomColorCount = 16;
inline constexpr TColor CustomColorUnused = 0xFFFFFFFF;
using TCustomColors = std::array<TColor, CustomColorCount>;
// "ColorA" .. "ColorP".
[[nodiscard]] std::string CustomColorKey(int index);
// Reads "ColorA=value" .. "ColorP=value" (keys in any letter case; the first line of a key
// counts): the value is up to eight hex digits of the colour as TColor holds it ($BBGGRR), as the
// classic dialog writes it; "FFFFFFFF" is an unused cell. Lines with another key, a value that is
// not hex, or a colour with bits above the low 24 (other than FFFFFFFF) are ignored.
[[nodiscard]] TCustomColors ReadCustomColors(const TStrings& lines);
// Replaces the lines with the sixteen "ColorX=BBGGRR" lines, upper-case hex, "FFFFFFFF" for an
// unused cell.
void WriteCustomColors(const TCustomColors& colors, TStrings& lines);

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = unsigned; // bit n for option n
inline constexpr TColorDialogOptions ColorDialogOptionBit(TColorDialogOption o) {
    return 1u << unsigned(o);
}

class TColorDialog;

// The state of one Execute of a colour dialog. The colour is held both as RGB and as H/S/L, so a
// hue survives a trip through grey while the user edits the saturation or luminance.
class TColorDialogSession {
public:
    explicit TColorDialogSession(const TColorDialog& dialog);

    [[nodiscard]] TColor Color() const { return FColor; }
    [[nodiscard]] THSL HSL() const { return FHSL; }
    void SetColor(TColor color);
    // Values are clamped to 0..255.
    void SetRGB(int red, int green, int blue);
    // Values are clamped (Hue wraps).
    void SetHSL(THSL hsl);

    // The part that defines custom colours: shown when the dialog opens with cdFullOpen, never
    // with cdPreventFullOpen.
    [[nodiscard]] bool FullOpen() const { return FFullOpen; }
    [[nodiscard]] bool CanFullOpen() const { return FCanFullOpen; }
    // False when cdPreventFullOpen forbids it.
    bool OpenFull();

    [[nodiscard]] const TCustomColors& CustomColors() const { return FCustom; }
    // The custom cell that "Add to Custom Colors" fills next.
    [[nodiscard]] int CustomIndex() const { return FCustomIndex; }
    // Selects the custom cell; its colour becomes the colour when the cell holds one.
    void SelectCustom(int index);
    // Selects a basic colour (0..47).
    void SelectBasic(int index);
    // The colour goes into the selected custom cell, and the next cell becomes selected (after
    // the last, the first).
    void AddToCustomColors();

private:
    TColor FColor = clBlack;
    THSL FHSL;
    TCustomColors FCustom{};
    int FCustomIndex = 0;
    bool FFullOpen = false;
    bool FCanFullOpen = true;
};

class TColorDialog : public TCommonDialog {
    NUV_CLASS_INFO(TCommonDialog)

public:
    explicit TColorDialog(TComponent* AOwner);

    bool Execute() override;

    [[nodiscard]] TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    // Sixteen "ColorA=BBGGRR" .. "ColorP=BBGGRR" lines; see ReadCustomColors.
    [[nodiscard]] TStrings& CustomColors() { return FCustomColors; }
    [[nodiscard]] const TStrings& CustomColors() const { return FCustomColors; }
    void SetCustomColors(const TStrings& lines) { FCustomColors.Assign(lines); }
    [[nodiscard]] TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions options) { FOptions = options; }

    // Takes the colour and the custom colours of an accepted session.
    void Apply(const TColorDialogSession& session);

private:
    TColor FColor = clBlack;
    TStringList FCustomColors;
    TColorDialogOptions FOptions = 0;
};
