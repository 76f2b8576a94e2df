#pragma once
// For platform sources only: it brings in Box2D.
#include <box2d/box2d.h>

namespace platform {

// The filter bits a shape is given in Box2D. The contact filter asks the layer
// matrix, not these; they only tell Box2D's pair search (third_party/box2d/PATCHES.md)
// that a shape whose layer meets no layer can pair with nothing.
b2Filter PairFilter(bool layerMeetsAny);

}  // namespace platform
