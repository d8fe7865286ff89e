using System;
using System.Collections.Generic;

namespace Ostrelle.Host
{
    // The base of every screen facade. A facade is made by the host with the
    // screen's root object; it registers the screen's mediators and proxies.
    // The registries are shared by the whole process: a mediator stays
    // registered after the facade that made it, until somebody removes it,
    // so other screens and the host can find it by name.
    //
    // Per-frame and end methods ("OnUpdate", "OnRemove") are not declared
    // here: the host looks them up on the script class, and a facade without
    // them is simply not stepped.
    public abstract class Facade
    {
        static readonly Registry<Mediator> s_mediators =
            new Registry<Mediator>(m => m.OnRegister(), m => m.OnRemove());
        static readonly Registry<Proxy> s_proxies = new Registry<Proxy>(p => p.OnRegister(), p => p.OnRemove());

        protected Facade(SceneObject root)
        {
            Root = root;
        }

        public SceneObject Root { get; private set; }

        public static void RegisterMediator(Mediator mediator)
        {
            if (mediator != null)
                s_mediators.Register(mediator.MediatorName, mediator);
        }

        public static Mediator RetrieveMediator(string name)
        {
            return s_mediators.Retrieve(name);
        }

        public static bool HasMediator(string name)
        {
            return s_mediators.Retrieve(name) != null;
        }

        public static Mediator RemoveMediator(string name)
        {
            return s_mediators.Remove(name);
        }

        public static void RegisterProxy(Proxy proxy)
        {
            if (proxy != null)
                s_proxies.Register(proxy.ProxyName, proxy);
        }

        public static Proxy RetrieveProxy(string name)
        {
            return s_proxies.Retrieve(name);
        }

        public static bool HasProxy(string name)
        {
            return s_proxies.Retrieve(name) != null;
        }

        public static Proxy RemoveProxy(string name)
        {
            return s_proxies.Remove(name);
        }

        // Reaches every script mediator that listens for the name, then the
        // host (the battle screen listens for some of the scripts' names).
        public static void SendNotification(string name, object body = null, string type = null)
        {
            Deliver(new Notification(name, body, type));
            Native.SendNotification(name, body == null ? null : body.ToString());
        }

        // The host's way in: reaches the script mediators only, so nothing
        // echoes back to the host.
        public static void NotifyFromHost(string name, object body)
        {
            Deliver(new Notification(name, body, null));
        }

        static void Deliver(INotification notification)
        {
            // A handler may register or remove mediators: walk a copy.
            var listeners = new List<Mediator>();
            foreach (Mediator mediator in s_mediators.Items)
            {
                string[] interests = mediator.ListNotificationInterests();
                if (interests != null && Array.IndexOf(interests, notification.Name) >= 0)
                    listeners.Add(mediator);
            }
            foreach (Mediator mediator in listeners)
                mediator.HandleNotification(notification);
        }

        // Things registered by name. One registered under a taken name
        // replaces the old, which is told it is removed first: a reopened
        // screen brings its own.
        sealed class Registry<T> where T : class
        {
            readonly Dictionary<string, T> m_items = new Dictionary<string, T>();
            readonly Action<T> m_registered;
            readonly Action<T> m_removed;

            public Registry(Action<T> registered, Action<T> removed)
            {
                m_registered = registered;
                m_removed = removed;
            }

            public IEnumerable<T> Items
            {
                get { return m_items.Values; }
            }

            public void Register(string name, T item)
            {
                Remove(name);
                m_items[name] = item;
                m_registered(item);
            }

            public T Retrieve(string name)
            {
                T item;
                return name != null && m_items.TryGetValue(name, out item) ? item : null;
            }

            public T Remove(string name)
            {
                T item = Retrieve(name);
                if (item == null)
                    return null;
                m_items.Remove(name);
                m_removed(item);
                return item;
            }
        }
    }
}
