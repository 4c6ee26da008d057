// The message box, built from the toolkit's own form and push buttons.

#include "platform/widgets/MessageDlg.h"

#include "platform/widgets/StdCtrls.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct TButtonKind {
    std::string_view Name;
    std::string_view Caption;
    TModalResult Result;
};

// Indexed by TMsgDlgBtn.
constexpr std::array<TButtonKind, 12> ButtonKinds = {{
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
    {"Close", "&Close", mrClose},
}};

constexpr std::array<std::string_view, 4> TypeCaptions = {"Warning", "Error", "Information", "Confirm"};

// The widest a line of the text may be before it wraps, and the spacing of the layout.
constexpr int MaxTextWidth = 360;
constexpr int Margin = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonSpacing = 6;

// Escape answers Cancel, else No, else OK when OK is the only button that ends the box.
const TButton* EscapeButton(const TForm& dialog) {
    for (std::string_view name : {"Cancel", "No"})
        if (auto* b = dynamic_cast<const TButton*>(dialog.FindComponent(name))) return b;
    const TButton* ok = dynamic_cast<const TButton*>(dialog.FindComponent("OK"));
    int ending = 0;
    for (const TComponent* c : dialog.ComponentList())
        if (auto* b = dynamic_cast<const TButton*>(c); b && b->ModalResult() != mrNone) ++ending;
    return ok && ending == 1 ? ok : nullptr;
}

} // namespace

std::unique_ptr<TForm> CreateMessageDialog(const std::string& msg, const std::string& caption,
                                           const std::vector<TMsgDlgBtn>& buttons, int defaultIndex) {
    // Each button once, in the order given; the default is the button at defaultIndex of the
    // list as given, or the first one when there is none there.
    std::vector<TMsgDlgBtn> kinds;
    for (TMsgDlgBtn kind : buttons) {
        if (unsigned(kind) >= ButtonKinds.size())
            throw std::invalid_argument("CreateMessageDialog: unknown button " + std::to_string(int(kind)));
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    if (kinds.empty()) kinds.push_back(mbOK);
    const TMsgDlgBtn defaultKind = defaultIndex >= 0 && std::size_t(defaultIndex) < buttons.size()
                                       ? buttons[std::size_t(defaultIndex)]
                                       : kinds.front();
    auto dialog = std::make_unique<TForm>(nullptr);
    dialog->SetName("MessageDlg");
    dialog->SetCaption(caption);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetPosition(poOwnerFormCenter);

    // The text, wrapped at word boundaries within its width; placed once the buttons are known.
    auto& text = MakeComponent<TLabel>(*dialog);
    text.SetName("Message");
    text.SetCaption(msg);
    text.SetWordWrap(true);
    text.SetShowAccelChar(false);

    TBitmap scratch(1, 1, pf24bit);
    TCanvas measure(scratch);
    measure.Font() = dialog->Font();
    TRect textRect(0, 0, MaxTextWidth, 0);
    if (!msg.empty()) measure.DrawText(msg, textRect, text.DrawTextFlags() | DT_CALCRECT);
    textRect.Right = std::min(textRect.Right, MaxTextWidth);

    // Buttons share one width, wide enough for the longest caption.
    int buttonWidth = ButtonWidth;
    for (TMsgDlgBtn kind : kinds) {
        TRect r(0, 0, 0, 0);
        measure.DrawText(ButtonKinds[std::size_t(kind)].Caption, r, DT_CALCRECT | DT_SINGLELINE);
        buttonWidth = std::max(buttonWidth, r.Width() + 16);
    }
    const int count = int(kinds.size());
    const int rowWidth = count * buttonWidth + (count - 1) * ButtonSpacing;
    const int clientWidth = std::max(textRect.Width(), rowWidth) + 2 * Margin;
    const int buttonTop = Margin + textRect.Height() + (msg.empty() ? 0 : Margin);
    dialog->SetClientWidth(clientWidth);
    dialog->SetClientHeight(buttonTop + ButtonHeight + Margin);

    text.SetBoundsRect(TRect::FromSize(Margin, Margin, textRect.Width(), textRect.Height()));
    text.SetParent(dialog.get());

    int left = (clientWidth - rowWidth) / 2;
    TButton* defaultButton = nullptr;
    for (int i = 0; i < count; ++i) {
        const TButtonKind& kind = ButtonKinds[std::size_t(kinds[std::size_t(i)])];
        auto& button = MakeComponent<TButton>(*dialog);
        button.SetName(std::string(kind.Name));
        button.SetCaption(std::string(kind.Caption));
        button.SetModalResult(kind.Result);
        button.SetBoundsRect(TRect::FromSize(left, buttonTop, buttonWidth, ButtonHeight));
        button.SetParent(dialog.get());
        if (kinds[std::size_t(i)] == defaultKind) defaultButton = &button;
        left += buttonWidth + ButtonSpacing;
    }
    if (auto* escape = const_cast<TButton*>(EscapeButton(*dialog))) escape->SetCancel(true);
    if (defaultButton) {
        defaultButton->SetDefault(true);
        dialog->SetActiveControl(defaultButton);
    }
    return dialog;
}

TModalResult ShowMessageDialog(TForm& dialog) {
    const TModalResult result = dialog.ShowModal();
    // Clicks answer with their own results; mrCancel from a set without Cancel means the box was
    // closed unanswered, which counts as Escape.
    if (result == mrCancel && !dialog.FindComponent("Cancel"))
        if (const TButton* escape = EscapeButton(dialog)) return escape->ModalResult();
    return result;
}

TModalResult MessageDlg(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                        int /*helpCtx*/) {
    std::vector<TMsgDlgBtn> kinds;
    for (std::size_t i = 0; i < ButtonKinds.size(); ++i)
        if (buttons.Contains(TMsgDlgBtn(i))) kinds.push_back(TMsgDlgBtn(i));
    std::string caption;
    if (dlgType >= mtWarning && dlgType <= mtConfirmation)
        caption = std::string(TypeCaptions[std::size_t(dlgType)]);
    else
        caption = Application().Title.empty() ? "Message" : Application().Title;
    const std::unique_ptr<TForm> dialog = CreateMessageDialog(msg, caption, kinds);
    return ShowMessageDialog(*dialog);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    static const std::array<std::vector<TMsgDlgBtn>, 6> Sets = {{
        {mbOK},
        {mbOK, mbCancel},
        {mbAbort, mbRetry, mbIgnore},
        {mbYes, mbNo, mbCancel},
        {mbYes, mbNo},
        {mbRetry, mbCancel},
    }};
    const unsigned set = flags & MB_TYPEMASK;
    if (set >= Sets.size())
        throw std::invalid_argument("MessageBox: unknown button set " + std::to_string(set));
    const int defaultIndex = int((flags & MB_DEFMASK) >> 8);
    const std::unique_ptr<TForm> dialog =
        CreateMessageDialog(text, caption.empty() ? "Error" : caption, Sets[set], defaultIndex);
    return ShowMessageDialog(*dialog);
}
