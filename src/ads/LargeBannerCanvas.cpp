/*
 * Explicit instantiation brings in the template's reset object, which nothing else refers to.
 */
#include "ads/LargeBannerCanvas.h"

namespace ms {

template class BannerCanvas<LargeBannerCanvas>;

}  // namespace ms
