namespace Ostrelle.Host
{
    // A scene object of the host as the scripts see it: an opaque handle that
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

        public override string ToString()
        {
            return "SceneObject#" + Id;
        }
    }
}
