using System;
using Ostrelle.Host;

// A start facade whose constructor fails.
namespace HotFix_View
{
    public class StartAppFacade : Facade
    {
        public StartAppFacade(SceneObject root) : base(root)
        {
            throw new InvalidOperationException("start facade refused");
        }

        public void OnUpdate()
        {
            Native.Log("StartAppFacade.OnUpdate");
        }
    }
}
