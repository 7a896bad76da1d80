// The web backend's help window, as the test driver reaches it.
#pragma once

#include "toolkit/web/WebPage.h"

namespace tk {

// The elements of the help window: its frame, the topic list, the scrolling
// view of the text and the canvas in it that shows the part in view.
struct TWebHelpParts {
    web::TElement Frame = 0;
    web::TElement List = 0;
    web::TElement View = 0;
    web::TElement Canvas = 0;
};

// The help window's parts, or null while there is none.
const TWebHelpParts* WebHelpParts();
// Scrolls the help text to `y` (as far as it goes) and draws it there at once; returns the
// scroll it reached.
int ScrollWebHelpTo(int y);

} // namespace tk
