/*
 * Makes a default Box2D filter, with an empty mask for a layer that meets none.
 */
#include "platform/BroadPhasePairs.h"

namespace platform {

b2Filter PairFilter(bool layerMeetsAny) {
  b2Filter filter;
  if (!layerMeetsAny) filter.maskBits = 0;
  return filter;
}

}  // namespace platform
