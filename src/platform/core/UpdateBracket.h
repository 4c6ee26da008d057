#pragma once
// The one Begin/End bracket of the code base. Every BeginUpdate/EndUpdate pair and every
// re-entrancy flag is one of these, so that an unbalanced End is caught in one place and named.
//
// Three kinds, because the classes that use it promise different things to their callers:
//  - Counted: pairs nest; an End without a Begin is a programming error and raises.
//  - CountedLenient: pairs nest; an End at zero is allowed and counts as closing the bracket
//    (a control's EndUpdate(true) with no BeginUpdate repaints once).
//  - Flag: pairs do not nest; one End closes any number of Begins, an End at zero does nothing.

#include <cstdint>
#include <stdexcept>

class EUpdateBracketError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TUpdateBracket {
public:
    enum class TKind : std::uint8_t { Counted, CountedLenient, Flag };

    constexpr explicit TUpdateBracket(TKind kind = TKind::Counted) : FKind(kind) {}
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

    void Begin() {
        if (FKind == TKind::Flag) {
            FDepth = 1;
            return;
        }
        if (FDepth == UINT32_MAX) throw EUpdateBracketError("BeginUpdate nested too deeply");
        ++FDepth;
    }

    // True when this End leaves the bracket closed and the held-back work should run now:
    // the outermost End of a counted bracket, any End of a flag that was set, and for the
    // lenient kind also an End at zero.
    [[nodiscard]] bool End() {
        if (FDepth == 0) {
            if (FKind == TKind::Counted) throw EUpdateBracketError("EndUpdate without BeginUpdate");
            return FKind == TKind::CountedLenient;
        }
        FDepth = FKind == TKind::Flag ? 0 : FDepth - 1;
        return FDepth == 0;
    }

    [[nodiscard]] bool Active() const { return FDepth != 0; }
    [[nodiscard]] std::uint32_t Depth() const { return FDepth; }

private:
    TKind FKind;
    std::uint32_t FDepth = 0;
};

// Holds a bracket open for one scope. The End's result is dropped: the scope is for work that
// must not be interrupted (re-entrancy), not for work that runs when the bracket closes.
class [[nodiscard]] TUpdateScope {
public:
    explicit TUpdateScope(TUpdateBracket& bracket) : FBracket(bracket) { FBracket.Begin(); }
    ~TUpdateScope() { (void)FBracket.End(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TUpdateBracket& FBracket;
};

// Stores Value into Field and answers whether it changed: the first line of every setter that
// does something only on a change ("if (!Store(FColor, Value)) return; Invalidate();").
template <class T, class U>
[[nodiscard]] constexpr bool Store(T& Field, U&& Value) {
    if (Field == Value) return false;
    Field = static_cast<U&&>(Value);
    return true;
}
