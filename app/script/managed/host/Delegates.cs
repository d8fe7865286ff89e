namespace Ostrelle.Host
{
    // Delegate types the host invokes: scripts hand delegates to host services
    // (widgets, tweens, flipbooks, sockets, dialogs, loads) as System.Delegate,
    // and the host calls them through their Invoke method. Any delegate with
    // the signature the host calls with will do; one of another signature
    // fails with an invalid-cast error when the host calls it.
    public delegate void UIAction();
    public delegate void UIAction<T0>(T0 arg0);
    public delegate void UIAction<T0, T1>(T0 arg0, T1 arg1);
    public delegate void TweenCallback();
    public delegate void TcpInited(bool successed);
    public delegate void TcpReceiveData(System.IO.Stream data);
    public delegate void AlertCallBack();
    public delegate void NavHelpCallBack();
    public delegate int ScriptComparison(object left, object right);
    public delegate void TrackEntryDelegate(TrackEntry entry);
    public delegate void TrackEntryEventDelegate(TrackEntry entry, FlipbookEvent e);
    public delegate void SceneObjectReady(SceneObject loaded);
}
