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

    // edits, lists and ranges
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
