using System;
using System.Runtime.CompilerServices;
using Ostrelle.Host;

// Methods the host tests call: each exercises one way across the boundary.
namespace Probe
{
    public class Counter
    {
        int m_value;

        public Counter(int start)
        {
            m_value = start;
        }

        public Counter(string start)
        {
            m_value = int.Parse(start);
        }

        public int Add(int amount)
        {
            m_value += amount;
            return m_value;
        }

        public virtual string Describe()
        {
            return "Counter " + m_value;
        }
    }

    public class Throwing
    {
        public Throwing()
        {
            throw new InvalidOperationException("constructor refused");
        }
    }

    public static class Calls
    {
        public static int Sum(int a, int b, int c)
        {
            return a + b + c;
        }

        public static long Wide(long value)
        {
            return value * 2;
        }

        public static bool Not(bool value)
        {
            return !value;
        }

        public static double Half(double value)
        {
            return value / 2;
        }

        public static float Third(float value)
        {
            return value / 3;
        }

        public static byte Low(byte value)
        {
            return value;
        }

        public static string Echo(string text)
        {
            return text == null ? "(null)" : "echo " + text;
        }

        public static string Describe(object value)
        {
            return value == null ? "null" : value.GetType().FullName + " " + value;
        }

        public static string Room(Packet.RoomType room)
        {
            return room.ToString();
        }

        public static Packet.RoomType RoomOf(int value)
        {
            return (Packet.RoomType)value;
        }

        public static void Fail(string message)
        {
            throw new InvalidOperationException(message);
        }

        public static void FailDeep()
        {
            Level1();
        }

        static void Level1()
        {
            object missing = null;
            missing.ToString();
        }

        public static Func<int, int> Adder(int amount)
        {
            return x => x + amount;
        }

        public static UIAction<string> Logger(string prefix)
        {
            return text => Native.Log(prefix + text);
        }

        public static Action Thrower()
        {
            return () => { throw new ArgumentException("delegate refused"); };
        }

        public static Counter MakeCounter(int start)
        {
            return new Counter(start);
        }

        public static int Peek(Counter counter)
        {
            return counter.Add(0);
        }

        public static void CallEveryNative()
        {
            Native.Log("probe log");
            Native.LogError("probe error");
            Native.SendNotification("PROBE_NOTE", "body text", null);
            Native.SendNotification("PROBE_EMPTY", null, null);
            Native.Log("scene " + Native.LoadScene("ProbeScene", true) + " " + Native.LoadScene("NoScene", false));
            Native.Log("frame " + Native.FrameCount());
        }

        // A mediator that hears what the facade framework sends, so the
        // framework's delivery can be seen from the host.
        public static void RegisterListener()
        {
            Facade.RegisterMediator(new Listener());
        }

        public static void Send(string name, string body)
        {
            Facade.SendNotification(name, body);
        }
    }

    public class Listener : Mediator
    {
        public Listener() : base("ProbeListener", null)
        {
        }

        public override string[] ListNotificationInterests()
        {
            return new[] { "PROBE_HEARD" };
        }

        public override void HandleNotification(INotification notification)
        {
            Native.Log("listener heard " + notification.Name + " " + notification.Body);
        }
    }

    // Static calls that fail the way a script may: the port must log them
    // and go on.
    public static class Upload
    {
        public static void Save(int a, int b, int c, int d, Packet.RoomType room)
        {
            throw new InvalidOperationException("upload refused");
        }
    }
}
