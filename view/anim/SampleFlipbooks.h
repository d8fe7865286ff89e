#pragma once
// Four sample flipbooks over the sheets the art generator writes: "fx_bob",
// "fx_squash", "fx_flash" and "fx_shrink_fade". Each sheet ("fx_bob.png",
// ...) is one row of `frameCount` square cells of `cellSize` pixels; the
// motion comes from the frames' offsets, scales and colours, so it shows
// even on identical cells. Every sample has "animation" (events 1 at its
// first frame and 2 at its last, as looping effects expect) and the skins
// "default", "blue" and "red" (tints); "fx_bob" also has the unit
// animations "stand", "run", "attack", "die" and "yun".

#include <string>
#include <utility>
#include <vector>

namespace view {

// (file name, JSON text) pairs: "fx_bob.json" and so on.
std::vector<std::pair<std::string, std::string>> SampleFlipbooks(int frameCount, int cellSize = 64);

}  // namespace view
