using Ostrelle.Host;

namespace HotFix_View
{
    // The battle's network-error screen ("BattleNetworkErrorScene", opened by
    // NetErrorViewRequest.Show): it tells the player the connection failed
    // and goes back to the main screen with its button; when the request is
    // released (NetErrorViewRequest.Hide: datagrams arrive again) after it
    // was raised, the screen closes itself.
    public class BattleNetworkErrorFacade : SampleScreenFacade
    {
        readonly BattleNetworkErrorMediator m_mediator;

        public BattleNetworkErrorFacade(SceneObject root) : base("BattleNetworkErrorFacade", root)
        {
            m_mediator = new BattleNetworkErrorMediator(root);
            RegisterMediator(m_mediator);
        }

        public override void OnUpdate()
        {
            base.OnUpdate();
            m_mediator.Watch();
        }

        public override void OnRemove()
        {
            base.OnRemove();
            RemoveMediator(BattleNetworkErrorMediator.NAME);
        }
    }

    public class BattleNetworkErrorMediator : Mediator
    {
        public const string NAME = "BattleNetworkErrorMediator";
        public const string SCENE = "BattleNetworkErrorScene";

        bool m_raised;
        bool m_closed;

        public BattleNetworkErrorMediator(object view) : base(NAME, view)
        {
            Ui.OnClick(view as SceneObject, "panel/btnBack", Back);
        }

        public void Watch()
        {
            bool on = NetErrorViewRequest.IsOn();
            if (on)
            {
                m_raised = true;
            }
            else if (m_raised && !m_closed)
            {
                Native.Log("BattleNetworkErrorMediator: the connection is back");
                Close();
            }
        }

        void Back()
        {
            Native.Log("BattleNetworkErrorMediator: back to the main screen");
            NetErrorViewRequest.Hide();
            m_closed = true;
            Facade.RemoveMediator(NAME);
            Native.LoadScene("MainScene", false);
        }

        void Close()
        {
            m_closed = true;
            Facade.RemoveMediator(NAME);
            Native.UnloadScene(SCENE);
        }
    }
}
