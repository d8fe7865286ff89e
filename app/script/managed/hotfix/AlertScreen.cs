using Ostrelle.Host;

namespace HotFix_View
{
    // The alert dialog ("AlertScene", opened by AlertRequest.show): its
    // mediator reads what the request stored (text, buttons) when the dialog
    // opens; the buttons run the request's callbacks as they stand when
    // pressed, then the dialog closes when the request says so.
    public class AlertFacade : SampleScreenFacade
    {
        public AlertFacade(SceneObject root) : base("AlertFacade", root)
        {
            RegisterMediator(new AlertMediator(root));
        }

        public override void OnRemove()
        {
            base.OnRemove();
            RemoveMediator(AlertMediator.NAME);
        }
    }

    public class AlertMediator : Mediator
    {
        public const string NAME = "AlertMediator";
        public const string SCENE = "AlertScene";
        const int OkOnly = 1;

        readonly SceneObject m_root;

        public AlertMediator(object view) : base(NAME, view)
        {
            m_root = view as SceneObject;
            string text = AlertRequest.Text();
            Ui.SetText(m_root, "panel/Text", text);
            Ui.Show(m_root, "panel/btnCancel", AlertRequest.ButtonType() != OkOnly);
            Ui.OnClick(m_root, "panel/btnOk", Ok);
            Ui.OnClick(m_root, "panel/btnCancel", Cancel);
            Native.Log("AlertMediator: " + text);
        }

        void Ok()
        {
            Native.Log("AlertMediator: OK");
            AlertRequest.Confirm();
            Done();
        }

        void Cancel()
        {
            Native.Log("AlertMediator: cancel");
            AlertRequest.Cancel();
            Done();
        }

        void Done()
        {
            if (!AlertRequest.CloseWindow())
                return;
            Facade.RemoveMediator(NAME);
            Native.UnloadScene(SCENE);
        }
    }
}
