// The drawn captions (TLabel3D, ShadowLabel) as assistive technology sees
// them: labels whose text is their caption, which a screen reader reads
// with the window that holds them. (A plain widget would show as a filler,
// which screen readers pass over.)
#pragma once

namespace kassando::controls {

// Once per program; each caption's constructor asks it.
void installCaptionAccessible();

} // namespace kassando::controls
