#include "board/window_layout.h"

#include "board/board_view.h"

namespace board {

const WindowLayout& LayoutFor(int windowSize) {
    static const WindowLayout kLayouts[3] = {
        {
            .imgComputer = {378, 0, 97, 121},
            .lblComputer = {376, 128, 97, 17},
            .lblThinking = {376, 152, 97, 17},
            .lblRank = {376, 312, 97, 17},
            .lblPlayer = {376, 336, 97, 17},
            .imgPlayer = {378, 360, 97, 121},
            .lblMessage = {0, 192, 377, 33},
            .btnRetract = {0, 416, 65, 33},
            .btnDraw = {0, 448, 65, 33},
            .web = {64, 416, 249, 65},
            .btnBlur = {72, 424, 17, 17},
            .btnResign = {312, 416, 65, 33},
            .btnNext = {312, 448, 65, 33},
        },
        {
            .imgComputer = {522, 0, 97, 121},
            .lblComputer = {520, 128, 97, 17},
            .lblThinking = {520, 160, 97, 17},
            .lblRank = {520, 472, 97, 17},
            .lblPlayer = {520, 496, 97, 17},
            .imgPlayer = {522, 520, 97, 121},
            .lblMessage = {0, 272, 521, 33},
            .btnRetract = {0, 576, 73, 65},
            .btnDraw = {72, 576, 65, 65},
            .web = {136, 576, 249, 65},
            .btnBlur = {144, 584, 17, 17},
            .btnResign = {384, 576, 65, 65},
            .btnNext = {448, 576, 73, 65},
        },
        {
            .imgComputer = {666, 0, 97, 121},
            .lblComputer = {664, 128, 97, 17},
            .lblThinking = {664, 160, 97, 17},
            .lblRank = {664, 624, 97, 17},
            .lblPlayer = {664, 648, 97, 17},
            .imgPlayer = {666, 680, 97, 121},
            .lblMessage = {0, 344, 665, 33},
            .btnRetract = {0, 736, 105, 65},
            .btnDraw = {104, 736, 105, 65},
            .web = {208, 736, 249, 65},
            .btnBlur = {216, 744, 17, 17},
            .btnResign = {456, 736, 105, 65},
            .btnNext = {560, 736, 105, 65},
        },
    };
    return kLayouts[SizeIndex(windowSize)];
}

const StyleCaptions& StyleCaptionsFor(int windowSize) {
    static const std::vector<app::TextPair> kBoards = {
        {"栎木(&A)", "櫟木(&A)"},
        {"绿色大理石(&B)", "綠色大理石(&B)"},
        {"白色大理石(&C)", "白色大理石(&C)"},
        {"再生纸(&D)", "再生紙(&D)"},
        {"画布(&E)", "畫布(&E)"},
        {"水滴(&F)", "水滴(&F)"},
        {"浅红象棋(&G)", "淺紅象棋(&G)"},
        {"象棋演播室(&H)", "象棋演播室(&H)"},
        {"弈天棋缘(&I)", "弈天棋緣(&I)"},
    };
    static const std::vector<app::TextPair> kPieces = {
        {"木刻(&A)", "木刻(&A)"},
        {"精致(&B)", "精緻(&B)"},
        {"光泽(&C)", "光澤(&C)"},
        {"卡通(&D)", "卡通(&D)"},
        {"象棋演播室(&E)", "象棋演播室(&E)"},
        {"弈天棋缘(&F)", "弈天棋緣(&F)"},
    };
    static const StyleCaptions kSmall{kBoards, kPieces};
    static const StyleCaptions kLarge = [] {
        StyleCaptions large{{kBoards.begin(), kBoards.begin() + 7},
                            {kPieces.begin(), kPieces.begin() + 4}};
        // The large window's menu gives this item another access key.
        large.boards[6] = {"浅红象棋(&L)", "淺紅象棋(&G)"};
        return large;
    }();
    // The extra-large window offers every style, as the small one does.
    return SizeIndex(windowSize) == 1 ? kLarge : kSmall;
}

const std::vector<std::pair<const char*, const char*>>& TraditionalMenuCaptions() {
    static const std::vector<std::pair<const char*, const char*>> kCaptions = {
        {"mnGameReview", "復盤(&V)..."},
        {"mnOptions", "選項(&O)"},
        {"mnOptionsWeibo", "微博選項(&O)..."},
        {"mnOptionsWindow_", "窗口(&W)"},
        {"mnOptionsBoard_", "棋盤(&B)"},
        {"mnOptionsPieces_", "棋子(&P)"},
        {"mnOptionsAnimation", "走棋動畫(&A)"},
        {"mnOptionsSounds", "音效(&S)"},
        {"mnOptionsLanguage_", "語言/&Language"},
        {"mnOptionsLanguage_0", "簡體中文/&Simplified Chinese"},
        {"mnOptionsLanguage_1", "繁體中文/&Traditional Chinese"},
        {"mnHelp", "幫助(&H)"},
        {"mnHelpQuote", "名言(&Q)"},
        {"mnHelpShare", "推薦給好友(&F)"},
        {"mnHelpWeibo", "新浪微博(&W)"},
        {"mnHelpOther", "其他網站(&O)"},
        {"mnHelpSuggest", "意見反饋(&S)"},
        {"mnHelpHome", "官方網站(&H)"},
        {"mnHelpHome2", "官方微博(&W)"},
        {"mnHelpIphone", "&iPhone/iPad版"},
        {"mnHelpAndroid", "A&ndroid版"},
        {"mnHelpUpdate", "檢查最新版本(&P)"},
        {"mnHelpAbout", "關于雲枰(&A)"},
    };
    return kCaptions;
}

}  // namespace board
