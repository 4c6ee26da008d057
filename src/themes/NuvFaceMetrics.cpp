#include "themes/NuvFaceMetrics.h"

#include <algorithm>
#include <stdexcept>

namespace {

struct TMetricRow {
    TNuvFaceMetric Metric;
    int Classic, Themed;
};

// clang-format off
constexpr TMetricRow Rows[] = {
    // tabs and button bars
    {fmTabPaneInset, 2, 4},
    // A theme shows every tab style as tabs, which touch.
    {fmTabButtonRowExtra, 12, 0},
    {fmTabButtonExtra, 4, 0},
    {fmTabFlatButtonExtra, 8, 0},
    {fmTabButtonGap, 3, 0},
    // A theme has a top tab alone, turned to the other sides, where it stands a pixel nearer the
    // pages (two on the right); its selected tab's line by the pages is the pane's.
    {fmTabNudge, 0, 1},
    {fmTabSelectedOpen, 0, 1},

    // edits, lists and ranges
    // edits
    {fmEditTextInset, 0, 1},
    {fmEditButtonInset, 0, 1},
    {fmComboButtonInset, 2, 1},
    // lists and ranges
    {fmScrollArrowOverhang, 1, 0},

    // buttons and groups

    // panels and borders
};
// clang-format on

} // namespace

int FaceMetric(TNuvThemeMode Mode, TNuvFaceMetric Metric) {
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [Metric](const TMetricRow& r) { return r.Metric == Metric; });
    if (row == std::end(Rows)) throw std::logic_error("a face metric without a row");
    return Mode == ttmNone ? row->Classic : row->Themed;
}
