/*
 * Gathers the strings by which host and scripts address each other, as compile-time constants
 * without any behaviour. Names ending in _NAME are mediators' registry names, which the screen
 * services pass to HasMediator; most of the others are notifications, usually written as a
 * mediator's name, a dot and the event.
 */
#pragma once
// The names of notifications and mediators that the host and the scripts
// share. The scripts match on these exact strings, quirks included: the two
// arena names of the main menu carry the prefix "NavHelpMediator.".

#include <string_view>

namespace HotFix_Common {

// Static constexpr members are implicitly inline, so including this header is enough and no source
// file has to define them. The views point at string literals, which live as long as the program,
// so they can be kept or passed on freely.
struct NotificationConfig {
  static constexpr std::string_view UDP_INITED = "UDP_INITED";
  static constexpr std::string_view UDP_ENTER_GAME = "UDP_ENTER_GAME";
  // AlertRequest asks the registry for this name before it loads its scene. If the string differed
  // from the name the mediator registers under, an open alert would go unnoticed and a second
  // scene could be loaded.
  static constexpr std::string_view AlertMediator_NAME = "AlertMediator";
  static constexpr std::string_view ArenaMediator_MATCH_CANCEL = "ArenaMediator.MATCH_CANCEL";
  // The four battle loading families, this one, BattleLoad, Battle3V3Load and Battle2V2Load, share
  // one pattern: the mediator's name, then GAME_INIT, its PROGRESS and SUCCESSED forms, and CLOSE.
  // Keep them parallel when one changes.
  static constexpr std::string_view Battle1V1LoadMediator_NAME = "Battle1V1LoadMediator";
  static constexpr std::string_view Battle1V1LoadMediator_GAME_INIT = "Battle1V1LoadMediator.GAME_INIT";
  static constexpr std::string_view Battle1V1LoadMediator_GAME_INIT_PROGRESS =
      "Battle1V1LoadMediator.GAME_INIT_PROGRESS";
  // The spelling SUCCESSED is part of the value, so correcting it on one side alone would stop the
  // match.
  static constexpr std::string_view Battle1V1LoadMediator_GAME_INIT_SUCCESSED =
      "Battle1V1LoadMediator.GAME_INIT_SUCCESSED";
  static constexpr std::string_view Battle1V1LoadMediator_CLOSE = "Battle1V1LoadMediator.CLOSE";
  static constexpr std::string_view BattleLoadMediator_NAME = "BattleLoadMediator";
  static constexpr std::string_view BattleLoadMediator_GAME_INIT = "BattleLoadMediator.GAME_INIT";
  static constexpr std::string_view BattleLoadMediator_GAME_INIT_PROGRESS = "BattleLoadMediator.GAME_INIT_PROGRESS";
  static constexpr std::string_view BattleLoadMediator_GAME_INIT_SUCCESSED =
      "BattleLoadMediator.GAME_INIT_SUCCESSED";
  static constexpr std::string_view BattleLoadMediator_CLOSE = "BattleLoadMediator.CLOSE";
  static constexpr std::string_view Battle3V3LoadMediator_NAME = "Battle3V3LoadMediator";
  static constexpr std::string_view Battle3V3LoadMediator_GAME_INIT = "Battle3V3LoadMediator.GAME_INIT";
  static constexpr std::string_view Battle3V3LoadMediator_GAME_INIT_PROGRESS =
      "Battle3V3LoadMediator.GAME_INIT_PROGRESS";
  static constexpr std::string_view Battle3V3LoadMediator_GAME_INIT_SUCCESSED =
      "Battle3V3LoadMediator.GAME_INIT_SUCCESSED";
  static constexpr std::string_view Battle3V3LoadMediator_CLOSE = "Battle3V3LoadMediator.CLOSE";
  static constexpr std::string_view Battle2V2LoadMediator_NAME = "Battle2V2LoadMediator";
  static constexpr std::string_view Battle2V2LoadMediator_GAME_INIT = "Battle2V2LoadMediator.GAME_INIT";
  static constexpr std::string_view Battle2V2LoadMediator_GAME_INIT_PROGRESS =
      "Battle2V2LoadMediator.GAME_INIT_PROGRESS";
  static constexpr std::string_view Battle2V2LoadMediator_GAME_INIT_SUCCESSED =
      "Battle2V2LoadMediator.GAME_INIT_SUCCESSED";
  static constexpr std::string_view Battle2V2LoadMediator_CLOSE = "Battle2V2LoadMediator.CLOSE";
  // NetErrorViewRequest::Show loads nothing while a mediator of this name is registered.
  static constexpr std::string_view BattleNetworkErrorMediator_NAME = "BattleNetworkErrorMediator";
  static constexpr std::string_view Battle3V3ResultMediator_NAME = "Battle3V3ResultMediator";
  static constexpr std::string_view BattleLogResultMediator_NAME = "BattleLogResultMediator";
  static constexpr std::string_view BattleWinMediator_NAME = "BattleWinMediator";
  static constexpr std::string_view BattleLoseMediator_NAME = "BattleLoseMediator";
  static constexpr std::string_view BattleMediator_NAME = "BattleMediator";
  static constexpr std::string_view BattleMediator_LOG_SAVE_SUCCESS = "BattleMediator.LOG_SAVE_SUCCESS";
  static constexpr std::string_view QuestUpdate = "QuestUpdate";
  static constexpr std::string_view SERVICE_LINK_ERROR = "SERVICE_LINK_ERROR";
  static constexpr std::string_view LoginMediator_PLATFORM_LOGIN_SUCCESSED = "LoginMediator.PLATFORM_LOGIN_SUCCESSED";
  static constexpr std::string_view NavHelpMediator_NAME = "NavHelpMediator";
  static constexpr std::string_view NavHelpMediator_NEXT_DIALOGUE = "NavHelpMediator.NEXT_DIALOGUE";
  static constexpr std::string_view NavHelpMediator_WINDOW_OPEN = "NavHelpMediator.WINDOW_OPEN";
  static constexpr std::string_view SDKManagerMediator_NAME = "SDKManagerMediator";
  static constexpr std::string_view SDKManagerMediator_ON_LUNCH_APP_MARKET = "SDKManagerMediator.ON_LUNCH_APP_MARKET";
  // The identifier does not give the value here: the text after the dot keeps MainMediator and its
  // underscore. Use the constant instead of building the string from the name.
  static constexpr std::string_view MainMediator_PREPARE_ENTER_ARENA =
      "NavHelpMediator.MainMediator_PREPARE_ENTER_ARENA";
  static constexpr std::string_view MainMediator_ENTER_ARENA = "NavHelpMediator.MainMediator_ENTER_ARENA";
  static constexpr std::string_view ZERO_UPDATE_GAME = "ZERO_UPDATE_GAME";
};

}  // namespace HotFix_Common
