using Ostrelle.Host;

// A script assembly without its start facade.
namespace HotFix_View
{
    public class MainFacade : Facade
    {
        public MainFacade(SceneObject root) : base(root)
        {
        }
    }
}
