#pragma once
// How a screen canvas fits the screen, the one rule of the client (the start
// scene's canvas, every canvas a holder puts under itself): screens wider
// than 1.775 (width / height, single precision) scale the canvas by their
// height, the rest by their width, so the UI's layout width never spills off
// a narrow screen.

namespace app {

// The canvas scaler's match weight: 1 (by height) above 1.775, else 0 (by
// width); exactly 1.775 goes by width. A screen without height goes by width.
float CanvasMatchWidthOrHeight(int width, int height);

}  // namespace app
