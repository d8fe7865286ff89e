/*
 * Fills the two sides' score rows from the running battle. OnStart makes the full set of hidden
 * rows up front; OnUpdate then tries init each frame until the troops exist, and init binds
 * players to rows and shows the rows it bound. From then on updateRow copies each bound player's
 * figures into its labels every frame. The rows hold plain Player pointers, so once the troop
 * manager is gone or its list is empty, OnUpdate drops them before updateRow could read them
 * again.
 */
#include "view/battle/hud/BattleDetailView.h"

#include <cmath>

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/units/UnitHero.h"
#include "view/battle/world/BattleLayers.h"
#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"
#include "view/ui/Text.h"
#include "view/ui/UiImage.h"

namespace HotFix_Common {
namespace {

constexpr float kRowHeight = 52;
constexpr view::Color kOther{0x3F / 255.0f, 0x44 / 255.0f, 0x49 / 255.0f, 1};
constexpr view::Color kLocalLeft{0x24 / 255.0f, 0x74 / 255.0f, 0xD6 / 255.0f, 1};
constexpr view::Color kLocalRight{0xD9 / 255.0f, 0x21 / 255.0f, 0x60 / 255.0f, 1};

view::NodeHandle Label(view::Scene& scene, view::NodeHandle row, const char* name, float x, float width) {
  const view::NodeHandle n = scene.Create(name, row);
  scene.SetLayer(n, view::battle::kUiLayer);
  auto* rect = scene.Add<view::RectTransform>(n);
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
  rect->sizeDelta = {width, kRowHeight - 8};
  scene.SetLocalPosition(n, {x, 0, 0});
  auto* text = scene.Add<view::Text>(n);
  text->style.size = 22;
  return n;
}

// Row i hangs i row heights below the parent's top, so i = 2 lies at -104. Left rows are anchored
// to the parent's left edge, right rows to its middle with an offset of 10. Names count from 1
// ("left1"). The row stays inactive until init binds a player to it.
BattleDetailPlayerView MakeRow(view::Scene& scene, view::NodeHandle parent, bool left, int i) {
  BattleDetailPlayerView row;
  row.node = scene.Create(std::string(left ? "left" : "right") + std::to_string(i + 1), parent);
  scene.SetLayer(row.node, view::battle::kUiLayer);
  auto* rect = scene.Add<view::RectTransform>(row.node);
  rect->anchorMin = rect->anchorMax = rect->pivot = {left ? 0.0f : 0.5f, 1};
  rect->sizeDelta = {290, kRowHeight};
  scene.SetLocalPosition(row.node, {left ? 0.0f : 10.0f, -kRowHeight * static_cast<float>(i), 0});
  row.ImageHead = scene.Create("ImageHead", row.node);
  scene.SetLayer(row.ImageHead, view::battle::kUiLayer);
  auto* head = scene.Add<view::RectTransform>(row.ImageHead);
  head->anchorMin = head->anchorMax = head->pivot = {0, 0.5f};
  head->sizeDelta = {40, 40};
  scene.Add<view::UiImage>(row.ImageHead)->raycastTarget = false;
  row.LabelName = Label(scene, row.node, "LabelName", 46, 110);
  row.LabelKill = Label(scene, row.node, "LabelKill", 160, 40);
  row.LabelDie = Label(scene, row.node, "LabelDie", 200, 40);
  row.LabelKU = Label(scene, row.node, "LabelKU", 240, 50);
  // At 0 and 40 wide, the same as the head image, so the countdown lies over the portrait.
  row.LabelRespawnTime = Label(scene, row.node, "LabelRespawnTime", 0, 40);
  scene.SetActive(row.node, false);
  return row;
}

void SetText(view::Scene& scene, view::NodeHandle label, const std::string& value) {
  if (auto* t = scene.Alive(label) ? scene.Get<view::Text>(label) : nullptr) t->SetText(value);
}

}  // namespace

// Any other room type gives 0: init then still counts as done, but binds and shows no row.
int BattleDetailView::RowsPerSide(int roomType) {
  if (roomType == Room2V2) return 2;
  if (roomType == Room3V3Treasure) return 3;
  if (roomType == Room3V3) return 4;
  return 0;
}

// Rounded up, so a part of a second still counts as a whole one: with frames of 0.05 s, 21 frames
// are 1.05 s and give 2. A player still waiting therefore doesn't read 0.
int BattleDetailView::RespawnSeconds(int framesLeft) {
  return static_cast<int>(std::ceil(static_cast<float>(GameData::g_fixFrameLen) * static_cast<float>(framesLeft)));
}

std::string BattleDetailView::TextOf(const view::Scene& scene, view::NodeHandle label) {
  const auto* t = scene.Alive(label) ? scene.Get<view::Text>(label) : nullptr;
  return t ? t->GetText() : std::string();
}

// Makes kMaxRows a side whatever the room type, because the type is read only in init and may
// differ in the next battle.
void BattleDetailView::OnStart() {
  view::Scene& scene = GetScene();
  const view::NodeHandle detail = scene.Find(Node(), "detail");
  const view::NodeHandle parent = detail ? detail : Node();
  if (!imgTitle) imgTitle = scene.Find(Node(), "Text");
  for (int i = 0; i < kMaxRows; ++i) {
    list_leftBattleDetailPlayerView.push_back(MakeRow(scene, parent, true, i));
    list_rightBattleDetailPlayerView.push_back(MakeRow(scene, parent, false, i));
  }
}

void BattleDetailView::init() {
  const TroopManager* troops = GameData::g_troopManager;
  // Returns with m_bInited still false, so OnUpdate calls again next frame.
  if (!troops || troops->listTroops().empty()) return;
  m_bInited = true;
  view::Scene& scene = GetScene();
  const int count = RowsPerSide(GameData::g_GameType);
  // An earlier battle may have shown more rows than this one needs, so every row is hidden before
  // some are shown again.
  for (auto* list : {&list_leftBattleDetailPlayerView, &list_rightBattleDetailPlayerView})
    for (auto& row : *list) scene.SetActive(row.node, false);
  for (const Troop* troop : troops->listTroops()) {
    // Side 1 fills the left list and side 2 the right; a troop with another id has no rows.
    auto* list = troop->troopId() == 1   ? &list_leftBattleDetailPlayerView
                 : troop->troopId() == 2 ? &list_rightBattleDetailPlayerView
                                         : nullptr;
    if (!list) continue;
    for (int i = 0; i < count && i < static_cast<int>(list->size()); ++i) {
      auto& row = (*list)[static_cast<std::size_t>(i)];
      // A side with fewer players than rows leaves null here, which keeps the row hidden and makes
      // updateRow skip it: 4 rows and 3 players leave the fourth empty.
      row.player = i < static_cast<int>(troop->m_listPlayer.size()) ? troop->m_listPlayer[static_cast<std::size_t>(i)]
                                                                    : nullptr;
      if (row.player) scene.SetActive(row.node, true);
    }
    const bool local = troops->LocalPlayer && troops->LocalPlayer->troop() == troop;
    if (local && scene.Alive(imgTitle)) {
      view::Vec3 scale = scene.LocalScale(imgTitle);
      // Mirrors the title when the local player is on side 2. Taking the absolute value first
      // makes the result depend on the side alone, so a second battle on the same side doesn't
      // flip it back.
      scale.x = troop->troopId() == 2 ? -std::abs(scale.x) : std::abs(scale.x);
      scene.SetLocalScale(imgTitle, scale);
    }
  }
  LogTools::Log("rect.height: " + std::to_string(kRowHeight * static_cast<float>(count)) +
                ", count: " + std::to_string(count));
}

void BattleDetailView::updateRow(BattleDetailPlayerView& row) {
  if (!row.player) return;
  view::Scene& scene = GetScene();
  const Player& p = *row.player;
  // Name and colour are written once for each binding; OnUpdate clears the flag when it lets the
  // player go, so the next player in this row gets its own.
  if (!row.m_bInited) {
    row.m_bInited = true;
    const Troop* troop = p.troop();
    // Only the local player's name is coloured by side; everybody else's, team mates included,
    // gets kOther.
    const view::Color colour = !p.IsLocal() ? kOther : (troop && troop->troopId() == 2 ? kLocalRight : kLocalLeft);
    SetText(scene, row.LabelName, p.PlayerName());
    if (auto* t = scene.Get<view::Text>(row.LabelName)) t->colour = colour;
  }
  SetText(scene, row.LabelKill, std::to_string(p.KillTimes()));
  SetText(scene, row.LabelDie, std::to_string(p.DieTimes()));
  SetText(scene, row.LabelKU, std::to_string(p.KillUnitEnergyTotal()));
  // A player without a hero (a side's crystal player) is never killed.
  const bool killed = p.Hero() && p.Hero()->m_bKilled;
  if (auto* head = scene.Get<view::UiImage>(row.ImageHead))
    head->material = killed ? view::Material::Grey : view::Material::Textured;
  // The label is filled only while the player is dead with frames left, and hidden otherwise, so
  // the old number it still holds is not seen.
  const bool counting = killed && p.RespawnFrame() > 0;
  if (counting) SetText(scene, row.LabelRespawnTime, std::to_string(RespawnSeconds(p.RespawnFrame())));
  scene.SetActive(row.LabelRespawnTime, counting);
}

void BattleDetailView::OnUpdate(float) {
  // The battle has gone (or not begun): the rows let go of its players.
  const TroopManager* troops = GameData::g_troopManager;
  // Both the player and the row's own flag are reset here: the pointer because its battle is over,
  // the flag so that the name is written anew. The rows keep their last texts and visibility until
  // init runs again.
  if (m_bInited && (!troops || troops->listTroops().empty())) {
    m_bInited = false;
    for (auto* list : {&list_leftBattleDetailPlayerView, &list_rightBattleDetailPlayerView})
      for (auto& row : *list) {
        row.player = nullptr;
        row.m_bInited = false;
      }
    return;
  }
  // init may have found no troops yet, hence the second look at the flag before any row is read.
  if (!m_bInited) init();
  if (!m_bInited) return;
  for (auto* list : {&list_leftBattleDetailPlayerView, &list_rightBattleDetailPlayerView})
    for (auto& row : *list) updateRow(row);
}

}  // namespace HotFix_Common
