#include "records/attach.h"

#include "app/common.h"
#include "app/settings.h"
#include "arena/share.h"
#include "board/main_window.h"
#include "records/frm_publish.h"
#include "records/frm_weibo_options.h"
#include "records/help_extras.h"
#include "records/help_texts.h"
#include "records/review_window.h"
#include "records/save_pgn.h"
#include "records/weibo.h"

namespace records {

namespace {

void RecommendElsewhere() {
    RecommendLink(AppShareTitle(false, app::Settings().Language), ProductPage());
}

}  // namespace

void AttachMainWindow(board::MainWindow* window) {
    if (!window) return;
    app::ConnectCommands(window, {
        {window->mnGameSave, SaveGamePgn},
        {window->mnGamePublish, ShowPublishDialog},
        {window->mnGameReview, ShowGameReview},
        {window->mnOptionsWeibo, ShowWeiboOptions},
        {window->mnHelpQuote, ShowQuotation},
        {window->mnHelpWeibo, RecommendOnWeibo},
        {window->mnHelpOther, RecommendElsewhere},
        {window->mnHelpAbout, ShowAbout},
    });
    arena::SetGameSharer(ShareGameToWeibo);
}

}  // namespace records
