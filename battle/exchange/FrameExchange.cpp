/*
 * Keeps the process's current exchange in one function-local static, created as a local exchange
 * on first use and replaced by Install.
 */
#include "battle/exchange/FrameExchange.h"

#include "battle/exchange/LocalFrameExchange.h"

namespace HotFix_Common {
namespace {

std::shared_ptr<IFrameExchange>& current() {
  static std::shared_ptr<IFrameExchange> exchange = std::make_shared<LocalFrameExchange>();
  return exchange;
}

}  // namespace

// The reference does not keep the exchange alive; a caller that may outlast an Install needs
// CurrentShared.
IFrameExchange& FrameExchange::Current() { return *current(); }

std::shared_ptr<IFrameExchange> FrameExchange::CurrentShared() { return current(); }

void FrameExchange::Install(std::shared_ptr<IFrameExchange> exchange) {
  current() = exchange ? std::move(exchange) : std::make_shared<LocalFrameExchange>();
}

}  // namespace HotFix_Common
