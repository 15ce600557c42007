// The records on a real main window after a game played against the scripted engine: the PGN
// file, the publishing dialog and the Help extras.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "app/encoding.h"
#include "app/shell.h"
#include "arena/retract.h"
#include "position/ecco.h"
#include "records/attach.h"
#include "records/frm_publish.h"
#include "records/frm_weibo_options.h"
#include "records/help_extras.h"
#include "records/opening_text.h"
#include "records/review_window.h"
#include "tests/arena/game_fixture.h"
#include "tests/records/pgn_reader.h"

namespace {

class RecordsWindowTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        app::Shell().AppTitle = "云枰竞技场";
        app::Settings().WebSiteHost = "http://127.0.0.1:8780";
        app::Settings().AdvertText = "本棋谱由云枰生成，欢迎访问";
        app::Settings().AdvertLink = "www.example.org";
        app::Settings().WeiboHost = "https://weibo.test";
        app::Settings().WeiboAppKey = "718290415";
        app::Settings().PublishSiteHosts = {"https://answers.example", "https://forum.example",
                                            "https://blog.example", "https://space.example"};
        EccoInitOpenVar(0);
        records::AttachMainWindow(&Window());
        app::SetUrlOpenerForTest([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
        app::SetFileChooserForTest([this](const QString& title, const QString& name) {
            chooserCalls.push_back((title + "|" + name).toStdString());
            return chosenPath;
        });
    }
    void TearDown() override {
        app::SetUrlOpenerForTest({});
        app::SetFileChooserForTest({});
        GameFixture::TearDown();
    }

    // Four plies, then the player (Red) resigns: Black wins.
    void PlayAndResign() {
        StartEngine("@go\nbestmove h9g7\n@go\nbestmove b9c7\n");
        NewGameAt(0);
        Play("h2e2");
        Play("h0g2");
        ASSERT_EQ(MoveCount(), 5);
        arena::ResignGame();
        ASSERT_EQ(arena::Game().GameResult, arena::kPlayerLost);
        messages.clear();
    }
    static std::string OpeningLine() {
        std::vector<position::Move> line;
        for (const char* mv : {"h2e2", "h9g7", "h0g2", "b9c7"})
            line.push_back(static_cast<position::Move>(position::IccsToMove(mv)));
        const position::OpeningClass c = position::ClassifyOpening(line);
        return records::OpeningTextFor(c.code, c.opening[0], c.variation[0], 0);
    }

    QTemporaryDir folder;
    QString chosenPath;
    std::vector<std::string> chooserCalls;
    std::vector<std::string> opened;
};

TEST_F(RecordsWindowTest, SavedGameReadsBackWithItsTitleTagsAndMoves) {
    PlayAndResign();
    const std::string opponent = arena::OpponentName(0);

    chosenPath.clear();  // cancelled: nothing written, nothing said
    Window().mnGameSave->trigger();
    ASSERT_EQ(chooserCalls.size(), 1u);
    EXPECT_EQ(chooserCalls[0], "保存棋谱文件|tester(1250) 先负 " + opponent + "(1250).PGN");
    EXPECT_TRUE(messages.empty());

    chosenPath = folder.filePath("game.pgn");
    Window().mnGameSave->trigger();
    QFile file(chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::string text = app::CodePageToUtf8(bytes.toStdString(), app::kCodePageGbk);
    EXPECT_NE(text.find("[Red \"tester\"]\r\n[RedElo \"1250\"]\r\n[Black \"" + opponent +
                        "\"]\r\n[BlackElo \"1250\"]\r\n[ECCO \""),
              std::string::npos);
    EXPECT_NE(text.find("[Result \"0-1\"]\r\n 1. 炮二平五 马８进７\r\n 2. 马二进三 马２进３\r\n"
                        " 0-1\r\n======================\r\n欢迎访问枰谱网\r\n"
                        "推荐用云枰观赏棋谱\r\nhttp://127.0.0.1:8780/\r\n"),
              std::string::npos)
        << text;
    const records_test::ReadGame read =
        records_test::ReadPgn(text, position::Script::kSimplified, false);
    EXPECT_EQ(read.Error, "");
    const std::vector<int> played = arena::GameMoves();
    EXPECT_EQ(read.Moves, (std::vector<std::uint16_t>(played.begin(), played.end())));
    EXPECT_TRUE(messages.empty());

    // A folder that does not exist: the file cannot be created, and the user is told.
    chosenPath = folder.filePath("missing/game.pgn");
    Window().mnGameSave->trigger();
    EXPECT_FALSE(QFile::exists(chosenPath));
    EXPECT_TRUE(SawMessage("无法打开文件 " + chosenPath.toStdString()));
}

TEST_F(RecordsWindowTest, PublishingCopiesEachFormatAndOpensTheSitesPage) {
    PlayAndResign();
    app::Settings().PublishLocation = 2;  // the blog takes rendered HTML whatever was stored
    app::Settings().PublishFormat = 1;
    records::frmPublish dialog(&Window());
    EXPECT_EQ(dialog.cmbFormat->currentText(), QString("HTML内容"));
    EXPECT_EQ(app::Settings().PublishFormat, 4);

    dialog.btnPublish->click();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasHtml());
    EXPECT_NE(data->html().indexOf("<br>"), -1);
    EXPECT_EQ(data->text().indexOf("<br>"), -1) << "the plain side is the rendering";
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://blog.example/admin/article/article_add.php?index"});
    EXPECT_TRUE(SawMessage("棋谱已复制到剪贴板"));

    // "(其他)" keeps the format picked and opens nothing; the dialog stays for another go.
    dialog.cmbLocation->setCurrentIndex(4);
    emit dialog.cmbLocation->activated(4);
    dialog.cmbFormat->setCurrentIndex(2);
    emit dialog.cmbFormat->activated(2);
    EXPECT_EQ(app::Settings().PublishFormat, 2);
    opened.clear();
    dialog.btnPublish->click();
    EXPECT_TRUE(opened.empty());
    const std::string opponent = arena::OpponentName(0);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "tester(1250) 先负 " + opponent + "(1250) - 云枰竞技场\r\n" + OpeningLine() +
                  "\r\n[color=#003333] 1. 炮二平五 马８进７\r\n 2. 马二进三 马２进３\r\n"
                  " 0-1\r\n[/color]===============================================\r\n"
                  "# 本棋谱由云枰生成，欢迎访问 [url=http://www.example.org]www.example.org[/url]");

    // The forum's page is the 象棋 bar, its name percent-encoded in GBK.
    dialog.cmbLocation->setCurrentIndex(1);
    emit dialog.cmbLocation->activated(1);
    EXPECT_EQ(app::Settings().PublishFormat, 0);
    opened.clear();
    dialog.btnPublish->click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://forum.example/f?kw=%CF%F3%C6%E5#sub"});
}

TEST_F(RecordsWindowTest, PublishItemShowsTheDialogOverTheWindow) {
    PlayAndResign();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<records::frmPublish*>(QApplication::activeModalWidget())) {
            shown = dialog->parentWidget() == &Window();
            dialog->btnCancel->click();
        }
    });
    Window().mnGamePublish->trigger();
    EXPECT_TRUE(shown);
}

// The parameters of the share page last opened.
QUrlQuery ShareQuery(const std::vector<std::string>& opened) {
    if (opened.empty()) return {};
    return QUrlQuery(QUrl(QString::fromStdString(opened.back())));
}

TEST_F(RecordsWindowTest, SharingOpensTheSharePageWithLinkAndMiddlePicture) {
    app::Settings().WeiboPrompt = 3;  // offered after every game; the fixture answers Yes
    app::Settings().WeiboBoard = true;
    app::Settings().WeiboSize = 3;
    app::Settings().WeiboBoardL = 2;
    app::Settings().WeiboPiecesL = 1;
    PlayAndResign();
    ASSERT_EQ(opened.size(), 1u) << "the question after the game leads to the share page";
    EXPECT_EQ(opened[0].rfind("https://weibo.test/share/share.php?title=", 0), 0u);
    const QUrlQuery query = ShareQuery(opened);
    const std::string opponent = arena::OpponentName(0);
    EXPECT_EQ(query.queryItemValue("title", QUrl::FullyDecoded).toStdString(),
              "我败给了#云枰#竞技场的" + opponent);
    const std::string link = query.queryItemValue("url", QUrl::FullyDecoded).toStdString();
    EXPECT_EQ(link.rfind("http://127.0.0.1:8780/s/?m=HTukd1w6&e=", 0), 0u) << link;
    EXPECT_NE(link.find("&r=3&t="), std::string::npos);
    EXPECT_TRUE(link.ends_with("&c=gbk"));
    // Four plies: the picture shows the position after the third.
    const QString picture = query.queryItemValue("pic", QUrl::FullyDecoded);
    EXPECT_EQ(QUrlQuery(QUrl(picture)).queryItemValue("fen", QUrl::FullyDecoded).replace('+', ' '),
              QString("rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b"));
    EXPECT_TRUE(
        picture.startsWith("http://127.0.0.1:8780/pub/board.jsp?size=3&board=2&pieces=1&fen="));
    EXPECT_EQ(query.queryItemValue("appkey"), QString("718290415"));

    app::Settings().WeiboBoard = false;  // no picture: no "pic" part at all
    Window().mnGameWeibo->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].find("&pic="), std::string::npos);
}

TEST_F(RecordsWindowTest, WeiboOptionsTakeEffectAtOnce) {
    app::Settings().WeiboBoard = true;
    app::Settings().WeiboSize = 2;
    app::Settings().WeiboBoardS = 4;
    app::Settings().WeiboPrompt = 1;
    records::frmWeiboOptions dialog(&Window());
    EXPECT_TRUE(dialog.optSize[2]->isChecked());
    EXPECT_EQ(dialog.cmbBoard->count(), 9);
    EXPECT_EQ(dialog.cmbBoard->currentIndex(), 4);
    EXPECT_EQ(dialog.cmbPrompt->currentIndex(), 1);
    EXPECT_NE(dialog.txtBoardUrl->text().indexOf("size=2&board=4&pieces=0&fen="), -1);

    dialog.optSize[0]->click();  // the simple picture: one board, the two scripts
    EXPECT_EQ(app::Settings().WeiboSize, 0);
    EXPECT_EQ(dialog.cmbBoard->count(), 1);
    EXPECT_EQ(dialog.cmbBoard->itemText(0), QString("默认"));
    EXPECT_EQ(dialog.cmbPieces->count(), 2);
    dialog.cmbPieces->setCurrentIndex(1);
    emit dialog.cmbPieces->activated(1);
    EXPECT_TRUE(app::Settings().WeiboTrad);
    EXPECT_NE(dialog.txtBoardUrl->text().indexOf("size=0&board=0&pieces=1&fen="), -1);
    EXPECT_EQ(app::Settings().WeiboBoardS, 4) << "the simple type stores no board style";

    dialog.optSize[3]->click();
    dialog.cmbBoard->setCurrentIndex(6);
    emit dialog.cmbBoard->activated(6);
    EXPECT_EQ(app::Settings().WeiboBoardL, 6);

    dialog.chkBoard->click();  // off: no picture, the picture controls go grey
    EXPECT_FALSE(app::Settings().WeiboBoard);
    EXPECT_TRUE(dialog.txtBoardUrl->text().isEmpty());
    EXPECT_FALSE(dialog.cmbBoard->isEnabled());
    EXPECT_FALSE(dialog.optSize[0]->isEnabled());

    dialog.cmbPrompt->setCurrentIndex(3);
    emit dialog.cmbPrompt->activated(3);
    EXPECT_EQ(app::Settings().WeiboPrompt, 3);
}

TEST_F(RecordsWindowTest, HelpExtras) {
    records::FillQuotations();
    Window().mnHelpQuote->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\r\n\r\n　　　　　　　　　　　　　　　　　　　　——《"),
              std::string::npos);

    Window().mnHelpAbout->trigger();
    EXPECT_EQ(messages.back().substr(0, messages.back().find("\r\n")), "云枰 " LUMBROOK_VERSION);

    Window().mnHelpOther->trigger();
    const QString recommended = QApplication::clipboard()->text();
    const QStringList lines = recommended.split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(' '));
    EXPECT_EQ(lines[1], QString("http://127.0.0.1:8780/lumbrook/lumbrook.htm"));
    EXPECT_TRUE(SawMessage("推荐链接已复制到剪贴板"));

    Window().mnHelpWeibo->trigger();
    const QUrlQuery query = ShareQuery(opened);
    EXPECT_EQ(query.queryItemValue("title", QUrl::FullyDecoded).toStdString(),
              "#云枰# - 功能超强的中国象棋教学、电脑对弈和棋谱编辑软件");
    EXPECT_EQ(query.queryItemValue("url", QUrl::FullyDecoded),
              QString("http://127.0.0.1:8780/lumbrook/lumbrook.htm"));
    EXPECT_EQ(query.queryItemValue("pic", QUrl::FullyDecoded),
              QString("http://127.0.0.1:8780/lumbrook/screenshot_thumbnail.gif"));
}

}  // namespace

namespace {

TEST_F(RecordsWindowTest, FinishedGameOpensInTheReviewWindow) {
    // No engine for the review here: the window must show the game without one.
    records::SetReviewEngineForTest(folder.filePath("no-such-engine"), {});
    PlayAndResign();
    EXPECT_EQ(Window().mnGameReview->shortcut(), QKeySequence("Ctrl+R"));
    ASSERT_TRUE(Window().mnGameReview->isEnabled());
    Window().mnGameReview->trigger();
    records::ReviewWindow* review = records::GameReviewWindow();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->Plies(), 4);
    EXPECT_EQ(review->lblOpening->text().toStdString(), OpeningLine());
    review->close();
    records::SetReviewEngineForTest({}, {});
}

}  // namespace
