// The engine's working position: the shared board core plus what the search needs on top of it,
// kept incrementally across make and unmake: material and piece-square sums, piece counts, and a
// stack of the game and search moves with their keys and checks for repetition rulings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "position/board.h"

namespace vestra {

using position::Move;

// Outcome of a repeated position for the side to move, by the rules library's rulings on
// perpetual check and chase.
enum class Repetition { kNone, kDraw, kWin, kLoss };

class SearchBoard {
public:
    SearchBoard();

    // Sets the position from a FEN; returns false and keeps the current position when malformed.
    bool SetFen(std::string_view fen);

    // Makes mv if it is pseudo-legal and does not leave the mover's king attacked; returns false
    // with the board unchanged otherwise. Pass only generated moves or checked moves: the
    // source square must hold a piece of the side to move.
    bool MakeLegal(Move mv);
    void Unmake();
    // Passes the turn; the caller makes sure the side to move is not in check.
    void MakeNull();
    void UnmakeNull();

    const position::Board& Board() const { return board_; }
    int Side() const { return board_.side; }
    std::uint64_t Key() const { return board_.key; }
    // The key after mv, so the hash entry can be fetched while the move is being made.
    std::uint64_t KeyAfter(Move mv) const;
    bool InCheck() const { return stack_.back().givesCheck; }
    // Moves made since the position was set (game moves and search moves).
    int Plies() const { return static_cast<int>(stack_.size()) - 1; }
    // Consecutive moves without a capture that end at the current position.
    int ReversiblePlies() const { return stack_.back().reversible; }
    Move LastMove() const { return stack_.back().move; }
    int LastCaptured() const { return stack_.back().captured; }

    int PieceSquareSum(int side) const { return pst_[side]; }
    int Count(int side, int kind) const { return counts_[side][kind]; }
    // Rook, knight and cannon count of a side: the pieces that can force anything.
    int Attackers(int side) const {
        return counts_[side][position::kRook] + counts_[side][position::kKnight] +
               counts_[side][position::kCannon];
    }

    // Repetition ruling of the current position against the positions since the last capture.
    Repetition CheckRepetition() const;

private:
    struct Undo {
        Move move = 0;
        int captured = 0;
        std::uint64_t key = 0;  // key after the move
        bool givesCheck = false;
        int reversible = 0;
        int pst[2] = {0, 0};  // sums before the move
    };

    void Recount();

    position::Board board_;
    int pst_[2] = {0, 0};
    int counts_[2][7] = {};
    std::vector<Undo> stack_;  // entry 0 stands for the position as set
};

}  // namespace vestra
