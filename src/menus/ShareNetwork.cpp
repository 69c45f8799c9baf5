/*
 * Passes the text unchanged to the platform's share service, with the action and its text listed
 * in the handler and field tables.
 */
#include "menus/ShareNetwork.h"

#include "platform/core/Engine.h"

namespace ms {

void ShareNetwork::shareText() { engine().services().ShareText(link); }

const HandlerTable& ShareNetwork::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(ShareNetwork, shareText),
  };
  return table;
}

const FieldTable& ShareNetwork::fields() const {
  static const FieldTable table = {
      MS_FIELD(ShareNetwork, link),
  };
  return table;
}

}  // namespace ms
