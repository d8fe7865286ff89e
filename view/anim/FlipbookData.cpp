/*
 * Reads a flipbook JSON document into FlipbookData and answers the lookups made on the result.
 * ParseFlipbook takes the grid and the default rate first, because ParseAnimation checks cells
 * against the grid and falls back to that rate. A JsonShapeError thrown anywhere on the way is
 * caught once at the end and becomes an empty result with its message. Find, FindSkin and Cell
 * then work on the finished data without changing it.
 */
#include "view/anim/FlipbookData.h"

#include <algorithm>

#include "view/core/JsonFields.h"

namespace view {

// A time before the first frame gives frame 0 and a time past the end gives the last frame. With
// starts 0, 0.125 and 0.25, time 0.125 already shows frame 1. There must be at least one frame,
// which ParseAnimation enforces, since the result is a reference into frames.
const FlipbookFrame& FlipbookAnimationData::FrameAt(float time) const {
  // The last frame that has started; frames are few, a scan is enough.
  std::size_t i = 0;
  while (i + 1 < frames.size() && frames[i + 1].start <= time) ++i;
  return frames[i];
}

// The pointer leads into animations, so it holds only while the data lives and that vector is not
// changed; null means no such name.
const FlipbookAnimationData* FlipbookData::Find(std::string_view animation) const {
  for (const auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

const FlipbookSkin* FlipbookData::FindSkin(std::string_view skin) const {
  for (const auto& s : skins)
    if (s.name == skin) return &s;
  return nullptr;
}

// A frame's own row wins over the skin's. Both coordinates are clamped into the grid, which needs
// rows and columns of at least 1. On 8 columns and 2 rows, column 3 in row 1 gives uv 0.375, 0.5,
// 0.5, 1.
SpriteFrame FlipbookData::Cell(TextureId page, const FlipbookFrame& frame, int skinRow) const {
  const int row = std::clamp(frame.row >= 0 ? frame.row : skinRow, 0, rows - 1);
  const int column = std::clamp(frame.column, 0, columns - 1);
  SpriteFrame f;
  f.page = page;
  f.uv = {static_cast<float>(column) / static_cast<float>(columns), static_cast<float>(row) / static_cast<float>(rows),
          static_cast<float>(column + 1) / static_cast<float>(columns),
          static_cast<float>(row + 1) / static_cast<float>(rows)};
  f.width = frameWidth;
  f.height = frameHeight;
  f.pivotX = pivot.x;
  f.pivotY = pivot.y;
  f.pixelsPerUnit = pixelsPerUnit;
  return f;
}

namespace {

constexpr int kMaxCells = 4096;

FlipbookAnimationData ParseAnimation(const JsonAt& a, std::string name, float documentFps, const FlipbookData& book) {
  a.OnlyMembers({"loop", "fps", "frames", "events"});
  FlipbookAnimationData anim;
  anim.name = std::move(name);
  anim.loop = a.Bool("loop", false);
  const float fps = a.Number("fps", documentFps);
  if (!(fps > 0)) a.Fail("fps must be above 0");
  const JsonAt frames = a.Required("frames");
  if (frames.Size() == 0 || !frames.IsArray()) frames.Fail("expected a non-empty array of frames");
  for (std::size_t i = 0; i < frames.Size(); ++i) {
    const JsonAt f = frames.Element(i);
    FlipbookFrame frame;
    float length = 1;
    if (f.IsObject()) {
      f.OnlyMembers({"cell", "row", "offset", "scale", "colour", "duration"});
      frame.column = f.Required("cell").Integer();
      frame.row = f.Integer("row", -1);
      frame.offset = f.Vector2("offset", {});
      frame.scale = f.Vector2("scale", {1, 1});
      frame.colour = f.Colour("colour", Color::White());
      length = f.Number("duration", 1);
      if (!(length > 0)) f.Fail("duration must be above 0");
      // Only the upper bound is checked: a negative row means the skin's row, as in Cell().
      if (frame.row >= book.rows) f.Fail("row outside the sheet");
    } else {
      frame.column = f.Integer();
    }
    if (frame.column < 0 || frame.column >= book.columns) f.Fail("cell outside the sheet");
    // Frames lie end to end, so the running duration is the next start. At 8 fps with lengths 1, 1
    // and 2 the starts are 0, 0.125 and 0.25 and the total is 0.5.
    frame.start = anim.duration;
    frame.duration = length / fps;
    anim.duration += frame.duration;
    anim.frames.push_back(frame);
  }
  if (const auto events = a.Member("events")) {
    for (std::size_t i = 0; i < events->Array().size(); ++i) {
      const JsonAt e = events->Element(i);
      e.OnlyMembers({"frame", "int", "name", "float"});
      FlipbookEvent ev;
      ev.frame = e.Required("frame").Integer();
      if (ev.frame < 0 || static_cast<std::size_t>(ev.frame) >= anim.frames.size()) e.Fail("frame outside the animation");
      // Taken from the parsed frames, so events must be read after them.
      ev.time = anim.frames[static_cast<std::size_t>(ev.frame)].start;
      ev.intValue = e.Integer("int", 0);
      ev.floatValue = e.Number("float", 0);
      ev.name = e.String("name", "");
      anim.events.push_back(std::move(ev));
    }
    // Stable, so events on the same frame keep the order of the document.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const FlipbookEvent& x, const FlipbookEvent& y) { return x.time < y.time; });
  }
  return anim;
}

}  // namespace

std::optional<FlipbookData> ParseFlipbook(std::string_view json, std::string* error) {
  // With exceptions off, bad JSON comes back as a discarded value, which then takes the same error
  // path as a wrong shape.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  try {
    if (doc.is_discarded()) throw JsonShapeError("not JSON");
    const JsonAt root(doc, "");
    root.OnlyMembers({"flipbook", "sheet", "columns", "rows", "frameWidth", "frameHeight", "pixelsPerUnit", "pivot",
                      "fps", "skins", "animations"});
    if (root.Required("flipbook").Integer() != 1) root.Fail("unknown flipbook version");
    FlipbookData book;
    book.sheet = root.Required("sheet").String();
    book.columns = root.Required("columns").Integer();
    book.rows = root.Required("rows").Integer();
    if (book.columns < 1 || book.rows < 1 || book.columns * static_cast<long>(book.rows) > kMaxCells)
      root.Fail("columns and rows must be 1 or more, at most 4096 cells");
    book.frameWidth = root.Required("frameWidth").Number();
    book.frameHeight = root.Required("frameHeight").Number();
    if (!(book.frameWidth > 0) || !(book.frameHeight > 0)) root.Fail("frame sizes must be above 0");
    book.pixelsPerUnit = root.Number("pixelsPerUnit", 100);
    if (!(book.pixelsPerUnit > 0)) root.Fail("pixelsPerUnit must be above 0");
    book.pivot = root.Vector2("pivot", {0.5f, 0.5f});
    const float fps = root.Number("fps", 12);
    if (!(fps > 0)) root.Fail("fps must be above 0");
    if (const auto skins = root.Member("skins")) {
      for (const auto& [name, value] : skins->Object().items()) {
        const JsonAt s(value, skins->Path() + "/" + name);
        s.OnlyMembers({"row", "tint"});
        FlipbookSkin skin{name, s.Integer("row", 0), s.Colour("tint", Color::White())};
        if (skin.row < 0 || skin.row >= book.rows) s.Fail("row outside the sheet");
        book.skins.push_back(std::move(skin));
      }
    }
    const JsonAt animations = root.Required("animations");
    if (animations.Object().empty()) animations.Fail("no animations");
    for (const auto& [name, value] : animations.Object().items())
      book.animations.push_back(ParseAnimation(JsonAt(value, animations.Path() + "/" + name), name, fps, book));
    return book;
  } catch (const JsonShapeError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace view
