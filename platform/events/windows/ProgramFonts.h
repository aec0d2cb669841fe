// The window font on Windows: the Liberation Sans files installed in the
// fonts folder beside the program, registered for this process only.
// Without them the program asks Windows for the family, which falls back on
// Arial, whose metrics Liberation Sans was drawn to match.
#pragma once

namespace kassando::platform {

// Needs the application object; registering twice adds nothing.
void registerProgramFonts();

} // namespace kassando::platform
