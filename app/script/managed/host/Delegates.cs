namespace Ostrelle.Host
{
    // Delegate types the host invokes: scripts hand delegates of these types
    // to host services (widgets, tweens, sockets, dialogs), and the host calls
    // them through their Invoke method.
    public delegate void UIAction();
    public delegate void UIAction<T0>(T0 arg0);
    public delegate void UIAction<T0, T1>(T0 arg0, T1 arg1);
    public delegate void TweenCallback();
    public delegate void TcpInited(bool successed);
    public delegate void TcpReceiveData(System.IO.Stream data);
    public delegate void AlertCallBack();
    public delegate int ScriptComparison(object left, object right);
}
