#pragma once
// The guided battle's prompts in the order a player meets them, word for
// word: the simulation's test and the battle screen's check them alike.

#include <string>
#include <vector>

namespace tutorialtest {

inline const std::vector<std::string>& PromptTexts() {
  static const std::vector<std::string> texts = {
      "欢迎来到Ostrelle，让我先来教教您，基本的战斗技巧。",
      "这里是摇杆，可控制首领移动。",
      "请滑动摇杆，控制你的首领沿地上箭头向目标点前进。",
      "这是能量水晶，可获得1点能量。",
      "请移动首领到能量水晶的位置，获得能量。",
      "这是英雄宝箱，消耗3点能量后可随机获得一个英雄。",
      "请移动首领到英雄宝箱的位置，获得英雄。",
      "这里是卡池区，显示卡池剩余卡牌数量。",
      "这里是能量区，显示当前拥有能量数，释放卡牌都会消耗对应的能量值。",
      "这里是换牌区，游戏中，点击换牌，可将卡牌区的卡牌随机更换。",
      "这里是卡牌区，可以将卡牌拖到到首领周围的释放区里进行释放。",
      "这里是召唤塔，放入英雄卡牌可以持续召唤对应英雄。",
      "召唤的英雄会持续掉血，并且会自动向敌方首领移动。",
      "请将右边的英雄卡牌，拖动放到召唤塔上，开始召唤英雄。",
      "敌方即将出现，释放卡牌区的卡牌，进行战斗。",
      "敌方已出现，击败敌方首领，将取得最终胜利，开始迎战吧！",
      "随着战斗的进程，四周会出现毒雾，毒雾会造成持续减血伤害，快移动到中心位置，躲避毒物伤害。",
      "恭喜你，您已经掌握了战斗技巧，快去开始新的战斗吧！",
  };
  return texts;
}

}  // namespace tutorialtest
