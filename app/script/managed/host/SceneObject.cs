using System;

namespace Ostrelle.Host
{
    // A scene object of the host as the scripts see them: an opaque handle that
    // the host hands to facade constructors and host calls. The handle carries
    // the object's generation, so a script that keeps one past the object's
    // end reaches nothing.
    public sealed class SceneObject
    {
        public readonly long Id;

        public SceneObject(long id)
        {
            Id = id;
        }

        // False once the host object is gone.
        public bool Alive
        {
            get { return Native.SceneObjectAlive(Id); }
        }

        public string name
        {
            get { return Native.SceneObjectName(Id); }
        }

        public void SetActive(bool active)
        {
            Native.SetActive(Id, active);
        }

        // A host component type gets the host's component; a script
        // component type (derived from Component) is made without its
        // constructor, attached to this object and woken (Awake).
        public T AddComponent<T>() where T : class
        {
            CheckAlive();
            return Native.AddComponent(Id, typeof(T)) as T;
        }

        // The first component of type T: the host's, or the first script
        // component whose instance is a T; null when there is none.
        public T GetComponent<T>() where T : class
        {
            CheckAlive();
            return Native.GetComponent(Id, typeof(T)) as T;
        }

        void CheckAlive()
        {
            if (!Alive)
                throw new NullReferenceException("the scene object " + this + " is gone");
        }

        public override string ToString()
        {
            return "SceneObject#" + Id;
        }
    }
}
