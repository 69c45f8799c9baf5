#include "economy/MenuHooks.h"

#include "platform/core/AppStatics.h"

namespace ms {

namespace {
const AppStatics::Reset resetMenuHooks{[] { MenuHooks::Current() = {}; }};
}  // namespace

MenuHooks& MenuHooks::Current() {
  static MenuHooks hooks;
  return hooks;
}

}  // namespace ms
