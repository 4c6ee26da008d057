/*
 * Keeps a stack of saved drawing states for one target bitmap; RestoreState pops the state most
 * recently pushed by SaveState.
 */
#include "platform/Canvas.h"

#include <cassert>

TCanvas::TCanvas(TBitmap& target) : FTarget(&target) {}

TCanvas::~TCanvas() = default;

void TCanvas::SaveState() { FSaved.push_back(FState); }

void TCanvas::RestoreState() {
    assert(!FSaved.empty() && "TCanvas::RestoreState called more often than SaveState");
    if (FSaved.empty()) return;
    FState = std::move(FSaved.back());
    FSaved.pop_back();
}
