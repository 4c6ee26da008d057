// Saving over what a user's folder may hold: links, other people's files, devices, FIFOs,
// read-only files and folders one may not write. Every case runs as an ordinary user.

#include "platform/io/FileSave.h"

#include "support/ScratchDirTest.h"
#include "support/UnprivilegedRun.h"
#include "platform/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Creates or overwrites p; open or write errors are not reported.
void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The whole file as bytes; a file that cannot be opened reads as empty.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted names, so two listings compare directly; the error_code form yields an empty list instead
// of throwing when the folder cannot be read.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// lstat describes a link itself, not its target; a missing path gives 0, which no S_IS test
// accepts and whose permission bits are all clear.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// The two ways the program writes a file; each must treat the folder alike.
struct TSaver {
    const char* Name;
    // Takes the target, an error string to fill and the force flag, which it passes on as the
    // saver's options, and returns whether the file was written.
    std::function<bool(const std::string& file, std::string* error, bool force)> Save;
};

// Each case below runs once per saver, so both write paths face the same folders.
const TSaver Savers[] = {
    {"bytes",
     [](const std::string& file, std::string* error, bool force) {
         return SaveWholeFile(file, "new content", error, {force});
     }},
    {"png",
     [](const std::string& file, std::string* error, bool force) {
         // A 2x1 bitmap with one red pixel is enough to produce a real PNG.
         TBitmap b(2, 1);
         b.SetPixel(1, 0, clRed);
         return b.SaveToPNGFile(file, error, {force});
     }},
};

// Prepared files hold this, so a check can tell whether a save replaced them.
constexpr const char* Old = "old content";

struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Prepare;
    std::string Target; // in the case's folder unless absolute
    bool Force;
    // Succeeds is the expected return value, and Says must appear in the error when the save
    // fails.
    bool Succeeds;
    std::string Says; // part of the error
    // Returns the problems found in the case's folder after the save, empty when all is well.
    std::function<std::string(const fs::path&)> Check;
};

// Empty on success, otherwise the message with "; " so that several checks join into one line.
std::string Expect(bool ok, const std::string& what) {
    return ok ? std::string() : what + "; ";
}

const std::vector<TCase>& Cases() {
    // Built once and shared by both savers.
    static const std::vector<TCase> cases = {
        {"a link at the name a temporary file might take",
         [](const fs::path& d) {
             Write(d / "victim.txt", "victim");
             // Links at names a temporary file for v.png could take, with and without a leading
             // dot, both point at victim.txt; saving v.png must neither write through them nor
             // remove them.
             fs::create_symlink("victim.txt", d / "v.png.tmp");
             fs::create_symlink("victim.txt", d / ".v.png.tmp");
         },
         "v.png", false, true, "",
         [](const fs::path& d) {
             // Checks that victim.txt keeps its bytes and that the link at v.png.tmp still exists.
             return Expect(Read(d / "victim.txt") == "victim", "the link's target was written") +
                    Expect(fs::is_symlink(d / "v.png.tmp"), "the link is gone");
         }},
        {"the user's own file at such a name",
         [](const fs::path& d) { Write(d / "q.png.tmp", "mine"); }, "q.png", false, true, "",
         [](const fs::path& d) { return Expect(Read(d / "q.png.tmp") == "mine", "the user's file is gone"); }},
        {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "pipe.png").c_str(), 0644); }, "pipe.png", false, false,
         "is a FIFO, not a regular file",
         [](const fs::path& d) { return Expect(S_ISFIFO(ModeOf(d / "pipe.png")), "the FIFO was replaced"); }},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "dir.png"); }, "dir.png", false, false,
         "is a folder, not a regular file",
         [](const fs::path& d) { return Expect(fs::is_directory(d / "dir.png"), "the folder was replaced"); }},
        {"a device", [](const fs::path&) {}, "/dev/full", false, false, "is a device, not a regular file",
         [](const fs::path&) { return Expect(S_ISCHR(ModeOf("/dev/full")), "the device was replaced"); }},
        {"a link to the file",
         [](const fs::path& d) {
             Write(d / "real.png", Old);
             // The save goes through link.png to real.png: the link stays and real.png gets the
             // new bytes.
             fs::create_symlink("real.png", d / "link.png");
         },
         "link.png", false, true, "",
         [](const fs::path& d) {
             return Expect(fs::is_symlink(d / "link.png"), "the link was replaced") +
                    Expect(Read(d / "real.png") != Old, "the link's target was not written");
         }},
        {"a private file",
         [](const fs::path& d) {
             // The saved file must keep mode 0600.
             Write(d / "private.png", Old);
             ::chmod((d / "private.png").c_str(), 0600);
         },
         "private.png", false, true, "",
         [](const fs::path& d) {
             // Only the permission bits are compared, with the file-type bits masked off.
             return Expect((ModeOf(d / "private.png") & 07777) == 0600, "the permissions changed");
         }},
        {"the longest name a file may have", [](const fs::path&) {}, std::string(250, 'n') + ".png", false, true,
         "", [](const fs::path&) { return std::string(); }},
        {"a read-only file",
         [](const fs::path& d) {
             // Mode 0444: without force the save fails with "is read-only" and the bytes stay.
             Write(d / "ro.png", Old);
             ::chmod((d / "ro.png").c_str(), 0444);
         },
         "ro.png", false, false, "is read-only",
         [](const fs::path& d) { return Expect(Read(d / "ro.png") == Old, "the read-only file was written"); }},
        {"a read-only file, forced",
         [](const fs::path& d) {
             // The same file, forced: the save succeeds and the mode stays 0444.
             Write(d / "ro.png", Old);
             ::chmod((d / "ro.png").c_str(), 0444);
         },
         "ro.png", true, true, "",
         [](const fs::path& d) {
             return Expect(Read(d / "ro.png") != Old, "not written") +
                    Expect((ModeOf(d / "ro.png") & 07777) == 0444, "the permissions changed");
         }},
        {"a writable file in a folder one may not write",
         [](const fs::path& d) {
             // The folder becomes 0555, readable and enterable but not writable, while f.png
             // itself stays writable; the error must say that the file itself is writable.
             Write(d / "f.png", Old);
             ::chmod(d.c_str(), 0555);
         },
         "f.png", false, false, "is not writable (the file itself is",
         [](const fs::path& d) {
             ::chmod(d.c_str(), 0755);
             // 0755 is restored first, so the folder is usable again after the case.
             return Expect(Read(d / "f.png") == Old, "the file was written");
         }},
    };
    return cases;
}

class FileSave : public ScratchDirTest {
protected:
    FileSave() : ScratchDirTest("nuv-filesave") {}
};

TEST_F(FileSave, HostileFoldersAsAnOrdinaryUser) {
    const fs::path root = Dir;
    // Permission bits restrain only a non-root process, so the whole loop runs through
    // RunUnprivileged and hands its failures back as one string.
    const std::string report = RunUnprivileged(root, [&] {
        std::string failures;
        int n = 0;
        for (const TSaver& saver : Savers)
            for (const TCase& c : Cases()) {
                // n keeps counting across both savers, so with 11 cases the bytes saver uses case0
                // to case10 and the png saver case11 to case21, each a fresh folder.
                const fs::path d = root / ("case" + std::to_string(n++));
                fs::create_directory(d);
                c.Prepare(d);
                // The listing is taken before the save, so the later comparison sees only what the
                // save added or removed.
                const std::vector<std::string> before = Entries(d);
                // Absolute targets such as /dev/full are used as given.
                const std::string target = c.Target.starts_with('/') ? c.Target : (d / c.Target).string();
                std::string error;
                const bool saved = saver.Save(target, &error, c.Force);
                std::string wrong = c.Check(d);
                // An unexpected outcome is reported, with the error when the save failed.
                if (saved != c.Succeeds) wrong += saved ? "saved; " : "failed: " + error + "; ";
                if (!saved) {
                    // On failure the error must contain the case's wording, quote the target path
                    // and never mention a ".tmp" name.
                    if (error.find(c.Says) == std::string::npos) wrong += "says \"" + error + "\"; ";
                    if (error.find("\"" + target + "\"") == std::string::npos || error.find(".tmp") != std::string::npos)
                        wrong += "the error does not name the file alone: " + error + "; ";
                }
                // Nothing is left behind but the file saved.
                std::vector<std::string> expected = before;
                // The target is expected to appear only when the save succeeded, lies inside the
                // folder and was not there before; link.png already was, so for that case the
                // listing must stay as it was.
                if (saved && !c.Target.starts_with('/') &&
                    std::find(before.begin(), before.end(), c.Target) == before.end())
                    expected.push_back(c.Target);
                std::sort(expected.begin(), expected.end());
                // A leftover temporary file or a removed link makes the listing differ.
                if (Entries(d) != expected) wrong += "the folder holds other files; ";
                // One line per failing pair, naming the saver and the case.
                if (!wrong.empty()) failures += std::string(saver.Name) + ", " + c.Name + ": " + wrong + "\n";
            }
        return failures;
    });
    // An empty report means every saver passed every case.
    EXPECT_EQ(report, "");
}

TEST_F(FileSave, WritesNewFilesWithTheUsualPermissionsAndReplacesWholly) {
    const fs::path file = Dir / "a.txt";
    // umask 027 clears group write and all bits for others, so the usual 0666 for a new file
    // becomes 0640, which the save must produce.
    const mode_t mask = ::umask(027);
    std::string error;
    EXPECT_TRUE(SaveWholeFile(file.string(), "a much longer first content", &error)) << error;
    EXPECT_EQ(ModeOf(file) & 07777, 0640u);
    ::umask(mask);
    // The old mask is restored first; the shorter second content must then replace the file
    // wholly, with no tail of the longer first one left.
    EXPECT_TRUE(SaveWholeFile(file.string(), "short", &error)) << error;
    EXPECT_EQ(Read(file), "short");

    // A missing folder makes the save fail, and the error quotes the full path.
    EXPECT_FALSE(SaveWholeFile((Dir / "missing" / "b.txt").string(), "x", &error));
    EXPECT_NE(error.find("\"" + (Dir / "missing" / "b.txt").string() + "\""), std::string::npos) << error;
    EXPECT_FALSE(SaveWholeFile("", "x", &error));
    // After the three saves only a.txt is left, so the failed saves left nothing behind.
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"a.txt"});
}

} // namespace
