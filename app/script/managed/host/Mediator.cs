namespace Ostrelle.Host
{
    // A screen's presenter: it names the notifications it wants and handles
    // them. Registered with Facade under its name; the host asks by name
    // whether one is registered.
    public abstract class Mediator
    {
        readonly string m_name;

        protected Mediator(string name, object viewComponent)
        {
            m_name = name;
            ViewComponent = viewComponent;
        }

        public virtual string MediatorName
        {
            get { return m_name; }
        }

        public object ViewComponent { get; set; }

        public virtual string[] ListNotificationInterests()
        {
            return new string[0];
        }

        public virtual void HandleNotification(INotification notification)
        {
        }

        public virtual void OnRegister()
        {
        }

        public virtual void OnRemove()
        {
        }
    }
}
