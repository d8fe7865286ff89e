namespace Ostrelle.Host
{
    // The base of script components attached to host scene objects. The host
    // calls these lifecycle steps: Awake when the component is made, Start
    // before its first frame, Update every frame, LateUpdate after every
    // frame, OnBecameVisible / OnBecameInvisible when its object's renderer
    // turns visible or not, OnDestroy when its object goes. A script class
    // overrides what it needs; the rest does nothing.
    public abstract class Component
    {
        public SceneObject gameObject { get; internal set; }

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
}
