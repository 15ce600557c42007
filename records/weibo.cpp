#include "records/weibo.h"

#include "app/common.h"
#include "app/encoding.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/text.h"
#include "arena/game.h"
#include "arena/roster.h"
#include "arena/title.h"
#include "position/cchess.h"
#include "position/vocabulary.h"
#include "records/game_texts.h"
#include "records/help_extras.h"
#include "records/help_texts.h"
#include "records/weibo_share.h"
#include "usercenter/session.h"

namespace records {

namespace {

// The move codes of the whole game and the FEN of the position the picture shows.
struct SharedMoves {
    std::string codes;
    std::string pictureFen{position::kStartFen};
};

SharedMoves ReplayForSharing() {
    const std::vector<std::uint16_t> moves = RecordMoves(arena::Game().CurrentPosition);
    const int pictured = PicturePly(static_cast<int>(moves.size()));
    SharedMoves shared;
    PositionRecord scratch;
    CchessFen2Board(scratch, position::kStartFen);
    for (size_t i = 0; i < moves.size(); ++i) {
        int32_t status = 0;
        if (!CchessTryMove(scratch, status, moves[i])) break;
        shared.codes += MoveShortCode(moves[i]);
        if (static_cast<int>(i) + 1 == pictured) shared.pictureFen = CchessBoard2Fen(scratch);
    }
    return shared;
}

std::string Label(const std::string& name, int rating) {
    return name + "(" + std::to_string(rating) + ")";
}

}  // namespace

std::string CurrentFen() { return CchessBoard2Fen(arena::Game().CurrentPosition); }

void OpenWeiboShare(const std::string& title, const std::string& link, const std::string& picture) {
    const app::SettingsState& s = app::Settings();
    app::OpenUrl(app::ToQString(WeiboShareUrl(s.WeiboHost, title, link, picture, s.WeiboAppKey)));
}

void ShareGameToWeibo() {
    const app::SettingsState& s = app::Settings();
    const arena::GameRecord& game = arena::Game();
    const SharedMoves shared = ReplayForSharing();
    const SideNames sides = GameSides();
    ShortLinkGame linked;
    linked.moveCodes = shared.codes;
    linked.eccoCode = EccoCode(GameEccoIndex());
    linked.redResult = GameRedResult();
    linked.title = arena::GameTitle();
    linked.redLabel = Label(sides.redName, sides.redRating);
    linked.blackLabel = Label(sides.blackName, sides.blackRating);
    linked.codePage = app::AnsiCodePage();
    OpenWeiboShare(
        ShareTitle(game.GameResult, arena::OpponentName(game.CurrentOpponent), s.Language),
        ShortLink(s.WebSiteHost, linked), BoardPictureUrl(s.WebSiteHost, shared.pictureFen, s));
}

void RecommendOnWeibo() {
    OpenWeiboShare(
        AppShareTitle(true, app::Settings().Language), ProductPage(),
        app::PlainUrl(app::Settings().WebSiteHost, "/lumbrook/screenshot_thumbnail.gif"));
}

}  // namespace records
