using Ostrelle.Host;

namespace HotFix_View
{
    // The mediators the host asks for by name. Each is registered by its
    // screen's facade; until those screens have content they only carry
    // their names.
    public class AlertMediator : Mediator
    {
        public const string NAME = "AlertMediator";
        public AlertMediator(object view) : base(NAME, view) { }
    }

    public class BattleNetworkErrorMediator : Mediator
    {
        public const string NAME = "BattleNetworkErrorMediator";
        public BattleNetworkErrorMediator(object view) : base(NAME, view) { }
    }

    public class NavHelpMediator : Mediator
    {
        public const string NAME = "NavHelpMediator";
        public const string NEXT_DIALOGUE = "NavHelpMediator.NEXT_DIALOGUE";
        public NavHelpMediator(object view) : base(NAME, view) { }
    }

    // The battle load screens: the battle screen sends each its progress
    // notification, "<name>.GAME_INIT_PROGRESS".
    public abstract class BattleLoadMediatorBase : Mediator
    {
        protected BattleLoadMediatorBase(string name, object view) : base(name, view) { }

        public string ProgressNotification
        {
            get { return MediatorName + ".GAME_INIT_PROGRESS"; }
        }

        public override string[] ListNotificationInterests()
        {
            return new[] { ProgressNotification };
        }
    }

    public class Battle1V1LoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "Battle1V1LoadMediator";
        public Battle1V1LoadMediator(object view) : base(NAME, view) { }
    }

    public class BattleLoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "BattleLoadMediator";
        public BattleLoadMediator(object view) : base(NAME, view) { }
    }

    public class Battle3V3LoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "Battle3V3LoadMediator";
        public Battle3V3LoadMediator(object view) : base(NAME, view) { }
    }

    public class Battle2V2LoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "Battle2V2LoadMediator";
        public Battle2V2LoadMediator(object view) : base(NAME, view) { }
    }

    // The card help dialog of an adventure battle: made by the host with the
    // dialog's canvas and the cards to explain, then registered.
    public class AdventureCardHelpMediator : Mediator
    {
        public const string NAME = "AdventureCardHelpMediator";

        public AdventureCardHelpMediator(SceneObject canvas, object data) : base(NAME, canvas)
        {
            Data = data;
        }

        public object Data { get; private set; }
    }
}
