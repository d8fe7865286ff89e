#pragma once
// The flipbook "skeleton": frame animations over one sprite sheet, the
// stand-in for skeletal animation. A JSON document:
//
//   {
//     "flipbook": 1,                      format version
//     "sheet": "flip_bob.png",            the sheet, an asset of the same bundle
//     "columns": 8, "rows": 2,            the sheet's grid of cells
//     "frameWidth": 64, "frameHeight": 64,  a cell's size in pixels
//     "pixelsPerUnit": 100,               optional, 100
//     "pivot": [0.5, 0],                  optional, the cell's point at the node, [0.5, 0.5]
//     "fps": 12,                          optional default rate, 12
//     "skins": {                          optional; a skin picks a sheet row, a tint or both
//       "blue": {"row": 0},
//       "red": {"row": 1, "tint": "#ff9090"}
//     },
//     "animations": {
//       "stand": {
//         "loop": true,                   optional, false: the default when played by name alone
//         "fps": 8,                       optional, the document's fps
//         "frames": [0, 1, {"cell": 2, "row": 0, "offset": [0, 0.05], "scale": [1, 1.1],
//                           "colour": "#ffffffcc", "duration": 2}],
//         "events": [{"frame": 1, "int": 1, "name": "hit", "float": 0.5}]
//       }
//     }
//   }
//
// A frame is a cell number (the column) or an object: "cell" the column,
// "row" a fixed row (else the skin's row, else 0), "offset" in world units
// and "scale" applied on top of the node, "colour" multiplied into the
// tint, "duration" in frames of the animation's rate (default 1). An event
// fires when its frame starts, with an integer, a name and a number.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/core/Math.h"
#include "view/render/Textures.h"

namespace view {

struct FlipbookFrame {
  int column = 0;
  int row = -1;  // -1: the skin's row
  Vec2 offset;
  Vec2 scale{1, 1};
  Color colour;
  float start = 0, duration = 0;  // seconds
};

struct FlipbookEvent {
  int frame = 0;
  float time = 0;  // seconds from the animation's start
  int intValue = 0;
  float floatValue = 0;
  std::string name;
};

struct FlipbookAnimationData {
  std::string name;
  bool loop = false;
  std::vector<FlipbookFrame> frames;
  std::vector<FlipbookEvent> events;  // in time order
  float duration = 0;                 // seconds
  // The frame shown at a time from the animation's start.
  const FlipbookFrame& FrameAt(float time) const;
};

struct FlipbookSkin {
  std::string name;
  int row = 0;
  Color tint;
};

struct FlipbookData {
  std::string sheet;
  int columns = 1, rows = 1;
  float frameWidth = 0, frameHeight = 0;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  std::vector<FlipbookSkin> skins;
  std::vector<FlipbookAnimationData> animations;

  const FlipbookAnimationData* Find(std::string_view animation) const;
  const FlipbookSkin* FindSkin(std::string_view skin) const;
  // The sprite of a frame's cell on the sheet's page.
  SpriteFrame Cell(TextureId page, const FlipbookFrame& frame, int skinRow) const;
};

// None, with one line in `error`, for a document of the wrong shape.
std::optional<FlipbookData> ParseFlipbook(std::string_view json, std::string* error = nullptr);

}  // namespace view
