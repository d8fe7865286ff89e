using Ostrelle.Host;

namespace HotFix_View
{
    // What every sample screen facade does, content or not: it says when it
    // is made, stepped and removed, so the host's stubs can be seen working.
    // The per-frame step counts, so a log shows the steps in order. Screens
    // with content override the step and the removal and call these first.
    public abstract class SampleScreenFacade : Facade
    {
        readonly string m_name;
        int m_steps;

        protected SampleScreenFacade(string name, SceneObject root) : base(root)
        {
            m_name = name;
            Native.Log(m_name + " constructed");
        }

        public virtual void OnUpdate()
        {
            ++m_steps;
            Native.Log(m_name + ".OnUpdate " + m_steps);
        }

        public virtual void OnRemove()
        {
            Native.Log(m_name + ".OnRemove");
        }
    }

    // The sample screens' reach into their canvas: a child by path, its
    // label, its button, whether it shows, where it stands. A child that is
    // not there is passed over without a word, so every screen also opens on
    // a bare object (the screens' generated scenes, the host's tests).
    public static class Ui
    {
        public static long Find(SceneObject root, string path)
        {
            return root == null ? 0 : Native.FindSceneObject(root.Id, path);
        }

        public static void SetText(SceneObject root, string path, string text)
        {
            long id = Find(root, path);
            if (id != 0)
                Label.SetText(id, text);
        }

        public static void OnClick(SceneObject root, string path, UIAction action)
        {
            long id = Find(root, path);
            if (id != 0)
                Button.AddListener(id, action);
        }

        public static void Place(SceneObject root, string path, float x, float y)
        {
            long id = Find(root, path);
            if (id != 0)
                Native.SetLocalPosition(id, x, y, 0);
        }

        public static void Show(SceneObject root, string path, bool shown)
        {
            long id = Find(root, path);
            if (id != 0)
                Native.SetActive(id, shown);
        }
    }
}
