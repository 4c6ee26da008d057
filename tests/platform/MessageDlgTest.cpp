/*
 * Tests the message box and MessageDlg under the headless window system, where an action queued
 * before a box opens runs inside that box's modal loop. Queued actions find the box's buttons by
 * the global name "MessageDlg.<button>" and click them or press keys, so each test queues its
 * answers first, then opens the box and checks what it returns. Other tests build a dialog with
 * CreateMessageDialog without showing it and measure its layout. One test has a script answer a
 * box that a button opens, and one checks the box's native owner, modality and centring.
 */
#include "WindowTestSupport.h"

#include "platform/widgets/MessageDlg.h"
#include "platform/script/ScriptRunner.h"
#include "platform/widgets/StdCtrls.h"

#include <vector>

namespace {

// Every Queue call adds to one queue, and the actions run in order across the boxes that follow,
// so each box takes the answers queued for it in turn.
class MessageDlgTest : public HeadlessTest {
protected:
    // Queues an action for the box's modal loop that clicks a button of the box by name.
    void QueueClick(const std::string& name) {
        // The name is captured by value because the action runs later, after QueueClick has
        // returned. A failed ASSERT_NE ends only this action, not the test.
        Headless.Queue([this, name] {
            auto* button = dynamic_cast<TControl*>(FindGlobalComponent("MessageDlg." + name));
            ASSERT_NE(button, nullptr) << name;
            Headless.Click(*button);
        });
    }
    void QueueKey(int vk, TShiftState shift = 0) {
        Headless.Queue([this, vk, shift] { Headless.PressKey(vk, shift); });
    }
};

// One button set, named by its MB_ flag. Names and Results are parallel: Results[i] is what
// clicking Names[i] returns.
struct TButtonSet {
    unsigned Flags;
    std::vector<std::string> Names; // left to right
    std::vector<int> Results;
    int Escape; // 0: Escape does nothing
};

// Only Abort/Retry/Ignore has no answer for Escape.
const TButtonSet ButtonSets[] = {
    {MB_OK, {"OK"}, {IDOK}, IDOK},
    {MB_OKCANCEL, {"OK", "Cancel"}, {IDOK, IDCANCEL}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}, 0},
    {MB_YESNOCANCEL, {"Yes", "No", "Cancel"}, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
    {MB_YESNO, {"Yes", "No"}, {IDYES, IDNO}, IDNO},
    {MB_RETRYCANCEL, {"Retry", "Cancel"}, {IDRETRY, IDCANCEL}, IDCANCEL},
};

} // namespace

// For each set, every button is clicked in its own box, and then the box is answered with Enter,
// Tab then Enter, and Escape.
TEST_F(MessageDlgTest, EveryButtonSetAnswersByClickAndByKeyboard) {
    for (const TButtonSet& set : ButtonSets) {
        SCOPED_TRACE("flags " + std::to_string(set.Flags));
        for (std::size_t i = 0; i < set.Names.size(); ++i) {
            QueueClick(set.Names[i]);
            EXPECT_EQ(Application().MessageBox("Text", "Caption", set.Flags), set.Results[i]) << set.Names[i];
        }
        // Enter answers with the first button; Tab moves on to the next, which Enter then takes.
        QueueKey(VK_RETURN);
        // Without a default-button flag, Enter takes the first button, e.g. IDYES for
        // MB_YESNOCANCEL.
        EXPECT_EQ(Application().MessageBox("Text", "Caption", set.Flags), set.Results[0]);
        if (set.Names.size() > 1) {
            // Only for sets with a second button: Tab moves the focus there before Enter.
            QueueKey(VK_TAB);
            QueueKey(VK_RETURN);
            EXPECT_EQ(Application().MessageBox("Text", "Caption", set.Flags), set.Results[1]);
        }
        // Escape answers Cancel (or No, or a lone OK); where it does nothing, the box waits.
        QueueKey(VK_ESCAPE);
        // Escape is ignored and the box keeps waiting, so a queued click on the last button
        // answers it: for Abort/Retry/Ignore that gives IDIGNORE.
        if (set.Escape == 0) QueueClick(set.Names.back());
        EXPECT_EQ(Application().MessageBox("Text", "Caption", set.Flags),
                  set.Escape ? set.Escape : set.Results.back());
        // Every queued action was used, so no leftover key or click can answer the next set's
        // boxes.
        EXPECT_EQ(Headless.QueuedCount(), 0u);
    }
}

TEST_F(MessageDlgTest, DefaultButtonFlagsAcceleratorsAndAnUnansweredBox) {
    QueueKey(VK_RETURN);
    // MB_DEFBUTTON2 makes the second button, No, the one Enter takes.
    EXPECT_EQ(Application().MessageBox("Text", "", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    QueueKey(VK_RETURN);
    // With only two buttons, MB_DEFBUTTON3 falls back to the first, so Enter gives IDYES.
    EXPECT_EQ(Application().MessageBox("Text", "", MB_YESNO | MB_DEFBUTTON3), IDYES);
    // Alt+N is the No button's accelerator.
    QueueKey('N', ssAlt);
    EXPECT_EQ(Application().MessageBox("Text", "", MB_YESNO | MB_ICONQUESTION), IDNO);
    // A bare letter without Alt also picks its button here: R gives Retry.
    QueueKey('R');
    EXPECT_EQ(Application().MessageBox("Text", "", MB_ABORTRETRYIGNORE), IDRETRY);
    // Closed without an answer (here: the input ends) it answers as Escape would.
    EXPECT_EQ(Application().MessageBox("Text", "", MB_YESNO), IDNO);
    // Nothing is queued, so these boxes close unanswered.
    EXPECT_EQ(Application().MessageBox("Text", "", MB_OK), IDOK);
    // Closed unanswered, Abort/Retry/Ignore returns IDCANCEL, a value none of its three buttons
    // give.
    EXPECT_EQ(Application().MessageBox("Text", "", MB_ABORTRETRYIGNORE), IDCANCEL);
    // A flags value that names no button set throws instead of showing a box.
    EXPECT_THROW(Application().MessageBox("Text", "", 9), std::invalid_argument);
}

TEST_F(MessageDlgTest, MessageDlgAnswersWithModalResultsAndCaptionsByType) {
    struct TCase {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        const char* Click;
        TModalResult Result;
        const char* Caption;
    };
    // The caption comes from the dialog type: Confirm, Warning, Error or Information.
    const TCase cases[] = {
        {mtConfirmation, mbYesNoCancel, "No", mrNo, "Confirm"},
        {mtWarning, mbOKCancel, "Cancel", mrCancel, "Warning"},
        {mtError, mbAbortRetryIgnore, "Ignore", mrIgnore, "Error"},
        {mtInformation, TMsgDlgButtons{mbOK}, "OK", mrOk, "Information"},
        {mtConfirmation, mbYesAllNoAllCancel, "YesToAll", mrYesToAll, "Confirm"},
        {mtConfirmation, mbYesAllNoAllCancel, "NoToAll", mrNoToAll, "Confirm"},
    };
    for (const TCase& c : cases) {
        std::string caption;
        // The action captures by reference and reads the caption while the box is still open,
        // before its click closes it.
        Headless.Queue([&] {
            caption = Screen().FindForm("MessageDlg")->Caption();
            Headless.Click(
                *dynamic_cast<TControl*>(FindGlobalComponent(std::string("MessageDlg.") + c.Click)));
        });
        // MessageDlg returns a TModalResult, not an ID value as MessageBox does.
        EXPECT_EQ(MessageDlg("Sure?", c.Type, c.Buttons, 0), c.Result) << c.Click;
        EXPECT_EQ(caption, c.Caption);
    }
    // Keys: Enter the first button, Escape Cancel, else No.
    QueueKey(VK_RETURN);
    EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, mbYesNo, 0), mrYes);
    QueueKey(VK_ESCAPE);
    // Without a Cancel button, Escape answers No.
    EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, mbYesNo, 0), mrNo);
    QueueKey(VK_ESCAPE);
    EXPECT_EQ(MessageDlg("Sure?", mtConfirmation, mbYesNoCancel, 0), mrCancel);
    // The Help button leaves the box open.
    QueueClick("Help");
    QueueClick("OK");
    EXPECT_EQ(MessageDlg("Sure?", mtInformation, TMsgDlgButtons{mbOK, mbHelp}, 0), mrOk);
}

TEST_F(MessageDlgTest, LongTextWrapsAndTheButtonsAreCentredInARow) {
    const std::string text =
        "This message is long enough that it cannot stay on one line of a message box, so "
        "it wraps at word boundaries onto several lines.";
    // The dialog is built but not shown, so its layout can be measured directly.
    const auto dialog = CreateMessageDialog(text, "Caption", {mbYes, mbNo, mbCancel});
    auto* message = dynamic_cast<TControl*>(dialog->FindComponent("Message"));
    ASSERT_NE(message, nullptr);
    // The 1 by 1 bitmap only provides a canvas to measure text in the dialog's font.
    TBitmap b(1, 1, pf24bit);
    TCanvas c(b);
    c.Font() = dialog->Font();
    const int line = c.TextMetrics().Height;
    // The text is wider than 360 pixels while its label is between 300 and 360, so the text must
    // wrap; the height check shows at least two lines.
    EXPECT_LE(message->Width(), 360);
    EXPECT_GT(message->Width(), 300);
    ASSERT_GT(c.TextWidth(text), 360);
    EXPECT_GE(message->Height(), 2 * line);
    EXPECT_EQ(message->Left(), 12);

    std::vector<const TButton*> buttons;
    for (const char* name : {"Yes", "No", "Cancel"})
        buttons.push_back(dynamic_cast<const TButton*>(dialog->FindComponent(name)));
    ASSERT_TRUE(buttons[0] && buttons[1] && buttons[2]);
    // The gap left of the first button and the gap right of the last are compared; they may differ
    // by 1 pixel, since an odd leftover width cannot be split evenly.
    const int left = buttons[0]->Left(), right = dialog->ClientWidth() - buttons[2]->BoundsRect().Right;
    EXPECT_LE(std::abs(left - right), 1);
    for (const TButton* button : buttons) {
        EXPECT_EQ(button->Top(), buttons[0]->Top());
        EXPECT_GE(button->Top(), message->BoundsRect().Bottom);
    }
    // The row goes left to right in the given order, and neighbouring buttons do not overlap.
    EXPECT_LT(buttons[0]->BoundsRect().Right, buttons[1]->Left());
    EXPECT_TRUE(buttons[0]->Default());
    EXPECT_TRUE(buttons[2]->Cancel());
    // The bottom margin under the buttons is the same 12 pixels as the message's left margin.
    EXPECT_EQ(dialog->ClientHeight(), buttons[0]->BoundsRect().Bottom + 12);
}

TEST_F(MessageDlgTest, AButtonGivenTwiceIsShownOnceInACentredRow) {
    // The last argument selects a default by its place in the list; place 1 is the second Yes, so
    // Yes is the default even though it is shown once.
    const auto dialog = CreateMessageDialog("Text", "Caption", {mbYes, mbYes, mbNo}, 1);
    const auto* yes = dynamic_cast<const TButton*>(dialog->FindComponent("Yes"));
    const auto* no = dynamic_cast<const TButton*>(dialog->FindComponent("No"));
    ASSERT_TRUE(yes && no);
    // The dialog owns only the message and the two distinct buttons.
    EXPECT_EQ(dialog->ComponentCount(), 3) << "the text and two buttons";
    EXPECT_LE(std::abs(yes->Left() - (dialog->ClientWidth() - no->BoundsRect().Right)), 1);
    EXPECT_TRUE(yes->Default()) << "the second entry of the list is Yes";
    EXPECT_FALSE(no->Default());
    // A button value the dialog does not accept throws std::invalid_argument.
    EXPECT_THROW((void)CreateMessageDialog("Text", "Caption", {TMsgDlgBtn(12)}), std::invalid_argument);
}

TEST_F(MessageDlgTest, AScriptAnswersABoxThatAButtonOpens) {
    auto form = ShowForm(Headless, TRect::FromSize(30, 30, 240, 120), clBtnFace, "Main");
    auto& ask = MakeComponent<TButton>(*form);
    ask.SetName("Ask");
    ask.SetCaption("Ask");
    ask.SetParent(form.get());
    // The answer is stored in the button's Tag so that the script can read it afterwards.
    ask.OnClick = [&](TObject*) {
        ask.SetTag(MessageDlg("Save the changes?", mtConfirmation, mbYesNoCancel, 0));
    };
    TScriptRunner runner(Headless);
    // Tag 7 follows the Alt+N (No) answer and Tag 2 follows the Cancel click; these are the
    // numbers of those modal results.
    const TScriptResult result = runner.Run("click Ask\n"
                                            "expect MessageDlg Caption Confirm\n"
                                            "expect Message Caption Save the changes?\n"
                                            "expect Yes Focused True\n"
                                            "key Alt+N\n"
                                            "expect Ask Tag 7\n"
                                            "click Ask\n"
                                            "click Cancel\n"
                                            "expect Ask Tag 2\n");
    EXPECT_TRUE(result.Ok) << result.Message;
    // Both boxes have closed and only Main is left.
    EXPECT_EQ(Screen().FormCount(), 1);
}

// The box belongs to the form it was asked from: modal for it and centred on it.
TEST_F(MessageDlgTest, TheBoxIsModalForTheFormThatAsksAndCentredOnIt) {
    auto form = ShowForm(Headless, TRect::FromSize(300, 200, 600, 400), clBtnFace, "Main");
    Headless.Queue([&] {
        TCustomForm* box = Screen().FindForm("MessageDlg");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Headless.NativeOwner(box->Handle()), form->Handle());
        EXPECT_TRUE(Headless.NativeModal(box->Handle()));
        const TRect r = box->BoundsRect();
        // For a box 200 pixels wide: 300 + (600 - 200) / 2 = 500, the left edge that centres it on
        // the form.
        EXPECT_EQ(r.Left, 300 + (600 - r.Width()) / 2);
        EXPECT_EQ(r.Top, 200 + (400 - r.Height()) / 2);
        // The native window's bounds must match the form's own bounds.
        EXPECT_EQ(Headless.NativeBounds(box->Handle()), r);
        // Enter answers the box so that MessageBox returns.
        Headless.PressKey(VK_RETURN);
    });
    EXPECT_EQ(Application().MessageBox("Text", "Caption", MB_OK), IDOK);
    EXPECT_EQ(Headless.QueuedCount(), 0u);
}
