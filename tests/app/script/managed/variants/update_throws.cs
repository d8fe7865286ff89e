using System;
using Ostrelle.Host;

// A start facade whose every step fails until frame 20, then works.
namespace HotFix_View
{
    public class StartAppFacade : Facade
    {
        public StartAppFacade(SceneObject root) : base(root)
        {
            Native.Log("StartAppFacade constructed");
        }

        public void OnUpdate()
        {
            if (Native.FrameCount() < 20)
                throw new InvalidOperationException("step " + Native.FrameCount() + " failed");
            Native.Log("StartAppFacade.OnUpdate " + Native.FrameCount());
        }
    }

    public class SDKManagerFacade : Facade
    {
        public SDKManagerFacade(SceneObject root) : base(root)
        {
        }
    }
}
