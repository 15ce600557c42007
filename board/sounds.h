#pragma once
// Sound effects: SOUNDS/<name>.WAV beside the program, played in the background.
#include <functional>
#include <string_view>

namespace board {

// Starts the sound when Sounds is on and returns at once; a new sound replaces one still
// playing. A missing file gives the system's default sound.
void PlaySoundEffect(std::string_view name);

// Stops whatever is playing (shutdown).
void StopAllSounds();

// Tests: every sound that is started is also reported to the observer (empty: none).
void SetSoundObserverForTest(std::function<void(std::string_view name)> observer);
// Tests: told of every system sound given for a missing file (empty: none).
void SetBeepObserverForTest(std::function<void()> observer);

}  // namespace board
