#pragma once
// A loading tip that changes with every showing: the quotes follow each other in list order and
// wrap to the first after the last; the position survives scene loads and app runs in the store.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PrefKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class LoadingQuote final : public Component {
 public:
  // The store key (int, default 0) of the next quote to show.
  static inline const std::string _QUOTE_INDEX_PP{PrefKeyFields::_QUOTE_INDEX_PP};

  // --- Set by the scene ---------------------------------------------------------------------
  std::vector<std::string> Quotes;  // at least one
  std::int32_t QuoteIndex = 0;      // the index shown last plus one, as read from the store
  Ref<Text> LoadingQuoteText;

  // Every showing, the first included, shows the next quote.
  void OnEnable() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
