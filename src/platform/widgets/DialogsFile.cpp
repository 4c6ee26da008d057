// The open and save dialogs without their form: filters, masks, folder listings, typed names and
// the decisions taken when a name is confirmed.

#include "platform/widgets/Dialogs.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Only the bytes 'A' to 'Z' are lowered, so bytes of multi-byte UTF-8 sequences (0x80 and up) pass
// through unchanged and are never folded.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only spaces and tabs are stripped, not line breaks; the result views the caller's storage, so it
// lives only as long as that string does.
std::string_view Trimmed(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte, so matching always
// moves on).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    // Bytes 0xF8 to 0xFF are above 0xEF and so land here as 1, like continuation bytes 0x80 to
    // 0xBF below.
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// <0, 0, >0: letter case of ASCII letters ignored, then byte order.
int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The bytes are compared as unsigned, so any byte of 0x80 or more sorts after every ASCII
        // character.
        const unsigned char ca = AsciiLower(a[i]), cb = AsciiLower(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // A name that is a case-folded prefix of the other sorts first: "ab" before "ABC".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Only names equal apart from case reach here, and byte order settles them so sorting stays
    // deterministic: "ABC" sorts before "abc" because 'A' is 0x41 and 'a' is 0x61.
    return a.compare(b);
}

// Absolute and without "." and ".." parts; no trailing '/' except for the root.
std::string NormalPath(const fs::path& path) {
    // For example "/a/./b/../c/" normalises to "/a/c/" and the loop trims it to "/a/c"; a lone "/"
    // is kept by the size check, and an empty result becomes "/".
    std::string s = path.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s.empty() ? std::string("/") : s;
}

std::string CurrentDirectory() {
    std::error_code ec;
    // If the working directory cannot be read, the root stands in for it rather than an error
    // being raised.
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string("/") : NormalPath(cwd);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failure to inspect the path into false instead of an
    // exception; Exists below does the same.
    return fs::is_directory(path, ec);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

} // namespace

// ---- filters and masks ----------------------------------------------------------------------

std::vector<std::string> SplitMasks(std::string_view masks) {
    // Pieces are split on ';' and trimmed; empty pieces and any holding '/' are dropped, so
    // "*.txt; *.md;;a/b" gives {"*.txt", "*.md"}.
    std::vector<std::string> out;
    while (true) {
        const std::size_t semi = masks.find(';');
        const std::string_view mask = Trimmed(masks.substr(0, semi));
        if (!mask.empty() && mask.find('/') == std::string_view::npos) out.emplace_back(mask);
        // The piece after the last ';' is handled above before the loop stops.
        if (semi == std::string_view::npos) break;
        masks.remove_prefix(semi + 1);
    }
    return out;
}

std::vector<TFileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    // Parts alternate between description and masks, so an empty filter yields no parts and no
    // entries.
    while (!filter.empty()) {
        const std::size_t bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos) break;
        filter.remove_prefix(bar + 1);
        if (filter.empty()) parts.emplace_back(); // "a|" ends in an empty part
    }
    std::vector<TFileFilter> filters;
    // Pairs are taken two parts at a time, and a trailing description without masks is ignored:
    // "Text|*.txt|All|*.*|Odd" gives two filters.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter entry;
        entry.Masks = SplitMasks(parts[i + 1]);
        // A pair with no usable mask is skipped entirely, so filter indices count only the entries
        // kept, and each kept entry has at least one mask.
        if (entry.Masks.empty()) continue;
        const std::string_view description = Trimmed(parts[i]);
        // A blank description falls back to the mask text: " |*.c;*.h" is described as "*.c;*.h".
        entry.Description =
            description.empty() ? std::string(Trimmed(parts[i + 1])) : std::string(description);
        filters.push_back(std::move(entry));
    }
    return filters;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    // "*.*" matches every name, including names without a dot, which the general matcher would
    // reject.
    if (mask == "*.*") return true;
    // Greedy matching with one back-tracking point, the last '*': linear in practice, and never
    // worse than name length times mask length.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        // A star matches nothing at first; its mask position and the name position are saved as
        // the point to fall back to.
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && mask[m] == '?') {
            // '?' consumes one whole UTF-8 character, clamped so a truncated sequence at the end
            // of the name cannot step past it.
            n += std::min(SequenceLength(static_cast<unsigned char>(name[n])), name.size() - n);
            ++m;
        } else if (m < mask.size() && AsciiLower(mask[m]) == AsciiLower(name[n])) {
            ++n;
            ++m;
        } else if (starMask != std::string_view::npos) {
            // On a mismatch after a star, the mask restarts just after that star and the star
            // swallows one more character of the name. For example, "a.b.c" against "*.c" first
            // tries '.' at the 'a', fails, and retries from each later character until ".c" lines
            // up.
            m = starMask + 1;
            starName += SequenceLength(static_cast<unsigned char>(name[starName]));
            n = std::min(starName, name.size());
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest of the name, so "abc" matches "abc*".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool MatchesMasks(std::string_view name, const std::vector<std::string>& masks) {
    // An empty list matches nothing; ListFolder checks for no masks first and lists every file in
    // that case.
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& m) { return MatchesMask(name, m); });
}

// ---- folders and names ----------------------------------------------------------------------

TFolderListing ListFolder(const std::string& folder, const std::vector<std::string>& masks, bool showHidden) {
    TFolderListing listing;
    // Any failure discards the items gathered so far and returns a listing that carries only the
    // error text.
    const auto fail = [&](const std::error_code& ec) {
        listing.Items.clear();
        listing.Error = "Cannot read the folder " + Quoted(folder) + ": " + ec.message();
        return listing;
    };
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return fail(ec);
    std::vector<TFolderItem> folders, files;
    // An error reported by increment is caught at the top of the next pass, or after the loop if
    // the iterator has reached its end.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return fail(ec);
        std::string name = it->path().filename().string();
        // Hidden means a leading dot, and such names are skipped only when showHidden is false.
        if (!showHidden && !name.empty() && name.front() == '.') continue;
        // A failed type check is ignored and counts as not a folder. Folders are never filtered by
        // the masks; only files are.
        std::error_code typeError;
        // A link counts as what it points to; a broken link is listed as a file.
        if (it->is_directory(typeError))
            folders.push_back({std::move(name), true});
        else if (masks.empty() || MatchesMasks(name, masks))
            files.push_back({std::move(name), false});
    }
    if (ec) return fail(ec);
    const auto byName = [](const TFolderItem& a, const TFolderItem& b) {
        return CompareNames(a.Name, b.Name) < 0;
    };
    // Folders come first, then files, and each group is ordered by CompareNames.
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    listing.Items = std::move(folders);
    listing.Items.insert(listing.Items.end(), std::make_move_iterator(files.begin()),
                         std::make_move_iterator(files.end()));
    return listing;
}

TTypedName ResolveTypedName(const std::string& currentFolder, std::string_view typed) {
    typed = Trimmed(typed);
    // Surrounding quotes are removed and the inside is trimmed again, so "\" a.txt \"" becomes
    // "a.txt".
    if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"')
        typed = Trimmed(typed.substr(1, typed.size() - 2));
    TTypedName result;
    // Blank input returns the result as constructed; Confirm treats that as the Empty kind and
    // does nothing.
    if (typed.empty()) return result;
    // A leading '/' makes the typed path absolute; anything else is taken relative to the folder
    // shown.
    const fs::path path = typed.front() == '/' ? fs::path(typed) : fs::path(currentFolder) / fs::path(typed);
    const bool endsInSlash = typed.back() == '/';
    const std::size_t lastSlash = typed.find_last_of('/');
    const std::string_view last = lastSlash == std::string_view::npos ? typed : typed.substr(lastSlash + 1);
    if (last.find_first_of("*?") != std::string_view::npos) {
        result.Kind = TTypedNameKind::Mask;
        result.Path = NormalPath(path.parent_path());
        result.Masks = SplitMasks(last);
        return result;
    }
    result.Path = NormalPath(path);
    // A trailing '/' marks a folder even when none exists yet; otherwise the disk decides, and a
    // missing path is a File.
    result.Kind = endsInSlash || IsFolder(result.Path) ? TTypedNameKind::Folder : TTypedNameKind::File;
    return result;
}

std::vector<std::string> SplitQuotedNames(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    std::vector<std::string> names;
    std::string_view rest = trimmed;
    // The text is split only when it begins with a quote and consists entirely of quoted names.
    bool quoted = !rest.empty() && rest.front() == '"';
    while (quoted && !rest.empty()) {
        const std::size_t close = rest.find('"', 1);
        // Text between or after the quoted names, as in "\"a\" x \"b\"", or an unclosed quote,
        // abandons the split.
        if (rest.front() != '"' || close == std::string_view::npos) {
            quoted = false;
            break;
        }
        names.emplace_back(rest.substr(1, close - 1));
        rest = Trimmed(rest.substr(close + 1));
    }
    // At least two names are needed. A single quoted name, such as "\"a.txt\"", is returned as the
    // original text, and ResolveTypedName then strips its quotes.
    if (quoted && names.size() >= 2) return names;
    if (trimmed.empty()) return {};
    return {std::string(text)};
}

std::string ExtractFileExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    // Only the last component counts. ".bashrc" has no extension, "a.tar.gz" gives "gz", and "a."
    // gives an empty string.
    if (dot == std::string_view::npos || dot == 0) return {};
    return std::string(last.substr(dot + 1));
}

std::string NormalizeDefaultExt(std::string_view ext) {
    ext = Trimmed(ext);
    // Leading stars and dots are stripped, so "*.txt" and ".txt" both become "txt".
    while (!ext.empty() && (ext.front() == '*' || ext.front() == '.'))
        ext.remove_prefix(1);
    // Whatever still holds a wildcard, dot, slash, ';' or '|' is rejected, so "tar.gz" and "*.*"
    // both normalise to empty.
    if (ext.find_first_of("*?./;|") != std::string_view::npos) return {};
    return std::string(ext);
}

// ---- the session ----------------------------------------------------------------------------

TFileDialogSession::TFileDialogSession(const TOpenDialog& dialog)
    : FKind(dialog.Kind()), FOptions(dialog.Options()), FDefaultExt(NormalizeDefaultExt(dialog.DefaultExt())),
      FFilters(ParseFileFilter(dialog.Filter())) {
    // FFolder is still empty at this point, so SetFilterIndex skips its refresh; the first listing
    // is made below, once the start folder is known.
    SetFilterIndex(dialog.FilterIndex());
    const std::string cwd = CurrentDirectory();
    const auto absolute = [&](const std::string& p) {
        // A relative InitialDir or FileName is resolved against the process's working directory.
        return NormalPath(!p.empty() && p.front() == '/' ? fs::path(p) : fs::path(cwd) / p);
    };
    std::string start = cwd;
    const std::string& fileName = dialog.FileName();
    const std::size_t slash = fileName.find_last_of('/');
    FInitialName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // The start folder is InitialDir if it is an existing folder, otherwise the folder part of
    // FileName if that exists, otherwise the working directory.
    if (!dialog.InitialDir().empty() && IsFolder(absolute(dialog.InitialDir())))
        start = absolute(dialog.InitialDir());
    else if (slash != std::string::npos && IsFolder(absolute(fileName.substr(0, slash + 1))))
        start = absolute(fileName.substr(0, slash + 1));
    FFolder = start;
    FListing = ListFolder(FFolder, Masks(), FOptions & OpenOptionBit(ofForceShowHidden));
    // An unreadable start folder still becomes the current folder; its error is only shown as the
    // message.
    FMessage = FListing.Error;
}

bool TFileDialogSession::SetFolder(const std::string& folder) {
    // A relative folder is taken relative to the current one, not to the working directory.
    const std::string path =
        NormalPath(!folder.empty() && folder.front() == '/' ? fs::path(folder) : fs::path(FFolder) / folder);
    TFolderListing listing = ListFolder(path, Masks(), FOptions & OpenOptionBit(ofForceShowHidden));
    // On failure the previous folder and listing stay in place and only the message changes.
    if (!listing.Ok()) {
        FMessage = listing.Error;
        return false;
    }
    FFolder = path;
    FListing = std::move(listing);
    FMessage.clear();
    return true;
}

bool TFileDialogSession::Up() {
    // At the root there is nothing to go up to; the method returns false with no message.
    if (FFolder == "/") {
        FMessage.clear();
        return false;
    }
    return SetFolder(NormalPath(fs::path(FFolder).parent_path()));
}

void TFileDialogSession::Refresh() {
    FListing = ListFolder(FFolder, Masks(), FOptions & OpenOptionBit(ofForceShowHidden));
    FMessage = FListing.Error;
}

void TFileDialogSession::SetFilterIndex(int index) {
    // FFilterIndex is 1-based, and anything out of range, such as 0, falls back to 1, even when
    // there are no filters. Typed masks are cleared so that the chosen filter takes effect.
    FFilterIndex = index >= 1 && index <= int(FFilters.size()) ? index : 1;
    FTypedMasks.clear();
    if (!FFolder.empty()) Refresh();
}

const std::vector<std::string>& TFileDialogSession::Masks() const {
    // An empty list means no masks, which ListFolder treats as every file.
    static const std::vector<std::string> every;
    if (!FTypedMasks.empty()) return FTypedMasks;
    return FFilters.empty() ? every : FFilters[std::size_t(FFilterIndex - 1)].Masks;
}

std::string TFileDialogSession::ExtensionToAdd() const {
    if (FDefaultExt.empty()) return {};
    if (!FFilters.empty()) {
        // Each kept filter has at least one mask, so front() always has an element to return.
        const std::string& first = FFilters[std::size_t(FFilterIndex - 1)].Masks.front();
        // A first mask such as "*.md" overrides DefaultExt with "md", while "*.*" normalises to
        // empty and leaves DefaultExt in force.
        if (first.size() > 2 && first.compare(0, 2, "*.") == 0) {
            std::string ext = NormalizeDefaultExt(first);
            if (!ext.empty()) return ext;
        }
    }
    return FDefaultExt;
}

TFileConfirmResult TFileDialogSession::Confirm(std::string_view typed) {
    TFileConfirmResult result;
    // Several names are split out only for an Open dialog with ofAllowMultiSelect, and only when
    // SplitQuotedNames finds two or more.
    if (FKind == TFileDialogKind::Open && (FOptions & OpenOptionBit(ofAllowMultiSelect))) {
        const std::vector<std::string> names = SplitQuotedNames(typed);
        if (names.size() > 1) return ConfirmFiles(names);
    }
    const TTypedName name = ResolveTypedName(FFolder, typed);
    switch (name.Kind) {
    case TTypedNameKind::Empty:
        return result;
    case TTypedNameKind::Folder:
        if (SetFolder(name.Path)) {
            result.Action = TFileConfirm::Navigated;
        } else {
            result.Action = TFileConfirm::Refused;
            result.Message = FMessage;
        }
        return result;
    case TTypedNameKind::Mask: {
        if (name.Masks.empty()) return result;
        // The typed masks are installed before the listing is made so that it filters by them, and
        // the previous masks are kept for restoring on failure.
        const std::vector<std::string> previous = std::exchange(FTypedMasks, name.Masks);
        // Within the same folder the listing is refreshed in place; otherwise the new folder is
        // entered.
        if (name.Path != FFolder ? SetFolder(name.Path) : (Refresh(), FListing.Ok())) {
            result.Action = TFileConfirm::Filtered;
        } else {
            FTypedMasks = previous;
            result.Action = TFileConfirm::Refused;
            result.Message = FMessage;
        }
        return result;
    }
    case TTypedNameKind::File:
        return ConfirmFile(name.Path);
    }
    return result;
}

TFileConfirmResult TFileDialogSession::ConfirmListed(const TFolderItem& item) {
    // A listed item's name is always joined to the current folder.
    const std::string path = NormalPath(fs::path(FFolder) / item.Name);
    return item.IsFolder ? Navigate(path) : ConfirmFile(path);
}

TFileConfirmResult TFileDialogSession::Navigate(const std::string& folder) {
    TFileConfirmResult result;
    if (SetFolder(folder)) {
        result.Action = TFileConfirm::Navigated;
    } else {
        result.Action = TFileConfirm::Refused;
        result.Message = FMessage;
    }
    return result;
}

std::string TFileDialogSession::WithExtension(std::string path) const {
    const std::string ext = ExtensionToAdd();
    // Opening takes an existing "name" as it is and looks for "name.ext" only when there is none;
    // saving always writes the extension the filter promises.
    if (!ext.empty() && ExtractFileExtension(path).empty() &&
        (FKind == TFileDialogKind::Save || !Exists(path)))
        path += "." + ext;
    return path;
}

std::string TFileDialogSession::Problem(const std::string& path) const {
    // Such a name could never be opened or written; better said now than by the program later.
    if (const std::size_t n = fs::path(path).filename().string().size(); n > NAME_MAX)
        return "The file name is too long: " + std::to_string(n) + " bytes, where at most " +
               std::to_string(NAME_MAX) + " fit.";
    // PATH_MAX counts the terminating null, which is why at most PATH_MAX - 1 bytes are allowed.
    if (path.size() >= PATH_MAX)
        return "The full name of the file is too long: " + std::to_string(path.size()) +
               " bytes, where at most " + std::to_string(PATH_MAX - 1) + " fit.";
    const std::string folder = NormalPath(fs::path(path).parent_path());
    // The parent folder is checked only when ofPathMustExist is set.
    if ((FOptions & OpenOptionBit(ofPathMustExist)) && !IsFolder(folder))
        return "The folder " + Quoted(folder) + " does not exist.";
    if (FKind == TFileDialogKind::Open && (FOptions & OpenOptionBit(ofFileMustExist)) && !Exists(path))
        return Quoted(path) + " was not found. Check the file name and try again.";
    return {};
}

TFileConfirmResult TFileDialogSession::ConfirmFile(std::string path) {
    path = WithExtension(std::move(path));
    // Adding the extension may produce the name of a folder; in that case the dialog moves into
    // that folder rather than choosing it.
    if (IsFolder(path)) return Navigate(path);
    TFileConfirmResult result;
    // FileName is filled in even for a refusal or a question, so the caller can name the file.
    result.FileName = path;
    if (std::string problem = Problem(path); !problem.empty()) {
        result.Action = TFileConfirm::Refused;
        result.Message = std::move(problem);
        return result;
    }
    const bool exists = Exists(path);
    // For both questions, Accept is not called and the session stays unaccepted here.
    if (FKind == TFileDialogKind::Open && !exists && (FOptions & OpenOptionBit(ofCreatePrompt))) {
        result.Action = TFileConfirm::AskCreate;
        result.Message = Quoted(path) + " does not exist. Do you want to create it?";
        return result;
    }
    if (FKind == TFileDialogKind::Save && exists && (FOptions & OpenOptionBit(ofOverwritePrompt))) {
        result.Action = TFileConfirm::AskOverwrite;
        result.Message = Quoted(path) + " already exists. Do you want to replace it?";
        return result;
    }
    Accept(path);
    result.Action = TFileConfirm::Accepted;
    return result;
}

TFileConfirmResult TFileDialogSession::ConfirmFiles(const std::vector<std::string>& names) {
    TFileConfirmResult result;
    std::vector<std::string> files;
    // The choice is all or nothing: the first name that is not a file, or that has a problem,
    // refuses the whole selection. The create and overwrite questions are not asked here.
    for (const std::string& name : names) {
        const TTypedName typed = ResolveTypedName(FFolder, name);
        std::string path = typed.Kind == TTypedNameKind::File ? WithExtension(typed.Path) : std::string();
        if (path.empty() || IsFolder(path)) {
            result.Action = TFileConfirm::Refused;
            result.Message = "Only files can be chosen together; " + Quoted(name) + " is not a file.";
            return result;
        }
        if (std::string problem = Problem(path); !problem.empty()) {
            result.Action = TFileConfirm::Refused;
            result.Message = std::move(problem);
            return result;
        }
        files.push_back(std::move(path));
    }
    FFiles = files;
    // names has at least two entries and each one either adds a file or returns, so files is
    // non-empty; the first file becomes FileName.
    FFileName = files.front();
    FAccepted = true;
    result.Action = TFileConfirm::Accepted;
    result.FileName = FFileName;
    return result;
}

void TFileDialogSession::Accept(const std::string& fileName) {
    FFileName = fileName;
    // A single choice still fills Files, with one entry.
    FFiles = {fileName};
    FAccepted = true;
}

// ---- the dialog components ------------------------------------------------------------------

namespace {
constexpr std::array<std::string_view, 22> OpenOptionNames = {
    "ofReadOnly",         "ofOverwritePrompt",    "ofHideReadOnly",        "ofNoChangeDir",
    "ofShowHelp",         "ofNoValidate",         "ofAllowMultiSelect",    "ofExtensionDifferent",
    "ofPathMustExist",    "ofFileMustExist",      "ofCreatePrompt",        "ofShareAware",
    "ofNoReadOnlyReturn", "ofNoTestFileCreate",   "ofNoNetworkButton",     "ofNoLongNames",
    "ofOldStyleDialog",   "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
    "ofDontAddToRecent",  "ofForceShowHidden"};
const TEnumInfo OpenOptionsInfo{"TOpenOption", OpenOptionNames};
} // namespace

const TClassInfo& TOpenDialog::StaticClassInfo() {
    using C = TOpenDialog;
    // The published properties (the file name, start folder, filter text and index, default
    // extension and option set) are registered by getter and setter on top of TCommonDialog's.
    static const TClassInfo info = TClassInfoBuilder<C>("TOpenDialog", &TCommonDialog::StaticClassInfo())
                                       .Str("FileName", &C::FileName, &C::SetFileName)
                                       .Str("InitialDir", &C::InitialDir, &C::SetInitialDir)
                                       .Str("Filter", &C::Filter, &C::SetFilter)
                                       .Int("FilterIndex", &C::FilterIndex, &C::SetFilterIndex)
                                       .Str("DefaultExt", &C::DefaultExt, &C::SetDefaultExt)
                                       .Set("Options", OpenOptionsInfo, &C::Options, &C::SetOptions)
                                       .Build();
    return info;
}

const TClassInfo& TSaveDialog::StaticClassInfo() {
    // TSaveDialog registers no properties of its own and inherits TOpenDialog's.
    static const TClassInfo info("TSaveDialog", &TOpenDialog::StaticClassInfo(), {});
    return info;
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

void TOpenDialog::Apply(const TFileDialogSession& session) {
    // A session that was never accepted leaves the dialog's properties unchanged.
    if (!session.Accepted()) return;
    FFileName = session.FileName();
    // BeginUpdate and EndUpdate enclose the refill, so Files is changed as one batch.
    FFiles.BeginUpdate();
    FFiles.Clear();
    for (const std::string& file : session.Files())
        FFiles.Add(file);
    FFiles.EndUpdate();
    FFilterIndex = session.FilterIndex();
    const std::string wanted = NormalizeDefaultExt(FDefaultExt);
    // ofExtensionDifferent is set when the chosen extension differs from DefaultExt, ignoring
    // case, and is cleared otherwise. With DefaultExt ".txt", "a.TXT" clears it and "a.md" sets
    // it; an empty DefaultExt always clears it.
    if (!wanted.empty() && !SameText(ExtractFileExtension(FFileName), wanted))
        FOptions |= OpenOptionBit(ofExtensionDifferent);
    else
        FOptions &= ~OpenOptionBit(ofExtensionDifferent);
}
