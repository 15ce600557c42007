#include "records/replay.h"

#include <memory>

#include "app/encoding.h"
#include "position/notation.h"
#include "position/vocabulary.h"

namespace records {

std::vector<std::uint16_t> RecordMoves(const PositionRecord& record) {
    std::vector<std::uint16_t> moves;
    for (int i = 1; i < record.MoveCount && i < kMoveListSize; ++i)
        moves.push_back(static_cast<std::uint16_t>(record.MoveList[i].Move & 0xFFFF));
    return moves;
}

std::vector<ReplayedPly> ReplayGame(std::span<const std::uint16_t> moves, int language,
                                    int codePage) {
    const auto script =
        language == 1 ? position::Script::kTraditional : position::Script::kSimplified;
    const bool big5 = codePage == app::kCodePageBig5;
    // The record is large (one entry per possible ply): keep it off the stack.
    auto scratch = std::make_unique<PositionRecord>();
    std::vector<ReplayedPly> plies;
    for (const std::uint16_t move : moves) {
        const int side = scratch->SideToMove;
        // The code describes the move on the board before it is made.
        std::string code = position::MoveCode(BoardOf(*scratch), move);
        std::int32_t status = 0;
        if (code.empty() || CchessTryMove(*scratch, status, move) == 0) break;
        ReplayedPly ply;
        ply.Move = move;
        ply.Chinese = position::ChineseNotation(code, side, script, big5);
        ply.Code = std::move(code);
        ply.Coord = position::MoveToCoord(move);
        plies.push_back(std::move(ply));
    }
    return plies;
}

std::string ClassifierText(const std::vector<ReplayedPly>& plies) {
    std::string text;
    for (const ReplayedPly& ply : plies) text += ply.Code;
    return text;
}

}  // namespace records
