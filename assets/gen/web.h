#pragma once

#include <QString>

namespace assets {

class Writer;

// Pictures the web host serves rather than the client shows, in the program folder's WEB:
// the drawn board diagrams SIMPLE.PNG and PRINT.PNG with their piece folders SIMPLE0, SIMPLE1,
// PRINT0, PRINT1 (0 Simplified, 1 Traditional characters) on the small window's grid, and
// SCREENSHOT_THUMBNAIL.GIF, the main window in miniature. The thumbnail is composed from the
// board and pieces already written to programFolder, so MakeBoards and MakePieces come first.
void MakeWebPictures(Writer& writer, const QString& programFolder);

}  // namespace assets
