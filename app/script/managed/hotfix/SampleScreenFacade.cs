using Ostrelle.Host;

namespace HotFix_View
{
    // What every sample screen facade does until it has content: it says
    // when it is made, stepped and removed, so the host's stubs can be seen
    // working. The per-frame step counts, so a log shows the steps in order.
    public abstract class SampleScreenFacade : Facade
    {
        readonly string m_name;
        int m_steps;

        protected SampleScreenFacade(string name, SceneObject root) : base(root)
        {
            m_name = name;
            Native.Log(m_name + " constructed");
        }

        public void OnUpdate()
        {
            ++m_steps;
            Native.Log(m_name + ".OnUpdate " + m_steps);
        }

        public void OnRemove()
        {
            Native.Log(m_name + ".OnRemove");
        }
    }
}
