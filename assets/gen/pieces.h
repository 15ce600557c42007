#pragma once

#include <QColor>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <vector>

namespace assets {

class Writer;
struct WrittenBoard;

enum class Side { Red, Black };

// Piece types in picture order: king, advisor, bishop, knight, rook, cannon, pawn.
inline constexpr int kPieceTypes = 7;

// The character on a piece. Traditional sets tell the sides apart by character as well as by
// colour (帥 / 將, 傌 / 馬); simplified sets use the common modern forms.
QString PieceGlyph(Side side, int type, bool simplified);

// A piece is a disc standing a little proud of the board: its face is lifted by the disc's
// visible thickness, which keeps the outline inside the square picture.
struct Disc {
    explicit Disc(double size, double thickness = 0.05);
    QPointF face;
    QPointF edge;
    double radius;
};

// Draws one piece into a square of size pixels (painter units are output pixels).
using PieceDrawer = void (*)(QPainter& p, double size, Side side, int type);

void CarvedWoodPiece(QPainter& p, double size, Side side, int type);
void FinePiece(QPainter& p, double size, Side side, int type);
void GlossyPiece(QPainter& p, double size, Side side, int type);
void ComicPiece(QPainter& p, double size, Side side, int type);
void StudioPiece(QPainter& p, double size, Side side, int type);
void SkyPiece(QPainter& p, double size, Side side, int type);

// Piece folders a window size offers (index into kSizes), in menu order.
QStringList PieceFolders(int size);

// The sub-folder of a piece folder holding the set made for board file boardFile: its base
// name ("GREEN" for GREEN.JPG).
QString MattedFolder(const QString& boardFile);

// Writes the 32 pictures of every piece set of every size: the plain set in the set's folder,
// and one set per board, its soft rim blended against that board, in MattedFolder(board).
void MakePieces(Writer& writer, const std::vector<WrittenBoard>& boards);

}  // namespace assets
