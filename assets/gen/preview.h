#pragma once

#include <QString>

namespace assets {

class ContactSheet;

// Review pictures composed from the files as the client loads them, for every window size:
// each board with the opening position, the piece sets taking turns; a board-by-piece-set table
// of close-ups (both kings, a highlighted move, a fallen general) showing how each set's rim
// meets each board; and the river of every Traditional board.
void AddBoardPreviews(ContactSheet& sheet, const QString& programFolder);

}  // namespace assets
