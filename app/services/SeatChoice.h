#pragma once
// Who plays the local seat of the battles the main screen starts: the person
// at the mouse and keyboard, or a computer player (the client's
// --computer-seat and --autoplay). Set by the program before its first
// frame; main thread.

namespace app {

class SeatChoice {
 public:
  static void SetComputer(bool computer);
  static bool Computer();
};

}  // namespace app
