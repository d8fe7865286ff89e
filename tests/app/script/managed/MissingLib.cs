// Compiled only to build a script assembly against; never shipped.
namespace Missing.Lib
{
    public static class Helper
    {
        public static void Touch()
        {
        }
    }
}
