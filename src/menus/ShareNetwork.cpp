#include "menus/ShareNetwork.h"

#include "platform/Engine.h"

namespace ms {

void ShareNetwork::shareText() { engine().services().ShareText(link); }

const HandlerTable& ShareNetwork::handlers() const {
  static const HandlerTable table = {
      MakeHandler("shareText", &ShareNetwork::shareText),
  };
  return table;
}

}  // namespace ms
