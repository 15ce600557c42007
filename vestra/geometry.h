// Steps on the 16x16 mailbox the evaluation and the check finder walk.
#pragma once

namespace vestra {

inline constexpr int kOrth[4] = {-16, 16, -1, 1};
// A horse steps over the leg next to it (kKnightLegs[l]), then on to one of two squares
// (kKnightTo[l]); a piece on the leg blocks both.
inline constexpr int kKnightLegs[4] = {-16, 16, -1, 1};
inline constexpr int kKnightTo[4][2] = {{-33, -31}, {31, 33}, {-18, 14}, {-14, 18}};

}  // namespace vestra
