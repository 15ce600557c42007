#include "records/attach.h"

#include "app/common.h"
#include "app/settings.h"
#include "board/main_window.h"
#include "records/frm_publish.h"
#include "records/help_extras.h"
#include "records/help_texts.h"
#include "records/save_pgn.h"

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
                                     {window->mnHelpQuote, ShowQuotation},
                                     {window->mnHelpOther, RecommendElsewhere},
                                     {window->mnHelpAbout, ShowAbout},
                                 });
}

}  // namespace records
