#include "vestra/evaluate.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "vestra/geometry.h"
#include "vestra/searchboard.h"
#include "vestra/see.h"
#include "vestra/square_tuning.h"

namespace vestra {
namespace {

using namespace position;

// Piece-square values from Red's side: rank 0 is Red's back row, file 0 Red's left edge.
int RedSquareValue(int kind, int rank, int file) {
    const int centre = std::abs(file - 4);
    switch (kind) {
        case kPawn: {
            if (rank <= 4) return (rank == 4 && file % 2 == 0) ? (centre == 0 ? 8 : 3) : 0;
            if (rank == 9) return 15;  // an old pawn on the last row only guards sideways
            constexpr int kAdvance[10] = {0, 0, 0, 0, 0, 25, 40, 52, 58, 0};
            int bonus = centre <= 1 ? 18 : centre == 2 ? 8 : 0;
            return kAdvance[rank] + (rank >= 6 ? bonus : bonus / 2);
        }
        case kKnight: {
            constexpr int kRank[10] = {-12, -4, 2, 6, 10, 16, 22, 26, 18, 2};
            int v = kRank[rank] - (centre == 4 ? 16 : centre == 3 ? 4 : 0);
            // Squares from which a knight strikes into the palace.
            if ((rank == 7 || rank == 8) && (centre == 1 || centre == 2)) v += 12;
            return v;
        }
        case kRook: {
            constexpr int kRank[10] = {-6, 2, 0, 4, 10, 10, 10, 14, 16, 8};
            return kRank[rank] + (centre == 1 ? 8 : centre == 0 ? 4 : 0);
        }
        case kCannon: {
            int v = (rank >= 5 && rank <= 6) ? -6 : 0;
            if (file == 4 && rank <= 5) v += 18;  // the central cannon
            if (rank == 9) v += 6;
            if (centre == 4 && rank <= 2) v -= 4;
            return v;
        }
        case kAdvisor:
            return (rank == 1 && file == 4) ? 6 : rank == 2 ? -4 : 0;
        case kBishop:
            return (rank == 2 && file == 4) ? 6 : (centre == 4) ? -4 : rank == 4 ? -2 : 0;
        case kKing:
            return rank == 0 ? (file == 4 ? 0 : -4) : rank == 1 ? -12 : -24;
    }
    return 0;
}

SquareTuning gSquareTuning = kSquareTuning;

// Table indexed [kind][square] for a Red piece; Black uses the square mirrored top to bottom.
using SquareTables = std::array<std::array<int, 256>, 7>;
SquareTables BuildTables() {
    SquareTables t{};
    for (int kind = 0; kind < 7; ++kind)
        for (int sq = 0; sq < 256; ++sq)
            if (OnBoard(sq)) {
                const int rank = 12 - (sq >> 4), file = (sq & 15) - 3, fold = std::min(file, 8 - file);
                const int hand = kPieceValue[kind] + RedSquareValue(kind, rank, file);
                t[kind][sq] = PackScore(hand + gSquareTuning[0][kind][rank][fold],
                                        hand + gSquareTuning[1][kind][rank][fold]);
            }
    return t;
}
// Built on first use, so a square value asked for during start-up is never read unbuilt.
SquareTables& Tables() {
    static SquareTables tables = BuildTables();
    return tables;
}

constexpr int Flip(int sq) { return (sq & 15) + ((15 - (sq >> 4)) << 4); }

// The scans below step at most two ranks or files past the board's edge, so the square is
// always an index of the mailbox and needs no range check.
inline bool Inside(int sq) { return kOnBoardSquares[sq]; }

// Calls f(square) for each piece of kind still on the board for side.
template <typename F>
void ForEach(const Board& b, int side, int kind, F&& f) {
    const int base = SideBase(side);
    for (int i = kPieceSlots[kind].first; i <= kPieceSlots[kind].last; ++i)
        if (const int sq = b.pieceSquares[base + i]) f(sq);
}


// Rank counted from side's own back row, and file 0..8.
int RelativeRank(int sq, int side) { return side == kRed ? 12 - (sq >> 4) : (sq >> 4) - 3; }
int FileOf(int sq) { return (sq & 15) - 3; }

// The palace and the row in front of it.
bool InPalaceZone(int sq, int side) {
    int x = sq & 15, y = sq >> 4;
    return x >= 5 && x <= 9 && (side == kRed ? (y >= 9 && y <= 12) : (y >= 3 && y <= 6));
}

// The weights in use: by hand first, then by the tuner (see tools/tuner/README.md).
EvalParams gParams = {
    .material = {{0, 0}, {42, -47}, {27, -53}, {-11, -35}, {-3, -91}, {126, -73}, {54, 32}},
    .rookMobility = {4, 3},
    .knightMobility = {9, 1},
    .knightNearPalace = {12, -1},
    .knightTrapped = {-2, -23},
    .cannonMobility = {3, 0},
    .hollowCannon = {64, -2},
    .centralCannon = {47, 38},
    .pinnedHorse = {40, 26},
    .bottomCannon = {9, -19},
    .bottomCannonOnKing = {32, 24},
    .rookOpenFile = {25, -24},
    .rookHalfOpenFile = {6, 4},
    .crossedPawnPerMissingAdvisor = {49, 10},
    .missingAdvisor = {53, -10},
    .missingBishop = {31, -9},
    .palaceIntruder = {20, -13},
    .kingDanger = {2, 1},
    .flank = {13, 9},
    .threatByPawn = {26, 22},
    .threatByMinor = {21, 19},
    .threatByRook = {12, 20},
};
const EvalParams& P = gParams;

constexpr int kRookUnits = 4, kKnightUnits = 2, kCannonUnits = 2, kPawnUnits = 1;
constexpr int kPhaseOfKind[7] = {0, 0, 0, 2, 4, 2, 0};

// Terms of one side, blended at the end. The search's evaluations are untraced, and the
// trace test is compiled out of them.
template <bool kTraced>
struct SideScore {
    int mg = 0, eg = 0;
    EvalTrace* trace;
    int side;
    void Add(EvalTerm term, Weight w, int units) {
        mg += w.mg * units;
        eg += w.eg * units;
        if constexpr (kTraced) {
            trace->terms[term][side][0] += w.mg * units;
            trace->terms[term][side][1] += w.eg * units;
        }
    }
};

// Squares a rook (takesFirst) or cannon slides to, and whether its line or its capture reach
// the enemy palace; onTarget gets each enemy piece it could take.
template <typename OnTarget>
int SlidingMoves(const Board& b, int sq, int side, bool takesFirst, bool& hitsPalace,
                 OnTarget onTarget) {
    int moves = 0;
    for (int d : kOrth) {
        int to = sq + d;
        while (Inside(to) && b.squares[to] == 0) {
            ++moves;
            if (takesFirst && InPalace(to, side ^ 1)) hitsPalace = true;
            to += d;
        }
        if (!Inside(to)) continue;
        if (takesFirst) {
            if (SideOf(b.squares[to]) != side) ++moves, onTarget(b.squares[to]);
            if (InPalace(to, side ^ 1)) hitsPalace = true;
        } else {
            // A cannon strikes past its screen up to the next piece.
            for (to += d; Inside(to); to += d) {
                if (InPalace(to, side ^ 1)) hitsPalace = true;
                if (b.squares[to] != 0) {
                    if (SideOf(b.squares[to]) != side) onTarget(b.squares[to]);
                    break;
                }
            }
        }
    }
    return moves;
}

template <bool kTraced>
void EvaluateSide(const SearchBoard& sb, int side, SideScore<kTraced>& s) {
    const Board& b = sb.Board();
    const int enemy = side ^ 1;
    const int enemyKing = b.pieceSquares[SideBase(enemy)];
    int units = 0, attackers = 0;
    int flank[2] = {0, 0};
    auto onFlank = [&](int sq) {
        if (RelativeRank(sq, side) < 5) return;
        if (FileOf(sq) <= 3) ++flank[0];
        if (FileOf(sq) >= 5) ++flank[1];
    };

    for (int kind = kAdvisor; kind <= kPawn; ++kind)
        s.Add(kTermMaterialPhase, P.material[kind], sb.Count(side, kind));
    // Enemy pieces this side attacks with a cheaper piece, and horses and cannons a rook
    // attacks; the side to move answers one, but two are a fork.
    auto threatBy = [&s](Weight w, unsigned kinds) {
        return [&s, w, kinds](int victim) {
            if (kinds >> PieceTypeOf(victim) & 1) s.Add(kTermThreats, w, 1);
        };
    };
    constexpr unsigned kRookBit = 1u << kRook, kMinorBits = 1u << kKnight | 1u << kCannon;
    const auto minorThreat = threatBy(P.threatByMinor, kRookBit);

    // Files holding a pawn of either side, as bits by mailbox file.
    unsigned pawnFiles[2] = {0, 0};
    for (int who : {kRed, kBlack})
        ForEach(b, who, kPawn, [&](int sq) { pawnFiles[who] |= 1u << (sq & 15); });
    ForEach(b, side, kRook, [&](int sq) {
        bool hits = false;
        s.Add(kTermRookMobility, P.rookMobility,
              SlidingMoves(b, sq, side, true, hits, threatBy(P.threatByRook, kMinorBits)) - 8);
        if (hits) units += kRookUnits, ++attackers;
        const unsigned file = 1u << (sq & 15);
        if (!(pawnFiles[side] & file)) {
            const Weight open = pawnFiles[enemy] & file ? P.rookHalfOpenFile : P.rookOpenFile;
            s.Add(kTermRookOpenFile, open, 1);
        }
        onFlank(sq);
    });
    ForEach(b, side, kKnight, [&](int sq) {
        int moves = 0, near = 0;
        for (int l = 0; l < 4; ++l) {
            if (b.squares[sq + kKnightLegs[l]] != 0) continue;
            for (int to : kKnightTo[l]) {
                to += sq;
                if (!Inside(to)) continue;
                int pc = b.squares[to];
                if (pc != 0 && SideOf(pc) == side) continue;
                if (pc != 0) minorThreat(pc);
                ++moves;
                if (InPalaceZone(to, enemy)) ++near;
            }
        }
        s.Add(kTermKnightMobility, P.knightMobility, moves - 4);
        s.Add(kTermKnightMobility, P.knightNearPalace, near);
        if (moves <= 1) s.Add(kTermKnightMobility, P.knightTrapped, 1);
        if (near > 0) units += kKnightUnits, ++attackers;
        onFlank(sq);
    });
    ForEach(b, side, kCannon, [&](int sq) {
        bool hits = false;
        s.Add(kTermCannonMobility, P.cannonMobility,
              SlidingMoves(b, sq, side, false, hits, minorThreat) - 6);
        if (hits) units += kCannonUnits, ++attackers;
        if ((sq & 15) == (enemyKing & 15)) {
            const int step = enemyKing > sq ? 16 : -16;
            int screens = 0, enemyHorses = 0;
            for (int to = sq + step; to != enemyKing; to += step)
                if (const int pc = b.squares[to]) {
                    ++screens;
                    enemyHorses += SideOf(pc) == enemy && PieceTypeOf(pc) == kKnight;
                }
            // One screen would be check; with two, either screen that leaves gives check.
            if (screens == 0) {
                s.Add(kTermHollowCannon, P.hollowCannon, 1);  // the king can never step here
            } else if (screens == 2) {
                s.Add(kTermCentralCannon, P.centralCannon, 1);
                // The horse in front of its king cannot move without exposing it.
                if (enemyHorses > 0) s.Add(kTermPinnedHorse, P.pinnedHorse, 1);
            }
        }
        if (RelativeRank(sq, side) == 9) {
            s.Add(kTermBottomCannon, P.bottomCannon, 1);
            if ((sq >> 4) == (enemyKing >> 4)) {
                const int step = enemyKing > sq ? 1 : -1;
                int screens = 0;
                for (int to = sq + step; to != enemyKing; to += step) screens += b.squares[to] != 0;
                if (screens == 2) s.Add(kTermBottomCannon, P.bottomCannonOnKing, 1);
            }
        }
        onFlank(sq);
    });
    int crossed = 0;
    const auto pawnThreat = threatBy(P.threatByPawn, kRookBit | kMinorBits);
    auto pawnAttacks = [&](int to) {
        if (Inside(to) && b.squares[to] != 0 && SideOf(b.squares[to]) != side)
            pawnThreat(b.squares[to]);
    };
    ForEach(b, side, kPawn, [&](int sq) {
        pawnAttacks(sq + (side == kRed ? -16 : 16));
        if (RelativeRank(sq, side) < 5) return;
        pawnAttacks(sq - 1);
        pawnAttacks(sq + 1);
        ++crossed;
        if (RelativeRank(sq, side) >= 6 && FileOf(sq) >= 2 && FileOf(sq) <= 6) units += kPawnUnits;
    });
    const int enemyAdvisors = sb.Count(enemy, kAdvisor), enemyBishops = sb.Count(enemy, kBishop);
    s.Add(kTermCrossedPawns, P.crossedPawnPerMissingAdvisor, crossed * (2 - enemyAdvisors));

    // The enemy's palace under attack: the penalty counts against the enemy, so it is added
    // here to this side as a bonus.
    const int enemyAttack = 2 * sb.Count(side, kRook) + sb.Count(side, kKnight) + sb.Count(side, kCannon);
    const int scale = std::min(enemyAttack, 6);
    const int missingMg = P.missingAdvisor.mg * (2 - enemyAdvisors) + P.missingBishop.mg * (2 - enemyBishops);
    const int missingEg = P.missingAdvisor.eg * (2 - enemyAdvisors) + P.missingBishop.eg * (2 - enemyBishops);
    s.Add(kTermMissingDefenders, {missingMg * scale / 6, missingEg * scale / 6}, 1);
    for (int kind : {kKnight, kRook})
        ForEach(b, side, kind, [&](int sq) {
            if (InPalaceZone(sq, enemy)) s.Add(kTermPalaceIntruders, P.palaceIntruder, 1);
        });
    if (attackers >= 2)
        s.Add(kTermKingDanger, P.kingDanger,
              units * units * (4 + (2 - enemyAdvisors) + (2 - enemyBishops)) / 16);
    const int massed = std::max(flank[0], flank[1]);
    if (massed >= 2) s.Add(kTermFlank, P.flank, massed - 1);

}

}  // namespace

EvalParams& MutableEvalParams() { return gParams; }
SquareTuning& MutableSquareTuning() { return gSquareTuning; }
void RebuildSquareValues() { Tables() = BuildTables(); }

const char* EvalTermName(int term) {
    static const char* const kNames[kTermCount] = {
        "material and squares", "material by phase", "rook mobility", "horse mobility",
        "cannon mobility",      "hollow cannon",             "central cannon", "pinned central horse",
        "bottom cannon",        "rook on open file",         "crossed pawns",  "missing defenders",
        "palace intruders",     "king danger",               "massed flank",   "threats"};
    return kNames[term];
}

int PieceSquareValue(int pc, int sq) {
    int kind = PieceTypeOf(pc);
    return Tables()[kind][SideOf(pc) == kRed ? sq : Flip(sq)];
}

int Evaluate(const SearchBoard& sb, EvalTrace* trace) {
    const Board& b = sb.Board();
    int phase = 0;
    for (int kind : {kKnight, kRook, kCannon})
        phase += kPhaseOfKind[kind] * (sb.Count(kRed, kind) + sb.Count(kBlack, kind));
    phase = std::min(phase, kMaxPhase);
    int blended[2];
    for (int side = 0; side < 2; ++side) {
        SideScore<false> s{0, 0, trace, side};
        if (trace) {
            SideScore<true> traced{0, 0, trace, side};
            EvaluateSide(sb, side, traced);
            s.mg = traced.mg;
            s.eg = traced.eg;
        } else {
            EvaluateSide(sb, side, s);
        }
        const int squares = sb.PieceSquareSum(side);
        const int mg = s.mg + MiddlegameOf(squares), eg = s.eg + EndgameOf(squares);
        blended[side] = (mg * phase + eg * (kMaxPhase - phase)) / kMaxPhase;
        if (trace) trace->terms[kTermSquares][side] = {MiddlegameOf(squares), EndgameOf(squares)};
    }
    int red = blended[kRed] - blended[kBlack];
    // A side left with nothing that can cross the river cannot win.
    auto canWin = [&](int side) { return sb.Attackers(side) > 0 || sb.Count(side, kPawn) > 0; };
    if (red > 0 && !canWin(kRed)) red /= 8;
    if (red < 0 && !canWin(kBlack)) red /= 8;
    if (trace) {
        trace->phase = phase;
        trace->redView = red;
    }
    return b.side == kRed ? red : -red;
}

}  // namespace vestra
