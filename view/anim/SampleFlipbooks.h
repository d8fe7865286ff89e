#pragma once
// The sample flipbooks over the sheets the art generator draws: "bob",
// "squash", "flash" and "shrink-fade". A sheet ("flip_bob.png", ...) holds
// `frameCount` cells of `cellSize` pixels from left to right, one row per
// skin: "blue" (the own side), "red" (the enemy), "gold" (the treasure side);
// the motion is drawn in the cells. Every sample has "animation" (looping for
// bob and squash, once for flash and shrink-fade; events 1 at its first frame
// and 2 at its last, as looping effects expect); "bob" also has the unit
// animations "stand", "run", "attack", "die" and "yun", which add frame
// looks (a pulse, a fade, a grey daze) to the drawn motion.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace view {

// The JSON of one sample ("bob", "squash", "flash" or "shrink-fade"; empty
// for another name).
std::string SampleFlipbook(std::string_view name, int frameCount, int cellSize = 64);
// All four with the same frame count, as (file name, JSON) pairs:
// "flip_bob.json" and so on.
std::vector<std::pair<std::string, std::string>> SampleFlipbooks(int frameCount, int cellSize = 64);

}  // namespace view
