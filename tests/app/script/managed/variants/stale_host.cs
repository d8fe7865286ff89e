// A start facade whose base type the shipped host assembly lacks.
namespace HotFix_View
{
    public class StartAppFacade : Ostrelle.Host.RetiredFacade
    {
        public StartAppFacade(Ostrelle.Host.SceneObject root)
        {
        }
    }
}
