#include "platform/io/FileSave.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxLinkHops = 40;
// The temporary name keeps at most this much of the target's name, so that it stays within the
// file-name length limit however long the target's name is.
constexpr std::size_t KeptNameBytes = 32;
constexpr int CreateAttempts = 16;

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Quoted(const std::string& fileName) {
    return "\"" + fileName + "\"";
}

std::string DirName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The path a save has to replace: links are followed to the file they name, which need not
// exist yet. Fails with errno set (ELOOP for a cycle).
struct TTarget {
    std::string Path;
    std::optional<struct stat> Existing;
};

std::optional<TTarget> Resolve(const std::string& fileName) {
    std::string path = fileName;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT) return TTarget{path, std::nullopt};
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return TTarget{path, st};
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return std::nullopt;
        link.resize(std::size_t(n));
        path = link.starts_with('/') ? link : DirName(path) + "/" + link;
    }
    errno = ELOOP;
    return std::nullopt;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string RandomSuffix() {
    constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned char bytes[12] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += std::size_t(n);
    }
    std::string s;
    for (unsigned char b : bytes)
        s += Digits[b % 36];
    return s;
}

// An empty name and a name that ends in a slash name a folder, not a file to write.
bool NamesAFile(const std::string& fileName) {
    return !fileName.empty() && fileName.back() != '/';
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

} // namespace

bool SaveWholeFile(const std::string& fileName, std::string_view bytes, std::string* error,
                   TFileSaveOptions options) {
    const std::string name = Quoted(fileName);
    if (!NamesAFile(fileName)) return Fail(error, "cannot write " + name + ": not a file name");
    std::optional<TTarget> target = Resolve(fileName);
    if (!target) return Fail(error, "cannot write " + name + ": " + std::strerror(errno));
    if (target->Existing) {
        const struct stat& st = *target->Existing;
        if (!S_ISREG(st.st_mode))
            return Fail(error, name + " is " + KindOf(st.st_mode) + ", not a regular file; nothing was written");
        // Permission bits decide for the superuser too, as an editor decides.
        const bool readOnly = (st.st_mode & 0222) == 0 || ::access(target->Path.c_str(), W_OK) != 0;
        if (readOnly && !options.Force)
            return Fail(error, name + " is read-only; nothing was written");
    }

    const std::string dir = DirName(target->Path);
    const std::string kept = BaseName(target->Path).substr(0, KeptNameBytes);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < CreateAttempts && fd < 0; ++attempt) {
        temp = dir + "/." + kept + "." + RandomSuffix() + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int why = errno;
        if ((why == EACCES || why == EPERM) && target->Existing && ::access(target->Path.c_str(), W_OK) == 0)
            return Fail(error, "cannot write " + name + ": the folder \"" + dir +
                                   "\" is not writable (the file itself is, but it is only ever replaced "
                                   "as a whole)");
        return Fail(error, "cannot write " + name + ": cannot create a file in the folder \"" + dir +
                               "\": " + std::strerror(why));
    }

    auto abandon = [&](int why) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + name + ": " + std::strerror(why));
    };
    mode_t mode = mode_t(0666) & ~CurrentUmask();
    if (target->Existing) {
        const struct stat& st = *target->Existing;
        mode = st.st_mode & 07777;
        // Only the superuser can give the file to someone else; for anyone else this keeps the
        // group where the user belongs to it, and otherwise the new file is simply the user's.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), st.st_gid);
        }
    }
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (::rename(temp.c_str(), target->Path.c_str()) != 0) return abandon(errno);
    return true;
}
