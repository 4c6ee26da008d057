/*
 * Reads a whole file into a string, but only after fstat shows a regular file; Missing is returned
 * only when open fails with ENOENT, and every other refusal is Failed. The descriptor is held by
 * TFd, which closes it on every return path. It is opened non-blocking so that a FIFO does not
 * stall the open, then set back to blocking before reading. On any failure bytes is left empty,
 * and the message quotes the name as the caller gave it.
 */
#include "platform/io/FileLoad.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores the message only when the caller asked for one, and hands the result back so that each
// failure is a single return statement.
TFileLoadResult Fail(TFileLoadResult result, std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return result;
}

std::string Quoted(const std::string& fileName) {
    return "\"" + fileName + "\"";
}

class TFd {
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd() {
        if (FFd >= 0) ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    [[nodiscard]] int Get() const { return FFd; }

private:
    int FFd;
};

} // namespace

TFileLoadResult LoadWholeFile(const std::string& fileName, std::string& bytes, std::string* error) {
    bytes.clear();
    const std::string name = Quoted(fileName);
    if (fileName.empty()) return Fail(TFileLoadResult::Failed, error, "cannot read a file without a name");
    // Non-blocking so that opening a FIFO does not wait for a writer; it is refused below anyway.
    TFd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        // errno is saved first, because building the message strings could change it.
        const int why = errno;
        if (why == ENOENT)
            return Fail(TFileLoadResult::Missing, error, "cannot read " + name + ": no such file");
        return Fail(TFileLoadResult::Failed, error, "cannot read " + name + ": " + std::strerror(why));
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return Fail(TFileLoadResult::Failed, error, "cannot read " + name + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return Fail(TFileLoadResult::Failed, error, "cannot read " + name + ": it is a folder");
    if (!S_ISREG(st.st_mode))
        return Fail(TFileLoadResult::Failed, error, "cannot read " + name + ": not a regular file");
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    // If F_GETFL fails, the descriptor simply stays non-blocking.
    if (flags >= 0) (void)::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    // The size from fstat is only a capacity hint: the loop reads until read returns 0, however
    // much the file has grown or shrunk since.
    bytes.reserve(std::size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int why = errno;
            // Drops the part already read, so a failed read never returns partial content.
            bytes.clear();
            return Fail(TFileLoadResult::Failed, error, "cannot read " + name + ": " + std::strerror(why));
        }
        bytes.append(buffer, std::size_t(n));
    }
    return TFileLoadResult::Loaded;
}
