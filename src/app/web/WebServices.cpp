/*
 * Forwards the game's device requests to the page's functions, links only once WhyNotOpened has no
 * objection, and takes both times from the system clock.
 */
#include "app/web/WebServices.h"

#include <iostream>

#include "app/LinkOpener.h"
#include "app/SystemClock.h"
#include "app/web/WebPage.h"

namespace ms {

void WebServices::OpenURL(std::string_view url) {
  if (const auto refusal = WhyNotOpened(url)) {
    std::cerr << "missionshooter: " << *refusal << '\n';
    return;
  }
  // The copy gives the page a null-terminated text, which a string_view does not promise.
  ms_page_open_url(std::string(url).c_str());
}

void WebServices::ShareText(std::string_view text) { ms_page_share(std::string(text).c_str()); }

void WebServices::MoveTaskToBack() { ms_page_leave_full_screen(); }

NetworkReachability WebServices::internetReachability() const {
  return ms_page_online() ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}

LocalDateTime WebServices::localNow() const { return SystemLocalNow(); }

std::int64_t WebServices::utcNow() const { return SystemUtcNow(); }

}  // namespace ms
