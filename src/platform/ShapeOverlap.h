#pragma once
// For platform sources only: it brings in Box2D.
#include <box2d/box2d.h>

namespace platform {

// Box2D's b2TestOverlap of a circle (held still, unturned) with a shape where
// `where` holds it, the same answer in a fraction of the time for the shapes
// our colliders make (see the .cpp).
bool CircleOverlaps(const b2CircleShape& circle, const b2Shape& shape, const b2Transform& where);

}  // namespace platform
