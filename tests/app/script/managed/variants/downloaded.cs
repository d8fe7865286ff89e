using Ostrelle.Host;

// The start facade of an updated copy, which says so.
namespace HotFix_View
{
    public class StartAppFacade : Facade
    {
        public StartAppFacade(SceneObject root) : base(root)
        {
            Native.Log("downloaded StartAppFacade constructed");
        }

        public void OnUpdate()
        {
        }
    }

    public class SDKManagerFacade : Facade
    {
        public SDKManagerFacade(SceneObject root) : base(root)
        {
        }
    }
}
