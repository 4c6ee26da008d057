// PNG files from anywhere: the loader must refuse what it cannot read without crashing or
// allocating far beyond what the file can hold, and what it loads must save again.

#include "platform/raster/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loader reads files: the input becomes an anonymous one.
    const int fd = ::memfd_create("fuzz-png", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += std::size_t(n);
    }
    TBitmap bitmap;
    if (bitmap.LoadFromPNGFile("/proc/self/fd/" + std::to_string(fd))) {
        std::string png;
        if (!bitmap.SaveToPNGBytes(png)) std::abort();
    }
    ::close(fd);
    return 0;
}
