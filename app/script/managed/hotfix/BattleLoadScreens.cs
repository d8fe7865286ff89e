using Ostrelle.Host;

namespace HotFix_View
{
    // The battle's loading screens, one per kind of room, each opened beside
    // the battle scene: the facade registers the screen's loading mediator,
    // lowers the server-link indicator raised for it, and tells the battle
    // screen that the loader is ready ("LOADDER_INIT_SUCCESSED") once the
    // battle screen's mediator is there to hear it.
    public abstract class BattleLoadScreenFacade : SampleScreenFacade
    {
        readonly string m_mediator;
        bool m_ready;

        protected BattleLoadScreenFacade(string name, SceneObject root, BattleLoadMediatorBase mediator)
            : base(name, root)
        {
            m_mediator = mediator.MediatorName;
            RegisterMediator(mediator);
            LoadingManager.Close(mediator.Scene);
        }

        public override void OnUpdate()
        {
            base.OnUpdate();
            if (m_ready || !HasMediator("BattleMediator"))
                return;
            m_ready = true;
            Native.Log(m_mediator + ": LOADDER_INIT_SUCCESSED");
            SendNotification("LOADDER_INIT_SUCCESSED");
        }

        public override void OnRemove()
        {
            base.OnRemove();
            RemoveMediator(m_mediator);
        }
    }

    public class Battle1V1LoadFacade : BattleLoadScreenFacade
    {
        public Battle1V1LoadFacade(SceneObject root)
            : base("Battle1V1LoadFacade", root, new Battle1V1LoadMediator(root)) { }
    }

    public class BattleLoadFacade : BattleLoadScreenFacade
    {
        public BattleLoadFacade(SceneObject root) : base("BattleLoadFacade", root, new BattleLoadMediator(root)) { }
    }

    public class Battle3V3LoadFacade : BattleLoadScreenFacade
    {
        public Battle3V3LoadFacade(SceneObject root)
            : base("Battle3V3LoadFacade", root, new Battle3V3LoadMediator(root)) { }
    }

    public class Battle2V2LoadFacade : BattleLoadScreenFacade
    {
        public Battle2V2LoadFacade(SceneObject root)
            : base("Battle2V2LoadFacade", root, new Battle2V2LoadMediator(root)) { }
    }

    // A loading screen's mediator: the battle screen sends it the loading
    // progress ("<name>.GAME_INIT_PROGRESS", a PlayerInitProgressPacket in its
    // JSON form), which it shows, and the battle's start ("<name>.CLOSE"),
    // which closes the screen's scene.
    public abstract class BattleLoadMediatorBase : Mediator
    {
        readonly SceneObject m_root;
        int m_shown = -1;

        protected BattleLoadMediatorBase(string name, object view, string scene) : base(name, view)
        {
            m_root = view as SceneObject;
            Scene = scene;
        }

        // The screen's scene.
        public string Scene { get; private set; }

        public string ProgressNotification
        {
            get { return MediatorName + ".GAME_INIT_PROGRESS"; }
        }

        public string CloseNotification
        {
            get { return MediatorName + ".CLOSE"; }
        }

        public override string[] ListNotificationInterests()
        {
            return new[] { ProgressNotification, CloseNotification };
        }

        public override void HandleNotification(INotification notification)
        {
            if (notification.Name == ProgressNotification)
            {
                int progress = Progress(notification.Body as string);
                if (progress == m_shown)
                    return;
                m_shown = progress;
                Ui.SetText(m_root, "lblProgress", progress + "%");
                Native.Log(MediatorName + ": progress " + progress);
            }
            else if (notification.Name == CloseNotification)
            {
                Native.Log(MediatorName + ": the battle begins");
                Native.UnloadScene(Scene);
            }
        }

        // The first player's progress of the packet's JSON form; 0 when it
        // has none (a zero is left out of that form).
        public static int Progress(string packet)
        {
            if (packet == null)
                return 0;
            int at = packet.IndexOf("\"progress\"");
            if (at < 0)
                return 0;
            at = packet.IndexOf(':', at);
            if (at < 0)
                return 0;
            int value = 0;
            bool negative = false;
            for (++at; at < packet.Length && packet[at] == ' '; ++at) { }
            if (at < packet.Length && packet[at] == '-')
            {
                negative = true;
                ++at;
            }
            for (; at < packet.Length && char.IsDigit(packet[at]) && value < 100000; ++at)
                value = value * 10 + (packet[at] - '0');
            return negative ? -value : value;
        }
    }

    public class Battle1V1LoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "Battle1V1LoadMediator";
        public Battle1V1LoadMediator(object view) : base(NAME, view, "Battle1V1LoadScene") { }
    }

    public class BattleLoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "BattleLoadMediator";
        public BattleLoadMediator(object view) : base(NAME, view, "BattleLoadScene") { }
    }

    public class Battle3V3LoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "Battle3V3LoadMediator";
        public Battle3V3LoadMediator(object view) : base(NAME, view, "Battle3V3LoadScene") { }
    }

    public class Battle2V2LoadMediator : BattleLoadMediatorBase
    {
        public const string NAME = "Battle2V2LoadMediator";
        public Battle2V2LoadMediator(object view) : base(NAME, view, "Battle2V2LoadScene") { }
    }
}
