namespace Ostrelle.Host
{
    // Values the host hands to script methods and delegates.
    public struct Vector2
    {
        public float x;
        public float y;

        public Vector2(float x, float y)
        {
            this.x = x;
            this.y = y;
        }

        public override string ToString()
        {
            return "(" + x + ", " + y + ")";
        }
    }

    // A pointer event: which pointer (0 the mouse, touches from 1), where it
    // is and was pressed (window pixels, origin top-left), its move since the
    // last event, and whether it drags.
    public sealed class PointerEventData
    {
        public PointerEventData(int pointerId, float x, float y, float dx, float dy, float pressX, float pressY,
                                bool dragging)
        {
            this.pointerId = pointerId;
            position = new Vector2(x, y);
            delta = new Vector2(dx, dy);
            pressPosition = new Vector2(pressX, pressY);
            this.dragging = dragging;
        }

        public readonly int pointerId;
        public readonly Vector2 position;
        public readonly Vector2 delta;
        public readonly Vector2 pressPosition;
        public readonly bool dragging;
    }

    // An animation playing on a flipbook track, as its callbacks see it.
    public sealed class TrackEntry
    {
        public TrackEntry(string animation, bool loop, float trackTime)
        {
            Animation = animation;
            Loop = loop;
            TrackTime = trackTime;
        }

        public string Animation { get; private set; }
        public bool Loop { get; private set; }
        public float TrackTime { get; private set; }
    }

    // An event of a flipbook animation, fired when its frame starts.
    public sealed class FlipbookEvent
    {
        public FlipbookEvent(string name, int frame, float time, int intValue, float floatValue)
        {
            Name = name;
            Frame = frame;
            Time = time;
            Int = intValue;
            Float = floatValue;
        }

        public string Name { get; private set; }
        public int Frame { get; private set; }
        public float Time { get; private set; }
        public int Int { get; private set; }
        public float Float { get; private set; }
    }

    // Yielded by a script routine (Routines.Start): resume after this many
    // seconds of game time; anything else yielded resumes next frame.
    public sealed class WaitForSeconds
    {
        public WaitForSeconds(float seconds)
        {
            Seconds = seconds;
        }

        public float Seconds { get; private set; }
    }
}
