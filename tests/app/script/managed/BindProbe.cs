using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using Ostrelle.Host;

// What the registration tests host: script components, mediators, proxies,
// delegates, routines and facades that each show one rule from the host.
namespace BindProbe
{
    static class Text
    {
        public static string Of(float value)
        {
            return value.ToString(CultureInfo.InvariantCulture);
        }

        public static string Describe(object value)
        {
            if (value == null)
                return "null";
            if (value is float)
                return "System.Single " + Of((float)value);
            return value.GetType().FullName + " " + value;
        }
    }

    // --- components ---

    public class ProbeComponent : Component
    {
        public static int Constructed;
        // A field initializer runs with the constructor: it stays 0 here.
        public int Initialised = 7;
        public int Awakes;

        public ProbeComponent()
        {
            ++Constructed;
            Native.Log("ProbeComponent constructor");
        }

        public override void Awake()
        {
            ++Awakes;
            Native.Log("ProbeComponent.Awake on " + gameObject.name);
        }

        public override void Start()
        {
            Native.Log("ProbeComponent.Start");
        }

        public override void Update()
        {
            Native.Log("ProbeComponent.Update");
        }

        public override void LateUpdate()
        {
            Native.Log("ProbeComponent.LateUpdate");
        }

        public override void OnDestroy()
        {
            Native.Log("ProbeComponent.OnDestroy");
        }
    }

    public class DerivedProbe : ProbeComponent
    {
    }

    // Answers the host's optional questions and hears pointer events.
    public class LocalComponent : Component
    {
        public bool IsLocal()
        {
            return true;
        }

        public bool IsRaycastLocationValid(Vector2 screen)
        {
            return screen.x < 200;
        }

        public void OnPointerClick(PointerEventData e)
        {
            Native.Log("click #" + e.pointerId + " at " + Text.Of(e.position.x) + "," + Text.Of(e.position.y));
        }

        public void OnBeginDrag(PointerEventData e)
        {
            Native.Log("begin drag " + e.dragging);
        }

        public void OnDrag(PointerEventData e)
        {
            Native.Log("drag by " + Text.Of(e.delta.x));
        }

        public void OnEndDrag(PointerEventData e)
        {
            Native.Log("end drag");
        }
    }

    public class FailingComponent : Component
    {
        public override void Update()
        {
            throw new InvalidOperationException("update refused");
        }
    }

    public class ProbeTrigger : EventTrigger
    {
        public override void OnPointerDown(PointerEventData e)
        {
            Native.Log("trigger down");
        }

        public override void OnPointerUp(PointerEventData e)
        {
            Native.Log("trigger up");
        }

        public override void OnPointerClick(PointerEventData e)
        {
            Native.Log("trigger click");
        }

        public override void OnPointerEnter(PointerEventData e)
        {
            Native.Log("trigger enter");
        }
    }

    public abstract class AbstractComponent : Component
    {
    }

    public static class Components
    {
        public static string AddAndFind(SceneObject o)
        {
            int before = ProbeComponent.Constructed;
            ProbeComponent added = o.AddComponent<ProbeComponent>();
            return "constructed " + (ProbeComponent.Constructed - before) + ", initialised " + added.Initialised
                   + ", awakes " + added.Awakes + ", linked " + (added.gameObject.Id == o.Id)
                   + ", found " + ReferenceEquals(o.GetComponent<ProbeComponent>(), added)
                   + ", as base " + ReferenceEquals(o.GetComponent<Component>(), added)
                   + ", other " + (o.GetComponent<LocalComponent>() == null ? "none" : "found");
        }

        public static string FirstOfType(SceneObject o)
        {
            ProbeComponent first = o.AddComponent<ProbeComponent>();
            DerivedProbe second = o.AddComponent<DerivedProbe>();
            return "probe is first " + ReferenceEquals(o.GetComponent<ProbeComponent>(), first)
                   + ", derived found " + ReferenceEquals(o.GetComponent<DerivedProbe>(), second);
        }

        public static string HostType(SceneObject o)
        {
            bool before = o.GetComponent<TestUnitIsLocal>() == null;
            TestUnitIsLocal added = o.AddComponent<TestUnitIsLocal>();
            TestUnitIsLocal found = o.GetComponent<TestUnitIsLocal>();
            return "none before " + before + ", added " + (added != null) + ", found " + (found != null)
                   + ", local " + found.IsLocal();
        }

        public static string Refused(SceneObject o)
        {
            string abstractOne = o.AddComponent<AbstractComponent>() == null ? "null" : "made";
            string plain = o.AddComponent<Text2>() == null ? "null" : "made";
            return "abstract " + abstractOne + ", plain class " + plain;
        }

        public static string OnGone(SceneObject o)
        {
            try
            {
                o.AddComponent<ProbeComponent>();
                return "added";
            }
            catch (NullReferenceException e)
            {
                return "NullReferenceException: " + e.Message;
            }
        }

        public static void AddLocal(SceneObject o)
        {
            o.AddComponent<LocalComponent>();
        }

        public static void AddTrigger(SceneObject o)
        {
            o.AddComponent<ProbeTrigger>();
        }

        public static void AddFailing(SceneObject o)
        {
            o.AddComponent<FailingComponent>();
        }
    }

    public class Text2
    {
    }

    // --- delegates ---

    public class Named
    {
        public Named(string name)
        {
            Name = name;
        }

        public string Name { get; private set; }
    }

    public static class Delegates
    {
        public static void Listen(SceneObject slider, SceneObject button)
        {
            Slider.AddListener(slider.Id, (UIAction<float>)(v => Native.Log("slider " + Text.Of(v))));
            Button.AddListener(button.Id, (UIAction)(() => Native.Log("button clicked")));
        }

        // System.Action takes the place of the host's action(): the same signature.
        public static void ListenWithAction(SceneObject button)
        {
            Button.AddListener(button.Id, (Action)(() => Native.Log("action clicked")));
        }

        public static void ListenWrong(SceneObject button)
        {
            Button.AddListener(button.Id, (UIAction<int>)(i => Native.Log("wrong " + i)));
        }

        public static void Tween(SceneObject o)
        {
            Tweens.LocalMove(o.Id, 1, 2, 3, 0.5f, (TweenCallback)(() => Native.Log("tween done")));
        }

        public static void ThrowingTween(SceneObject o)
        {
            Tweens.Scale(o.Id, 2, 2, 2, 0.25f, (TweenCallback)(() => { throw new InvalidOperationException("tween refused"); }));
        }

        public static bool Flip(SceneObject o, string animation)
        {
            return Flipbook.SetAnimation(o.Id, 0, animation, false,
                (TrackEntryDelegate)(e => Native.Log("complete " + e.Animation + " loop " + e.Loop)),
                (TrackEntryEventDelegate)((e, ev) => Native.Log("event " + ev.Name + " " + ev.Int + " in " + e.Animation)));
        }

        public static void Alert(string text)
        {
            AlertRequest.Show(1, (AlertCallBack)(() => Native.Log("ok " + text)), text, "", "", true);
        }

        public static Delegate Receiver()
        {
            return (TcpReceiveData)(s =>
            {
                var bytes = new byte[s.Length];
                s.Read(bytes, 0, bytes.Length);
                Native.Log("received " + BitConverter.ToString(bytes));
            });
        }

        public static Delegate Inited()
        {
            return (TcpInited)(ok => Native.Log("inited " + ok));
        }

        public static Delegate ByName()
        {
            return (ScriptComparison)((a, b) => string.CompareOrdinal(((Named)a).Name, ((Named)b).Name));
        }

        public static Delegate NamedByLength()
        {
            // Script objects of the script's own type: any reference type will do.
            return (Comparison<Named>)((a, b) => a.Name.Length - b.Name.Length);
        }

        public static Delegate Counting()
        {
            return (UIAction<float>)(v => Native.Log("counted " + Text.Of(v)));
        }

        public static Named Make(string name)
        {
            return new Named(name);
        }

        public static void Queue(string what, double seconds)
        {
            Loom.QueueOnMainThread((Action)(() => Native.Log("queued " + what)), seconds);
        }
    }

    // --- mediators and proxies ---

    public class ProbeMediator : Mediator
    {
        public ProbeMediator() : base("ProbeMediator", null)
        {
        }

        public override string[] ListNotificationInterests()
        {
            return new[] { "HOST_SAYS", "SCRIPT_SAYS" };
        }

        public override void HandleNotification(INotification n)
        {
            Native.Log("heard " + n.Name + " " + Text.Describe(n.Body) + " type " + (n.Type ?? "null"));
        }

        public override void OnRegister()
        {
            Native.Log("ProbeMediator registered");
        }

        public override void OnRemove()
        {
            Native.Log("ProbeMediator removed");
        }
    }

    // The name is the script's own answer.
    public class RenamedMediator : Mediator
    {
        public RenamedMediator() : base("Plain", null)
        {
        }

        public override string MediatorName
        {
            get { return "Renamed"; }
        }
    }

    public class Payload
    {
        public Payload(int value)
        {
            Value = value;
        }

        public int Value { get; private set; }

        public override string ToString()
        {
            return "Payload " + Value;
        }
    }

    public class ProbeProxy : Proxy
    {
        public ProbeProxy(string name, object data) : base(name, data)
        {
        }

        public override void OnRegister()
        {
            Native.Log("proxy " + ProxyName + " registered");
        }

        public override void OnRemove()
        {
            Native.Log("proxy " + ProxyName + " removed");
        }
    }

    public static class Mediators
    {
        public static void Register()
        {
            Facade.RegisterMediator(new ProbeMediator());
        }

        public static void RegisterRenamed()
        {
            Facade.RegisterMediator(new RenamedMediator());
        }

        public static string Query(string name)
        {
            Mediator m = Facade.RetrieveMediator(name);
            return name + ": has " + Facade.HasMediator(name) + ", script " + (m == null ? "none" : m.GetType().Name);
        }

        public static void Send(string name, object body)
        {
            Facade.SendNotification(name, body, "probe");
        }

        public static void SendPayload(string name, int value)
        {
            Facade.SendNotification(name, new Payload(value));
        }

        public static string Remove(string name)
        {
            Mediator m = Facade.RemoveMediator(name);
            return m == null ? "none" : m.GetType().Name;
        }

        public static string Proxies()
        {
            Facade.RegisterProxy(new ProbeProxy("Scores", 3));
            Facade.RegisterProxy(new ProbeProxy("Scores", 4));
            Proxy p = Facade.RetrieveProxy("Scores");
            string found = p == null ? "none" : p.Data.ToString();
            Proxy removed = Facade.RemoveProxy("Scores");
            return "found " + found + ", removed " + (removed == null ? "none" : removed.Data.ToString())
                   + ", after " + Facade.HasProxy("Scores");
        }
    }

    // --- routines, messages, equality ---

    public static class ScriptRoutines
    {
        static IEnumerator Steps()
        {
            try
            {
                Native.Log("step 1");
                yield return null;
                Native.Log("step 2");
                yield return new WaitForSeconds(0.5f);
                Native.Log("step 3");
            }
            finally
            {
                Native.Log("routine disposed");
            }
        }

        static IEnumerator Failing()
        {
            Native.Log("failing step");
            yield return null;
            throw new InvalidOperationException("routine refused");
        }

        public static long StartSteps()
        {
            return Routines.Start(Steps());
        }

        public static long StartFailing()
        {
            return Routines.Start(Failing());
        }

        public static long StartNotAnEnumerator()
        {
            return Routines.Start(new Payload(1));
        }
    }

    public class Version : IComparable<Version>, IEquatable<Version>, IEnumerable<byte>
    {
        readonly int m_number;

        public Version(int number)
        {
            m_number = number;
        }

        public int CompareTo(Version other)
        {
            return m_number.CompareTo(other.m_number);
        }

        public bool Equals(Version other)
        {
            return other != null && other.m_number == m_number;
        }

        public IEnumerator<byte> GetEnumerator()
        {
            yield return (byte)(m_number >> 8);
            yield return (byte)m_number;
        }

        IEnumerator IEnumerable.GetEnumerator()
        {
            return GetEnumerator();
        }
    }

    // --- the shell's services ---

    public static class Services
    {
        public static string Prefs()
        {
            bool stored = Preferences.SetString("volume", "7");
            return "stored " + stored + ", volume " + Preferences.GetString("volume", "none") + ", other "
                   + Preferences.GetString("other", "none");
        }

        public static string Server(string host, int port)
        {
            return GameConfig.Save(host, port) + " " + GameConfig.TcpClient() + ":" + GameConfig.TcpPort();
        }

        public static string Battle(int playerId, string initPacket, string matched)
        {
            bool match = UDPManager.SetGameMatchedPacket(matched);
            bool init = UDPManager.Init(playerId, initPacket);
            return "match " + match + " " + UDPManager.HasMatch() + ", init " + init;
        }

        public static string Objects(SceneObject root)
        {
            long button = Native.FindSceneObject(root.Id, "Panel/Button");
            long none = Native.FindSceneObject(root.Id, "Panel/Nothing");
            var found = new SceneObject(button);
            found.SetActive(false);
            return found.name + " " + found.Alive + ", missing " + none + ", root " + Native.FindSceneObject(0, root.name);
        }

        public static void BadAlert()
        {
            AlertRequest.Show(5, null, "text", "", "", true);
        }
    }

    // --- facades of the stub tests ---

    public class QuietFacade : Facade
    {
        public QuietFacade(SceneObject root) : base(root)
        {
            Native.Log("QuietFacade constructed");
        }

        public void OnUpdate()
        {
            Native.Log("QuietFacade.OnUpdate");
        }
    }

    public class BareFacade : Facade
    {
        public BareFacade(SceneObject root) : base(root)
        {
        }
    }

    public class ThrowingFacade : Facade
    {
        public ThrowingFacade(SceneObject root) : base(root)
        {
            throw new InvalidOperationException("facade refused");
        }
    }

    public class FailingStepFacade : Facade
    {
        public FailingStepFacade(SceneObject root) : base(root)
        {
        }

        public void OnUpdate()
        {
            throw new InvalidOperationException("step refused");
        }

        public void OnRemove()
        {
            throw new InvalidOperationException("removal refused");
        }
    }
}
