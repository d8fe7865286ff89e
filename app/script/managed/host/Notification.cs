namespace Ostrelle.Host
{
    public interface INotification
    {
        string Name { get; }
        object Body { get; }
        string Type { get; }
    }

    public sealed class Notification : INotification
    {
        public Notification(string name, object body, string type)
        {
            Name = name;
            Body = body;
            Type = type;
        }

        public string Name { get; private set; }
        public object Body { get; private set; }
        public string Type { get; private set; }

        public override string ToString()
        {
            return "Notification " + Name;
        }
    }
}
