#pragma once
// A developer panel over the battle: lines of text in rows below its node
// (a rectangle of a screen canvas), composed every rendered frame from what
// the simulation holds now. Panels only read the battle.
//
// Until the battle has its sides, and for the panels of the computer until
// the computer is found (DebugLookup), a panel shows nothing.

#include <string>
#include <vector>

#include "app/debug/DebugLookup.h"
#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace app {

// The colours of the panels' texts.
namespace debugcolour {
inline constexpr view::Color kBlack{0, 0, 0, 1};
inline constexpr view::Color kRed{1, 0, 0, 1};
inline constexpr view::Color kBlue{0, 0, 1, 1};
inline constexpr view::Color kWhite{1, 1, 1, 1};
}  // namespace debugcolour

struct PanelLine {
  std::string text;
  view::Color colour = debugcolour::kBlack;
  friend bool operator==(const PanelLine&, const PanelLine&) = default;
};

class DebugPanel : public view::Component {
 public:
  // Row layout in canvas units: the first row's top-left corner below the
  // node's top-left, the row height, and how many rows go down a column
  // before the next column (of `columnWidth`) starts.
  struct Layout {
    float rowHeight = 17;
    float fontSize = 13;
    float columnWidth = 300;
    int rowsPerColumn = 1000;
  };
  Layout layout;

  // What the panel shows now (empty before the battle's sides exist).
  const std::vector<PanelLine>& Lines() const { return m_lines; }
  std::vector<std::string> Texts() const;
  // The panel's name in snapshots ("DebugHeroStatus").
  virtual const char* PanelName() const = 0;

 protected:
  void OnUpdate(float seconds) override;
  // The lines of this frame; called only once the battle's sides exist and,
  // for panels that need one, the computer is known.
  virtual void Compose(std::vector<PanelLine>& out) = 0;
  virtual bool NeedsComputer() const { return true; }
  // The row node of line `index` (made on first use), for panels that add
  // to a row.
  view::NodeHandle RowNode(std::size_t index);

  DebugLookup m_lookup;

 private:
  void show();

  std::vector<PanelLine> m_lines, m_next;
  std::vector<view::NodeHandle> m_rows;
};

}  // namespace app
