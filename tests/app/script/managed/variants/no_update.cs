using Ostrelle.Host;

// A start facade without a per-frame step, and no SDK facade.
namespace HotFix_View
{
    public class StartAppFacade : Facade
    {
        public StartAppFacade(SceneObject root) : base(root)
        {
            Native.Log("StartAppFacade constructed");
        }
    }
}
