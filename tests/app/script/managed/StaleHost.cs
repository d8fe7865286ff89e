// A host assembly of another build, with a base type the shipped one lacks:
// a script assembly built against it cannot complete its types.
namespace Ostrelle.Host
{
    public abstract class RetiredFacade
    {
    }
}
