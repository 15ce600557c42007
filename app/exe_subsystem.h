#pragma once
#include <cstdint>
#include <string>

namespace app {

inline constexpr int16_t kGraphicalSubsystem = 2;
inline constexpr int16_t kConsoleSubsystem = 3;

// The subsystem number of an executable file: for a PE file the field of its optional header
// (2 graphical, 3 console); on Linux an ELF program or "#!" script with an execute bit counts
// as a console program (3). -1 when the file is not an executable, -2 when it cannot be opened.
int16_t GetExeSubsystem(const std::string& path);

}  // namespace app
