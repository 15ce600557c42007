// Every file the client loads from its folder or its resources: present, of the right format
// and size, transparent where pieces need it; and the generator reproduces them byte for byte.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include "assets/resources.h"

namespace {

void EnsureApp() {
    static int argc = 1;
    static char name[] = "assets_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool once = (InitLumbrookResources(), true);
    (void)once;
}

const QString kBin = QStringLiteral(LUMBROOK_BIN_DIR) + "/";

struct SizeRow {
    const char* folder;
    int square;
    int width, height;
    QStringList boards;
    QStringList pieceSets;
};

const QList<SizeRow>& Sizes() {
    static const QList<SizeRow> rows = {
        {"IMAGES_S",
         41,
         377,
         417,
         {"WOOD.JPG", "GREEN.JPG", "WHITE.JPG", "SHEET.JPG", "CANVAS.JPG", "DROPS.JPG",
          "QIANHONG.GIF", "XQSTUDIO.GIF", "MOVESKY.GIF"},
         {"WOOD", "DELICATE", "POLISH", "COMIC", "XQSTUDIO", "MOVESKY"}},
        {"IMAGES_L",
         57,
         521,
         577,
         {"WOOD.JPG", "GREEN.JPG", "WHITE.JPG", "SHEET.JPG", "CANVAS.JPG", "DROPS.JPG",
          "QIANHONG.GIF"},
         {"WOOD", "DELICATE", "POLISH", "COMIC"}},
        {"IMAGES_X",
         73,
         665,
         737,
         {"WOOD.JPG", "GREEN.JPG", "WHITE.JPG", "SHEET.JPG", "CANVAS.JPG", "DROPS.JPG",
          "QIANHONG.GIF", "XQSTUDIO.GIF", "MOVESKY.GIF"},
         {"WOOD", "DELICATE", "POLISH", "COMIC", "XQSTUDIO", "MOVESKY"}},
    };
    return rows;
}

// Picture n of a piece set, named as the client asks for it.
QString PieceName(int n) {
    if (n == 30) return "RKM";
    if (n == 31) return "BKM";
    if (n >= 15) return PieceName(n - 15) + "S";
    if (n == 0) return "OO";
    return QString(n <= 7 ? 'R' : 'B') + QString("KABNRCP")[(n - 1) % 7];
}

QImage Load(const QString& path, const QByteArray& format) {
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), format) << path.toStdString();
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << path.toStdString() << ": "
                                 << reader.errorString().toStdString();
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(AssetTree, BoardsHaveTheirSizeAndFormat) {
    EnsureApp();
    for (const SizeRow& size : Sizes())
        for (const QString& board : size.boards)
            for (const QString& script : {"/", "/TRAD/"}) {
                const QImage image = Load(kBin + size.folder + script + board,
                                          board.endsWith(".GIF") ? "gif" : "jpeg");
                EXPECT_EQ(image.size(), QSize(size.width, size.height)) << board.toStdString();
            }
}

// The Traditional twin differs from its board in the river only, and there visibly.
TEST(AssetTree, TraditionalBoardsDifferInTheRiverOnly) {
    EnsureApp();
    for (const SizeRow& size : Sizes()) {
        const int pitch = size.square - 1;
        // Rows 4 and 5 of the grid, with the river text between them.
        const int top = 8 + 4 * pitch, bottom = 8 + 6 * pitch;
        for (const QString& board : size.boards) {
            SCOPED_TRACE((size.folder + ("/" + board)).toStdString());
            const QByteArray format = board.endsWith(".GIF") ? "gif" : "jpeg";
            const QImage simplified = Load(kBin + size.folder + "/" + board, format);
            const QImage traditional = Load(kBin + size.folder + "/TRAD/" + board, format);
            ASSERT_EQ(simplified.size(), traditional.size());
            int outside = 0, inside = 0;
            for (int y = 0; y < simplified.height(); ++y)
                for (int x = 0; x < simplified.width(); ++x) {
                    const QRgb a = simplified.pixel(x, y), b = traditional.pixel(x, y);
                    const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                  std::abs(qBlue(a) - qBlue(b));
                    if (d <= 24) continue;
                    ++(y >= top && y < bottom ? inside : outside);
                }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(inside, pitch * 2) << "the river character hardly changed";
        }
    }
}

// The plain set, and the set made for each board in the board's sub-folder.
TEST(AssetTree, PieceSetsAreTransparentSquaresOfEveryPicture) {
    EnsureApp();
    for (const SizeRow& size : Sizes())
        for (const QString& set : size.pieceSets)
            for (const QString& board : QStringList{""} + size.boards) {
                const QString folder = kBin + size.folder + "/" + set + "/" +
                                       (board.isEmpty() ? "" : board.section('.', 0, 0) + "/");
                QList<QImage> pictures;
                for (int n = 0; n < 32; ++n) {
                    const QString where = folder + PieceName(n) + ".GIF";
                    SCOPED_TRACE(where.toStdString());
                    const QImage image = Load(where, "gif");
                    ASSERT_EQ(image.size(), QSize(size.square, size.square));
                    const int mid = size.square / 2;
                    const bool highlighted = n >= 15 && n < 30;
                    const bool piece = n % 15 != 0 || n >= 30;
                    // Corners show the board unless the highlight frame sits there.
                    EXPECT_EQ(qAlpha(image.pixel(0, 0)) == 255, highlighted);
                    EXPECT_EQ(qAlpha(image.pixel(mid, mid)) == 255, piece);
                    EXPECT_EQ(qAlpha(image.pixel(mid, 3)), piece ? 255 : 0);
                    pictures << image;
                }
                // Every piece, highlight and loser picture is its own.
                QSet<QByteArray> distinct;
                for (const QImage& image : pictures)
                    distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                               image.sizeInBytes()));
                EXPECT_EQ(distinct.size(), 32) << folder.toStdString();
            }
}

// Where a piece's outermost pixels meet the board, the step in colour is what reads as a jagged
// rim: the set made for a board steps clearly less there than the plain set, on every board.
TEST(AssetTree, PiecesMadeForABoardBlendIntoIt) {
    EnsureApp();
    const auto step = [](const QImage& board, const QImage& piece, QPoint at) {
        long sum = 0, count = 0;
        const int n = piece.width();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                if (qAlpha(piece.pixel(x, y)) == 0) continue;
                const bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1 ||
                                  !qAlpha(piece.pixel(x - 1, y)) ||
                                  !qAlpha(piece.pixel(x + 1, y)) ||
                                  !qAlpha(piece.pixel(x, y - 1)) || !qAlpha(piece.pixel(x, y + 1));
                if (!edge) continue;
                const QRgb p = piece.pixel(x, y), b = board.pixel(at.x() + x, at.y() + y);
                sum += std::abs(qRed(p) - qRed(b)) + std::abs(qGreen(p) - qGreen(b)) +
                       std::abs(qBlue(p) - qBlue(b));
                ++count;
            }
        return count ? double(sum) / count : 0.0;
    };
    for (const SizeRow& size : Sizes())
        for (const QString& boardFile : size.boards) {
            const QImage board = Load(kBin + size.folder + "/" + boardFile,
                                      boardFile.endsWith(".GIF") ? "gif" : "jpeg");
            // A point away from the frame and the river: (2, 1) from the top left.
            const int pitch = size.square - 1;
            const QPoint at(8 + 2 * pitch, 8 + pitch);
            for (const QString& set : size.pieceSets)
                for (const char* name : {"RK", "BN"}) {
                    const QString folder = kBin + size.folder + "/" + set + "/";
                    const QImage plain = Load(folder + name + ".GIF", "gif");
                    const QImage matted =
                        Load(folder + boardFile.section('.', 0, 0) + "/" + name + ".GIF", "gif");
                    const double before = step(board, plain, at), after = step(board, matted, at);
                    EXPECT_LT(after, before * 0.9) << size.folder << " " << set.toStdString()
                                                   << " on " << boardFile.toStdString();
                }
        }
}

TEST(AssetTree, SoundsAreShortMono16BitPcm) {
    QSet<QByteArray> distinct;
    for (const char* name : {"NEWGAME", "CLICK", "ILLEGAL", "MOVE", "CAPTURE", "CHECK", "MOVE2",
                             "CAPTURE2", "CHECK2", "WIN", "DRAW", "LOSS"}) {
        SCOPED_TRACE(name);
        QFile file(kBin + "SOUNDS/" + name + ".WAV");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        ASSERT_GE(wav.size(), 44);
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1);   // PCM
        EXPECT_EQ(u16(22), 1);   // mono
        EXPECT_EQ(u16(34), 16);  // bits per sample
        EXPECT_EQ(wav.mid(36, 4), "data");
        ASSERT_EQ(u32(40), static_cast<quint32>(wav.size() - 44));
        const double seconds = u32(40) / 2.0 / u32(24);
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 2.5);
        int peak = 0;
        for (int at = 44; at + 1 < wav.size(); at += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<qint16>(u16(at)))));
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        distinct.insert(wav);
    }
    // The computer's sounds are related to the player's, not copies of them.
    EXPECT_EQ(distinct.size(), 12);
}

TEST(Resources, EveryPictureHasItsSizeAndFormat) {
    EnsureApp();
    struct Row {
        QString name;
        QByteArray format;
        QSize size;
    };
    QList<Row> rows = {{"advert.gif", "gif", {249, 65}}, {"advert_tc.gif", "gif", {249, 65}}};
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        rows.append({QString("icon1_%1.png").arg(side), "png", {side, side}});
    for (int side : {32, 48}) {
        rows.append({QString("icon8_%1.png").arg(side), "png", {side, side}});
        rows.append({QString("icon15_%1.png").arg(side), "png", {side, side}});
    }
    for (int side : {24, 32})
        for (const char* b : {"retract", "draw", "resign", "weibo", "next"})
            rows.append({QString("btn%1_%2.png").arg(side).arg(b), "png", {side, side}});
    for (int i = 0; i < 24; ++i) {
        const QString n = QString("portrait_%1").arg(i, 2, 10, QChar('0'));
        rows.append({n + ".jpg", "jpeg", {97, 121}});
        rows.append({n + "_gray.jpg", "jpeg", {97, 121}});
    }
    for (const Row& row : rows) {
        const QImage image = Load(":/res/" + row.name, row.format);
        EXPECT_EQ(image.size(), row.size) << row.name.toStdString();
        // Icons and button pictures stand on any background: their corners are see-through.
        if (row.format == "png") {
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << row.name.toStdString();
        }
    }
}

TEST(Resources, PortraitsAreDistinctAndTheirTwinsGrey) {
    EnsureApp();
    QList<QImage> faces;
    for (int i = 0; i < 24; ++i) {
        const QString n = QString(":/res/portrait_%1").arg(i, 2, 10, QChar('0'));
        const QImage colour = Load(n + ".jpg", "jpeg"), grey = Load(n + "_gray.jpg", "jpeg");
        int worst = 0;
        for (int y = 0; y < grey.height(); y += 3)
            for (int x = 0; x < grey.width(); x += 3) {
                const QRgb c = grey.pixel(x, y);
                worst = std::max(
                    {worst, std::abs(qRed(c) - qGreen(c)), std::abs(qGreen(c) - qBlue(c))});
            }
        EXPECT_LE(worst, 6) << n.toStdString();
        faces << colour;
    }
    for (int a = 0; a < 24; ++a)
        for (int b = a + 1; b < 24; ++b) {
            long diff = 0;
            for (int y = 0; y < 121; y += 2)
                for (int x = 0; x < 97; x += 2) {
                    const QRgb p = faces[a].pixel(x, y), q = faces[b].pixel(x, y);
                    diff += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                            std::abs(qBlue(p) - qBlue(q));
                }
            EXPECT_GT(diff / (49 * 61), 20) << "portraits " << a << " and " << b << " look alike";
        }
}

TEST(Resources, AdvertPageShowsTheStripAsALink) {
    EnsureApp();
    QFile page(":/res/advert.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("<a href=")) << html.toStdString();
    EXPECT_TRUE(html.contains("target=\"_blank\""));
    EXPECT_TRUE(html.contains("src=\"advert.gif\""));
    EXPECT_TRUE(html.contains("oncontextmenu=\"return false\""));
    EXPECT_TRUE(html.contains("overflow: hidden"));
}

TEST(Resources, TheAdvertStripHasATraditionalTwin) {
    EnsureApp();
    const QImage simplified = Load(":/res/advert.gif", "gif");
    const QImage traditional = Load(":/res/advert_tc.gif", "gif");
    EXPECT_EQ(traditional.size(), simplified.size());
    EXPECT_NE(traditional, simplified);
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Generator, ReproducesTheBuiltFilesByteForByte) {
    EnsureApp();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.start(ASSETGEN_PATH, {"--out", scratch.filePath("out"), "--res", scratch.filePath("res")});
    ASSERT_TRUE(run.waitForFinished(90000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    int compared = 0;
    for (const char* folder : {"IMAGES_S", "IMAGES_L", "IMAGES_X", "SOUNDS"}) {
        QDirIterator it(scratch.filePath("out/") + folder, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString fresh = it.next();
            const QString built = kBin + QDir(scratch.filePath("out")).relativeFilePath(fresh);
            EXPECT_TRUE(Contents(fresh) == Contents(built)) << built.toStdString();
            ++compared;
        }
    }
    QDirIterator res(scratch.filePath("res"), QDir::Files);
    while (res.hasNext()) {
        const QString fresh = res.next();
        EXPECT_TRUE(Contents(fresh) == Contents(":/res/" + res.fileName())) << fresh.toStdString();
        ++compared;
    }
    // 25 boards in both scripts; 16 plain piece sets and one set per set and board of a size,
    // 32 pictures each; 12 sounds; 71 resources.
    EXPECT_EQ(compared, 25 * 2 + (16 + 6 * 9 + 4 * 7 + 6 * 9) * 32 + 12 + 71);
}

}  // namespace
