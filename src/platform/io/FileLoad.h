#pragma once
// Reading a whole file into memory, the counterpart of SaveWholeFile: only a regular file (or a
// link to one) is read, and every message names the file as the caller gave it.

#include <string>

enum class TFileLoadResult { Loaded, Missing, Failed };

// Loaded: bytes holds the file. Missing: no file of that name (bytes is empty). Failed: the name
// exists but cannot be read (no permission, a folder, a device, a read error); error (when given)
// says why on one line. Missing also sets error, for callers that treat it as a failure.
TFileLoadResult LoadWholeFile(const std::string& fileName, std::string& bytes, std::string* error = nullptr);
