#pragma once
// The message box: a modal form of the toolkit itself (a wrapped text over a centred row of push
// buttons), so it runs wherever the program runs and a script can answer it. The form is named
// "MessageDlg", its text "Message" and its buttons after what they answer ("OK", "Cancel",
// "Yes", "No", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help", "Close").
//
// Keys as on the classic box: Enter clicks the default button (the first one, unless the flags
// say otherwise) or the focused one, Escape the Cancel button, or No when there is no Cancel,
// or OK when OK is the only way out; the arrows and Tab move between the buttons; Alt with a
// button's underlined letter clicks it. A box closed without an answer (its window closed, or a
// headless run whose input ended) answers as Escape does, and mrCancel when Escape does nothing.

#include "platform/core/Enumerations.h"
#include "platform/forms/Forms.h"

#include <memory>
#include <string>
#include <vector>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
// clang-format off
#define NUV_MSG_DLG_BTN_VALUES(V) \
    V(mbYes) V(mbNo) V(mbOK) V(mbCancel) V(mbAbort) V(mbRetry) V(mbIgnore) V(mbAll) V(mbNoToAll) \
    V(mbYesToAll) V(mbHelp) V(mbClose)
// clang-format on
NUV_ENUMERATION(TMsgDlgBtn, NUV_MSG_DLG_BTN_VALUES)
using TMsgDlgButtons = TNuvSetOf<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbNo, mbCancel, mbYesToAll, mbNoToAll};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// MessageBox flags: the button set (the low four bits), the default button; the icon bits are
// accepted and not shown.
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_OKCANCEL = 0x00000001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr unsigned MB_YESNOCANCEL = 0x00000003;
inline constexpr unsigned MB_YESNO = 0x00000004;
inline constexpr unsigned MB_RETRYCANCEL = 0x00000005;
inline constexpr unsigned MB_TYPEMASK = 0x0000000F;
inline constexpr unsigned MB_ICONHAND = 0x00000010;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
inline constexpr unsigned MB_ICONASTERISK = 0x00000040;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_DEFBUTTON1 = 0x00000000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x00000200;
inline constexpr unsigned MB_DEFMASK = 0x00000F00;

// MessageBox answers (the same numbers as the modal results).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows msg with the buttons (in the order of TMsgDlgBtn) and a caption after the type
// ("Warning", "Error", "Information", "Confirm", the application's title for mtCustom); the
// first button is the default. The answer is the modal result of the button chosen. No buttons
// shows OK. The help context is kept
// for a help system; there is none, so the Help button answers nothing and leaves the box open.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx = 0);

// The form of a message box, built but not shown (for MessageDlg, MessageBox and tests that
// look at the layout). buttons are shown in the order given, each once; defaultIndex picks the
// default (the first button when it is out of range). An unknown button raises
// std::invalid_argument.
std::unique_ptr<TForm> CreateMessageDialog(const std::string& msg, const std::string& caption,
                                           const std::vector<TMsgDlgBtn>& buttons, int defaultIndex = 0);
// Shows a form made by CreateMessageDialog modally and answers as the box does (see the top).
TModalResult ShowMessageDialog(TForm& dialog);
