// Test seams are the process-wide settings through which a test puts a part
// of its own in place of the system's (the dialog answerer, the sound
// recorder, the locale the separators are read from...). Each seam
// registers, beside its definition, the function that puts the program's own
// behaviour back, and resetAllSeams() runs every one registered. A seam
// linked into a program is registered in it, so no list kept by hand can
// forget one.
#pragma once

#include <vector>

namespace kassando {

using SeamReset = void (*)();

namespace detail {
inline std::vector<SeamReset> &seamResets()
{
    static std::vector<SeamReset> resets;
    return resets;
}
} // namespace detail

// Returns true, to initialise a namespace-scope constant beside the seam:
//   const bool kSeamRegistered = registerSeamReset(&SoundSeam::reset);
inline bool registerSeamReset(SeamReset reset)
{
    detail::seamResets().push_back(reset);
    return true;
}

inline void resetAllSeams()
{
    for (const SeamReset reset : detail::seamResets())
        reset();
}

} // namespace kassando
