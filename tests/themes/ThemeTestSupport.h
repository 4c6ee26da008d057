/*
 * Tests build a window tree from TFakeForms and TFakeNode and install it on the application object
 * with TFormsScope. Every node of one tree appends to the single Log owned by its TFakeForms, so
 * the order of entries is the order in which the theme layer reached the nodes. TFakeStylesScope
 * hands a TFakeVisualStyles engine to the visual-styles scope, and TFakeRenderer stands in for a
 * renderer. The test runs the code under test, then reads the recorded fields: Log, Scopes, Drawn,
 * ColorKinds, Calls and Records.
 */
#pragma once
// Fakes for the theme layer's outside world: a window tree that logs the messages it receives,
// a visual-styles engine whose answers a test chooses, and a renderer that records its calls.

#include "themes/NuvClass.h"
#include "themes/NuvThemes.h"
#include "themes/NuvThemesConst.h"
#include "themes/NuvVisualStyles.h"

#include "support/VisualStylesScope.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One form or control; messages go to a log shared by the whole tree as "Name:CM" / "Name:WM".
class TFakeNode : public INuvThemeChangeNode {
public:
    // Log is kept as a pointer to the caller's vector, so that vector must outlive the node and
    // every child made through Add.
    TFakeNode(std::string name, std::vector<std::string>& log, bool windowed = true, bool handle = true)
        : Name(std::move(name)), Log(&log), Windowed(windowed), Handle(handle) {}

    // Returns the new child so a test can call Add on it to build deeper levels; the reference
    // stays valid as Children grows because each node lives in its own unique_ptr.
    TFakeNode& Add(std::string name, bool windowed = true, bool handle = true) {
        Children.push_back(std::make_unique<TFakeNode>(std::move(name), *Log, windowed, handle));
        return *Children.back();
    }

    bool Visible() const override { return Shown; }
    bool IsWindowed() const override { return Windowed; }
    bool HandleAllocated() const override { return Handle; }
    int ControlCount() const override { return int(Children.size()); }
    // An index outside 0..ControlCount()-1 gives nullptr instead of reading past the vector.
    INuvThemeChangeNode* Control(int i) override {
        return i >= 0 && i < int(Children.size()) ? Children[std::size_t(i)].get() : nullptr;
    }
    // The entry is logged before OnMessage runs, so anything the hook sends is logged after it; a
    // message that is neither constant is logged as ":?".
    void SendThemeMessage(unsigned msg) override {
        Log->push_back(Name + (msg == CM_NUVTHEMECHANGED ? ":CM" : msg == WM_THEMECHANGED ? ":WM" : ":?"));
        if (OnMessage) OnMessage(msg);
    }

    std::string Name;
    std::vector<std::string>* Log;
    bool Windowed;
    bool Handle;
    // Tests set this to false to make the node report itself hidden.
    bool Shown = true;
    std::vector<std::unique_ptr<TFakeNode>> Children;
    // Empty by default, in which case a message is only logged.
    std::function<void(unsigned)> OnMessage;
};

class TFakeForms : public INuvThemeChangeForms {
public:
    TFakeNode& AddForm(std::string name) {
        // Each form points at this object's Log, so the TFakeForms must stay at one address while
        // its forms are in use.
        Forms.push_back(std::make_unique<TFakeNode>(std::move(name), Log));
        return *Forms.back();
    }
    int FormCount() const override { return int(Forms.size()); }
    // Unlike Control, there is no bounds check, so callers must keep i below FormCount.
    INuvThemeChangeNode* Form(int i) override { return Forms[std::size_t(i)].get(); }
    // The first form added is the main form; with no forms this is nullptr.
    INuvThemeChangeNode* MainForm() override { return Forms.empty() ? nullptr : Forms.front().get(); }

    // How many times the first form was told of a theme change: one per DoThemeChange.
    int Changes() const {
        // Needs at least one form, because Forms.front() is read; only ":CM" entries of that form
        // count, e.g. {"Form:CM","Button:CM","Form:WM","Form:CM"} gives 2.
        int n = 0;
        for (const auto& s : Log)
            n += s == Forms.front()->Name + ":CM";
        return n;
    }

    std::vector<std::string> Log;
    std::vector<std::unique_ptr<TFakeNode>> Forms;
};

// Installs a one-form window tree on the application object for the scope of a test.
class TFormsScope {
public:
    // The form is added before installing, so the application never sees an empty tree; the old
    // tree is saved for the destructor.
    TFormsScope() {
        Forms.AddForm("Form");
        FPrevious = NuvApplication().ThemeChangeForms();
        NuvApplication().SetThemeChangeForms(&Forms);
    }
    // Puts back whatever was installed before, so nested scopes unwind correctly when destroyed in
    // reverse order.
    ~TFormsScope() { NuvApplication().SetThemeChangeForms(FPrevious); }
    TFakeForms Forms;

private:
    INuvThemeChangeForms* FPrevious;
};

class TFakeVisualStyles : public INuvVisualStyles {
public:
    // The flags below start as available, enabled and no custom style; a test changes them to
    // steer the code under test.
    bool Available() const override { return IsAvailable; }
    bool Enabled() const override { return IsEnabled; }
    bool CustomStyleActive() const override { return CustomStyle; }
    // Each call is appended, so a test can check both the sequence of scopes and how many were
    // set.
    void SetScope(TNuvVisualStylesScope s) override { Scopes.push_back(s); }
    // The count is raised before OnReload runs, so the hook already sees the new value.
    void Reload() override {
        ++Reloads;
        if (OnReload) OnReload();
    }
    // DrawElement and DrawText both append to Drawn, so one list shows the order of both kinds of
    // drawing.
    bool DrawElement(HDC, const TThemedElementDetails& d, const TRect&, const TRect*) override {
        Drawn.push_back(d);
        return true;
    }
    bool DrawText(HDC, const TThemedElementDetails& d, std::string_view, int, unsigned, unsigned,
                  const TRect&) override {
        Drawn.push_back(d);
        return true;
    }
    bool DrawEdge(HDC, const TThemedElementDetails&, const TRect&, unsigned, unsigned, TRect*) override {
        return true;
    }
    bool DrawParentBackground(TWinControl*, HDC, const TRect*) override { return true; }
    // When CanMeasure is false, this reports failure and leaves c as the caller had it.
    bool ContentRect(HDC, const TThemedElementDetails&, const TRect& b, TRect& c) override {
        if (!CanMeasure) return false;
        c = b.Inflated(-2, -2);
        return true;
    }
    bool PartSize(HDC, const TThemedElementDetails&, TNuvThemeSize kind, TSize& size) override {
        // thsTrue gives 13x13 and any other kind gives 16x16, so a test can tell which size was
        // asked for.
        size = kind == thsTrue ? TSize{13, 13} : TSize{16, 16};
        return true;
    }
    // BackgroundExtent, TextExtent and Font always fail, so callers take their fallback paths.
    bool BackgroundExtent(HDC, const TThemedElementDetails&, const TRect&, TRect&) override { return false; }
    bool TextExtent(HDC, const TThemedElementDetails&, std::string_view, int, unsigned, const TRect*,
                    TRect&) override {
        return false;
    }
    // The kind is recorded even when no colour is supplied, so a test can see that a lookup was
    // attempted.
    bool ElementColor(const TThemedElementDetails&, int kind, TColor& color) override {
        ColorKinds.push_back(kind);
        if (!SuppliesColor) return false;
        color = 0x123456;
        return true;
    }
    bool Font(HDC, const TThemedElementDetails&, int, TFont&) override { return false; }
    int SysSize(TThemedElement, int) override { return 7; }
    TColor EditColor() override { return 0x00ABCDEF; }

    bool IsAvailable = true;
    bool IsEnabled = true;
    bool CustomStyle = false;
    bool CanMeasure = true;
    bool SuppliesColor = true;
    int Reloads = 0;
    std::function<void()> OnReload;
    std::vector<TNuvVisualStylesScope> Scopes;
    std::vector<TThemedElementDetails> Drawn;
    std::vector<int> ColorKinds;
};

// Installs a fake engine for the scope of a test; Engine is that engine.
class TFakeStylesScope : public TVisualStylesScope {
public:
    // Engine is a non-owning pointer to the engine handed to the base scope, so it is valid only
    // while this scope lives.
    explicit TFakeStylesScope(
        std::unique_ptr<TFakeVisualStyles> engine = std::make_unique<TFakeVisualStyles>())
        : TFakeStylesScope(engine.get(), std::move(engine)) {}
    TFakeVisualStyles* Engine;

private:
    // By reference, so that the engine moves into the base only after its address was taken.
    TFakeStylesScope(TFakeVisualStyles* raw, std::unique_ptr<TFakeVisualStyles>&& engine)
        : TVisualStylesScope(std::move(engine)), Engine(raw) {}
};

// A renderer that records what reaches it.
class TFakeRenderer : public TNuvThemeRenderer {
public:
    explicit TFakeRenderer(std::string name) : FName(std::move(name)) {}

    std::string ThemeRendererName() const override { return FName; }
    bool GetEnabled() override { return Enabled; }
    void SetEnabled(bool v) override { Enabled = v; }
    // Each activation is logged with its arguments, e.g. scheme "X" with apply false logs
    // "ActivateColorScheme(X,false)".
    bool ActivateDefaultTheme(const std::string& scheme, bool apply) override {
        Calls.push_back("ActivateDefaultTheme(" + scheme + "," + (apply ? "true" : "false") + ")");
        return true;
    }
    bool ActivateColorScheme(const std::string& scheme, bool apply) override {
        Calls.push_back("ActivateColorScheme(" + scheme + "," + (apply ? "true" : "false") + ")");
        return true;
    }
    // Also clears Enabled, so GetEnabled reports false afterwards.
    void DeactivateTheme() override {
        Calls.push_back("DeactivateTheme");
        Enabled = false;
    }
    using TNuvThemeRenderer::DrawElement;
    // LastClip keeps the pointer so a test can check whether a clip was passed at all.
    void DrawElement(HDC, TThemedButton d, const TRect&, TRect* clip) override {
        Calls.push_back("DrawElement(TThemedButton " + std::string(NuvEnumValueName(d)) + ")");
        LastClip = clip;
        LastClipRect = clip ? std::optional<TRect>(*clip) : std::nullopt;
    }
    // Details drawn through this overload go to Records only, not to Calls.
    void DrawElement(HDC, const TThemedElementDetails& d, const TRect&, TRect*) override {
        Records.push_back(d);
    }
    bool DrawThemeText(HDC, TThemedElement e, int part, int state, std::string_view, int, unsigned, unsigned,
                       const TRect&) override {
        // Text is recorded as the same element, part and state triple, so Records shows element
        // and text drawing in order.
        Records.push_back({e, part, state});
        return true;
    }
    TColor GetThemeColor(TThemedElement, int, int, int) override { return 0x0000FF00; }

    bool Enabled = true;
    std::vector<std::string> Calls;
    std::vector<TThemedElementDetails> Records;
    TRect* LastClip = nullptr;
    // What the clip held during the call, which may not outlive it.
    std::optional<TRect> LastClipRect;

private:
    std::string FName;
};
