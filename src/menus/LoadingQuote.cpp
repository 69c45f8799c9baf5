#include "menus/LoadingQuote.h"

#include "platform/core/Engine.h"

namespace ms {

void LoadingQuote::OnEnable() {
  if (Quotes.empty()) {
    engine().log().Warning("LoadingQuote on \"" + gameObject().name() + "\" has no quotes; nothing shown");
    return;
  }
  QuoteIndex = engine().prefs().GetInt(_QUOTE_INDEX_PP, 0);
  // A stored index past the end (the list may have been shortened) starts over at the first.
  if (QuoteIndex < 0 || static_cast<std::size_t>(QuoteIndex) >= Quotes.size()) QuoteIndex = 0;
  LoadingQuoteText->text = Quotes[static_cast<std::size_t>(QuoteIndex)];
  engine().prefs().SetInt(_QUOTE_INDEX_PP, QuoteIndex + 1);
}

const FieldTable& LoadingQuote::fields() const {
  static const FieldTable table = {
      MS_FIELD(LoadingQuote, QuoteIndex),
  };
  return table;
}

}  // namespace ms
