#include "vestra/searchboard.h"

#include <span>

#include "position/repetition.h"
#include "position/zobrist.h"
#include "vestra/evaluate.h"

namespace vestra {
namespace {

constexpr int kMaxCycle = 256;

constexpr std::uint64_t kSideKey = position::zobrist::kKeys.blackToMove;

}  // namespace

SearchBoard::SearchBoard() {
    stack_.reserve(2048);
    SetFen(position::kStartFen);
}

bool SearchBoard::SetFen(std::string_view fen) {
    position::Board next;
    if (!position::SetFen(next, fen)) return false;
    board_ = next;
    Recount();
    stack_.clear();
    Undo root;
    root.key = board_.key;
    root.givesCheck = position::InCheck(board_, board_.side);
    stack_.push_back(root);
    return true;
}

void SearchBoard::Recount() {
    pst_[0] = pst_[1] = 0;
    for (auto& side : counts_)
        for (int& n : side) n = 0;
    for (int pc = 16; pc < 48; ++pc) {
        int sq = board_.pieceSquares[pc];
        if (sq == 0) continue;
        int side = position::SideOf(pc);
        pst_[side] += PieceSquareValue(pc, sq);
        ++counts_[side][position::PieceTypeOf(pc)];
    }
}

std::uint64_t SearchBoard::KeyAfter(Move mv) const {
    const int src = position::Source(mv), dst = position::Destination(mv);
    const int pc = board_.squares[src], captured = board_.squares[dst];
    std::uint64_t key = board_.key ^ kSideKey ^ position::zobrist::PieceKey(pc, src) ^
                        position::zobrist::PieceKey(pc, dst);
    if (captured != 0) key ^= position::zobrist::PieceKey(captured, dst);
    return key;
}

bool SearchBoard::MakeLegal(Move mv) {
    int mover = board_.side;
    int src = position::Source(mv), dst = position::Destination(mv);
    int pc = board_.squares[src];
    Undo undo;
    undo.move = mv;
    undo.pst[0] = pst_[0];
    undo.pst[1] = pst_[1];
    const bool wasInCheck = stack_.back().givesCheck;
    int captured = position::MakeMove(board_, mv);
    if (position::LeftKingAttacked(board_, mv, wasInCheck)) {
        position::UnmakeMove(board_, mv, captured);
        return false;
    }
    pst_[mover] += PieceSquareValue(pc, dst) - PieceSquareValue(pc, src);
    if (captured != 0) {
        pst_[1 - mover] -= PieceSquareValue(captured, dst);
        --counts_[1 - mover][position::PieceTypeOf(captured)];
    }
    undo.captured = captured;
    undo.key = board_.key;
    undo.givesCheck = position::GaveCheck(board_, mv);
    undo.reversible = captured != 0 ? 0 : stack_.back().reversible + 1;
    stack_.push_back(undo);
    return true;
}

void SearchBoard::Unmake() {
    const Undo& undo = stack_.back();
    position::UnmakeMove(board_, undo.move, undo.captured);
    if (undo.captured != 0)
        ++counts_[board_.side ^ 1][position::PieceTypeOf(undo.captured)];
    pst_[0] = undo.pst[0];
    pst_[1] = undo.pst[1];
    stack_.pop_back();
}

void SearchBoard::MakeNull() {
    board_.side ^= 1;
    board_.key ^= kSideKey;
    Undo undo;
    undo.key = board_.key;
    undo.pst[0] = pst_[0];
    undo.pst[1] = pst_[1];
    undo.reversible = 0;  // no repetition is ruled across a passed turn
    stack_.push_back(undo);
}

void SearchBoard::UnmakeNull() {
    stack_.pop_back();
    board_.side ^= 1;
    board_.key ^= kSideKey;
}

Repetition SearchBoard::CheckRepetition() const {
    const int top = static_cast<int>(stack_.size()) - 1;
    const int oldest = top - stack_[top].reversible;
    for (int j = top - 4; j >= oldest; j -= 2) {
        if (stack_[j].key != board_.key) continue;
        // Moves j+1..top form the cycle; the rules library rules on checks and chases in it.
        Move cycle[kMaxCycle];
        const int length = top - j;
        if (length > kMaxCycle) return Repetition::kDraw;
        for (int i = 0; i < length; ++i) cycle[i] = stack_[j + 1 + i].move;
        switch (position::JudgeRepetitionFromEnd(board_, std::span<const Move>(cycle, length))) {
            case position::RepetitionVerdict::kWin: return Repetition::kLoss;  // for the mover
            case position::RepetitionVerdict::kLoss: return Repetition::kWin;
            case position::RepetitionVerdict::kDraw: return Repetition::kDraw;
        }
    }
    return Repetition::kNone;
}

}  // namespace vestra
