// Static evaluation: material and piece-square values kept incrementally by SearchBoard, plus
// terms computed at the leaf, each with a middlegame and an endgame weight blended by how much
// attacking material is left.
#pragma once

#include <array>
#include <cstdint>

#include "position/board.h"

namespace vestra {

class SearchBoard;

inline constexpr int kPieceValue[7] = {0, 110, 110, 300, 650, 310, 35};

// A middlegame and an endgame value packed in one int, so that one running sum keeps both.
constexpr int PackScore(int mg, int eg) { return static_cast<int>(static_cast<unsigned>(eg) << 16) + mg; }
constexpr int MiddlegameOf(int s) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(s)); }
constexpr int EndgameOf(int s) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(s + 0x8000) >> 16));
}

// Material plus piece-square value of piece code pc standing on square sq, from its own side's
// point of view, packed (PackScore).
int PieceSquareValue(int pc, int sq);

// Tuned corrections on top of the hand-written square values, for the middlegame [0] and the
// endgame [1], by kind, rank counted from the piece's own back row, and file folded onto the
// king's half (0 edge .. 4 centre).
using SquareTuning = std::array<std::array<std::array<std::array<short, 5>, 10>, 7>, 2>;
// The corrections in use. The tuner changes them and then calls RebuildSquareValues; the engine
// never does.
SquareTuning& MutableSquareTuning();
void RebuildSquareValues();

enum EvalTerm {
    kTermSquares,        // material and piece-square values
    kTermMaterialPhase,  // on top of the squares: cannons gain in the middlegame, horses later
    kTermRookMobility,
    kTermKnightMobility,
    kTermCannonMobility,
    kTermHollowCannon,   // a cannon facing the king with nothing between
    kTermCentralCannon,  // a cannon facing the king over two screens, either of them pinned
    kTermPinnedHorse,    // ... when one of them is the king's own horse
    kTermBottomCannon,   // a cannon on the enemy's back rank
    kTermRookOpenFile,
    kTermCrossedPawns,   // pawns across the river against missing advisors
    kTermMissingDefenders,
    kTermPalaceIntruders,
    kTermKingDanger,     // attack units on the palace
    kTermFlank,          // attackers massed on one side of the board
    kTermThreats,        // enemy pieces attacked by cheaper ones, minor pieces by a rook
    kTermCount
};

struct EvalTrace {
    // [term][side][0: middlegame, 1: endgame], each from that side's point of view.
    std::array<std::array<std::array<int, 2>, 2>, kTermCount> terms{};
    int phase = 0;     // 0 (bare endgame) .. kMaxPhase (all attackers on the board)
    int redView = 0;   // the final score for Red, after endgame scaling
};

inline constexpr int kMaxPhase = 32;

// Middlegame and endgame weights of a term, in centipawns per unit.
struct Weight {
    int mg, eg;
};

struct EvalParams {
    Weight material[7];  // per piece by kind, on top of kPieceValue
    Weight rookMobility;  // per square beyond 8
    Weight knightMobility;  // per move beyond 4
    Weight knightNearPalace;
    Weight knightTrapped;
    Weight cannonMobility;  // per square beyond 6
    Weight hollowCannon;
    Weight centralCannon;
    Weight pinnedHorse;
    Weight bottomCannon;
    Weight bottomCannonOnKing;
    Weight rookOpenFile;
    Weight rookHalfOpenFile;
    Weight crossedPawnPerMissingAdvisor;
    Weight missingAdvisor;  // at full attack, less with fewer attackers
    Weight missingBishop;
    Weight palaceIntruder;
    Weight kingDanger;  // per unit squared, over 16, by missing defenders
    Weight flank;  // per attacker beyond the first on one flank
    Weight threatByPawn;   // per horse, cannon or rook a pawn attacks
    Weight threatByMinor;  // per rook a horse or cannon attacks
    Weight threatByRook;   // per horse or cannon a rook attacks
};
inline constexpr int kEvalParamCount = sizeof(EvalParams) / sizeof(int);

// The weights in use. The tuner changes them; the engine never does.
EvalParams& MutableEvalParams();

const char* EvalTermName(int term);

// Score of the position for the side to move, in centipawns; with trace, every term is kept.
int Evaluate(const SearchBoard& board, EvalTrace* trace = nullptr);

}  // namespace vestra
