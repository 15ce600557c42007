// The shared game page, the board pictures and the thumbnail, fetched from the real usercenter on
// a loopback port as a browser or Weibo's picture fetcher would.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "server_process.h"

namespace {

using servertest::Encode;
using servertest::ServerProcess;

// Base64url without padding, as the client writes link texts.
std::string Base64Url(const std::string& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += alphabet[(v >> shift) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (i + 1 < bytes.size()) out += alphabet[(v >> 6) & 63];
    }
    return out;
}

std::string UrlEncode(const std::string& text) {
    std::string out;
    char hex[4];
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// 炮二平五 马８进７ 马二进三 车９平８, the central cannon against the screen horses.
const char* const kMoves = "HTukd1LQ";
const std::string kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

class PagesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/usercenter-pages-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        server_ = new ServerProcess({"--data", dir_ + "/data"});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        std::filesystem::remove_all(dir_);
    }
    void SetUp() override {
        ASSERT_TRUE(server_->ok()) << "usercenter did not start";
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(20);
        // Queries go out exactly as written here, as a browser sends a link.
        client_->set_url_encode(false);
    }

    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
        return client_->Get(path.c_str(), headers);
    }

    static inline std::string dir_;
    static inline ServerProcess* server_ = nullptr;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(PagesTest, GamePageShowsTheGame) {
    const std::string link = std::string("/s/?m=") + kMoves +
                             "&e=E99&r=1&t=" + Base64Url(Encode("<b>周末对局</b>", "GBK")) +
                             "&w=" + Base64Url(Encode("张三<script>(1800)", "GBK")) +
                             "&b=" + Base64Url(Encode("李四&\"x\"", "GBK"));
    auto res = Get(link);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=UTF-8");
    const std::string& page = res->body;
    for (const char* text :
         {"&lt;b&gt;周末对局&lt;/b&gt;", "张三&lt;script&gt;(1800)", "李四&amp;&quot;x&quot;",
          "红胜", "炮二平五", "马８进７", "马二进三", "车９平８", "id=\"next\"",
          // The start entry sits in the numbered list: the first move is numbered 1 again.
          "<li value=\"1\"><a href=\"#\" data-ply=\"1\""})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Text from the link never opens a tag of its own.
    for (const char* raw : {"<b>", "<script>(", "&\"x"})
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    // The classifier names the opening from the moves; the link's code only stands in for a game
    // without moves.
    std::smatch opening;
    ASSERT_TRUE(
        std::regex_search(page, opening, std::regex("开局：([^<]+)\\(([A-E][0-9][0-9])\\)</p>")))
        << page;
    EXPECT_EQ(opening[2].str()[0], 'B');
    EXPECT_FALSE(opening[1].str().empty());

    res = Get("/s/?e=E99");
    ASSERT_TRUE(res);
    EXPECT_NE(res->body.find("E99)</p>"), std::string::npos);
}

TEST_F(PagesTest, GamePageScriptsAndFrames) {
    // Big5 texts, named or guessed, give a Traditional page; a link of moves alone (the publishing
    // formats' iframe) gets the default title and labels.
    const std::string title = Base64Url(Encode("對局，紅勝", "BIG5"));
    for (const std::string& query : {"&t=" + title + "&c=BIG5", "&t=" + title}) {
        auto res = Get(std::string("/s/?m=") + kMoves + "&r=3" + query);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << query;
        for (const char* text : {"對局，紅勝", "黑勝", "馬８進７", "lang=\"zh-TW\""})
            EXPECT_NE(res->body.find(text), std::string::npos) << query << " " << text;
    }
    auto res = Get(std::string("/s/?m=") + kMoves);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    for (const char* text : {"<title>云枰棋谱</title>", "红方：红方", "结果：未完"})
        EXPECT_NE(res->body.find(text), std::string::npos) << text;
    EXPECT_EQ(res->get_header_value("X-Frame-Options"), "");
}

TEST_F(PagesTest, GamePageRefusesBadLinks) {
    const struct {
        std::string query;
        const char* why;
    } rows[] = {
        {"m=HTd1", "second move is not Black's"},
        {"m=HTu", "odd code length"},
        {"m=" + std::string(2048, 'A'), "more than 1023 plies"},
        {"m=HT&t=%2A%2A", "title is not base64url"},
        {"m=HT&w=__8", "label is neither GBK nor Big5"},
        {"m=HT&c=utf-8", "unknown code page"},
        {"m=HT&r=9", "no such result"},
        {"m=HT&e=%3Cx%3E", "no such opening code"},
    };
    for (const auto& row : rows) {
        auto res = Get("/s/?" + row.query);
        ASSERT_TRUE(res) << row.why;
        EXPECT_EQ(res->status, 400) << row.why;
        EXPECT_NE(res->body.find("棋谱链接有误"), std::string::npos) << row.why;
        EXPECT_EQ(res->body.find("<x>"), std::string::npos) << row.why;
    }
}

TEST_F(PagesTest, BoardPicturesOfEveryType) {
    const struct {
        int type, board, pieces, width, height;
    } rows[] = {
        {0, 0, 1, 377, 417}, {1, 0, 0, 377, 417}, {2, 8, 5, 377, 417},
        {3, 6, 3, 521, 577}, {4, 0, 0, 665, 737},
    };
    // After 炮二平五 the picture must change: the FEN is drawn, not ignored.
    const std::string moved = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
    for (const auto& row : rows) {
        const std::string query = "/pub/board.jsp?size=" + std::to_string(row.type) +
                                  "&board=" + std::to_string(row.board) +
                                  "&pieces=" + std::to_string(row.pieces) + "&fen=";
        auto start = Get(query + UrlEncode(kStart + " w"));
        ASSERT_TRUE(start);
        ASSERT_EQ(start->status, 200) << query << " " << start->body;
        EXPECT_EQ(start->get_header_value("Content-Type"), "image/png");
        EXPECT_NE(start->get_header_value("Cache-Control").find("max-age=31536000"),
                  std::string::npos);
        const QImage image =
            QImage::fromData(QByteArray(start->body.data(), static_cast<int>(start->body.size())));
        ASSERT_FALSE(image.isNull()) << query;
        EXPECT_EQ(image.width(), row.width) << query;
        EXPECT_EQ(image.height(), row.height) << query;

        auto after = Get(query + UrlEncode(moved));
        ASSERT_TRUE(after);
        ASSERT_EQ(after->status, 200);
        EXPECT_NE(after->body, start->body) << query;
    }
}

TEST_F(PagesTest, BoardPictureCachingAndForms) {
    const std::string base = "/pub/board.jsp?size=3&board=1&pieces=2&fen=";
    auto shortForm = Get(base + UrlEncode(kStart + " w"));
    auto fullForm = Get(base + UrlEncode(kStart + " b - - 0 1"));
    ASSERT_TRUE(shortForm && fullForm);
    ASSERT_EQ(fullForm->status, 200);
    // The side to move is not drawn: both forms give the same picture and tag.
    EXPECT_EQ(shortForm->body, fullForm->body);
    const std::string etag = shortForm->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    EXPECT_EQ(fullForm->get_header_value("ETag"), etag);
    auto again = Get(base + UrlEncode(kStart + " w"), {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
}

TEST_F(PagesTest, BoardPictureRefusesBadQueries) {
    const std::string fen = "&fen=" + UrlEncode(kStart + " w");
    const struct {
        std::string query;
        const char* why;
    } rows[] = {
        {"size=5&board=0&pieces=0" + fen, "no type 5"},
        {"board=0&pieces=0" + fen, "size missing"},
        {"size=3&board=7&pieces=0" + fen, "large has seven boards"},
        {"size=4&board=0&pieces=1" + fen, "extra large has one piece set"},
        {"size=0&board=0&pieces=2" + fen, "two scripts for the simple diagram"},
        {"size=2&board=..%2F..&pieces=0" + fen, "a path is no style number"},
        {"size=3&board=0&pieces=0", "fen missing"},
        {"size=3&board=0&pieces=0&fen=" + UrlEncode("rnbakabnr/9/9 w"), "fen malformed"},
    };
    for (const auto& row : rows) {
        auto res = Get("/pub/board.jsp?" + row.query);
        ASSERT_TRUE(res) << row.why;
        EXPECT_EQ(res->status, 400) << row.why;
    }
}

TEST_F(PagesTest, ScreenshotThumbnail) {
    auto res = Get("/lumbrook/screenshot_thumbnail.gif");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/gif");
    const QImage image =
        QImage::fromData(QByteArray(res->body.data(), static_cast<int>(res->body.size())));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 180);
}

// The Help menu's official Weibo page and the iPhone edition's page, each with its own text.
TEST_F(PagesTest, HelpMenuPages) {
    struct Row {
        std::string path, text;
    } rows[] = {
        {"/lumbrook", "云枰的官方微博"},
        {"/lumbrook/iphone.htm", "云枰 iPhone/iPad版"},
    };
    for (const auto& row : rows) {
        auto res = Get(row.path);
        ASSERT_TRUE(res) << row.path;
        EXPECT_EQ(res->status, 200) << row.path;
        EXPECT_NE(res->body.find(row.text), std::string::npos) << row.path;
        EXPECT_NE(res->body.find("href=\"/lumbrook/download.jsp\""), std::string::npos) << row.path;
    }
}

}  // namespace
