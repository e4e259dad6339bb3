#pragma once

// The program's logo, the About window's picture and the icons' art.

#include "assets/pictures.h"

namespace rudder::assets {

// The logo as a picture of vector strokes, 47 by 51 pixels.
Picture logoPicture();

} // namespace rudder::assets
