#pragma once
// The headless backend as tests, benchmarks and scripts drive it: input aimed at a control (at
// a point of its client area, its centre when none is given) and pictures of a control as it
// shows on its window. The backend below knows windows alone; what a control is, is known here.

#include "platform/backend/Headless.h"

class TControl;

class THeadlessDesktop : public THeadlessBackend {
public:
    using THeadlessBackend::THeadlessBackend;
    using THeadlessBackend::Click;
    using THeadlessBackend::DoubleClick;
    using THeadlessBackend::Frame;
    using THeadlessBackend::MouseMove;
    using THeadlessBackend::SaveSnapshot;
    using THeadlessBackend::Wheel;

    [[nodiscard]] static TPoint ScreenPoint(const TControl& control, std::optional<TPoint> client = {});
    void MouseMove(const TControl& control, std::optional<TPoint> client = {});
    void Click(const TControl& control, std::optional<TPoint> client = {}, TMouseButton button = mbLeft,
               TShiftState shift = 0);
    void DoubleClick(const TControl& control, std::optional<TPoint> client = {});
    void Wheel(const TControl& control, int delta);

    // The control's rectangle (its frame included) as it shows on its top-level window; pixels
    // outside that window are left black.
    [[nodiscard]] TBitmap Frame(const TControl& control);
    bool SaveSnapshot(const TControl& control, const std::string& fileName, std::string* error = nullptr);
};

// The headless desktop of this process: installed when no backend was chosen yet. Raises
// std::logic_error when another backend already runs.
THeadlessDesktop& UseHeadlessBackend();
