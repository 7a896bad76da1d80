// What the web backend's parts of the test driver share.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/web/WebPage.h"

namespace tk::TestDriver {

// The pixels the screen shows of an element inside its border, opaque (empty while it is not
// on screen).
TBitmap ScreenPixelsOf(web::TElement element);

} // namespace tk::TestDriver
