namespace Ostrelle.Host
{
    // The base of script components attached to host scene objects, made by
    // SceneObject.AddComponent<T>(): the host makes the object without
    // running its constructor, links it to its scene object, then calls
    // these lifecycle steps: Awake when the component is made, Start before
    // its first frame, Update every frame, LateUpdate after every frame,
    // OnBecameVisible / OnBecameInvisible when its object's renderer turns
    // visible or not, OnDestroy when its object goes. A script class
    // overrides what it needs; the rest does nothing.
    //
    // The host also asks a script component, when it has them: "IsLocal()"
    // (false without it), "IsRaycastLocationValid(Vector2)" (true without
    // it), "OnBeginDrag", "OnDrag", "OnEndDrag" and "OnPointerClick" (each
    // with a PointerEventData). They are not declared here: a component
    // without them keeps the host's answer.
    public abstract class Component
    {
        public SceneObject gameObject { get; private set; }

        // The host's link, made before Awake.
        internal void AttachToHost(SceneObject owner)
        {
            gameObject = owner;
        }

        public T GetComponent<T>() where T : class
        {
            return gameObject.GetComponent<T>();
        }

        public T AddComponent<T>() where T : class
        {
            return gameObject.AddComponent<T>();
        }

        public virtual void Awake()
        {
        }

        public virtual void Start()
        {
        }

        public virtual void Update()
        {
        }

        public virtual void LateUpdate()
        {
        }

        public virtual void OnBecameVisible()
        {
        }

        public virtual void OnBecameInvisible()
        {
        }

        public virtual void OnDestroy()
        {
        }
    }

    // A script component that hears its object's pointer events: the host
    // calls each method, when the script class has it, with the event.
    public abstract class EventTrigger : Component
    {
        public virtual void OnPointerClick(PointerEventData eventData)
        {
        }

        public virtual void OnPointerDown(PointerEventData eventData)
        {
        }

        public virtual void OnPointerEnter(PointerEventData eventData)
        {
        }

        public virtual void OnPointerExit(PointerEventData eventData)
        {
        }

        public virtual void OnPointerUp(PointerEventData eventData)
        {
        }

        public virtual void OnSelect(PointerEventData eventData)
        {
        }

        public virtual void OnUpdateSelected(PointerEventData eventData)
        {
        }
    }

    // The base of the host's own components as the scripts see them: what
    // AddComponent<T>() and GetComponent<T>() give for a host type T.
    public abstract class HostComponent
    {
        protected HostComponent(SceneObject owner)
        {
            gameObject = owner;
        }

        public SceneObject gameObject { get; private set; }
    }

    // The host's marker component that answers "is local" with true.
    public sealed class TestUnitIsLocal : HostComponent
    {
        public TestUnitIsLocal(SceneObject owner) : base(owner)
        {
        }

        public bool IsLocal()
        {
            return Native.UnitIsLocal(gameObject.Id);
        }
    }
}
