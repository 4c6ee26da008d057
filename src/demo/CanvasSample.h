#pragma once

#include <string>

// A labelled sheet of every canvas primitive and text mode, for a person to look at.
bool RenderCanvasSample(const std::string& fileName, std::string* error);
