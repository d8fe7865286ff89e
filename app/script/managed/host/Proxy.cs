namespace Ostrelle.Host
{
    // Data a screen shares with others, registered with Facade under its name.
    public abstract class Proxy
    {
        readonly string m_name;

        protected Proxy(string name, object data)
        {
            m_name = name;
            Data = data;
        }

        public virtual string ProxyName
        {
            get { return m_name; }
        }

        public object Data { get; set; }

        public virtual void OnRegister()
        {
        }

        public virtual void OnRemove()
        {
        }
    }
}
