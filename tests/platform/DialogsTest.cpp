/*
 * Checks the file and colour dialogs of the widget library at three levels. First, the pure
 * helpers are called directly: filter parsing, mask matching, typed-name resolution, HSL
 * conversion, and cell, spectrum and bar geometry. Next, TFileDialogSession and
 * TColorDialogSession are driven with no window at all. Last, the real modal forms are run
 * headlessly. The form tests queue input through Then before calling Execute, and each queued
 * action runs inside whichever modal loop is open at that moment, so a message box raised by one
 * action is answered by the next queued action before the first one resumes.
 */
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/DialogsColorGrid.h"
#include "platform/widgets/ListBox.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"

#include "WindowTestSupport.h"
#include "support/PixelPicture.h"
#include "support/ScratchDirTest.h"
#include "support/UnprivilegedRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// ---- filters and masks ----------------------------------------------------------------------

TEST(FileFilter, PairsBecomeEntriesAndBrokenEntriesAreLeftOut) {
    // Each case pairs a filter in the "description|masks|description|masks" form with the entries
    // ParseFileFilter must return, in order; masks are split at ';' and trimmed, so " *.XML "
    // comes back as "*.XML".
    struct Case {
        const char* Filter;
        std::vector<TFileFilter> Expected;
    };
    const Case cases[] = {
        {"XML files|*.xml|All files|*.*", {{"XML files", {"*.xml"}}, {"All files", {"*.*"}}}},
        {"Themes|*.xml; *.XML ;|Text|*.txt", {{"Themes", {"*.xml", "*.XML"}}, {"Text", {"*.txt"}}}},
        // A description without its masks at the end, and an entry of empty masks, are dropped.
        {"XML files|*.xml|Dangling", {{"XML files", {"*.xml"}}}},
        {"Nothing||Text|*.txt", {{"Text", {"*.txt"}}}},
        {"Nothing| ; |", {}},
        // An empty description shows the masks.
        {"|*.png;*.bmp", {{"*.png;*.bmp", {"*.png", "*.bmp"}}}},
        // A mask with a '/' can match no name in a folder.
        {"Odd|sub/*.x", {}},
        {"", {}},
        {"|", {}},
        {"just text", {}},
    };
    // SCOPED_TRACE adds the filter string to every failure in the loop body, and ASSERT_EQ on the
    // sizes stops a case before the index loop could read past the shorter vector.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Filter);
        const std::vector<TFileFilter> got = ParseFileFilter(c.Filter);
        ASSERT_EQ(got.size(), c.Expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Description, c.Expected[i].Description);
            EXPECT_EQ(got[i].Masks, c.Expected[i].Masks);
        }
    }
}

// '*' matches any run of characters, including an empty one, and '?' matches exactly one; the
// whole name must be covered, so "theme.xml.bak" fails "*.xml", and ASCII letters match in either
// case.
TEST(FileFilter, MasksMatchIgnoringAsciiCase) {
    struct Case {
        const char* Name;
        const char* Mask;
        bool Matches;
    };
    // "é.txt" matches "?.txt" because '?' takes 'é' as one character, while "éé.txt" would need
    // two; "abcabd" against "*abd" needs the star to give up its first try at "ab" and retry
    // further on.
    const Case cases[] = {
        {"theme.xml", "*.xml", true},
        {"THEME.XML", "*.xml", true},
        {"theme.xml.bak", "*.xml", false},
        {"theme.xm", "*.xml", false},
        {"xml", "*.xml", false},
        {".xml", "*.xml", true},
        {"a.b.xml", "*.xml", true},
        {"noext", "*.*", true},
        {"noext", "*", true},
        {"", "*", true},
        {"", "?", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abc", "a?", false},
        {"é.txt", "?.txt", true},
        {"éé.txt", "?.txt", false},
        {"Ω.TXT", "*.txt", true},
        {"report-2.txt", "re*-?.t*", true},
        {"aaab", "*a*b", true},
        {"aaa", "*a*b", false},
        {"abcabd", "*abd", true},
        {"readme", "README", true},
        {"readme", "readme2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Matches) << c.Name << " against " << c.Mask;
    // MatchesMasks accepts a name when any mask in the list matches it, and an empty list matches
    // nothing; ListFolder below treats an empty list differently and shows every file.
    EXPECT_TRUE(MatchesMasks("a.XML", SplitMasks("*.txt;*.xml")));
    EXPECT_FALSE(MatchesMasks("a.png", SplitMasks("*.txt;*.xml")));
    EXPECT_FALSE(MatchesMasks("a.png", {}));
}

TEST(FileFilter, DefaultExtensionsAsPeopleWriteThem) {
    // NormalizeDefaultExt accepts "xml", ".xml" and "*.xml" alike and returns the bare extension;
    // a wildcard or an extension with an inner dot yields an empty string, meaning no default
    // extension.
    EXPECT_EQ(NormalizeDefaultExt("xml"), "xml");
    EXPECT_EQ(NormalizeDefaultExt(".xml"), "xml");
    EXPECT_EQ(NormalizeDefaultExt("*.xml"), "xml");
    EXPECT_EQ(NormalizeDefaultExt(""), "");
    EXPECT_EQ(NormalizeDefaultExt("*.*"), "");
    EXPECT_EQ(NormalizeDefaultExt("tar.gz"), "");
    // ExtractFileExtension looks only at the last path component after its last dot: the dot in
    // "a.d" belongs to a folder, ".profile" is a dot-name without an extension, and "b.tar.gz"
    // gives "gz".
    EXPECT_EQ(ExtractFileExtension("/a/b.xml"), "xml");
    EXPECT_EQ(ExtractFileExtension("/a.d/b"), "");
    EXPECT_EQ(ExtractFileExtension("/a/.profile"), "");
    EXPECT_EQ(ExtractFileExtension("b.tar.gz"), "gz");
}

// ---- folders and typed names ----------------------------------------------------------------

class FileDialogFolder : public ScratchDirTest {
protected:
    // Each fixture gets its own scratch folder from ScratchDirTest under this prefix; SetUp keeps
    // its path as a string in Root because the functions under test take folders as strings.
    FileDialogFolder() : ScratchDirTest("nuv-dialogs") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        Root = Dir.string();
    }
    // Touch writes one byte so the file exists; Folder creates missing parents too, so
    // "sub/deeper" needs no separate call for "sub".
    void Touch(const std::string& name) const { std::ofstream(Dir / name) << "x"; }
    void Folder(const std::string& name) const { fs::create_directories(Dir / name); }
    // Names flattens a listing into strings with a trailing '/' on folders, so a single vector
    // comparison checks names, kinds and order together.
    static std::vector<std::string> Names(const TFolderListing& listing) {
        std::vector<std::string> names;
        for (const TFolderItem& item : listing.Items)
            names.push_back(item.IsFolder ? item.Name + "/" : item.Name);
        return names;
    }
    std::string Root;
};

TEST_F(FileDialogFolder, ListingPutsFoldersFirstSortsAndFilters) {
    for (const char* f : {"beta.xml", "Alpha.XML", "gamma.txt", ".hidden.xml", "alpha.xml", "zeta"})
        Touch(f);
    for (const char* d : {"zoo", "Archive", ".git", "b.xml"})
        Folder(d);
    // A link to a folder is listed as a folder, and a link to nothing named "broken.xml" is still
    // listed as a file matching "*.xml".
    fs::create_symlink(Dir / "zoo", Dir / "link-to-folder");
    fs::create_symlink(Dir / "missing", Dir / "broken.xml");

    const std::vector<std::string> masks = {"*.xml"};
    // Folders come first and ignore the mask, which is why the folder "b.xml" and the link appear;
    // files follow, filtered by "*.xml" in either case, and names starting with a dot are left
    // out.
    EXPECT_EQ(Names(ListFolder(Root, masks)),
              (std::vector<std::string>{"Archive/", "b.xml/", "link-to-folder/", "zoo/", "Alpha.XML",
                                        "alpha.xml", "beta.xml", "broken.xml"}));
    // An empty mask list lists every file, so "gamma.txt" and "zeta" appear as well.
    EXPECT_EQ(Names(ListFolder(Root, {})),
              (std::vector<std::string>{"Archive/", "b.xml/", "link-to-folder/", "zoo/", "Alpha.XML",
                                        "alpha.xml", "beta.xml", "broken.xml", "gamma.txt", "zeta"}));
    // The third argument asks for dot-names too; ".git/" then sorts ahead of every other folder,
    // and the hidden file appears somewhere in the list.
    const std::vector<std::string> hidden = Names(ListFolder(Root, masks, true));
    EXPECT_EQ(hidden.front(), ".git/");
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), ".hidden.xml"), hidden.end());
}

TEST_F(FileDialogFolder, AFolderThatCannotBeReadGivesAMessage) {
    // A failed listing reports through Ok() and Error instead of throwing, holds no items, and
    // quotes in its message the path that could not be read; a plain file given as the folder
    // fails the same way.
    const TFolderListing missing = ListFolder(Root + "/nowhere", {});
    EXPECT_FALSE(missing.Ok());
    EXPECT_TRUE(missing.Items.empty());
    EXPECT_NE(missing.Error.find(Root + "/nowhere"), std::string::npos) << missing.Error;

    Touch("file");
    EXPECT_FALSE(ListFolder(Root + "/file", {}).Ok());

    Folder("locked");
    Touch("locked/inside.xml");
    const std::string locked = Root + "/locked";
    ::chmod(locked.c_str(), 0);
    const std::string report = RunUnprivileged(Dir, [&] {
        const TFolderListing l = ListFolder(locked, {});
        if (l.Ok() || !l.Items.empty()) return std::string("a locked folder was listed");
        if (l.Error.find("locked") == std::string::npos)
            return "the message does not name the folder: " + l.Error;
        return std::string();
    });
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(report, "");
}

TEST_F(FileDialogFolder, TypedNamesResolveAgainstTheCurrentFolder) {
    Folder("sub");
    struct Case {
        std::string Typed;
        TTypedNameKind Kind;
        std::string Path;
        std::vector<std::string> Masks;
    };
    // ResolveTypedName trims spaces and one pair of enclosing quotes, folds "." and ".." out of
    // the path, keeps absolute paths as they are, and gives "~" no special meaning. A name is a
    // folder when it names an existing folder or ends in '/', as "new/" does though it does not
    // exist. It is a mask when its last component holds a wildcard; Path is then the folder part
    // and Masks the split masks.
    const Case cases[] = {
        {"", TTypedNameKind::Empty, "", {}},
        {"   ", TTypedNameKind::Empty, "", {}},
        {"theme.xml", TTypedNameKind::File, Root + "/theme.xml", {}},
        {"  theme.xml ", TTypedNameKind::File, Root + "/theme.xml", {}},
        {"\"my theme.xml\"", TTypedNameKind::File, Root + "/my theme.xml", {}},
        {"sub/../a/./b.xml", TTypedNameKind::File, Root + "/a/b.xml", {}},
        {"/tmp/x.xml", TTypedNameKind::File, "/tmp/x.xml", {}},
        {"~/x.xml", TTypedNameKind::File, Root + "/~/x.xml", {}},
        {"~", TTypedNameKind::File, Root + "/~", {}},
        {"sub", TTypedNameKind::Folder, Root + "/sub", {}},
        {"sub/", TTypedNameKind::Folder, Root + "/sub", {}},
        {"..", TTypedNameKind::Folder, Dir.parent_path().string(), {}},
        {"new/", TTypedNameKind::Folder, Root + "/new", {}},
        {"/", TTypedNameKind::Folder, "/", {}},
        {"*.txt", TTypedNameKind::Mask, Root, {"*.txt"}},
        {"sub/*.a;*.b", TTypedNameKind::Mask, Root + "/sub", {"*.a", "*.b"}},
        {"/*.conf", TTypedNameKind::Mask, "/", {"*.conf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        const TTypedName name = ResolveTypedName(Root, c.Typed);
        EXPECT_EQ(int(name.Kind), int(c.Kind));
        EXPECT_EQ(name.Path, c.Path);
        EXPECT_EQ(name.Masks, c.Masks);
    }
}

// ---- the open and save session --------------------------------------------------------------

class FileDialogSession : public FileDialogFolder {
protected:
    // Save gets "*.xml" and Open gets "xml" as DefaultExt, so both spellings are exercised; Save
    // asks before overwriting, and Open demands an existing file.
    void SetUp() override {
        FileDialogFolder::SetUp();
        Save.SetInitialDir(Root);
        Save.SetFilter("XML files|*.xml|All files|*.*");
        Save.SetDefaultExt("*.xml");
        Save.SetOptions(Save.Options() | OpenOptionBit(ofOverwritePrompt));
        Open.SetInitialDir(Root);
        Open.SetFilter("XML files|*.xml|All files|*.*");
        Open.SetDefaultExt("xml");
        Open.SetOptions(Open.Options() | OpenOptionBit(ofFileMustExist));
    }
    // Both dialogs have no owner; each test builds sessions from them, and only Apply writes a
    // session's outcome back into a dialog.
    TSaveDialog Save{nullptr};
    TOpenDialog Open{nullptr};
};

TEST_F(FileDialogSession, SavingATypedNameAddsTheExtensionAndAsksBeforeReplacing) {
    Folder("sub");
    TFileDialogSession s(Save);
    // A new session starts in InitialDir; a relative name without an extension is resolved against
    // it and gets the default extension, so "sub/mine" becomes "sub/mine.xml".
    EXPECT_EQ(s.Folder(), Root);

    TFileConfirmResult r = s.Confirm("sub/mine");
    EXPECT_EQ(r.Action, TFileConfirm::Accepted);
    EXPECT_EQ(s.FileName(), Root + "/sub/mine.xml");

    Touch("old.xml");
    TFileDialogSession again(Save);
    // With ofOverwritePrompt an existing target gives AskOverwrite with the resolved name and a
    // message naming the file. The session stays unaccepted until Accept is called with that name,
    // as the form does after a Yes.
    r = again.Confirm("old");
    EXPECT_EQ(r.Action, TFileConfirm::AskOverwrite);
    EXPECT_EQ(r.FileName, Root + "/old.xml");
    EXPECT_NE(r.Message.find("old.xml"), std::string::npos);
    EXPECT_FALSE(again.Accepted());
    again.Accept(r.FileName);
    // Apply copies the accepted name into FileName and into Files, one line per file;
    // ofExtensionDifferent stays clear because "xml" is the default extension.
    Save.Apply(again);
    EXPECT_EQ(Save.FileName(), Root + "/old.xml");
    EXPECT_EQ(Save.Files().Text(), Root + "/old.xml\n");
    EXPECT_FALSE(Save.Options() & OpenOptionBit(ofExtensionDifferent));

    // Without the option an existing file is simply taken.
    Save.SetOptions(Save.Options() & ~OpenOptionBit(ofOverwritePrompt));
    EXPECT_EQ(TFileDialogSession(Save).Confirm("old.xml").Action, TFileConfirm::Accepted);
}

TEST_F(FileDialogSession, ANameTooLongForTheFileSystemIsRefused) {
    TFileDialogSession s(Save);
    // 300 letters plus ".xml" make 304 bytes, over the 255 the message gives as the limit for one
    // name; 251 letters plus ".xml" make exactly 255 and are accepted.
    const TFileConfirmResult r = s.Confirm(std::string(300, 'n'));
    EXPECT_EQ(r.Action, TFileConfirm::Refused);
    EXPECT_EQ(r.Message, "The file name is too long: 304 bytes, where at most 255 fit.");
    EXPECT_FALSE(s.Accepted());
    EXPECT_EQ(TFileDialogSession(Save).Confirm(std::string(251, 'n')).Action, TFileConfirm::Accepted)
        << "255 bytes with the extension fit";

    // Twenty 250-byte components with their separators, plus "f", make a path of over 5000 bytes;
    // each component fits the 255 limit, yet the whole name is refused.
    std::string deep;
    for (int i = 0; i < 20; ++i)
        deep += std::string(250, 'd') + "/";
    EXPECT_EQ(TFileDialogSession(Save).Confirm(deep + "f").Action, TFileConfirm::Refused);
}

TEST_F(FileDialogSession, TheChosenFilterDecidesTheExtensionAdded) {
    Save.SetFilter("XML files|*.xml|Text|*.txt;*.text|Anything|*.*");
    TFileDialogSession s(Save);
    // Filter indexes count from 1, so index 2 is the "Text" entry, whose first mask "*.txt"
    // supplies the extension instead of the default; Apply records the index and sets
    // ofExtensionDifferent because "txt" is not "xml".
    s.SetFilterIndex(2);
    ASSERT_EQ(s.Confirm("notes").Action, TFileConfirm::Accepted);
    EXPECT_EQ(s.FileName(), Root + "/notes.txt");
    Save.Apply(s);
    EXPECT_EQ(Save.FilterIndex(), 2);
    EXPECT_TRUE(Save.Options() & OpenOptionBit(ofExtensionDifferent));

    TFileDialogSession any(Save);
    // The "*.*" of entry 3 names no extension, so the default "xml" is added instead.
    any.SetFilterIndex(3);
    ASSERT_EQ(any.Confirm("notes").Action, TFileConfirm::Accepted);
    EXPECT_EQ(any.FileName(), Root + "/notes.xml");
    // A name with an extension keeps it; a name without one stays bare without a DefaultExt.
    ASSERT_EQ(any.Confirm("notes.md").Action, TFileConfirm::Accepted);
    EXPECT_EQ(any.FileName(), Root + "/notes.md");
    Save.SetDefaultExt("");
    TFileDialogSession bare(Save);
    ASSERT_EQ(bare.Confirm("notes").Action, TFileConfirm::Accepted);
    EXPECT_EQ(bare.FileName(), Root + "/notes");
}

TEST_F(FileDialogSession, OpeningNeedsAnExistingFileAndTriesTheDefaultExtension) {
    Touch("theme.xml");
    Touch("plain");
    TFileDialogSession s(Open);
    // No file "theme" exists, so the default extension is tried and "theme.xml" is taken; "plain"
    // exists as typed and keeps its bare name.
    EXPECT_EQ(s.Confirm("theme").Action, TFileConfirm::Accepted);
    EXPECT_EQ(s.FileName(), Root + "/theme.xml");
    EXPECT_EQ(s.Confirm("plain").Action, TFileConfirm::Accepted);
    EXPECT_EQ(s.FileName(), Root + "/plain");

    // When neither form exists, the refusal names the one with the default extension,
    // "nothing.xml".
    const TFileConfirmResult missing = s.Confirm("nothing");
    EXPECT_EQ(missing.Action, TFileConfirm::Refused);
    EXPECT_NE(missing.Message.find(Root + "/nothing.xml"), std::string::npos) << missing.Message;

    // ofCreatePrompt turns a missing file into a question about creating it; with neither it nor
    // ofFileMustExist, a missing name is simply accepted.
    Open.SetOptions((Open.Options() & ~OpenOptionBit(ofFileMustExist)) | OpenOptionBit(ofCreatePrompt));
    EXPECT_EQ(TFileDialogSession(Open).Confirm("nothing").Action, TFileConfirm::AskCreate);
    Open.SetOptions(Open.Options() & ~OpenOptionBit(ofCreatePrompt));
    EXPECT_EQ(TFileDialogSession(Open).Confirm("nothing").Action, TFileConfirm::Accepted);

    // ofPathMustExist refuses a name whose folder is missing and names that folder in the message.
    Open.SetOptions(Open.Options() | OpenOptionBit(ofPathMustExist));
    const TFileConfirmResult noFolder = TFileDialogSession(Open).Confirm("gone/x.xml");
    EXPECT_EQ(noFolder.Action, TFileConfirm::Refused);
    EXPECT_NE(noFolder.Message.find(Root + "/gone"), std::string::npos) << noFolder.Message;
}

TEST_F(FileDialogSession, FoldersAndMasksTypedIntoTheNameNavigateAndFilter) {
    Folder("sub/deeper");
    Touch("sub/a.xml");
    Touch("sub/b.txt");
    Touch("top.xml");
    TFileDialogSession s(Open);
    // The Open dialog's first filter, "*.xml", is in force, so the root shows "top.xml", and "sub"
    // will show "a.xml" but not "b.txt".
    EXPECT_EQ(Names(s.Listing()), (std::vector<std::string>{"sub/", "top.xml"}));

    // Typing an existing folder moves the session into it and returns Navigated instead of
    // accepting; the listing follows the new folder.
    EXPECT_EQ(s.Confirm("sub").Action, TFileConfirm::Navigated);
    EXPECT_EQ(s.Folder(), Root + "/sub");
    EXPECT_EQ(Names(s.Listing()), (std::vector<std::string>{"deeper/", "a.xml"}));

    // A typed mask returns Filtered and replaces the filter's masks in the listing, without
    // changing the folder.
    EXPECT_EQ(s.Confirm("*.txt").Action, TFileConfirm::Filtered);
    EXPECT_EQ(Names(s.Listing()), (std::vector<std::string>{"deeper/", "b.txt"}));
    // The typed mask stays while navigating, until a filter entry is chosen.
    EXPECT_TRUE(s.Up());
    // After Up the typed "*.txt" still filters, so the root shows only "sub/"; choosing entry 2,
    // "All files|*.*", drops the typed mask and brings "top.xml" back.
    EXPECT_EQ(Names(s.Listing()), (std::vector<std::string>{"sub/"}));
    s.SetFilterIndex(2);
    EXPECT_EQ(Names(s.Listing()), (std::vector<std::string>{"sub/", "top.xml"}));

    // A folder that cannot be read, here a missing one typed with a trailing '/', is refused with
    // a message, and the session stays in Root.
    const TFileConfirmResult bad = s.Confirm("nowhere/");
    EXPECT_EQ(bad.Action, TFileConfirm::Refused);
    EXPECT_EQ(s.Folder(), Root) << "a folder that cannot be read leaves the current one";
    EXPECT_FALSE(bad.Message.empty());
    EXPECT_FALSE(s.Accepted());

    // SetFolder and Up return false instead of moving when the target cannot be listed, or at "/"
    // when there is no parent. Message() is empty after the Up at the root, so an earlier
    // refusal's text is not kept.
    ASSERT_TRUE(s.SetFolder("/"));
    EXPECT_FALSE(s.SetFolder("/nowhere-at-all"));
    EXPECT_FALSE(s.Up());
    EXPECT_EQ(s.Message(), "") << "the root is no error, and an old one is not shown again";
}

TEST_F(FileDialogSession, StartsInInitialDirElseInTheFolderOfFileName) {
    Folder("sub");
    TOpenDialog d(nullptr);
    // Without InitialDir the session starts in the folder of FileName and offers its last
    // component as the initial name; a set InitialDir wins, but a missing one falls back to the
    // folder of FileName.
    d.SetFileName(Root + "/sub/theme.xml");
    TFileDialogSession fromName(d);
    EXPECT_EQ(fromName.Folder(), Root + "/sub");
    EXPECT_EQ(fromName.InitialName(), "theme.xml");
    d.SetInitialDir(Root);
    EXPECT_EQ(TFileDialogSession(d).Folder(), Root);
    d.SetInitialDir(Root + "/missing");
    EXPECT_EQ(TFileDialogSession(d).Folder(), Root + "/sub");
    // A filter index out of range is the first entry.
    d.SetFilter("A|*.a|B|*.b");
    // Index 7 is out of range for two entries, so the session uses entry 1 and its masks.
    d.SetFilterIndex(7);
    EXPECT_EQ(TFileDialogSession(d).FilterIndex(), 1);
    EXPECT_EQ(TFileDialogSession(d).Masks(), (std::vector<std::string>{"*.a"}));
}

TEST_F(FileDialogSession, ASessionNotAcceptedChangesNothing) {
    // FileName, FilterIndex and Options are recorded before a session that changes its filter,
    // navigates, filters and stops at an overwrite question. Accept is never called, so Apply must
    // leave all of them, and Files, as they were.
    Save.SetFileName("keep.xml");
    Save.SetFilterIndex(2);
    const TOpenOptions options = Save.Options();
    TFileDialogSession s(Save);
    s.SetFilterIndex(1);
    (void)s.Confirm("sub/");
    (void)s.Confirm("*.txt");
    Touch("exists.xml");
    EXPECT_EQ(s.Confirm("exists").Action, TFileConfirm::AskOverwrite);
    Save.Apply(s);
    EXPECT_EQ(Save.FileName(), "keep.xml");
    EXPECT_EQ(Save.FilterIndex(), 2);
    EXPECT_EQ(Save.Options(), options);
    EXPECT_EQ(Save.Files().Count(), 0);
}

TEST(FileFilter, SeveralQuotedNamesAreAMultipleChoice) {
    using V = std::vector<std::string>;
    // SplitQuotedNames splits only text made entirely of two or more quoted names, with or without
    // spaces between them. A single quoted name, unquoted text between quotes or an unclosed quote
    // leaves the input as one name, quotes included; blank input gives no names.
    EXPECT_EQ(SplitQuotedNames(R"("a.xml" "b c.xml")"), (V{"a.xml", "b c.xml"}));
    EXPECT_EQ(SplitQuotedNames(R"(  "a.xml""b.xml"  )"), (V{"a.xml", "b.xml"}));
    EXPECT_EQ(SplitQuotedNames(R"("only one.xml")"), (V{R"("only one.xml")"}));
    EXPECT_EQ(SplitQuotedNames(R"("a.xml" b.xml)"), (V{R"("a.xml" b.xml)"}));
    EXPECT_EQ(SplitQuotedNames(R"("a.xml" "unclosed)"), (V{R"("a.xml" "unclosed)"}));
    EXPECT_EQ(SplitQuotedNames("plain name.xml"), (V{"plain name.xml"}));
    EXPECT_EQ(SplitQuotedNames("   "), V{});
}

TEST_F(FileDialogSession, OpeningSeveralFilesAtOnce) {
    Touch("a.xml");
    Touch("b.xml");
    Folder("sub");
    Open.SetOptions(Open.Options() | OpenOptionBit(ofAllowMultiSelect));
    TFileDialogSession s(Open);
    // With ofAllowMultiSelect each quoted name is checked on its own, so one missing file refuses
    // the whole choice, and a folder among the names is refused with a message naming it.
    EXPECT_EQ(s.Confirm(R"("a.xml" "nothing")").Action, TFileConfirm::Refused)
        << "ofFileMustExist holds for each";
    const TFileConfirmResult folder = s.Confirm(R"("a.xml" "sub")");
    EXPECT_EQ(folder.Action, TFileConfirm::Refused);
    EXPECT_NE(folder.Message.find("sub"), std::string::npos);
    EXPECT_FALSE(s.Accepted());
    // "b" gets the default extension just as a single name would, and Files keeps the typed order;
    // Apply puts the first file into FileName and all of them into Files.
    ASSERT_EQ(s.Confirm(R"("b" "a.xml")").Action, TFileConfirm::Accepted);
    EXPECT_EQ(s.Files(), (std::vector<std::string>{Root + "/b.xml", Root + "/a.xml"}));
    Open.Apply(s);
    EXPECT_EQ(Open.FileName(), Root + "/b.xml");
    EXPECT_EQ(Open.Files().Text(), Root + "/b.xml\n" + Root + "/a.xml\n");
}

TEST(FileDialogProperties, PublishedForScripts) {
    TSaveDialog d(nullptr);
    // GetPropInfo finds a published property by name, and GetPropText and SetPropText work through
    // the text forms a script uses. The default Options text shows two flags, and setting a set
    // text replaces the whole set.
    const TPropInfo* options = GetPropInfo(d, "Options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(GetPropText(d, *options), "[ofHideReadOnly,ofEnableSizing]");
    ASSERT_TRUE(SetPropText(d, *options, "[ofOverwritePrompt]"));
    EXPECT_EQ(d.Options(), OpenOptionBit(ofOverwritePrompt));
    ASSERT_NE(GetPropInfo(d, "FileName"), nullptr);
    ASSERT_TRUE(SetPropText(d, *GetPropInfo(d, "Filter"), "XML files|*.xml"));
    EXPECT_EQ(d.Filter(), "XML files|*.xml");
}

// ---- colours --------------------------------------------------------------------------------

TEST(ColorModel, HueSaturationLuminanceOnTheClassicScale) {
    // Worked out from L = (max + min) / 2, S = (max - min) over the distance to the nearer of
    // black and white, H in sixths of the circle of 240 (40 each), all rounded half up.
    struct Case {
        // All three values run from 0 to 240, and greys get hue 160. Worked example: RGB(0x33,
        // 0x66, 0x99) has max 153 and min 51, so L = 102 of 255, scaled to 96; S = 102 / 204 =
        // 0.5, scaled to 120; blue is the maximum, so H = (4 + (51 - 102) / 102) * 40 = 140.
        TColor Color;
        THSL HSL;
        bool RoundTrips; // back to the same RGB
    };
    const Case cases[] = {
        {clBlack, {160, 0, 0}, true},
        {clWhite, {160, 0, 240}, true},
        {clGray, {160, 0, 120}, true},
        {clSilver, {160, 0, 181}, true},
        {clRed, {0, 240, 120}, true},
        {clLime, {80, 240, 120}, true},
        {clBlue, {160, 240, 120}, true},
        {clYellow, {40, 240, 120}, true},
        {clAqua, {120, 240, 120}, true},
        {clFuchsia, {200, 240, 120}, true},
        {clMaroon, {0, 240, 60}, true},
        {clNavy, {160, 240, 60}, true},
        {RGB(0x33, 0x66, 0x99), {140, 120, 96}, true},
        // Edges: a step away from white or black is too small for the scale.
        {RGB(255, 255, 254), {40, 240, 240}, false},
        {RGB(1, 0, 0), {0, 240, 0}, false},
    };
    // RGB(255, 255, 254) rounds to luminance 240 and RGB(1, 0, 0) rounds to 0, levels at which
    // every hue and saturation gives white or black, so those two are checked one way only; every
    // other case must come back to the same RGB and the same HSL.
    for (const Case& c : cases) {
        SCOPED_TRACE(ColorToString(c.Color));
        const THSL hsl = ColorToHSL(c.Color);
        EXPECT_EQ(hsl, c.HSL) << hsl.Hue << " " << hsl.Sat << " " << hsl.Lum;
        if (c.RoundTrips) {
            EXPECT_EQ(HSLToColor(hsl), ColorToRGB(c.Color));
            EXPECT_EQ(ColorToHSL(HSLToColor(c.HSL)), c.HSL);
        }
    }
    EXPECT_EQ(HSLToColor({40, 240, 240}), clWhite);
    EXPECT_EQ(HSLToColor({0, 240, 0}), clBlack);
    // Out of range: the hue wraps, the others clamp.
    EXPECT_EQ(HSLToColor({240, 240, 120}), clRed);
    // Hue -40 wraps to 200, fuchsia, and saturation 999 clamps to 240; in the next line,
    // saturation -5 clamps to 0 and luminance 300 clamps to 240, which is white for any hue.
    EXPECT_EQ(HSLToColor({-40, 999, 120}), clFuchsia);
    EXPECT_EQ(HSLToColor({0, -5, 300}), clWhite);
}

TEST(ColorModel, EveryColourSurvivesTheRoundTripWithinTheScalesResolution) {
    // One hue step moves a channel by at most 6 * 255 / 240 = 6.4, so half a step 3.2; the
    // luminance and saturation steps add half of 255 / 240 each, the final rounding half a level:
    // under 5 in all.
    int worst = 0;
    // Strides of 3, 5 and 7 sample 86, 52 and 37 levels, 165464 colours in all, and worst keeps
    // the largest single-channel error among them.
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 7) {
                const TColor back = HSLToColor(ColorToHSL(RGB(r, g, b)));
                worst = std::max({worst, std::abs(GetRValue(back) - r), std::abs(GetGValue(back) - g),
                                  std::abs(GetBValue(back) - b)});
            }
    EXPECT_LE(worst, 4);
}

TEST(ColorModel, BasicColoursAreTheClassicTable) {
    // BasicColors is read as a flat array of 48 cells, row by row with eight per row, so index 8
    // starts the second row and 47 is the last cell; every entry must have a zero top byte, that
    // is, be a plain 24-bit value.
    const auto& basic = BasicColors();
    // Corners and a few landmarks of the eight-by-six grid.
    EXPECT_EQ(basic[0], RGB(0xFF, 0x80, 0x80));
    EXPECT_EQ(basic[7], RGB(0xFF, 0x80, 0xFF));
    EXPECT_EQ(basic[8], clRed);
    EXPECT_EQ(basic[9], clYellow);
    EXPECT_EQ(basic[18], clLime);
    EXPECT_EQ(basic[28], clBlue);
    EXPECT_EQ(basic[40], clBlack);
    EXPECT_EQ(basic[43], clGray);
    EXPECT_EQ(basic[45], clSilver);
    EXPECT_EQ(basic[47], clWhite);
    for (TColor c : basic)
        EXPECT_EQ(c & 0xFF000000u, 0u);
}

TEST(ColorModel, CustomColoursReadTheClassicLinesAndIgnoreMalformedOnes) {
    TStringList lines;
    // Keys "ColorA" to "ColorP" name the 16 cells in order, with the letter in either case; values
    // are hex in TColor order, so red is the low byte. Lines that are malformed, outside A to P,
    // over 24 bits or repeats of an earlier key leave their cell alone.
    lines.SetText("ColorA=0000FF\n"
                  "colorb=ff8000\n"
                  "ColorC=FFFFFFFF\n"
                  "ColorD=12345678\n" // more than 24 bits: ignored
                  "ColorE=xyz\n"
                  "ColorF=\n"
                  "ColorQ=123456\n"
                  "Color=123456\n"
                  "nonsense\n"
                  "ColorG=00FF00\n"
                  "ColorG=FF0000\n" // the first line of a key counts
                  "ColorP=1\n");
    const TCustomColors colors = ReadCustomColors(lines);
    // The expected array starts with every cell unused and sets only the cells of ColorA, ColorB,
    // ColorG and ColorP.
    TCustomColors expected;
    expected.fill(CustomColorUnused);
    expected[0] = clRed; // $0000FF is red: the value is the colour as TColor holds it
    expected[1] = 0xFF8000;
    expected[6] = clLime;
    expected[15] = 0x000001;
    EXPECT_EQ(colors, expected);

    // WriteCustomColors replaces the list's lines, so "stale=1" is gone, and writes all 16 keys
    // with upper-case letters; an unused cell is written as "FFFFFFFF" and reads back as unused,
    // so the round trip gives the same array.
    TStringList written;
    written.Add("stale=1");
    WriteCustomColors(colors, written);
    ASSERT_EQ(written.Count(), 16);
    EXPECT_EQ(written[0], "ColorA=0000FF");
    EXPECT_EQ(written[1], "ColorB=FF8000");
    EXPECT_EQ(written[2], "ColorC=FFFFFFFF");
    EXPECT_EQ(written[15], "ColorP=000001");
    EXPECT_EQ(ReadCustomColors(written), colors);
}

TEST(ColorModel, SessionEditsTheColourAndFillsCustomCells) {
    TColorDialog d(nullptr);
    d.SetColor(clBtnFace);
    d.CustomColors().SetText("ColorB=00FF00\n");
    TColorDialogSession s(d);
    // The session resolves the system colour clBtnFace through ColorToRGB, so the editing works on
    // real channel values.
    EXPECT_EQ(s.Color(), ColorToRGB(clBtnFace)) << "system colours are shown as what they are";
    EXPECT_FALSE(s.FullOpen());

    // SetRGB clamps each channel into 0..255, so 300 becomes 255 and -4 becomes 0.
    s.SetRGB(300, -4, 128);
    EXPECT_EQ(s.Color(), RGB(255, 0, 128));
    // A hue kept through grey: the saturation can come back without losing it.
    s.SetHSL({40, 0, 120});
    // Saturation 0 gives the grey 128, yet HSL() still reports hue 40 instead of the 160 a grey
    // converts to, so raising the saturation next gives yellow.
    EXPECT_EQ(s.Color(), RGB(128, 128, 128));
    EXPECT_EQ(s.HSL().Hue, 40);
    s.SetHSL({40, 240, 120});
    EXPECT_EQ(s.Color(), clYellow);

    // AddToCustomColors writes the current colour, yellow, into the cell at CustomIndex and moves
    // the index on; this first add fills cell 0, which later reads as ColorA "00FFFF".
    s.AddToCustomColors();
    EXPECT_EQ(s.CustomIndex(), 1);
    s.SelectCustom(1);
    EXPECT_EQ(s.Color(), clLime);
    s.SelectCustom(5); // an unused cell keeps the colour
    EXPECT_EQ(s.Color(), clLime);
    s.SelectBasic(28);
    EXPECT_EQ(s.Color(), clBlue);
    // SelectCustom(5) above also made cell 5 the one to fill, so blue goes there, later ColorF
    // "FF0000", and the index moves to 6.
    s.AddToCustomColors();
    EXPECT_EQ(s.CustomIndex(), 6);
    // Cell 15 is the last of the 16, so the add after it wraps CustomIndex round to 0.
    s.SelectCustom(15);
    s.AddToCustomColors();
    EXPECT_EQ(s.CustomIndex(), 0) << "after the last cell the first";

    // Apply copies the colour and writes all 16 cells back; ColorB keeps its initial "00FF00", and
    // the unused ColorC reads "FFFFFFFF".
    d.Apply(s);
    EXPECT_EQ(d.Color(), clBlue);
    EXPECT_EQ(d.CustomColors().Values("ColorA"), "00FFFF");
    EXPECT_EQ(d.CustomColors().Values("ColorB"), "00FF00");
    EXPECT_EQ(d.CustomColors().Values("ColorF"), "FF0000");
    EXPECT_EQ(d.CustomColors().Values("ColorP"), "FF0000");
    EXPECT_EQ(d.CustomColors().Values("ColorC"), "FFFFFFFF");
}

TEST(ColorModel, FullOpenOptions) {
    TColorDialog d(nullptr);
    // With no options CanFullOpen is true; cdFullOpen makes FullOpen true from the start, but
    // cdPreventFullOpen wins over it: FullOpen stays false, and OpenFull returns false without
    // changing that.
    EXPECT_TRUE(TColorDialogSession(d).CanFullOpen());
    d.SetOptions(ColorDialogOptionBit(cdFullOpen));
    EXPECT_TRUE(TColorDialogSession(d).FullOpen());
    d.SetOptions(ColorDialogOptionBit(cdFullOpen) | ColorDialogOptionBit(cdPreventFullOpen));
    TColorDialogSession prevented(d);
    EXPECT_FALSE(prevented.FullOpen());
    EXPECT_FALSE(prevented.OpenFull());
    EXPECT_FALSE(prevented.FullOpen());
}

// ---- the colour cell grid -------------------------------------------------------------------

TEST(ColorCellGrid, CellsAreSunkenSwatchesAndTheSelectedOneIsRinged) {
    // Bg differs from every colour in the legend, so '.' in the pictures marks exactly the pixels
    // the painter left alone; Art maps each legend colour to its character.
    const TColor Bg = RGB(1, 2, 3);
    const TLegend legend = {{Bg, '.'},           {clWhite, 'W'},      {cl3DLight, 'L'}, {clBtnShadow, 'S'},
                            {cl3DDkShadow, 'D'}, {clWindowText, 'K'}, {clRed, 'R'}};
    // Each cell's slot is CellWidth + Spacing by CellHeight + Spacing, here 10 by 9, so two
    // columns and one row give an extent of 20 by 9. The swatch sits 2 pixels into its slot: x
    // 2..7 and y 2..6 for cell 0, and x 12..17 for cell 1.
    TColorCellLayout layout;
    layout.Columns = 2;
    layout.Rows = 1;
    layout.CellWidth = 6;
    layout.CellHeight = 5;
    layout.Spacing = 4;
    ASSERT_EQ(layout.Extent(), (TPoint{20, 9}));
    // Cell 1 is unused and paints white inside its bevel, where cell 0 paints red.
    const TColor colors[] = {clRed, CustomColorUnused};
    struct Case {
        int Selected;
        bool Focused;
        std::string Expected;
    };
    // The bevel has an outer ring of clBtnShadow on top and left and white on bottom and right,
    // and inside it cl3DDkShadow and cl3DLight. A selected, focused cell's whole slot around the
    // swatch is filled with clWindowText; selected but unfocused, the slot gets only a one-pixel
    // frame at its edge; Selected -1 draws no ring.
    const Case cases[] = {
        {1, true,
         Rows("..........KKKKKKKKKK", "..........KKKKKKKKKK", "..SSSSSW..KKSSSSSWKK", "..SDDDLW..KKSDDDLWKK",
              "..SDRRLW..KKSDWWLWKK", "..SLLLLW..KKSLLLLWKK", "..WWWWWW..KKWWWWWWKK", "..........KKKKKKKKKK",
              "..........KKKKKKKKKK")},
        {0, false,
         Rows("KKKKKKKKKK..........", "K........K..........", "K.SSSSSW.K..SSSSSW..", "K.SDDDLW.K..SDDDLW..",
              "K.SDRRLW.K..SDWWLW..", "K.SLLLLW.K..SLLLLW..", "K.WWWWWW.K..WWWWWW..", "K........K..........",
              "KKKKKKKKKK..........")},
        {-1, true,
         Rows("....................", "....................", "..SSSSSW....SSSSSW..", "..SDDDLW....SDDDLW..",
              "..SDRRLW....SDWWLW..", "..SLLLLW....SLLLLW..", "..WWWWWW....WWWWWW..", "....................",
              "....................")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Selected);
        TBitmap b = MakeBitmap(20, 9, Bg);
        PaintColorCells(b.Canvas(), layout, colors, c.Selected, c.Focused);
        EXPECT_EQ(Art(b, legend), c.Expected);
    }
    // Hit-testing: the edge belongs to the cell, the gaps and margins to none.
    EXPECT_EQ(layout.CellAt({2, 2}), 0);
    // (7, 6) is the bottom-right pixel of cell 0's swatch and still hits it; (8, 4) and (1, 4)
    // fall in the spacing, (12, 7) lies just below cell 1, and (19, 4) is in the right margin.
    EXPECT_EQ(layout.CellAt({7, 6}), 0);
    EXPECT_EQ(layout.CellAt({8, 4}), -1);
    EXPECT_EQ(layout.CellAt({12, 4}), 1);
    EXPECT_EQ(layout.CellAt({1, 4}), -1);
    EXPECT_EQ(layout.CellAt({12, 7}), -1);
    EXPECT_EQ(layout.CellAt({19, 4}), -1);
}

TEST(ColorCellGrid, CellsWithoutSizeHoldNoPoint) {
    // A cell of zero width or height contains no point at all; with width 4, height 3 and no
    // spacing, cell 0 covers x 0..3 and y 0..2, so (3, 2) is its last pixel.
    TColorCellLayout layout;
    layout.CellWidth = 0;
    layout.Spacing = 0;
    EXPECT_EQ(layout.CellAt({5, 5}), -1);
    layout.CellWidth = 4;
    layout.CellHeight = 0;
    EXPECT_EQ(layout.CellAt({3, 2}), -1);
    layout.CellHeight = 3;
    EXPECT_EQ(layout.CellAt({3, 2}), 0);
}

TEST(ColorSpectrum, HueAcrossSaturationDownAtTheMiddleLuminance) {
    // Six columns: hues 0, 40, ... 200; three rows: saturation 240, 120, 0. At luminance 120 a
    // full colour has its channels at 255 and 0, half saturation at 0.75 and 0.25 of 255
    // (191.25, 63.75), and no saturation is the grey 127.5, rounded up.
    const TColor expected[3][6] = {
        {clRed, clYellow, clLime, clAqua, clBlue, clFuchsia},
        {RGB(191, 64, 64), RGB(191, 191, 64), RGB(64, 191, 64), RGB(64, 191, 191), RGB(64, 64, 191),
         RGB(191, 64, 191)},
        {RGB(128, 128, 128), RGB(128, 128, 128), RGB(128, 128, 128), RGB(128, 128, 128), RGB(128, 128, 128),
         RGB(128, 128, 128)},
    };
    TBitmap b = MakeBitmap(8, 5, clWhite);
    // The spectrum fills the rectangle from (1, 1) to (7, 4), exclusive at the right and bottom,
    // so the bitmap's white border must stay untouched; false means no mark is drawn.
    PaintColorSpectrum(b.Canvas(), {1, 1, 7, 4}, false, 0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 4;
            EXPECT_EQ(b.GetPixel(x, y), inside ? expected[y - 1][x - 1] : clWhite) << x << "," << y;
        }

    // The mark: hue 120 of a field 12 wide is column 6, saturation 120 of one 7 high row 3.
    EXPECT_EQ(SpectrumPoint(120, 120, 12, 7), (TPoint{6, 3}));
    TBitmap m = MakeBitmap(12, 7, clWhite);
    // With the mark on, a hollow 5-by-5 square of clWindowText is drawn around (6, 3): the corners
    // (4, 1) to (8, 5) and the edge midpoints are set, while the centre, the inner pixel (5, 2)
    // and the pixels one step outside keep the spectrum's colours.
    PaintColorSpectrum(m.Canvas(), {0, 0, 12, 7}, true, 120, 120);
    const TColor k = ColorToRGB(clWindowText);
    for (TPoint p : {TPoint{4, 1}, TPoint{8, 1}, TPoint{4, 5}, TPoint{8, 5}, TPoint{6, 1}, TPoint{4, 3}})
        EXPECT_EQ(m.GetPixel(p.X, p.Y), k) << p.X << "," << p.Y;
    for (TPoint p : {TPoint{6, 3}, TPoint{5, 2}, TPoint{3, 3}, TPoint{9, 3}, TPoint{6, 0}, TPoint{6, 6}})
        EXPECT_NE(m.GetPixel(p.X, p.Y), k) << p.X << "," << p.Y;

    // Every pixel of a field maps back to itself through its hue and saturation.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) {
            // On a 160-by-100 field SpectrumHSL and SpectrumPoint are exact inverses, so every
            // pixel's hue and saturation lead back to that same pixel.
            const THSL hsl = SpectrumHSL({x, y}, 160, 100);
            ASSERT_EQ(SpectrumPoint(hsl.Hue, hsl.Sat, 160, 100), (TPoint{x, y}));
        }
}

TEST(LuminanceBar, WhiteToBlackDownTheBarAndTheMarkAcrossIt) {
    // Five rows: luminance 240, 180, 120, 60, 0 of red. At 180 the two channel levels are
    // q = l + s - l * s = 1 and p = 2 * l - q = 0.5, so (255, 127.5, 127.5); at 60 q = 0.5, p = 0.
    const TColor rows[5] = {clWhite, RGB(255, 128, 128), clRed, RGB(128, 0, 0), clBlack};
    // The bar covers x 1..3 and y 1..5, one row per luminance from 240 down to 0; the THSL
    // argument gives red's hue and saturation, while its luminance, 120, only places the mark.
    TBitmap b = MakeBitmap(5, 7, RGB(1, 2, 3));
    PaintLuminanceBar(b.Canvas(), {1, 1, 4, 6}, {0, 240, 120});
    const TColor k = ColorToRGB(clWindowText);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) {
            TColor want = RGB(1, 2, 3);
            if (x >= 1 && x < 4 && y >= 1 && y < 6) {
                // The mark frames rows 1..3 of the bar (luminance 120 is row 2).
                const bool mark = (y == 2 || y == 4) || ((y == 3) && (x == 1 || x == 3));
                want = mark ? k : rows[y - 1];
            }
            EXPECT_EQ(b.GetPixel(x, y), want) << x << "," << y;
        }
    // LuminanceRow puts 120 on row 2, the middle of five; on 100 rows LuminanceAt and LuminanceRow
    // invert each other for every row.
    EXPECT_EQ(LuminanceRow(120, 5), 2);
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(LuminanceRow(LuminanceAt(y, 100), 100), y);
}

// The fixture supplies Headless, through which the tests show forms, send clicks and keys and read
// pixels.
class ColorCellGridForm : public HeadlessTest {};

TEST_F(ColorCellGridForm, ClicksAndArrowsChooseCells) {
    auto form = ShowForm(Headless, {100, 100, 400, 300}, clBtnFace);
    auto& grid = MakeComponent<TColorCellGrid>(*form);
    grid.SetName("Basic");
    TColorCellLayout layout;
    layout.Rows = BasicColorRows;
    layout.Columns = BasicColorColumns;
    grid.SetLayout(layout);
    grid.SetCellColors(BasicColors());
    grid.SetLeft(10);
    grid.SetTop(10);
    grid.SetParent(form.get());
    int changes = 0;
    grid.OnChange = [&](TObject*) { ++changes; };
    // Pump lets the form and grid finish showing before any input is sent.
    Headless.Pump();

    // Three pixels in from cell 10's top-left corner lies inside its swatch; two pixels to its
    // left lies in the slot area that turns clWindowText once the cell is selected and the grid
    // focused.
    const TRect cell10 = layout.CellRect(10);
    Headless.Click(grid, TPoint{cell10.Left + 3, cell10.Top + 3});
    EXPECT_EQ(grid.ItemIndex(), 10);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(grid.Focused());
    EXPECT_EQ(PixelAt(Headless, grid, {cell10.Left + 3, cell10.Top + 3}), BasicColors()[10]);
    EXPECT_EQ(PixelAt(Headless, grid, {cell10.Left - 2, cell10.Top}), ColorToRGB(clWindowText));

    // Arrows step through the eight-column grid: right from 10 to 11, down to 19, then up to 11
    // and 3, where the third Up stays put. OnChange fires only on a real change: the click and
    // four moves make 5, and the blocked arrow adds none.
    Headless.PressKey(VK_RIGHT);
    EXPECT_EQ(grid.ItemIndex(), 11);
    Headless.PressKey(VK_DOWN);
    EXPECT_EQ(grid.ItemIndex(), 19);
    Headless.PressKey(VK_UP);
    Headless.PressKey(VK_UP);
    Headless.PressKey(VK_UP);
    EXPECT_EQ(grid.ItemIndex(), 3) << "the top row stops the arrow";
    EXPECT_EQ(changes, 5);

    // A click between cells chooses nothing and keeps the selection.
    Headless.Click(grid, TPoint{cell10.Right + 1, cell10.Top + 3});
    EXPECT_EQ(grid.ItemIndex(), 3);
    EXPECT_EQ(changes, 5);
}

// ---- the dialogs as forms -------------------------------------------------------------------

namespace {

// A part of the dialog form that is showing.
template <class T = TControl> T& Part(const char* name) {
    // Part looks the name up among the components of the form active now, the dialog or message
    // box on show, and casts it to T. A missing form is recorded as a failure, and a missing or
    // wrongly typed part throws, so the caller stops instead of using a null reference.
    TCustomForm* form = Screen().ActiveForm();
    EXPECT_NE(form, nullptr) << "no dialog shows";
    auto* part = form ? dynamic_cast<T*>(form->FindComponent(name)) : nullptr;
    if (!part) throw std::runtime_error(std::string("no part ") + name);
    return *part;
}

} // namespace

class DialogForms : public HeadlessTest {
protected:
    DialogForms() {
        // The process id in the folder name keeps parallel test processes apart; the folder is
        // emptied first in case a previous run left it behind, "sub" is created for the navigation
        // tests, and the destructor removes everything.
        Dir = fs::temp_directory_path() / ("nuv-dialog-forms-" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir / "sub");
        Root = Dir.string();
    }
    ~DialogForms() override { fs::remove_all(Dir); }
    void Touch(const std::string& name) const { std::ofstream(Dir / name) << "x"; }
    // Queued input for the modal loops; Ran counts the actions that ran.
    void Then(std::function<void()> action) {
        // The wrapper counts each action in Ran only once it actually runs; tests compare Ran with
        // the number of queued actions to show that none was skipped by a dialog closing early.
        Headless.Queue([this, action = std::move(action)] {
            ++Ran;
            action();
        });
    }
    fs::path Dir;
    int Ran = 0;
    std::string Root;
};

TEST_F(DialogForms, SaveDialogTakesATypedNameResolvedAgainstItsFolder) {
    TSaveDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetFilter("XML files|*.xml");
    d.SetDefaultExt("*.xml");
    // The first action sees the fresh dialog: its caption, focus in the name field, and the Path
    // label showing InitialDir. "sub/mine" with Enter accepts, and afterwards no form remains on
    // the Screen.
    Then([&] {
        EXPECT_EQ(Screen().ActiveForm()->Caption(), "Save As");
        EXPECT_TRUE(Part<TWinControl>("FileName").Focused());
        EXPECT_EQ(Part("Path").Caption(), Root);
        Headless.TypeText("sub/mine");
        Headless.PressKey(VK_RETURN);
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName(), Root + "/sub/mine.xml");
    EXPECT_EQ(Screen().FormCount(), 0);
}

TEST_F(DialogForms, ACancelledDialogLeavesEveryValue) {
    TSaveDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetFileName("before.xml");
    d.SetFilter("XML files|*.xml|All|*.*");
    d.SetFilterIndex(2);
    const TOpenOptions options = d.Options();
    // This action switches to the first filter, enters "sub" by double-clicking its row and types
    // a name, then Escape cancels; every value recorded before Execute must survive.
    Then([&] {
        Headless.Click(Part("FileType"), TPoint{4, 4});      // the first entry
        Headless.DoubleClick(Part("Folders"), TPoint{4, 4}); // into "sub/"
        EXPECT_EQ(Part("Path").Caption(), Root + "/sub");
        Headless.TypeText("after");
        Headless.PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(Ran, 1);
    EXPECT_EQ(d.FileName(), "before.xml");
    EXPECT_EQ(d.FilterIndex(), 2);
    EXPECT_EQ(d.Options(), options);
    EXPECT_EQ(d.Files().Count(), 0);
}

TEST_F(DialogForms, OpenDialogListsWhatTheChosenFilterShows) {
    Touch("a.xml");
    Touch("b.txt");
    Touch(".hidden.xml");
    TOpenDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetFilter("XML files|*.xml|Text files|*.txt");
    d.SetOptions(d.Options() | OpenOptionBit(ofFileMustExist));
    Then([&] {
        // The list shows "sub/" and only files of the first filter, without ".hidden.xml".
        // Clicking the second FileType row switches to "*.txt", and double-clicking the "b.txt"
        // row accepts it with FilterIndex 2.
        EXPECT_EQ(StringsToPropText(Part<TListBox>("Folders").Items()), "sub/\na.xml");
        EXPECT_EQ(StringsToPropText(Part<TListBox>("FileType").Items()), "XML files\nText files");
        Headless.Click(Part("FileType"), TPoint{4, Part<TListBox>("FileType").ItemRect(1).Top + 2});
        EXPECT_EQ(StringsToPropText(Part<TListBox>("Folders").Items()), "sub/\nb.txt");
        const TRect row = Part<TListBox>("Folders").ItemRect(1);
        Headless.DoubleClick(Part("Folders"), TPoint{row.Left + 4, row.Top + 2});
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName(), Root + "/b.txt");
    EXPECT_EQ(d.FilterIndex(), 2);
}

TEST_F(DialogForms, ReplacingAFileIsAskedAndNoIsTheDefault) {
    Touch("old.xml");
    TSaveDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetDefaultExt("xml");
    d.SetOptions(d.Options() | OpenOptionBit(ofOverwritePrompt));
    // Enter after "old" opens the overwrite question in a nested modal loop, which runs the second
    // action: it checks the message and presses Enter, answering No, the default. Back in this
    // action the Save dialog is active again, and the second Enter asks once more; that loop runs
    // the third action, which clicks Yes.
    Then([&] {
        Headless.TypeText("old");
        Headless.PressKey(VK_RETURN); // the question shows; the next action answers it
        EXPECT_EQ(Screen().ActiveForm()->Name(), "SaveDialog") << "still choosing after No";
        Headless.PressKey(VK_RETURN);
    });
    Then([&] {
        EXPECT_EQ(Screen().ActiveForm()->Name(), "MessageDlg");
        EXPECT_NE(Part("Message").Caption().find(Root + "/old.xml"), std::string::npos);
        Headless.PressKey(VK_RETURN); // No
    });
    Then([&] { Headless.Click(Part("Yes")); });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(Ran, 3);
    EXPECT_EQ(d.FileName(), Root + "/old.xml");
}

TEST_F(DialogForms, AFileThatMustExistIsRefusedWithAMessage) {
    TOpenDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetOptions(d.Options() | OpenOptionBit(ofFileMustExist));
    // Clicking OK opens a message box whose modal loop runs the second action, which checks the
    // text and closes the box; this action then resumes in the Open dialog and cancels it, so
    // FileName stays empty.
    Then([&] {
        Headless.TypeText("missing.xml");
        Headless.Click(Part("OK"));
        EXPECT_EQ(Screen().ActiveForm()->Name(), "OpenDialog");
        Headless.PressKey(VK_ESCAPE);
    });
    Then([&] {
        EXPECT_EQ(Screen().ActiveForm()->Name(), "MessageDlg");
        EXPECT_NE(Part("Message").Caption().find("was not found"), std::string::npos);
        Headless.Click(Part("OK"));
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(Ran, 2);
    EXPECT_EQ(d.FileName(), "");
}

TEST_F(DialogForms, ColourDialogTakesTypedValuesAndAddsCustomColours) {
    TColorDialog d(nullptr);
    d.SetColor(clRed);
    d.CustomColors().SetText("ColorB=00FF00\n");
    Then([&] {
        EXPECT_EQ(Part("Red").Text(), "255");
        EXPECT_EQ(Part("Hue").Text(), "0");
        // Red is basic cell 8, so the Basic grid has it selected on opening; the channel fields
        // exist but stay hidden until DefineCustom is clicked.
        EXPECT_EQ(Part<TColorCellGrid>("Basic").ItemIndex(), 8) << "red is a basic colour";
        EXPECT_FALSE(Part("Red").Showing()) << "the defining part opens on request";
        Headless.Click(Part("DefineCustom"));
        EXPECT_TRUE(Part("Red").Showing());
        // Each field is clicked and its text selected with Ctrl+A before typing, so 10, 20 and 30
        // replace the old values instead of being appended.
        for (const auto& [field, value] : {std::pair{"Red", "10"}, {"Green", "20"}, {"Blue", "30"}}) {
            Headless.Click(Part(field));
            Headless.PressKey('A', ssCtrl);
            Headless.TypeText(value);
        }
        // Worked out by hand: max 30, min 10, L = 40 * 240 / 510 = 18.8, S = 20 * 240 / 40 =
        // 120, H = 4 * 40 + (10 - 20) * 40 / 20 = 140.
        EXPECT_EQ(Part("Hue").Text(), "140");
        EXPECT_EQ(Part("Sat").Text(), "120");
        EXPECT_EQ(Part("Lum").Text(), "19");
        // RGB(10, 20, 30) is no basic colour, so the Basic grid loses its selection; the Preview
        // cell and the Spectrum's Hue property follow the typed channels.
        EXPECT_EQ(Part<TColorCellGrid>("Basic").ItemIndex(), -1);
        EXPECT_EQ(Part<TColorCellGrid>("Preview").CellColor(0), RGB(10, 20, 30));
        EXPECT_EQ(GetPropText(Part("Spectrum"), *GetPropInfo(Part("Spectrum"), "Hue")), "140");
        // AddCustom puts the colour into the first custom cell, shown by the grid Custom1, and
        // Custom2 then has its cell 0 selected as the next to fill.
        Headless.Click(Part("AddCustom"));
        EXPECT_EQ(Part<TColorCellGrid>("Custom1").CellColor(0), RGB(10, 20, 30));
        EXPECT_EQ(Part<TColorCellGrid>("Custom2").ItemIndex(), 0) << "the next cell is the one to fill";
        Headless.Click(Part("OK"));
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(Ran, 1);
    EXPECT_EQ(d.Color(), RGB(10, 20, 30));
    // "1E140A" is 30, 20, 10 in hex, the colour in TColor order with blue first; ColorB keeps its
    // initial value, and all 16 keys are written.
    EXPECT_EQ(d.CustomColors().Values("ColorA"), "1E140A");
    EXPECT_EQ(d.CustomColors().Values("ColorB"), "00FF00");
    EXPECT_EQ(d.CustomColors().Count(), 16);
}

TEST_F(DialogForms, ACancelledColourDialogKeepsColourAndCustomColours) {
    TColorDialog d(nullptr);
    d.SetColor(clNavy);
    d.SetOptions(ColorDialogOptionBit(cdFullOpen));
    d.CustomColors().SetText("ColorA=123456\n");
    // With cdFullOpen the channel fields show from the start and DefineCustom is disabled. Basic
    // cell 9, yellow, is picked and added to a custom cell, then Cancel must leave the colour and
    // the CustomColors text exactly as they were set.
    Then([&] {
        EXPECT_TRUE(Part("Red").Showing());
        EXPECT_FALSE(Part("DefineCustom").Enabled());
        Headless.Click(Part<TColorCellGrid>("Basic"),
                       Part<TColorCellGrid>("Basic").Layout().CellRect(9).TopLeft());
        Headless.Click(Part("AddCustom"));
        EXPECT_EQ(Part<TColorCellGrid>("Custom1").CellColor(0), clYellow);
        Headless.Click(Part("Cancel"));
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(Ran, 1);
    EXPECT_EQ(d.Color(), clNavy);
    EXPECT_EQ(d.CustomColors().Text(), "ColorA=123456\n");
}

TEST_F(DialogForms, AScriptReachesEveryPartByName) {
    // The Browse button's OnClick runs Execute, so the dialog is modal inside the click and the
    // script's later commands drive it; accepted holds the result once the click returns.
    auto host = ShowForm(Headless, {50, 50, 250, 150}, clBtnFace, "Host");
    auto& browse = MakeComponent<TButton>(*host);
    browse.SetName("Browse");
    browse.SetBoundsRect({10, 10, 90, 33});
    browse.SetParent(host.get());
    TSaveDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetFilter("XML files|*.xml");
    d.SetDefaultExt("xml");
    bool accepted = false;
    browse.OnClick = [&](TObject*) { accepted = d.Execute(); };
    Headless.Pump();
    TScriptRunner runner(Headless);
    // The script double-clicks row 0 of Folders, "sub/", goes back with Up, then types "theme" and
    // presses Enter; DefaultExt "xml" makes the result "theme.xml" in Root.
    const TScriptResult result = runner.Run(R"(
click Browse
expect Path Caption )" + Root + R"(
dblclick Folders 4 4
expect Path Caption )" + Root + R"(/sub
click Up
expect Path Caption )" + Root + R"(
type theme
key Enter
)");
    EXPECT_TRUE(result.Ok) << result.Message;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(d.FileName(), Root + "/theme.xml");
}

TEST_F(DialogForms, EnterOnAFolderInTheListOpensIt) {
    TOpenDialog d(nullptr);
    d.SetInitialDir(Root);
    Then([&] {
        // The click only selects "sub/"; Enter on a selected folder opens it instead of accepting,
        // so the dialog stays open until Escape.
        Headless.Click(Part("Folders"), Part<TListBox>("Folders").ItemRect(0).Offsetted(2, 2).TopLeft());
        Headless.PressKey(VK_RETURN);
        EXPECT_EQ(Part("Path").Caption(), Root + "/sub");
        EXPECT_EQ(Screen().ActiveForm()->Name(), "OpenDialog");
        Headless.PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(Ran, 1);
}

namespace {

// How many pixels of two pictures of the same size differ; every one when the sizes differ.
int DifferentPixels(const TBitmap& a, const TBitmap& b) {
    // With differing sizes every pixel of a counts as different, and at least 1, so a picture with
    // no area is never taken as equal to one of another size.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return std::max(a.Width() * a.Height(), 1);
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.GetPixel(x, y) != b.GetPixel(x, y);
    return n;
}

} // namespace

// After every way into a subfolder (and back up), the folder label and the list show on screen
// the folder a typed name is saved in, pixel for pixel as a dialog opened there shows it.
TEST_F(DialogForms, TheFolderShownIsTheFolderAFileIsWrittenTo) {
    // Each folder holds a file, so the two folders' lists differ as well as their Path labels.
    Touch("top.xml");
    std::ofstream(Dir / "sub" / "inner.xml") << "x";
    struct TShown {
        TBitmap Path, List;
    };
    const auto shown = [&] { return TShown{Headless.Frame(Part("Path")), Headless.Frame(Part("Folders"))}; };
    // What a save dialog opened in the folder shows.
    const auto opened = [&](const std::string& folder) {
        // The queued action fills pictures inside Execute's modal loop, before Execute returns, so
        // the lambda can return them; Escape closes the dialog without accepting.
        TShown pictures;
        TSaveDialog d(nullptr);
        d.SetInitialDir(folder);
        Then([&] {
            pictures = shown();
            Headless.PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(d.Execute());
        return pictures;
    };
    const TShown atRoot = opened(Root), atSub = opened(Root + "/sub");
    // The two reference views must differ, or the comparisons below could not tell the folders
    // apart.
    ASSERT_GT(DifferentPixels(atRoot.Path, atSub.Path), 0) << "the two folders must look different";
    ASSERT_GT(DifferentPixels(atRoot.List, atSub.List), 0);

    struct TWay {
        const char* Name;
        std::function<void()> Enter;
    };
    // "sub/" is the only folder, so it is row 0 for both list ways.
    const TWay ways[] = {
        {"typed name and Enter",
         [&] {
             Headless.TypeText("sub");
             Headless.PressKey(VK_RETURN);
         }},
        {"double click", [&] { Headless.DoubleClick(Part("Folders"), Part<TListBox>("Folders").ItemRect(0).Offsetted(2, 2).TopLeft()); }},
        {"Enter on the list",
         [&] {
             Headless.Click(Part("Folders"), Part<TListBox>("Folders").ItemRect(0).Offsetted(2, 2).TopLeft());
             Headless.PressKey(VK_RETURN);
         }},
    };
    // For each way the dialog opens in Root. After entering "sub", the label and list must match
    // the "sub" reference pixel for pixel, and after Up the Root one; after entering again, a
    // typed "mine.xml" must be saved in "sub".
    for (const TWay& way : ways) {
        TSaveDialog d(nullptr);
        d.SetInitialDir(Root);
        Then([&] {
            Headless.AdvanceTime(1000); // no click of this way joins the last way's
            way.Enter();
            const TShown inSub = shown();
            EXPECT_EQ(DifferentPixels(inSub.Path, atSub.Path), 0) << way.Name;
            EXPECT_EQ(DifferentPixels(inSub.List, atSub.List), 0) << way.Name;
            Headless.Click(Part("Up"));
            const TShown back = shown();
            EXPECT_EQ(DifferentPixels(back.Path, atRoot.Path), 0) << way.Name << ", then Up";
            EXPECT_EQ(DifferentPixels(back.List, atRoot.List), 0) << way.Name << ", then Up";
            Headless.AdvanceTime(1000);
            way.Enter();
            // The click returns focus to the name field, since two of the ways leave it on the
            // list.
            Headless.Click(Part("FileName"));
            Headless.TypeText("mine.xml");
            Headless.PressKey(VK_RETURN);
        });
        ASSERT_TRUE(d.Execute()) << way.Name;
        EXPECT_EQ(d.FileName(), Root + "/sub/mine.xml") << way.Name;
    }
}

TEST_F(DialogForms, AStartingFolderThatCannotBeReadIsReported) {
    fs::create_directories(Dir / "locked");
    ::chmod((Dir / "locked").c_str(), 0);
    const std::string locked = Root + "/locked";
    // As in FileDialogFolder, the locked folder is opened through RunUnprivileged because a
    // privileged process could read a folder of mode 0; the mode goes back to 0700 afterwards so
    // the destructor can remove it.
    const std::string report = RunUnprivileged(Dir, [&] {
        TOpenDialog d(nullptr);
        d.SetInitialDir(locked);
        std::string seen;
        // The first action expects the message box to be showing already as the dialog opens; it
        // keeps the box's text and closes it with Enter, and the second action closes the dialog
        // with Escape.
        Then([&] {
            TCustomForm* box = Screen().ActiveForm();
            if (box && box->Name() == "MessageDlg")
                seen = dynamic_cast<TControl*>(box->FindComponent("Message"))->Caption();
            Headless.PressKey(VK_RETURN);
        });
        Then([&] { Headless.PressKey(VK_ESCAPE); });
        if (d.Execute()) return std::string("the dialog was accepted");
        if (seen.find("Cannot read the folder \"" + locked + "\"") == std::string::npos)
            return "no message about the folder, but: " + seen;
        return std::string();
    });
    ::chmod((Dir / "locked").c_str(), 0700);
    EXPECT_EQ(report, "");
}

TEST_F(DialogForms, OpenDialogWithMultipleSelectionReturnsEveryChosenFile) {
    Touch("a.xml");
    Touch("b.xml");
    Touch("c.xml");
    TOpenDialog d(nullptr);
    d.SetInitialDir(Root);
    d.SetOptions(d.Options() | OpenOptionBit(ofAllowMultiSelect) | OpenOptionBit(ofFileMustExist));
    Then([&] {
        auto& list = Part<TListBox>("Folders");
        ASSERT_EQ(StringsToPropText(list.Items()), "sub/\na.xml\nb.xml\nc.xml");
        // A plain click puts the row's name into FileName; the Ctrl+click on row 3 adds "c.xml"
        // and turns the field into the quoted list SplitQuotedNames splits, "a.xml" first.
        Headless.Click(list, list.ItemRect(1).Offsetted(2, 2).TopLeft());
        EXPECT_EQ(Part("FileName").Text(), "a.xml");
        Headless.Click(list, list.ItemRect(3).Offsetted(2, 2).TopLeft(), mbLeft, ssCtrl);
        EXPECT_EQ(Part("FileName").Text(), R"("a.xml" "c.xml")");
        Headless.Click(Part("OK"));
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName(), Root + "/a.xml");
    EXPECT_EQ(d.Files().Text(), Root + "/a.xml\n" + Root + "/c.xml\n");
}

// Names are bytes on this system: a listed file is the file, whatever its name holds.
TEST_F(DialogForms, AFileChosenInTheListIsTakenByItsExactName) {
    // Typed, each name would be read differently: the spaces of " padded .xml" trimmed, the two
    // quoted parts split into two names, and '?' taken as a mask. In the list they follow "sub/"
    // in rows 1 to 3.
    Touch(" padded .xml");
    Touch("what?.xml");
    Touch(R"("one" "two")");
    struct TCase {
        int Row;
        bool DoubleClick;
        const char* Name;
    };
    for (const TCase c : {TCase{1, false, " padded .xml"}, TCase{2, true, R"("one" "two")"},
                          TCase{3, true, "what?.xml"}, TCase{3, false, "what?.xml"}}) {
        TOpenDialog d(nullptr);
        d.SetInitialDir(Root);
        d.SetOptions(d.Options() | OpenOptionBit(ofAllowMultiSelect) | OpenOptionBit(ofFileMustExist));
        Then([&] {
            auto& list = Part<TListBox>("Folders");
            ASSERT_EQ(list.Items()[c.Row], c.Name);
            const TPoint at = list.ItemRect(c.Row).Offsetted(2, 2).TopLeft();
            if (c.DoubleClick) {
                Headless.DoubleClick(list, at);
            } else {
                Headless.Click(list, at);
                Headless.Click(Part("OK"));
            }
        });
        // When the first action accepts, this one never runs; ClearQueue drops it so it cannot
        // press Escape in the next case's dialog.
        Then([&] { Headless.PressKey(VK_ESCAPE); }); // a message box or the dialog, if still open
        EXPECT_TRUE(d.Execute()) << c.Name;
        EXPECT_EQ(d.FileName(), Root + "/" + c.Name);
        EXPECT_EQ(d.Files().Count(), 1) << c.Name;
        Headless.ClearQueue();
    }
}

TEST_F(DialogForms, PickingInTheSpectrumKeepsTheLuminance) {
    TColorDialog d(nullptr);
    // Navy is (0, 0, 128): (0 + 128) / 2 = 64 of 255 scales to 240 * 64 / 255 = 60.2, that is,
    // luminance 60.
    d.SetColor(RGB(0, 0, 128)); // navy: luminance 60
    d.SetOptions(ColorDialogOptionBit(cdFullOpen));
    Then([&] {
        // Column 40 of 160 is hue 60, row 0 saturation 240.
        Headless.Click(Part("Spectrum"), TPoint{40, 0});
        EXPECT_EQ(Part("Hue").Text(), "60");
        EXPECT_EQ(Part("Sat").Text(), "240");
        EXPECT_EQ(Part("Lum").Text(), "60");
        EXPECT_EQ(Part("Green").Text(), "128");
        // Hue 60 lies between yellow and green, red at half of green; at luminance 60 green is
        // 127.5, red 63.75.
        EXPECT_EQ(Part("Red").Text(), "64");
        // Row 33 of the bar 100 high is luminance 66 * 240 / 99 = 160: q = 1, p = 1/3, red
        // halfway between them.
        Headless.Click(Part("LumBar"), TPoint{6, 33});
        EXPECT_EQ(Part("Lum").Text(), "160");
        EXPECT_EQ(Part("Hue").Text(), "60");
        Headless.Click(Part("OK"));
    });
    ASSERT_TRUE(d.Execute());
    // The picked hue 60 and saturation 240 survive the luminance change, so at 160 green is q =
    // 255, blue is p = 85, and red is halfway at 170.
    EXPECT_EQ(d.Color(), RGB(170, 255, 85));
}

// Each dialog is modal for the form it is run from and opens in the middle of it.
TEST_F(DialogForms, EveryDialogIsModalForItsFormAndCentredOnIt) {
    // The owner starts at (300, 200) and is 600 by 500; a centred 440-by-300 file dialog starts at
    // 300 + (600 - 440) / 2 = 380 and 200 + (500 - 300) / 2 = 300, and the 216-by-286 colour
    // dialog at 492 and 307.
    auto owner = ShowForm(Headless, TRect::FromSize(300, 200, 600, 500), clBtnFace, "Main");
    TOpenDialog open(nullptr);
    open.SetInitialDir(Root);
    TSaveDialog save(nullptr);
    save.SetInitialDir(Root);
    TColorDialog colour(nullptr);
    struct TCase {
        const char* Name;
        TCommonDialog& Dialog;
        TRect Expected; // designed sizes 440 x 300 and 216 x 286, centred on the owner
    };
    const TCase cases[] = {
        {"OpenDialog", open, TRect::FromSize(380, 300, 440, 300)},
        {"SaveDialog", save, TRect::FromSize(380, 300, 440, 300)},
        {"ColorDialog", colour, TRect::FromSize(492, 307, 216, 286)},
    };
    // Each dialog runs in turn with one queued action that checks the active form's name, bounds,
    // native owner and modality and then presses Escape; the owner must be active again
    // afterwards, and Ran must reach 3.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Then([&] {
            TCustomForm* form = Screen().ActiveForm();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->Name(), c.Name);
            EXPECT_EQ(form->BoundsRect(), c.Expected);
            EXPECT_EQ(Headless.NativeOwner(form->Handle()), owner->Handle());
            EXPECT_TRUE(Headless.NativeModal(form->Handle()));
            Headless.PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(c.Dialog.Execute());
        EXPECT_TRUE(owner->Active()) << "the owner is active again";
    }
    EXPECT_EQ(Ran, 3);
}
