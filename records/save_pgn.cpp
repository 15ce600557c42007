#include "records/save_pgn.h"

#include <QSaveFile>

#include "app/common.h"
#include "app/encoding.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/title.h"
#include "position/ecco.h"
#include "records/game_texts.h"

namespace records {

namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

}  // namespace

PgnGame CurrentPgnGame(int32_t classification) {
    const SideNames sides = GameSides();
    PgnGame pgn;
    pgn.RedName = sides.redName;
    pgn.RedRating = sides.redRating;
    pgn.BlackName = sides.blackName;
    pgn.BlackRating = sides.blackRating;
    pgn.EccoCode = EccoCode(classification);
    pgn.Opening = app::AnsiPtrToString(EccoOpening(classification));
    pgn.Variation = app::AnsiPtrToString(EccoVariation(classification));
    pgn.RedResult = GameRedResult();
    for (const ReplayedPly& ply : GamePlies()) pgn.ChineseMoves.push_back(ply.Chinese);
    pgn.Language = app::Settings().Language;
    pgn.WebSite = app::Settings().WebSiteHost;
    return pgn;
}

void SaveGamePgn() {
    const QString path =
        app::AskFileName(Pick("保存棋谱文件", "保存棋譜文件"), Pick("便携式棋谱", "便攜式棋譜"),
                         "PGN", app::ToQString(arena::GameTitle()));
    if (path.isEmpty()) return;
    const std::string bytes =
        PgnFileBytes(PgnText(CurrentPgnGame(GameEccoIndex())), app::AnsiCodePage());
    // The file appears only once it is complete: a failed write leaves no half file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        app::ShowOpenFileError(path);
        return;
    }
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (!file.commit()) app::ShowWarning(Pick("无法保存文件 ", "無法保存文件 ") + path);
}

}  // namespace records
