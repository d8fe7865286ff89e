using Ostrelle.Host;

namespace HotFix_View
{
    // The sample main screen: the user picks a room type (three against
    // three unless another is chosen) and, for an adventure, its catalogue,
    // and starts a battle against computer players.
    public class MainFacade : SampleScreenFacade
    {
        public MainFacade(SceneObject root) : base("MainFacade", root)
        {
            RegisterMediator(new MainMediator(root));
        }

        public override void OnRemove()
        {
            base.OnRemove();
            RemoveMediator(MainMediator.NAME);
        }
    }

    // The battle is one of the bundled sample battles, the battle runner's
    // own: its set-up and map description are read through the host, its
    // other seats made computer players as the runner makes them, and the battle
    // scene opens with the room's loading screen over it.
    public class MainMediator : Mediator
    {
        public const string NAME = "MainMediator";

        static readonly string[] Rooms = { "3v3", "single", "3v3treasure", "2v2", "adventure" };
        static readonly string[] RoomButtons =
            { "btnRoom3v3", "btnRoomSingle", "btnRoom3v3Treasure", "btnRoom2v2", "btnRoomAdventure" };
        static readonly string[] RoomNames = { "三对三", "单人", "三对三夺宝", "二对二", "冒险" };
        static readonly string[] LoadScenes =
            { "Battle3V3LoadScene", "Battle1V1LoadScene", "Battle3V3LoadScene", "Battle2V2LoadScene", "BattleLoadScene" };
        static readonly int[] Catalogues = { 1, 2, 3, 4, 5, 6, 99 };
        const int Adventure = 4;

        readonly SceneObject m_root;
        int m_room;
        int m_catalogue = 1;
        bool m_starting;

        public MainMediator(object view) : base(NAME, view)
        {
            m_root = view as SceneObject;
            for (int i = 0; i < Rooms.Length; ++i)
            {
                int room = i;
                Ui.OnClick(m_root, "rooms/" + RoomButtons[i], () => Choose(room));
            }
            foreach (int c in Catalogues)
            {
                int catalogue = c;
                Ui.OnClick(m_root, "catalogues/btnCatalog" + c, () => ChooseCatalogue(catalogue));
            }
            Ui.OnClick(m_root, "btnStart", StartBattle);
            ShowChoice();
        }

        public string Room
        {
            get { return m_room == Adventure ? Rooms[m_room] + m_catalogue : Rooms[m_room]; }
        }

        void Choose(int room)
        {
            m_room = room;
            ShowChoice();
        }

        void ChooseCatalogue(int catalogue)
        {
            m_catalogue = catalogue;
            ShowChoice();
        }

        void ShowChoice()
        {
            string name = RoomNames[m_room] + (m_room == Adventure ? " " + m_catalogue : "");
            Ui.SetText(m_root, "lblRoom", "房间：" + name);
            Ui.Show(m_root, "catalogues", m_room == Adventure);
            Native.Log("MainMediator: room " + Room);
        }

        void StartBattle()
        {
            if (m_starting)
                return;
            string room = Room;
            string setUp = BattleRooms.SetUp(room);
            if (string.IsNullOrEmpty(setUp))
            {
                Native.LogError("MainMediator: no bundled battle \"" + room + "\"");
                return;
            }
            int local = BattleRooms.LocalSeat(setUp);
            // The person at the mouse plays the local seat, unless the
            // client was told to seat a computer there.
            setUp = BattleRooms.WithComputers(setUp, BattleRooms.LocalSeatIsComputer() ? 0 : local);
            if (string.IsNullOrEmpty(setUp) || !UDPManager.SetGameMatchedPacket(null) || !UDPManager.Init(local, setUp)
                || !UDPManager.SetMapInfo(BattleRooms.MapInfo(room)))
                return;  // the host has said why
            m_starting = true;
            Native.Log("MainMediator: battle " + room + " for player " + local);
            string load = LoadScenes[m_room];
            LoadingManager.Show("正在进入战斗...", load);
            Native.LoadScene("BattleScene", false);
            Native.LoadScene(load, true);
        }
    }
}
