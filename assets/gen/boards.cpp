#include "boards.h"

#include "matte.h"
#include "writer.h"

namespace assets {
namespace {

struct BoardStyle {
    const char* file;
    bool large;  // also offered in the large window (the small and extra-large offer all)
    BoardGround (*paint)(const SizeSpec&);
};

// Menu order: the index is the stored board setting.
constexpr BoardStyle kBoards[] = {
    {"WOOD.JPG", true, OakBoard},          {"GREEN.JPG", true, GreenMarbleBoard},
    {"WHITE.JPG", true, WhiteMarbleBoard}, {"SHEET.JPG", true, PaperBoard},
    {"CANVAS.JPG", true, CanvasBoard},     {"DROPS.JPG", true, DropsBoard},
    {"QIANHONG.GIF", true, LightRedBoard}, {"XQSTUDIO.GIF", false, StudioBoard},
    {"MOVESKY.GIF", false, SkyBoard},
};

void Save(Writer& writer, const QString& name, const QImage& board) {
    if (name.endsWith(".GIF"))
        writer.Gif(name, board, false);
    else
        writer.Jpeg(name, board);
}

}  // namespace

QStringList BoardFiles(int size) {
    QStringList files;
    for (const BoardStyle& style : kBoards)
        if (size != 1 || style.large) files << style.file;
    return files;
}

std::vector<WrittenBoard> MakeBoards(Writer& writer) {
    std::vector<WrittenBoard> written;
    for (int s = 0; s < 3; ++s) {
        const SizeSpec& size = kSizes[s];
        for (const BoardStyle& style : kBoards) {
            if (s == 1 && !style.large) continue;
            const BoardGround ground = style.paint(size);
            for (const bool traditional : {false, true}) {
                QImage board = ground.image;
                DrawGrid(board, size, ground.ink, traditional);
                Save(writer,
                     QString("%1/%2%3").arg(size.folder,
                                            traditional ? kTraditionalFolder + QString("/") : "",
                                            style.file),
                     board);
                if (!traditional) written.push_back({s, style.file, PieceMatte(board, size)});
            }
        }
    }
    return written;
}

}  // namespace assets
