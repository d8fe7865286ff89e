#pragma once
// What the frame exchange reads of the local player when it builds the
// operation of a send tick and the result record. The local player
// implements it and registers itself with the exchange when it is set up.

#include <cstdint>
#include <string>

namespace HotFix_Common {

struct JoystickVector {
  float x = 0.0f;
  float y = 0.0f;
};

class LocalPlayerLink {
 public:
  virtual ~LocalPlayerLink() = default;
  // The player has a hero that is not killed.
  virtual bool HasLivingHero() const = 0;
  // Player.GetStatus: the status word sent with every operation.
  virtual std::int64_t GetStatus() const = 0;
  // PlayerLocal.JoystickPosition: a unit vector or (0, 0).
  virtual JoystickVector JoystickPosition() const = 0;
  // Player.GetData: the result record, as UTF-8 text.
  virtual std::string GetData() const = 0;
};

}  // namespace HotFix_Common
