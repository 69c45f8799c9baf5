/*
 * Explicitly instantiates BannerCanvas for SmallBannerCanvas, emitting its members in this
 * translation unit.
 */
#include "ads/SmallBannerCanvas.h"

namespace ms {

template class BannerCanvas<SmallBannerCanvas>;

}  // namespace ms
