/*
 * Passes clipboard text straight to and from the running window system's backend; TClipboard holds
 * no state of its own.
 */
#include "platform/windows/Clipboard.h"

#include "platform/windows/Window.h"

TClipboard& Clipboard() {
    static TClipboard instance;
    return instance;
}

std::string TClipboard::AsText() const {
    return WindowSystem().Backend().ClipboardText();
}

void TClipboard::SetAsText(const std::string& text) {
    WindowSystem().Backend().SetClipboardText(text);
}
