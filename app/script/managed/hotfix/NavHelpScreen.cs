using Ostrelle.Host;

namespace HotFix_View
{
    // The guided battle's dialogue ("NavHelpScene"): opened by the battle
    // for its first prompt, it shows the prompt the host holds and stays
    // open for the rest of the battle; each later prompt comes with the
    // notification NEXT_DIALOGUE. A touch on the dim mask dismisses a prompt
    // that is dismissed by touch; the host then runs the prompt's callback
    // and goes on with its chain.
    public class NavHelpFacade : SampleScreenFacade
    {
        public NavHelpFacade(SceneObject root) : base("NavHelpFacade", root)
        {
            RegisterMediator(new NavHelpMediator(root));
        }

        public override void OnRemove()
        {
            base.OnRemove();
            RemoveMediator(NavHelpMediator.NAME);
        }
    }

    public class NavHelpMediator : Mediator
    {
        public const string NAME = "NavHelpMediator";
        public const string NEXT_DIALOGUE = "NavHelpMediator.NEXT_DIALOGUE";

        // How far a bubble's middle may stand from the canvas's middle and
        // stay whole (the canvas is 1280 by 720, the bubble 440 by 120).
        const float BubbleX = 640 - 220 - 10;
        const float BubbleY = 360 - 60 - 10;

        readonly SceneObject m_root;
        long m_shown;  // the prompt on screen, 0 while none

        public NavHelpMediator(object view) : base(NAME, view)
        {
            m_root = view as SceneObject;
            Ui.OnClick(m_root, "mask", OnTouch);
            ShowPrompt();
        }

        public override string[] ListNotificationInterests()
        {
            return new[] { NEXT_DIALOGUE };
        }

        public override void HandleNotification(INotification notification)
        {
            if (notification.Name == NEXT_DIALOGUE)
                ShowPrompt();
        }

        // The prompt the host holds now, or nothing when none is open.
        void ShowPrompt()
        {
            m_shown = NavHelp.Serial();
            bool showing = m_shown != 0;
            bool npc = showing && NavHelp.Npc();
            Ui.Show(m_root, "mask", showing);
            Ui.Show(m_root, "npc", npc);
            Ui.Show(m_root, "bubble", showing && !npc);
            if (!showing)
                return;
            string text = NavHelp.Text();
            Ui.SetText(m_root, npc ? "npc/Text" : "bubble/Text", text);
            if (!npc && NavHelp.HasSpritePosition())
                Ui.Place(m_root, "bubble", Clamp(NavHelp.SpriteX(), BubbleX), Clamp(NavHelp.SpriteY(), BubbleY));
            Native.Log("NavHelpMediator: " + text);
        }

        void OnTouch()
        {
            if (m_shown == 0 || !NavHelp.Touch())
                return;
            long answered = m_shown;
            // The box goes at once; a next prompt comes one frame later.
            m_shown = 0;
            Ui.Show(m_root, "mask", false);
            Ui.Show(m_root, "npc", false);
            Ui.Show(m_root, "bubble", false);
            NavHelp.Dismiss(answered);
        }

        static float Clamp(float value, float limit)
        {
            return value < -limit ? -limit : value > limit ? limit : value;
        }
    }
}
