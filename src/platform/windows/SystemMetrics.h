#pragma once
// System metrics: the sizes of the desktop's standard pieces (scroll bars, borders, edges,
// icons, check marks, ...) under their classic indices, as a classic desktop answers them at
// 96 dpi and scaled for the desktop's scale. Every size the layer draws its standard pieces
// with is read from here, so one table decides them all.

// The classic indices.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2; // width of a vertical scroll bar
inline constexpr int SM_CYHSCROLL = 3; // height of a horizontal scroll bar
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;  // thumb of a vertical scroll bar when it shows no page
inline constexpr int SM_CXHTHUMB = 10; // thumb of a horizontal scroll bar when it shows no page
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CYVSCROLL = 20; // height of a vertical scroll bar's arrow
inline constexpr int SM_CXHSCROLL = 21; // width of a horizontal scroll bar's arrow
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXICONSPACING = 38;
inline constexpr int SM_CYICONSPACING = 39;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXMENUSIZE = 54;
inline constexpr int SM_CYMENUSIZE = 55;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;
inline constexpr int SM_MOUSEWHEELPRESENT = 75;
inline constexpr int SM_CXFOCUSBORDER = 83;
inline constexpr int SM_CYFOCUSBORDER = 84;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
inline constexpr int SM_CYSIZEFRAME = SM_CYFRAME;

// The layer's own indices, past the classic range: the shortest a scroll-bar thumb sized in
// proportion to its page gets, so that a page of a long range stays something to grab.
inline constexpr int SM_CXMINHTHUMB = 0x1000;
inline constexpr int SM_CYMINVTHUMB = 0x1001;

// The size (or count) under the index at a resolution; 0 for an index the table does not know,
// as the classic call answers. A size of a drawn piece is MulDiv(size at 96 dpi, dpi, 96),
// rounded to the nearest with halves away from zero, so a one-pixel border is one pixel at
// 125 % and two at 150 % and 200 %; counts, the double-click and drag distances, and the
// screen size (from the backend's screen) are the same at every resolution.
[[nodiscard]] int GetSystemMetricsForDpi(int index, int dpi);
// The same at the desktop's scale for new windows (TBackend::WindowScale(0)), 96 dpi while no
// backend runs.
[[nodiscard]] int GetSystemMetrics(int index);
