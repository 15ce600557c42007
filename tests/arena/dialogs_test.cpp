// The opponent and avatar pickers, the Traditional captions of the roster, the account card
// and the rank list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/common.h"
#include "app/settings.h"
#include "arena/controls.h"
#include "arena/frm_avatar.h"
#include "arena/frm_opponent.h"
#include "arena/game.h"
#include "arena/portrait_picker.h"
#include "arena/roster.h"
#include "assets/resources.h"
#include "board/main_window.h"
#include "position/cchess.h"
#include "usercenter/account_card.h"
#include "usercenter/frm_rank.h"
#include "usercenter/session.h"

namespace {

class DialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::ResetSettings();
        arena::ResetGame();
        usercenter::ResetSession();
        usercenter::Session().LoginUserName = "tester";
        arena::InitRoster();
        app::SetMessageSinkForTest([this](const app::MessageRecord& m) {
            messages.push_back(m.text.toStdString());
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { app::SetMessageSinkForTest({}); }

    static int FramesShown(const arena::PortraitPicker& d) {
        int shown = 0;
        for (QFrame* f : d.shpSelected) shown += !f->isHidden();
        return shown;
    }
    static bool Gray(const arena::PortraitPicker& d, int slot, int index) {
        return d.imgZombies[slot]->pixmap().toImage() == arena::Portrait(index, true).toImage();
    }

    std::vector<std::string> messages;
};

TEST(Roster, UnlockingTable) {
    struct Row {
        int netWins, limit;
    } rows[] = {{0, 0},   {1, 0},    {2, 1},   {46, 23},  {47, 23},
                {48, 23}, {500, 23}, {-1, 23}, {-300, 23}};
    for (const Row& r : rows) EXPECT_EQ(arena::MaxUnlockedFor(r.netWins), r.limit) << r.netWins;
    EXPECT_EQ(arena::OpponentRating(23), 2400);
    EXPECT_EQ(arena::OpponentNodes(23), 67108864);
    EXPECT_EQ(arena::OpponentNodes(0), arena::OpponentNodes(2));
    EXPECT_EQ(arena::OpponentNodes(14), 262144);
}

TEST_F(DialogsTest, OpponentRefusalsNameTheFrontier) {
    const std::string two = arena::OpponentName(2), three = arena::OpponentName(3);
    EXPECT_EQ(arena::OpponentRefusal(3, 2, 5), "您需要再赢" + two + "1盘才能挑战" + three + "。");
    EXPECT_EQ(arena::OpponentRefusal(3, 2, 4), "您需要再赢" + two + "2盘才能挑战" + three + "。");
    EXPECT_EQ(arena::OpponentRefusal(7, 2, 5), "您还没有资格挑战这个对手。");
    EXPECT_EQ(arena::OpponentRefusal(2, 2, 5), "");
}

TEST_F(DialogsTest, OpponentDialogPagesSelectionAndConfirm) {
    arena::Game().NetWins = 5;  // opponents 0..2 open
    arena::Game().CurrentOpponent = 15;
    auto dialog = arena::MakeOpponentDialog(nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "选择对手");
    EXPECT_TRUE(dialog->SecondPage());
    EXPECT_EQ(dialog->SelectedSlot(), 3);
    EXPECT_EQ(FramesShown(*dialog), 1);
    EXPECT_EQ(dialog->btnPage->text().toStdString(), "上一页");
    EXPECT_EQ(dialog->lblZombies[0]->text().toStdString(), arena::OpponentName(12) + "(1850)");
    EXPECT_TRUE(Gray(*dialog, 0, 12));

    dialog->ClickSlot(4);
    dialog->FlipPage();  // the same slot on the other page: opponent 4
    EXPECT_EQ(dialog->SelectedSlot(), 4);
    EXPECT_FALSE(Gray(*dialog, 2, 2));
    EXPECT_TRUE(Gray(*dialog, 3, 3));
    dialog->chkAutoSelect->setChecked(true);
    dialog->btnConfirm->click();
    EXPECT_EQ(messages, std::vector<std::string>{"您还没有资格挑战这个对手。"});
    EXPECT_TRUE(app::Settings().AutoSelectOpponent);  // kept although refused
    EXPECT_EQ(arena::Game().CurrentOpponent, 15);
    dialog->ClickSlot(2);
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Return);  // Enter confirms
    EXPECT_EQ(arena::Game().CurrentOpponent, 2);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DialogsTest, OpponentDialogCancelAndCloseBox) {
    arena::Game().CurrentOpponent = 1;
    auto dialog = arena::MakeOpponentDialog(nullptr);
    dialog->chkAutoSelect->setChecked(true);
    dialog->btnCancel->click();
    EXPECT_EQ(arena::Game().CurrentOpponent, -1);
    EXPECT_FALSE(app::Settings().AutoSelectOpponent);
    arena::Game().CurrentOpponent = 1;
    auto closed = arena::MakeOpponentDialog(nullptr);
    closed->show();
    closed->close();
    EXPECT_EQ(arena::Game().CurrentOpponent, 1);
}

TEST_F(DialogsTest, WholeLadderOpenWithManyOrNegativeWins) {
    for (int wins : {48, -3}) {
        arena::Game().NetWins = static_cast<int16_t>(wins);
        arena::Game().CurrentOpponent = 0;
        auto dialog = arena::MakeOpponentDialog(nullptr);
        dialog->FlipPage();
        for (int s = 0; s < 12; ++s) EXPECT_FALSE(Gray(*dialog, s, 12 + s));
        dialog->ClickSlot(11);
        dialog->btnConfirm->click();
        EXPECT_EQ(arena::Game().CurrentOpponent, 23);
    }
}

TEST_F(DialogsTest, AvatarDialog) {
    app::Settings().CurrentAvatar = 20;  // chosen earlier, locked again now
    auto dialog = arena::MakeAvatarDialog(nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "更换头像");
    EXPECT_TRUE(dialog->SecondPage());
    EXPECT_EQ(dialog->SelectedSlot(), 8);
    EXPECT_EQ(dialog->chkAutoSelect, nullptr);
    EXPECT_EQ(dialog->lblZombies[8]->text().toStdString(), arena::OpponentName(20));
    dialog->ClickSlot(1);
    dialog->btnConfirm->click();
    EXPECT_EQ(messages, std::vector<std::string>{"不能选择这个头像。"});
    dialog->FlipPage();
    dialog->ClickSlot(0);
    dialog->btnConfirm->click();
    EXPECT_EQ(app::Settings().CurrentAvatar, 0);
}

TEST_F(DialogsTest, TraditionalCaptionsAndNames) {
    app::Settings().Language = 1;
    board::MainWindow window(0);
    const qreal messageSize = window.lblMessage->font().pointSizeF();
    board::SetMainForm(&window);
    arena::InitRoster();
    EXPECT_EQ(window.lblMessage->font().pointSizeF(), messageSize) << "the designed size stays";
    EXPECT_EQ(window.mnGameResign->text().toStdString(), "放棄(&R)");
    EXPECT_EQ(window.mnArena->title().toStdString(), "競技場(&A)");
    EXPECT_EQ(window.btnNext->text().toStdString(), "下一場");
    EXPECT_EQ(arena::OpponentName(1), "阿寶");
    board::SetMainForm(nullptr);
}

TEST(AccountCard, Texts) {
    app::ResetSettings();
    usercenter::LoadReply r;
    r.netWins = 48;
    r.rating = 1620;
    r.rank = 0;
    r.balance = 5;
    r.freeRetractions = 7;
    EXPECT_EQ(usercenter::AccountCardText(r),
              "净胜 48+ 场，等级分：1620；\r\n\r\n还有 7 次免费悔棋机会，账户余额是 0.05 元。");
    r.netWins = 47;
    r.rank = 3;
    r.vip = true;
    EXPECT_EQ(usercenter::AccountCardText(r),
              "净胜 47 场，等级分：1620，排名第3名；\r\n\r\n本选手是VIP选手，可无限次悔棋。");
    app::Settings().Language = 1;
    r.netWins = 49;
    EXPECT_EQ(usercenter::AccountCardText(r),
              "淨胜 49 場，等級分：1620，排名第3名；\r\n\r\n本選手是VIP選手，可無限次悔棋。");
}

TEST(RankList, TooltipsEntriesAndRows) {
    app::ResetSettings();
    EXPECT_EQ(usercenter::RankTooltip(3, 5), "排名上升2位");
    EXPECT_EQ(usercenter::RankTooltip(5, 3), "排名下降2位");
    EXPECT_EQ(usercenter::RankTooltip(4, 4), "排名没有变化");
    EXPECT_EQ(usercenter::RankTooltip(4, 0), "");
    EXPECT_EQ(usercenter::RankTooltip(0, 5), "您在近一个月内没有排名");
    EXPECT_EQ(usercenter::RankEntries("").size(), 0u);
    EXPECT_EQ(usercenter::RankEntries("1|a\r\n2|b").size(), 1u);  // the last line has no end
    const std::vector<std::string> entries = {"1500|ann", "1400|Tester", "no bar"};
    const usercenter::RankRow own = usercenter::RankRowOf(entries, 1, 2, "tester");
    EXPECT_EQ(own.userName, "tester");
    EXPECT_TRUE(own.own);
    const usercenter::RankRow odd = usercenter::RankRowOf(entries, 2, 2, "tester");
    EXPECT_EQ(odd.userName, "no bar");
    EXPECT_EQ(odd.score, "0");
    EXPECT_EQ(odd.rank, "3");
}

TEST_F(DialogsTest, NamesFromTheUserCenterShowAsText) {
    usercenter::Session().LoginUserName = "<h1>BIG";
    usercenter::FrmRank rank(nullptr, "1990|2|0", "2100|<b>bold</b>\r\n1990|x\r\n");
    EXPECT_EQ(rank.lblUserName[0]->text(), QString("<b>bold</b>"));
    EXPECT_EQ(rank.lblUserName[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(rank.lblUserName[1]->text(), QString("<h1>BIG"));
    EXPECT_EQ(rank.lblUserNameSelf->textFormat(), Qt::PlainText);
    board::MainWindow window(0);
    board::SetMainForm(&window);
    arena::ShowStanding(0);
    EXPECT_EQ(window.lblPlayer->text(), QString("<h1>BIG(0)"));
    EXPECT_EQ(window.lblPlayer->textFormat(), Qt::PlainText);
    board::SetMainForm(nullptr);
}

TEST_F(DialogsTest, RankDialogRowsAndScrollBar) {
    std::string ten, eleven;
    for (int i = 0; i < 10; ++i)
        ten += std::to_string(2000 - i) + "|user" + std::to_string(i) + "\r\n";
    eleven = ten + "1000|last\r\n";
    usercenter::FrmRank full(nullptr, "1990|10|0", ten);
    EXPECT_EQ(full.vs->maximum(), 0);
    EXPECT_EQ(full.lblUserName[9]->text().toStdString(), "tester");  // own rank 10
    EXPECT_EQ(full.lblScore[0]->text().toStdString(), "2000");
    usercenter::FrmRank longer(nullptr, "1990|0|4", eleven);
    EXPECT_EQ(longer.vs->maximum(), 1);
    EXPECT_EQ(longer.lblRankSelf->text().toStdString(), "-");
    EXPECT_EQ(longer.lblRankSelf->toolTip().toStdString(), "您在近一个月内没有排名");
    longer.vs->setValue(1);
    EXPECT_EQ(longer.lblRank[9]->text().toStdString(), "11");
    usercenter::FrmRank empty(nullptr, "1500|3|5", "");
    EXPECT_EQ(empty.lblRank[0]->text().toStdString(), "");
    EXPECT_EQ(empty.lblUserNameSelf->toolTip().toStdString(), "排名上升2位");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitLumbrookResources();
    CchessInit(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
