/*
 * Tests message routing. A Dispatch override answers its own message and passes the rest to
 * default handling. Replacing WindowProc on one instance keeps the chain going. Posted messages
 * wait for a pump and are dropped for a destroyed window. Broadcast reaches a form's children in
 * order, stops at the first nonzero result, and still works when a child is freed midway. The
 * clipboard keeps plain text through the headless backend.
 */
#include "WindowTestSupport.h"

#include "platform/windows/Clipboard.h"

namespace {

// Handles one private message itself and lets everything else fall back, logging the order.
class TDispatcher : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    static constexpr UINT WM_PRIVATE = WM_USER + 1;
    std::vector<std::string> Seen;

protected:
    // WM_PRIVATE is answered here with double its WParam and never reaches the base handler.
    // CM_TEXTCHANGED is logged and then passed on, so default handling still runs for it.
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_PRIVATE) {
            Seen.push_back("private " + std::to_string(m.WParam));
            m.Result = LRESULT(m.WParam * 2);
            return;
        }
        if (m.Msg == CM_TEXTCHANGED) Seen.push_back("text " + Caption());
        inherited::Dispatch(m);
    }
};

} // namespace

TEST_F(HeadlessTest, ADispatchHandlesItsOwnNumbersAndFallsBackToTheDefaultHandling) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 100, 100));
    auto& d = MakeComponent<TDispatcher>(*form);
    d.SetBounds(0, 0, 50, 50);
    d.SetParent(form.get());
    // Perform and SendMessage both end in Dispatch, so 21 gives 42 and 5 gives 10.
    EXPECT_EQ(d.Perform(TDispatcher::WM_PRIVATE, 21), 42);
    EXPECT_EQ(SendMessage(d.Handle(), TDispatcher::WM_PRIVATE, 5), 10)
        << "the window delivers to the same place";
    d.SetCaption("Hello");
    EXPECT_EQ(WindowSystem().GetWindowText(d.Handle()), "Hello")
        << "WM_SETTEXT reached the window's default handling";
    EXPECT_EQ(d.Perform(WM_GETTEXTLENGTH), 5);
    // The client point (3, 3) is converted to screen coordinates, because WM_NCHITTEST takes a
    // screen position.
    EXPECT_EQ(d.Perform(WM_NCHITTEST, 0, PointToLParam(d.ClientToScreen({3, 3}))), HTCLIENT)
        << "an unhandled message gets the window's default answer";
    EXPECT_EQ(d.Perform(WM_USER + 99), 0);
    EXPECT_EQ(d.Seen, (std::vector<std::string>{"private 21", "private 5", "text Hello"}));

    // An instance can be subclassed through WindowProc and still pass on.
    std::vector<UINT> intercepted;
    // previous is captured by value, so the wrapper still calls the old chain and the result stays
    // 2.
    d.WindowProc = [&, previous = d.WindowProc](TMessage& m) {
        if (m.Msg == TDispatcher::WM_PRIVATE) intercepted.push_back(m.Msg);
        previous(m);
    };
    EXPECT_EQ(d.Perform(TDispatcher::WM_PRIVATE, 1), 2);
    EXPECT_EQ(intercepted.size(), 1u);
}

TEST_F(HeadlessTest, PostedMessagesArriveInOrderAfterTheCurrentWorkAndNotAtAllToADestroyedWindow) {
    std::vector<std::string> log;
    HWND hidden = 0;
    // hidden is captured by reference, so the callback sees the handle assigned after AllocateHWnd
    // returns.
    hidden = AllocateHWnd([&](TMessage& m) {
        if (m.Msg == WM_USER) {
            log.push_back("posted " + std::to_string(m.WParam));
            // The sent message is handled at once, inside the handling of posted 1, so "sent"
            // comes before "posted 2".
            if (m.WParam == 1) SendMessage(hidden, WM_USER + 1);
            return;
        }
        if (m.Msg == WM_USER + 1) log.push_back("sent");
    });
    ASSERT_NE(hidden, 0u);
    EXPECT_FALSE(IsWindowVisible(hidden));
    const auto tops = WindowSystem().TopLevelWindows();
    EXPECT_EQ(std::count(tops.begin(), tops.end(), hidden), 0)
        << "a message-only window is no top-level window";
    PostMessage(hidden, WM_USER, 1);
    PostMessage(hidden, WM_USER, 2);
    EXPECT_TRUE(log.empty()) << "posting does not deliver";
    Headless.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"posted 1", "sent", "posted 2"}));
    log.clear();
    PostMessage(hidden, WM_USER, 3);
    // Message 3 is still queued when the window is freed, and the pump must drop it.
    DeallocateHWnd(hidden);
    Headless.Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PostMessage(hidden, WM_USER, 4)) << "no posting to a window that is gone";
}

TEST_F(HeadlessTest, ABroadcastReachesTheDirectChildrenUntilOneAnswers) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 100, 100));
    std::vector<std::string> reached;
    for (const char* name : {"A", "B", "C"}) {
        auto& c = MakeComponent<TColorGraphic>(*form, form.get(), name, TRect::FromSize(0, 0, 5, 5), clRed);
        c.WindowProc = [&, n = std::string(name), previous = c.WindowProc](TMessage& m) {
            if (m.Msg != WM_USER) return previous(m);
            reached.push_back(n);
            // A nonzero Result from B stops the broadcast, so C is never reached and the result
            // stays 1.
            if (n == "B") m.Result = 1;
        };
    }
    TMessage m{WM_USER, 0, 0, 0};
    form->Broadcast(m);
    EXPECT_EQ(reached, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m.Result, 1);
}

TEST_F(HeadlessTest, ABroadcastSkipsAChildThatAnEarlierOneFreedAndStillReachesTheRest) {
    auto form = ShowForm(Headless, TRect::FromSize(0, 0, 100, 100));
    std::vector<std::string> reached;
    std::vector<TColorGraphic*> children;
    for (const char* name : {"A", "B", "C", "D"})
        children.push_back(
            &MakeComponent<TColorGraphic>(*form, form.get(), name, TRect::FromSize(0, 0, 5, 5), clRed));
    for (TColorGraphic* c : children)
        c->WindowProc = [&, c, previous = c->WindowProc](TMessage& m) {
            if (m.Msg != WM_USER) return previous(m);
            reached.push_back(c->Name());
            // A frees C (children[2]) during the broadcast. B and D must still be reached.
            if (c->Name() == "A") delete children[2];
        };
    TMessage m{WM_USER, 0, 0, 0};
    form->Broadcast(m);
    EXPECT_EQ(reached, (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(HeadlessTest, TheClipboardKeepsPlainTextThroughTheBackend) {
    Clipboard().SetAsText("copied text");
    EXPECT_EQ(Clipboard().AsText(), "copied text");
    // The text must be visible both through the Clipboard object and in the headless backend's own
    // store.
    EXPECT_EQ(Headless.ClipboardText(), "copied text");
    Clipboard().Clear();
    EXPECT_FALSE(Clipboard().HasText());
}
