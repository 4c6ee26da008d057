/*
 * Test fixture for edit controls: builds a 400 by 200 form holding one unthemed edit at 10,10,
 * sized 150 by 21, and gives tests helpers to focus it, press keys and type. Each helper pumps the
 * headless loop after acting, so the assertion that follows sees the repainted state.
 */
#pragma once
// A form with one edit named "Edit1", the application's edit mode back to insert around each
// test, and the clipboard emptied.

#include "controls/ControlsTestSupport.h"

#include "controls/edits/NuvEdit.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Messages.h"
#include "themes/NuvClass.h"

class EditTest : public ControlsTest {
protected:
    EditTest() : Form(MakeForm({0, 0, 400, 200})) {
        NuvApplication().SetEditMode({emInsert});
        NuvApplication().OnEditModeChange = nullptr;
        Clipboard().Clear();
        Edit = &MakeComponent<TNuvEdit>(*Form);
        Edit->SetName("Edit1");
        Edit->SetThemeMode(ttmNone);
        Edit->SetBounds(10, 10, 150, 21);
        Edit->SetParent(Form.get());
        Edit->SetAskForLoop(false);
        Headless.Pump();
    }
    // The reset runs again here, so a test that changed the edit mode or set a handler leaves
    // neither behind for the next test.
    ~EditTest() override {
        NuvApplication().SetEditMode({emInsert});
        NuvApplication().OnEditModeChange = nullptr;
    }
    void Focus() {
        Edit->SetFocus();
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

    std::unique_ptr<TForm> Form;
    TNuvEdit* Edit = nullptr;
};
