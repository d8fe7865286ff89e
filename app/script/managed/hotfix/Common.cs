using Ostrelle.Host;

namespace HotFix_Common
{
    // The frame exchange hands a battle's result here when it arrives (and
    // the battle screen when the player leaves a battle early, with zeros and
    // the adventure room type). The sample keeps no records: it logs.
    public static class BattleResultUpload
    {
        public static void Save(int opponentId, int win, int race, int opponentRace, Packet.RoomType roomType)
        {
            Native.Log("BattleResultUpload.Save opponent=" + opponentId + " win=" + win + " race=" + race
                       + " opponentRace=" + opponentRace + " room=" + roomType);
        }
    }

    // Sets the ladder badge of a player's card from the player's ladder
    // standing; the sample has no badge art, so it logs.
    public static class LadderAdUtils
    {
        public static void Set(SceneObject image, int arenaLadder, int adventure, int arenaLevel)
        {
            Native.Log("LadderAdUtils.Set " + image + " ladder=" + arenaLadder + " adventure=" + adventure
                       + " level=" + arenaLevel);
        }
    }
}
