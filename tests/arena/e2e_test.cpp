// Whole games with the real user center and the real engine on loopback: sign in, play,
// resign, suspend and resume a prepared mate, pay for a retraction without points.
#include <gtest/gtest.h>

#include <QAction>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include "app/common.h"
#include "app/settings.h"
#include "arena/attach.h"
#include "arena/game.h"
#include "arena/retract.h"
#include "arena/roster.h"
#include "arena/standing.h"
#include "board/main_window.h"
#include "engine/session.h"
#include "position/vocabulary.h"
#include "tests/arena/arena_window_fixture.h"
#include "usercenter/account_card.h"
#include "usercenter/frm_rank.h"
#include "usercenter/load_reply.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace {

class ArenaEndToEnd : public ArenaWindowFixture {
  protected:
    static void SetUpTestSuite() {
        data_ = new QTemporaryDir;
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port_ = probe.serverPort();
        probe.close();
        server_ = new QProcess;
        server_->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        server_->setReadChannel(QProcess::StandardError);
        server_->start(LUMBROOK_BIN_DIR "/usercenter",
                       {"--listen", QString("127.0.0.1:%1").arg(port_), "--data", data_->path(),
                        "--test-hooks"});
        ASSERT_TRUE(server_->waitForStarted(5000));
        // Ready once it reports where it listens.
        QByteArray said;
        while (!said.contains("listening") && server_->waitForReadyRead(10000)) {
            said += server_->readAllStandardError();
        }
        ASSERT_TRUE(said.contains("listening")) << said.toStdString();
        for (const char* name : {"alice", "bob", "carol", "dave"})
            Admin({"add-user", name, "secret123"});
    }
    static void TearDownTestSuite() {
        server_->kill();
        server_->waitForFinished(3000);
        delete server_;
        delete data_;
    }
    static void Admin(const QStringList& command) {
        QProcess admin;
        admin.start(LUMBROOK_BIN_DIR "/usercenter",
                    QStringList{"admin", "--data", data_->path()} + command);
        ASSERT_TRUE(admin.waitForFinished(30000));
        ASSERT_EQ(admin.exitCode(), 0) << admin.readAllStandardError().toStdString();
    }

    void SetUp() override {
        app::ResetSettings();
        app::Settings().Animation = false;
        app::Settings().Sounds = false;
        app::Settings().UserCenterHost = QString("http://127.0.0.1:%1").arg(port_).toStdString();
        usercenter::ResetSession();
        arena::ResetGame();
        OpenWindow();
        app::SetMessageSinkForTest([this](const app::MessageRecord& m) {
            messages.push_back(m.text.toStdString());
            return QMessageBox::Yes;
        });
        app::SetUrlOpenerForTest([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
        ASSERT_TRUE(engine::StartEngine(LUMBROOK_BIN_DIR "/vestra"));
    }
    void TearDown() override {
        engine::StopEngine();
        app::SetMessageSinkForTest({});
        app::SetUrlOpenerForTest({});
        CloseWindow();
    }

    // Signs in with "load" through the request dialog and takes the standing as start-up does.
    usercenter::LoadReply SignIn(const char* user) {
        usercenter::SessionState& s = usercenter::Session();
        s.LoginUserName = user;
        if (s.LoginPassword.size() != 32) s.LoginPassword = "secret123";
        s.LoginStatus = usercenter::StatusDone;
        EXPECT_EQ(usercenter::SendUserCenterRequest("load"), usercenter::StatusDone);
        const auto reply = usercenter::ParseLoadReply(s.LoginReply);
        EXPECT_TRUE(reply.has_value()) << s.LoginReply;
        if (!reply) return {};
        arena::GameRecord& game = arena::Game();
        game.OpponentsBeaten = reply->opponentsBeaten;
        game.NetWins = reply->netWins;
        game.PlayerRating = reply->rating;
        game.IsVip = reply->vip;
        return *reply;
    }
    // A legal move of the side to move, played through board presses.
    static void PlayAnyMove() {
        const position::Board board = BoardOf(arena::Game().CurrentPosition);
        position::Move moves[position::kMaxMoves];
        const int n = position::GenerateMoves(board, moves);
        for (int i = 0; i < n; ++i) {
            if (!position::IsLegal(board, moves[i])) continue;
            arena::ClickSquare(position::Source(moves[i]));
            arena::ClickSquare(position::Destination(moves[i]));
            return;
        }
    }

    std::vector<std::string> opened;
    static QTemporaryDir* data_;
    static QProcess* server_;
    static quint16 port_;
};

QTemporaryDir* ArenaEndToEnd::data_ = nullptr;
QProcess* ArenaEndToEnd::server_ = nullptr;
quint16 ArenaEndToEnd::port_ = 0;

TEST_F(ArenaEndToEnd, PlayAgainstTheEngineThenResign) {
    const usercenter::LoadReply first = SignIn("alice");
    EXPECT_EQ(first.netWins, 0);
    arena::Game().CurrentOpponent = 0;
    arena::NewGame();
    ASSERT_EQ(arena::Game().GameResult, arena::kInProgress);
    ASSERT_FALSE(arena::Game().ComputerPlaysRed);  // frontier with an even count
    for (int turn = 0; turn < 6 && arena::Game().GameResult == arena::kInProgress; ++turn) {
        const int before = arena::Game().CurrentPosition.MoveCount;
        PlayAnyMove();
        if (arena::Game().GameResult == arena::kInProgress) {
            EXPECT_EQ(arena::Game().CurrentPosition.MoveCount, before + 2);  // the engine answered
        }
    }
    EXPECT_FALSE(SawMessage("引擎"));
    if (arena::Game().GameResult == arena::kInProgress) arena::ResignGame();
    EXPECT_EQ(arena::Game().GameResult, arena::kPlayerLost);

    const usercenter::LoadReply after = SignIn("alice");
    EXPECT_LT(after.rating, first.rating);
    EXPECT_EQ(after.rating, arena::Game().PlayerRating);
    EXPECT_LT(after.unfinishedOpponent, 0);
}

TEST_F(ArenaEndToEnd, SuspendAtExitResumeAtStartAndMate) {
    SignIn("bob");
    arena::Game().CurrentOpponent = 0;
    arena::NewGame();
    ASSERT_EQ(arena::Game().GameResult, arena::kInProgress);
    // The game reaches a position with a mate in one for the player, then the program ends.
    arena::ResumeGame(0, "B2-B4 A9-A8 B4-C4 A8-E8 ");
    arena::SuspendGame();
    EXPECT_TRUE(messages.empty());

    arena::ResetGame();  // the next start
    const usercenter::LoadReply reply = SignIn("bob");
    ASSERT_EQ(reply.unfinishedOpponent, 0);
    EXPECT_EQ(reply.unfinishedMoves.substr(0, 23), "B2-B4 A9-A8 B4-C4 A8-E8");
    arena::ResumeGame(reply.unfinishedOpponent, reply.unfinishedMoves);
    EXPECT_EQ(arena::Game().CurrentPosition.MoveCount, 5);
    Play("c4c9");
    EXPECT_EQ(arena::Game().GameResult, arena::kPlayerWon);
    EXPECT_TRUE(SawMessage("您首次挑战" + arena::OpponentName(0) + "成功"));

    const usercenter::LoadReply after = SignIn("bob");
    EXPECT_EQ(after.netWins, 1);
    EXPECT_EQ(after.opponentsBeaten, 1);
    EXPECT_LT(after.unfinishedOpponent, 0);

    // The standing as the account card and the rank list show it.
    arena::ShowAccountCard();
    EXPECT_TRUE(SawMessage("净胜 1 场，等级分：" + std::to_string(after.rating)));
    EXPECT_NE(usercenter::FetchRankList().find("|bob\r\n"), std::string::npos);
}

TEST_F(ArenaEndToEnd, DrawOfferAcceptedByTheEngine) {
    const usercenter::LoadReply first = SignIn("dave");
    arena::Game().CurrentOpponent = 0;
    arena::NewGame();
    // The engine never takes a draw in the opening; twenty plies in, a rook behind, it does.
    arena::ResumeGame(0, "A0-A1 A9-A8 H0-G2 A8-D8 I3-I4 D8-D1 A1-D1 H9-G7 B0-C2 B9-C7 C3-C4 "
                         "C9-E7 G3-G4 A6-A5 H2-I2 H7-I7 D1-D2 B7-B8 C4-C5 G6-G5 ");
    ASSERT_EQ(arena::Game().CurrentPosition.MoveCount, 21);
    arena::ToggleDrawOffer();
    Play("d2d3");
    EXPECT_EQ(arena::Game().GameResult, arena::kDrawn);
    EXPECT_EQ(arena::Game().CurrentPosition.MoveCount, 22);
    const usercenter::LoadReply after = SignIn("dave");
    EXPECT_EQ(after.netWins, 0);
    EXPECT_GT(after.rating, first.rating);  // a draw against a stronger opponent
    EXPECT_LT(after.unfinishedOpponent, 0);
}

TEST_F(ArenaEndToEnd, PaidRetractionWithoutPointsThenWithABalance) {
    Admin({"set-netwins", "carol", "12"});
    SignIn("carol");
    arena::Game().CurrentOpponent = arena::MaxUnlockedOpponent();
    ASSERT_EQ(arena::Game().CurrentOpponent, 6);
    arena::NewGame();
    ASSERT_FALSE(arena::Game().ComputerPlaysRed);
    Play("h2e2");
    ASSERT_EQ(arena::Game().CurrentPosition.MoveCount, 3);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(usercenter::SendUserCenterRequest("retract"), 0);  // the free ones

    arena::Game().LastRetractTime = 0.5;
    arena::RequestRetract();
    EXPECT_EQ(arena::Game().CurrentPosition.MoveCount, 3);  // nothing taken back
    EXPECT_EQ(arena::Game().LastRetractTime, 0.5);
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened.back().find("/lumbrook/charge.htm"), std::string::npos);

    Admin({"set-balance", "carol", "1000"});
    messages.clear();
    arena::RequestRetract();
    EXPECT_EQ(arena::Game().CurrentPosition.MoveCount, 1);
    EXPECT_TRUE(SawMessage("本次悔棋花费 "));
}

}  // namespace
