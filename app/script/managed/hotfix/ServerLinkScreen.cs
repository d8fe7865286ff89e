using Ostrelle.Host;

namespace HotFix_View
{
    // The indicator that the client is talking to the server: LoadingManager's
    // canvas "ServerLinkCanvas", kept across scenes, which LoadingManager.show
    // activates. While the request wants the indicator it shows the request's
    // tip; once the request is closed it hides its canvas again (and so is no
    // longer stepped until the next show).
    public class ServerLinkFacade : SampleScreenFacade
    {
        bool m_raised;

        public ServerLinkFacade(SceneObject root) : base("ServerLinkFacade", root)
        {
        }

        public override void OnUpdate()
        {
            base.OnUpdate();
            if (LoadingManager.Showing())
            {
                if (!m_raised)
                    Native.Log("ServerLinkFacade: shown: " + LoadingManager.Tip());
                m_raised = true;
                Ui.SetText(Root, "panel/Text", LoadingManager.Tip());
            }
            else if (m_raised)
            {
                m_raised = false;
                Native.Log("ServerLinkFacade: hidden");
                Root.SetActive(false);
            }
        }
    }
}
