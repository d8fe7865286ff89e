using Ostrelle.Host;

// What the call benchmarks call: a step on an object, and a loop of host
// calls measured from inside the script.
namespace Bench
{
    public class Target
    {
        int m_total;

        public int Step(int amount)
        {
            m_total += amount;
            return m_total;
        }

        public void Tick()
        {
            ++m_total;
        }

        public static long CallHost(int count)
        {
            long sum = 0;
            for (int i = 0; i < count; ++i)
                sum += Native.FrameCount();
            return sum;
        }

        public static System.Func<int, int> Doubler()
        {
            return x => 2 * x;
        }
    }
}
