#pragma once
// The clipboard, plain text only; the backend keeps the contents (the platform's clipboard, or
// the headless backend's own).

#include <string>

class TClipboard {
public:
    [[nodiscard]] std::string AsText() const;
    void SetAsText(const std::string& text);
    [[nodiscard]] bool HasText() const { return !AsText().empty(); }
    void Clear() { SetAsText({}); }
};

TClipboard& Clipboard();
