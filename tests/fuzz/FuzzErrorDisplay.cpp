// The number text rules tell the error box how to read their message. The
// fuzz targets hold the rules alone, without the error box and the widgets
// it needs, so here that registration goes nowhere.
#include "platform/events/ErrorDisplay.h"

namespace kassando::platform {

void ErrorDisplay::addMessageReader(MessageReader) {}

} // namespace kassando::platform
