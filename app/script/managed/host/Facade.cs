namespace Ostrelle.Host
{
    // The base of every screen facade. A facade is made by the host with the
    // screen's root object; it registers the screen's mediators and proxies.
    //
    // Mediators live on the host's notification bus, beside the host's own
    // (the battle screen's): the host asks by name whether one is registered,
    // a notification reaches every mediator that listed its name, script or
    // host, and a mediator stays registered after the facade that made it,
    // until somebody removes it. One registered under a taken name replaces
    // the old, which is told it is removed first: a reopened screen brings
    // its own. Proxies are kept by the host the same way.
    //
    // Per-frame and end methods ("OnUpdate", "OnRemove") are not declared
    // here: the host looks them up on the script class, and a facade without
    // them is simply not stepped.
    public abstract class Facade
    {
        protected Facade(SceneObject root)
        {
            Root = root;
        }

        public SceneObject Root { get; private set; }

        public static void RegisterMediator(Mediator mediator)
        {
            if (mediator != null)
                Native.RegisterMediator(mediator);
        }

        // The script mediator of that name; null when none is registered or
        // the host's own holds the name.
        public static Mediator RetrieveMediator(string name)
        {
            return Native.RetrieveMediator(name) as Mediator;
        }

        public static bool HasMediator(string name)
        {
            return Native.HasMediator(name);
        }

        public static Mediator RemoveMediator(string name)
        {
            return Native.RemoveMediator(name) as Mediator;
        }

        public static void RegisterProxy(Proxy proxy)
        {
            if (proxy != null)
                Native.RegisterProxy(proxy);
        }

        public static Proxy RetrieveProxy(string name)
        {
            return Native.RetrieveProxy(name) as Proxy;
        }

        public static bool HasProxy(string name)
        {
            return Native.RetrieveProxy(name) != null;
        }

        public static Proxy RemoveProxy(string name)
        {
            return Native.RemoveProxy(name) as Proxy;
        }

        // Reaches every mediator that listens for the name, the scripts' and
        // the host's, in the order they were registered.
        public static void SendNotification(string name, object body = null, string type = null)
        {
            Native.SendNotification(name, body, type);
        }
    }
}
