using Ostrelle.Host;

// A start facade built against an assembly that is not shipped.
namespace HotFix_View
{
    public class StartAppFacade : Facade
    {
        public StartAppFacade(SceneObject root) : base(root)
        {
            Missing.Lib.Helper.Touch();
        }
    }
}
