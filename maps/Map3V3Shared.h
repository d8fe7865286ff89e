#pragma once
// Pieces that several game modes share with three against three: the team
// score list, the treasure side, and the exit of a local player who gave up.

#include "maps/MapObject.h"

namespace HotFix_Common {

class Map3V3Shared {
 public:
  Map3V3Shared() = delete;

  // One entry per player of every side but the treasure side: its counters,
  // its score and its troop's score (each x 10), win 1 for the winning troop
  // (-1: nobody wins), and the most valuable player of each troop marked.
  // skipCrystalPlayers leaves the crystal owners out; countTowers reports
  // the destroyed towers (else 0).
  static MapObject::Scores TeamScores(int winner, bool skipCrystalPlayers, bool countTowers);

  // A score of the result: the float value times 10, truncated. An infinite
  // or out-of-range value gives the smallest integer, as every client's
  // conversion did.
  static int ScoreTimesTen(float score);

  // The treasure side: one plain player that owns every neutral unit, in a
  // troop of its own added to the troop manager. Returns the player.
  static Player* AddTreasureSide();

  // A local player who surrendered leaves the battle (once per side found).
  static void ExitOnLocalSurrender(MapObject& map);
};

}  // namespace HotFix_Common
