// How assistive technology sees the guide: its viewer as a window named by
// its title, its browser as a document named "Guide d’utilisation de
// Kassando" whose text a screen reader reads from the caret (Qt's own
// browser shows as a label, which a screen reader reads whole at once, or
// not at all), a visual line at a time.
#pragma once

namespace kassando::platform {

// Makes the viewer and its browser answer as above; once per program.
void installGuideAccessible();

} // namespace kassando::platform
