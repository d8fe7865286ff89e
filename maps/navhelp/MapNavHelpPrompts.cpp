// The guided battle's prompt chains and their callbacks. Every prompt here
// has skip off and touch on; a character prompt is the guide "Widow" with no
// name, on the left.

#include <utility>

#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/UnitArsenalTower.h"
#include "maps/navhelp/MapNavHelp.h"
#include "maps/navhelp/NavHelpBuilder.h"

namespace HotFix_Common {
namespace {

NavHelpBuilderPtr npc(std::string text, NavHelpBuilder::CallBack callback) {
  NavHelpBuilderPtr b = NavHelpBuilder::Make();
  b->SetNPC("Widow", "", std::move(text), NPCDirection::Left).SetSkip(false).SetTouch(true);
  if (callback) b->SetCallback(std::move(callback));
  return b;
}

// An empty callback is not set at all; the tower chain's first prompt passes nullptr this way.
NavHelpBuilderPtr text(std::string shown, float x, float y, NavHelpBuilder::CallBack callback) {
  NavHelpBuilderPtr b = NavHelpBuilder::Make();
  b->SetText(std::move(shown)).SetSpritePosition(x, y).SetSkip(false).SetTouch(true);
  if (callback) b->SetCallback(std::move(callback));
  return b;
}

// A -> B -> ... ; the first is shown.
void showChain(std::initializer_list<NavHelpBuilderPtr> chain) {
  // Links each prompt to the one after it: for A, B, C the loop sets A to B, then B to C, and A is
  // shown. The list must not be empty, as its first element is read without a test.
  NavHelpBuilderPtr previous;
  for (const NavHelpBuilderPtr& b : chain) {
    if (previous) previous->SetNextBuilder(b);
    previous = b;
  }
  (*chain.begin())->Show();
}

void pause() { GameData::g_bPause = true; }

}  // namespace

// Closes a chain and must run once for each: a second call would skip a step of the script.
// Callback5, Callback9 and Callback12 reach it after their own work; other chains call it directly
// from their last prompt.
void MapNavHelp::Resume() {
  GameData::g_bPause = false;
  ++m_step;
  ShowTask();
}

// Opened by step 0. The numbers in these names do not follow the steps: step 3 opens showNavHelp4,
// step 6 showNavHelp3, step 8 showNavHelp6, step 10 showNavHelp2, step 12 showNavHelp7, step 14
// showNavHelp8 and step 15 showNavHelp5.
void MapNavHelp::showNavHelp1() {
  SetTaskText("请将首领移动到目标点");
  pause();
  showChain({npc("欢迎来到Ostrelle，让我先来教教您，基本的战斗技巧。", [this] { Callback1(); }),
             text("这里是摇杆，可控制首领移动。", -495, 130, [this] { Callback11(); }),
             npc("请滑动摇杆，控制你的首领沿地上箭头向目标点前进。", [this] { Callback12(); })});
}

// Does nothing when the circle is already there or the joystick is not on screen. The parent is
// looked up before the load and carried into its callback.
void MapNavHelp::Callback1() {
  if (m_circle) return;
  NavHelpObjects& objects = *BattleServices::Current().navHelpObjects;
  const NavObject background = objects.Find("Canvas/BattleUI/Joystick(Clone)/BackGround");
  if (!background) return;
  objects.Instantiate(NavBundle::UiMainScenes, "Circle", guarded([this, background](NavObject circle) {
                        m_circle = circle;
                        BattleServices::Current().navHelpObjects->SetParent(circle, background, {0, 0, 0}, 1);
                      }));
}

void MapNavHelp::Callback12() {
  Resume();
  // Only the finger inside the circle is switched off; the circle itself stays until the hero
  // reaches the target in step 1.
  if (m_circle) BattleServices::Current().navHelpObjects->SetChildActive(m_circle, "Finger", false);
}

// Callback4 marks m_location5, the origin, which is also where CreateEnergy put the crystal one
// step earlier.
void MapNavHelp::showNavHelp4() {
  SetTaskText("请将首领移动到能量水晶");
  pause();
  showChain({text("这是能量水晶，可获得1点能量。", -495, 30, [this] { Callback4(); }),
             npc("请移动首领到能量水晶的位置，获得能量。", [this] { Resume(); })});
}

void MapNavHelp::showNavHelp3() {
  SetTaskText("请将首领移动到英雄宝箱");
  pause();
  showChain({text("这是英雄宝箱，消耗3点能量后可随机获得一个英雄。", -495, 30, [this] { Callback3(); }),
             npc("请移动首领到英雄宝箱的位置，获得英雄。", [this] { Resume(); })});
}

// One finger serves the whole tour. It starts at the card pool, and the callback of each of the
// first three prompts moves it to the area the next prompt explains: energy, card change, card
// list. Step 9 removes it.
void MapNavHelp::showNavHelp6() {
  if (!m_finger2) hudFinger("Canvas/RightPlayerInfo/status/card", {-55, 20, 0}, "nh_frame_2", 1);
  pause();
  showChain({text("这里是卡池区，显示卡池剩余卡牌数量。", 495, 100, [this] { Callback6(); }),
             text("这里是能量区，显示当前拥有能量数，释放卡牌都会消耗对应的能量值。", 495, 100,
                  [this] { Callback7(); }),
             text("这里是换牌区，游戏中，点击换牌，可将卡牌区的卡牌随机更换。", 495, 100, [this] { Callback8(); }),
             text("这里是卡牌区，可以将卡牌拖到到首领周围的释放区里进行释放。", 495, 100, [this] { Resume(); })});
}

void MapNavHelp::Callback6() { moveHudFinger("Canvas/RightPlayerInfo/status/energy", {-55, 20, 0}, "nh_frame_2", 1); }

void MapNavHelp::Callback7() {
  moveHudFinger("Canvas/RightPlayerInfo/status/btnChangeCards", {0, 12, 0}, "nh_frame_3", 1);
}

void MapNavHelp::Callback8() { moveHudFinger("Canvas/RightPlayerInfo/cardList", {-490, 130, 0}, "nh_frame_1", 1); }

void MapNavHelp::showNavHelp2() {
  SetTaskText("请将卡牌拖动到召唤塔");
  pause();
  showChain({text("这里是召唤塔，放入英雄卡牌可以持续召唤对应英雄。", -495, 30, nullptr),
             text("召唤的英雄会持续掉血，并且会自动向敌方首领移动。", -495, 30, [this] { Callback2(); }),
             npc("请将右边的英雄卡牌，拖动放到召唤塔上，开始召唤英雄。", [this] { Resume(); })});
}

// Gives the player the card to place, then replaces the finger over the tower with an indicator
// attached to it. Steps 4 and 7 have cleared the earlier markers, so m_indicator is free here.
void MapNavHelp::Callback2() {
  AddCard(kTowerCardId);
  destroyFinger();
  if (m_tower) {
    BattleServices::Current().navHelpObjects->Instantiate(
        NavBundle::UiBattle, "LocationIndicator", guarded([this](NavObject indicator) {
          // Tested again because this runs when the load ends, not when it was asked for.
          if (!m_tower) return;
          NavHelpObjects& objects = *BattleServices::Current().navHelpObjects;
          m_indicator = indicator;
          objects.SetParentToUnit(indicator, *m_tower, {0, 0, 0}, 1.57f);
          objects.SetName(indicator, "indicator");
        }));
  }
  if (!m_finger2) hudFinger("Canvas/RightPlayerInfo/cardList", {-160, 130, 0}, "nh_frame_3", 2.5f);
}

void MapNavHelp::showNavHelp7() {
  SetTaskText("请将卡牌拖动到首领周围释放");
  pause();
  npc("敌方即将出现，释放卡牌区的卡牌，进行战斗。", [this] { Callback9(); })->Show();
}

// Step 11 removed the previous HUD finger, so a new one is made here; step 13 removes it again.
// The cards are added before Resume lets the battle go on, because step 13 waits for the units.
void MapNavHelp::Callback9() {
  for (int card : {615, 301, 626, 5, 638, 3}) AddCard(card);
  if (!m_finger2) hudFinger("Canvas/RightPlayerInfo/cardList", {-160, 130, 0}, "nh_frame_3", 2.5f);
  Resume();
}

void MapNavHelp::showNavHelp8() {
  SetTaskText("释放卡牌，攻击敌方");
  pause();
  npc("敌方已出现，击败敌方首领，将取得最终胜利，开始迎战吧！", [this] { Resume(); })->Show();
}

void MapNavHelp::showNavHelp5() {
  SetTaskText("移动到中心位置，击败敌方首领");
  pause();
  npc("随着战斗的进程，四周会出现毒雾，毒雾会造成持续减血伤害，快移动到中心位置，躲避毒物伤害。",
      [this] { Callback5(); })
      ->Show();
}

// Step 16 measures the hero's distance only while an indicator exists, so the marker is requested
// before the script moves on to it.
void MapNavHelp::Callback5() {
  markerWithArrow(m_location4, "Arrow4");
  Resume();
}

// Reached from OnHeroDie or CloseTraining at any step. Its callback does not call Resume, so
// m_step and the pause stay as they are.
void MapNavHelp::showNavHelp9() {
  // Shown once: a second death, or leaving after the end, asks nothing more.
  if (m_finalShown) return;
  m_finalShown = true;
  HideTask();
  pause();
  NavHelpBuilderPtr last = npc("恭喜你，您已经掌握了战斗技巧，快去开始新的战斗吧！", [this] { Callback10(); });
  last->SetSave(true, 5);
  last->Show();
}

void MapNavHelp::Callback10() {
  // The pause stays: the win canvas takes the player back to the main screen.
  BattleServices::Current().navHelpObjects->Instantiate(NavBundle::UiBattle, "BattleWinSceneCanvas",
                                                        guarded([this](NavObject canvas) {
                                                          // A non-zero handle makes Finished() true, so the
                                                          // tutorial counts as finished only once the canvas
                                                          // has loaded.
                                                          m_winCanvas = canvas;
                                                          BattleServices::Current().navHelpObjects->UseWinCamera(canvas);
                                                        }));
}

// The card goes into the decks first, and DecksToCards then deals from them. Without a local
// player nothing is added.
void MapNavHelp::AddCard(int cardId) {
  Player* local = LocalPlayer();
  if (!local) return;
  local->addCardToDecks(cardId, 1, 0, 1, false);
  local->DecksToCards();
}

}  // namespace HotFix_Common
