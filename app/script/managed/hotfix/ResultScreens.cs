using System.Text;
using Ostrelle.Host;

namespace HotFix_View
{
    // The battle's result screens: the team rooms' table ("Battle3V3ResultScene"),
    // a replay's ("BattleLogResultScene"), the defeat screen opened over the
    // battle ("BattleLoseScene") and the victory canvas ("BattleWinSceneCanvas").
    // Each shows the last battle's scores as the host kept them and goes back
    // to the main screen with its button.
    public abstract class BattleResultFacade : SampleScreenFacade
    {
        protected BattleResultFacade(string name, SceneObject root, string title) : base(name, root)
        {
            Ui.SetText(root, "lblTitle", title);
            string scores = ScoresText();
            Ui.SetText(root, "lblScores", scores);
            foreach (string line in scores.Split('\n'))
                Native.Log(name + ": " + line);
            Ui.OnClick(root, "btnBack", Back);
        }

        // One line per player: id, kills, deaths, towers, score and whether
        // the player won; the local player marked.
        public static string ScoresText()
        {
            int count = BattleResult.Count();
            if (count == 0)
                return "没有战斗结果";
            var text = new StringBuilder("玩家    击杀    阵亡    塔    得分    胜负");
            int local = BattleResult.LocalPlayerId();
            for (int row = 0; row < count; ++row)
            {
                int player = BattleResult.Field(row, "playerId");
                text.Append('\n').Append(player == local ? "*" : " ").Append(player)
                    .Append("    ").Append(BattleResult.Field(row, "KillTimes"))
                    .Append("    ").Append(BattleResult.Field(row, "DieTimes"))
                    .Append("    ").Append(BattleResult.Field(row, "DestroyTowerTimes"))
                    .Append("    ").Append(BattleResult.Field(row, "Score"))
                    .Append("    ").Append(BattleResult.Field(row, "win") == 1 ? "胜" : "负");
            }
            return text.ToString();
        }

        static void Back()
        {
            Native.Log("BattleResult: back to the main screen");
            Native.LoadScene("MainScene", false);
        }
    }

    public class Battle3V3ResultFacade : BattleResultFacade
    {
        public Battle3V3ResultFacade(SceneObject root) : base("Battle3V3ResultFacade", root, "战斗结束") { }
    }

    public class BattleLogResultFacade : BattleResultFacade
    {
        public BattleLogResultFacade(SceneObject root) : base("BattleLogResultFacade", root, "战斗回放结束") { }
    }

    public class BattleLoseFacade : BattleResultFacade
    {
        public BattleLoseFacade(SceneObject root) : base("BattleLoseFacade", root, "失败") { }
    }

    public class BattleWinFacade : BattleResultFacade
    {
        public BattleWinFacade(SceneObject root) : base("BattleWinFacade", root, "胜利") { }
    }
}
