/*
 * Looks the hooks up in the slots of the given engine.
 */
#include "economy/MenuHooks.h"

#include "platform/core/Engine.h"

namespace ms {

MenuHooks& MenuHooks::Of(Engine& engine) { return engine.slots().Get<MenuHooks>(); }

}  // namespace ms
