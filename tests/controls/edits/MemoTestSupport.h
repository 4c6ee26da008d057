#pragma once
// A form with one memo named "Memo1" (no theme, no bars, word wrap off unless a test turns it
// on), the application's edit mode back to insert around each test, and the clipboard emptied.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvMemo.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Messages.h"
#include "themes/NuvClass.h"

#include <string_view>

class MemoTest : public ControlsTest {
protected:
    MemoTest() : Form(MakeForm({0, 0, 400, 300})) {
        NuvApplication().SetEditMode({emInsert});
        NuvApplication().OnEditModeChange = nullptr;
        Clipboard().Clear();
        Memo = &MakeMemo<TNuvMemo>();
    }
    // A memo set up as the fixture's own.
    template <class T> T& MakeMemo() {
        T& memo = MakeComponent<T>(*Form);
        memo.SetName("Memo1");
        memo.SetThemeMode(ttmNone);
        memo.SetWordWrap(false);
        memo.SetBounds(10, 10, 200, 120);
        memo.SetParent(Form.get());
        memo.SetAskForLoop(false);
        Headless.Pump();
        return memo;
    }
    ~MemoTest() override {
        NuvApplication().SetEditMode({emInsert});
        NuvApplication().OnEditModeChange = nullptr;
    }
    void Focus() {
        Memo->SetFocus();
        Headless.Pump();
    }
    void Key(int vk, TShiftState shift = 0) {
        Headless.PressKey(vk, shift);
        Headless.Pump();
    }
    void Type(std::string_view text) {
        Headless.TypeText(text);
        Headless.Pump();
    }
    // Width in pixels of a text in the memo's font.
    int TextWidth(const std::string& text) {
        TBitmap scratch(1, 1);
        scratch.Canvas().Font().Assign(Memo->EffectiveFont());
        return scratch.Canvas().TextWidth(text);
    }

    std::unique_ptr<TForm> Form;
    TNuvMemo* Memo = nullptr;
};
