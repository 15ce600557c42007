#pragma once
// The program's version, from the build (the project's version number): sent with every
// user-center request, compared by the version check, shown in the about box.
#include <string_view>

namespace app {

inline constexpr std::string_view kProgramVersion = LUMBROOK_VERSION;

}  // namespace app
