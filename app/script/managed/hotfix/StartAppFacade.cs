using Ostrelle.Host;

namespace HotFix_View
{
    // The first facade: made by the start scene once the script assembly has
    // loaded, stepped every frame. The update check and login will run from
    // here; until then the start screen waits for the user to enter, which
    // opens the main screen.
    public class StartAppFacade : SampleScreenFacade
    {
        public StartAppFacade(SceneObject root) : base("StartAppFacade", root)
        {
            RegisterMediator(new StartAppMediator(root));
        }
    }

    public class StartAppMediator : Mediator
    {
        public const string NAME = "StartAppMediator";
        public const string ENTER = "START_APP_ENTER";

        public StartAppMediator(object view) : base(NAME, view)
        {
        }

        public override string[] ListNotificationInterests()
        {
            return new[] { ENTER };
        }

        public override void HandleNotification(INotification notification)
        {
            if (!Native.LoadScene("MainScene", false))
                Native.LogError("StartAppMediator: the host has no scene MainScene");
        }
    }

    // The channel SDK bridge's facade: this client has no channel SDK.
    public class SDKManagerFacade : SampleScreenFacade
    {
        public SDKManagerFacade(SceneObject root) : base("SDKManagerFacade", root)
        {
        }
    }

    // The persistent heartbeat host's facade.
    public class HeartBeatFacade : SampleScreenFacade
    {
        public HeartBeatFacade(SceneObject root) : base("HeartBeatFacade", root)
        {
        }
    }
}
