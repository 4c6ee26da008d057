#pragma once
// platform/io, the lowest folder of the platform: reading and saving whole files safely
// (FileLoad.h, this header). It knows nothing else; the formats built on it live with what they
// read: PNG in raster, ini files and string lists in core.
//
// Saving a whole file so that it is either what it was or the complete new content: the bytes go
// to a new file of an unpredictable name beside the target, created exclusively and never through
// a link, which is then renamed over the target.
//
// What is replaced is always the user's file: a symbolic link is followed to the file it names
// (the link stays), the file keeps its permission bits (and, where allowed, its owner), and
// anything that is not a regular file (a device, a FIFO, a folder) is refused instead of being
// replaced by a plain file. A file without write permission is refused as an editor refuses it,
// unless the caller forces the save. Every message names the file as the caller gave it.

#include <string>
#include <string_view>

struct TFileSaveOptions {
    // Replace a file that has no write permission for the user.
    bool Force = false;
};

// True when fileName now holds bytes; otherwise false, the file is as it was, no temporary file
// remains, and error (when given) says why on one line.
bool SaveWholeFile(const std::string& fileName, std::string_view bytes, std::string* error = nullptr,
                   TFileSaveOptions options = {});
