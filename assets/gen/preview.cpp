#include "preview.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include "boards.h"
#include "contact_sheet.h"
#include "geometry.h"
#include "pieces.h"

namespace assets {
namespace {

// Opening position, top row first, as picture base names ("" for an empty point).
const char* const kOpening[10][9] = {
    {"BR", "BN", "BB", "BA", "BK", "BA", "BB", "BN", "BR"},
    {"", "", "", "", "", "", "", "", ""},
    {"", "BC", "", "", "", "", "", "BC", ""},
    {"BP", "", "BP", "", "BP", "", "BP", "", "BP"},
    {"", "", "", "", "", "", "", "", ""},
    {"", "", "", "", "", "", "", "", ""},
    {"RP", "", "RP", "", "RP", "", "RP", "", "RP"},
    {"", "RC", "", "", "", "", "", "RC", ""},
    {"", "", "", "", "", "", "", "", ""},
    {"RR", "RN", "RB", "RA", "RK", "RA", "RB", "RN", "RR"},
};

// The close-up: four points by two of the top rows, a piece on each.
const char* const kCloseUp[2][4] = {{"BK", "BN", "RCS", "RKM"}, {"RK", "BA", "OOS", "BP"}};

// Draws picture name (base name) from the folder the client would use for this board.
void Place(QPainter& p, const QDir& folder, const QString& set, const QString& board,
           const SizeSpec& size, int column, int row, const QString& name) {
    p.drawImage(kCellOrigin + column * size.pitch, kCellOrigin + row * size.pitch,
                QImage(folder.filePath(set + "/" + MattedFolder(board) + "/" + name + ".GIF")));
}

}  // namespace

void AddBoardPreviews(ContactSheet& sheet, const QString& programFolder) {
    for (int s = 0; s < 3; ++s) {
        const SizeSpec& size = kSizes[s];
        const QDir folder(programFolder + "/" + size.folder);
        const QStringList boards = BoardFiles(s), sets = PieceFolders(s);
        for (int b = 0; b < boards.size(); ++b) {
            const QString set = sets[b % sets.size()];
            QImage view(folder.filePath(boards[b]));
            QPainter p(&view);
            for (int row = 0; row < 10; ++row)
                for (int column = 0; column < 9; ++column) {
                    QString name = kOpening[row][column];
                    // The cannon's opening move, highlighted, and a lost black general.
                    if (row == 7 && column == 7) name = "OOS";
                    if (row == 7 && column == 4) name = "RCS";
                    if (row == 0 && column == 4) name = "BKM";
                    if (!name.isEmpty()) Place(p, folder, set, boards[b], size, column, row, name);
                }
            p.end();
            sheet.Add(QString("boards %1/%2 with %3").arg(size.folder, boards[b], set), view);
        }
        // Every set on every board, cut to the top left corner with a margin of board.
        const int margin = size.pitch / 4;
        const QRect cut(kCellOrigin - margin, kCellOrigin - margin, 4 * size.pitch + 2 * margin,
                        2 * size.pitch + 2 * margin);
        for (const QString& board : boards) {
            const QImage ground(folder.filePath(board));
            for (const QString& set : sets) {
                QImage view = ground.convertToFormat(QImage::Format_RGB32);
                QPainter p(&view);
                for (int row = 0; row < 2; ++row)
                    for (int column = 0; column < 4; ++column)
                        Place(p, folder, set, board, size, column, row, kCloseUp[row][column]);
                p.end();
                sheet.Add(QString("sets on boards %1/%2 on %3").arg(size.folder, set, board),
                          view.copy(cut));
            }
        }
        // The river, where the Traditional boards differ.
        const QRect river(0, kCellOrigin + 4 * size.pitch, size.boardWidth, 2 * size.pitch);
        for (const QString& board : boards)
            sheet.Add(
                QString("river %1/%2/%3").arg(size.folder, kTraditionalFolder, board),
                QImage(folder.filePath(QString(kTraditionalFolder) + "/" + board)).copy(river));
    }
}

}  // namespace assets
