/*
 * Starts the integer spin edit with AutoSelect and AutoSize on; Round maps NaN to 0 and clamps
 * everything else into int's range before rounding.
 */
#include "controls/edits/NuvSpinEdit.h"

#include <algorithm>
#include <limits>

TNuvCustomSpinEdit::TNuvCustomSpinEdit(TComponent* AOwner) : TNuvCustomExtSpinEdit(AOwner) {
    SetAutoSelect(true);
    SetAutoSize(true);
}

int TNuvCustomSpinEdit::Round(double V) {
    if (std::isnan(V)) return 0;
    // The clamp comes before llround, so a double too large for int cannot overflow the
    // conversion. For example, 3e9 reads back as 2147483647, and 2.5 rounds away from zero to 3.
    return int(std::llround(std::clamp<double>(V, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}
