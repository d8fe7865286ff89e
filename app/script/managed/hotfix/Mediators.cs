using Ostrelle.Host;

namespace HotFix_View
{
    // Mediators the host asks for by name whose screens have no content in
    // the sample yet: they carry their names. The alert's, the network
    // error's, the loading screens' and the guided battle's dialogue live
    // with their screens.
    // The card help dialog of an adventure battle: made by the host with the
    // dialog's canvas and the cards to explain, then registered.
    public class AdventureCardHelpMediator : Mediator
    {
        public const string NAME = "AdventureCardHelpMediator";

        public AdventureCardHelpMediator(SceneObject canvas, object data) : base(NAME, canvas)
        {
            Data = data;
        }

        public object Data { get; private set; }
    }
}
