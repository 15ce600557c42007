// Published game text: exact texts in the five formats, what HTML does with outside text, the
// advert link and the location's format.
#include <gtest/gtest.h>

#include <vector>

#include "position/vocabulary.h"
#include "records/publish_choices.h"
#include "records/publish_text.h"

namespace {

using records::PublishInput;
using records::ReplayedPly;

ReplayedPly Ply(const char* code, const char* chinese, const char* coord) {
    return {static_cast<std::uint16_t>(position::CoordToMove(coord)), code, chinese, coord};
}

const std::vector<ReplayedPly> kSimplified = {
    Ply("C2.5", "炮二平五", "H2-E2"),
    Ply("H8+7", "马８进７", "H9-G7"),
    Ply("H2+3", "马二进三", "H0-G2"),
    Ply("R9.8", "车９平８", "I9-H9"),
};
const std::vector<ReplayedPly> kTraditional = {
    Ply("C2.5", "炮二平五", "H2-E2"),
    Ply("H8+7", "馬８進７", "H9-G7"),
    Ply("H2+3", "馬二進三", "H0-G2"),
    Ply("R9.8", "車９平８", "I9-H9"),
};

PublishInput Input(int format, int language, std::size_t plies, const std::string& token) {
    const bool traditional = language == 1;
    const std::string word = token == "1-0"   ? (traditional ? " 先勝 " : " 先胜 ")
                             : token == "0-1" ? (traditional ? " 先負 " : " 先负 ")
                                              : " 先和 ";
    PublishInput input;
    input.Title = "小明(1500)" + word + (traditional ? "關羽(1850)" : "关羽(1850)");
    input.AppTitle = traditional ? "雲枰競技場" : "云枰竞技场";
    input.OpeningText = traditional ? "中炮對屏風馬(C00)" : "中炮对屏风马(C00)";
    const auto& all = traditional ? kTraditional : kSimplified;
    input.Plies.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(plies));
    input.ResultToken = token;
    input.AdvertText = traditional ? "本棋譜由雲枰生成，歡迎訪問" : "本棋谱由云枰生成，欢迎访问";
    input.AdvertLink = "www.lumbrook.test";
    input.WebSite = "http://www.lumbrook.test";
    input.Format = format;
    return input;
}

struct TextRow {
    PublishInput input;
    const char* expected;
};

TEST(Publish, ExactTextPerFormat) {
    const TextRow rows[] = {
        {Input(0, 0, 0, "0-1"),
         "小明(1500) 先负 关羽(1850) - 云枰竞技场\r\n"
         "中炮对屏风马(C00)\r\n"
         " 0-1\r\n"
         "===============================================\r\n"
         "# 本棋谱由云枰生成，欢迎访问 www.lumbrook.test"},
        {Input(0, 1, 3, "1-0"),
         "小明(1500) 先勝 關羽(1850) - 雲枰競技場\r\n"
         "中炮對屏風馬(C00)\r\n"
         " 1. 炮二平五 馬８進７\r\n"
         " 2. 馬二進三 1-0\r\n"
         "===============================================\r\n"
         "# 本棋譜由雲枰生成，歡迎訪問 www.lumbrook.test"},
        {Input(1, 0, 2, "1/2-1/2"),
         "小明(1500) 先和 关羽(1850) - 云枰竞技场\r\n"
         "中炮对屏风马(C00)\r\n"
         "\x1b[1;33m 1. 炮二平五 马８进７\r\n"
         " 1/2-1/2\r\n"
         "\x1b[1;0m===============================================\r\n"
         "# 本棋谱由云枰生成，欢迎访问 www.lumbrook.test"},
        {Input(1, 1, 4, "0-1"),
         "小明(1500) 先負 關羽(1850) - 雲枰競技場\r\n"
         "中炮對屏風馬(C00)\r\n"
         "\x1b[1;33m 1. 炮二平五 馬８進７\r\n"
         " 2. 馬二進三 車９平８\r\n"
         " 0-1\r\n"
         "\x1b[1;0m===============================================\r\n"
         "# 本棋譜由雲枰生成，歡迎訪問 www.lumbrook.test"},
        {Input(2, 0, 2, "1-0"),
         "小明(1500) 先胜 关羽(1850) - 云枰竞技场\r\n"
         "中炮对屏风马(C00)\r\n"
         "[color=#003333] 1. 炮二平五 马８进７\r\n"
         " 1-0\r\n"
         "[/color]===============================================\r\n"
         "# 本棋谱由云枰生成，欢迎访问 [url=http://www.lumbrook.test]www.lumbrook.test[/url]"},
        {Input(2, 1, 0, "1/2-1/2"),
         "小明(1500) 先和 關羽(1850) - 雲枰競技場\r\n"
         "中炮對屏風馬(C00)\r\n"
         "[color=#003333] 1/2-1/2\r\n"
         "[/color]===============================================\r\n"
         "# 本棋譜由雲枰生成，歡迎訪問 [url=http://www.lumbrook.test]www.lumbrook.test[/url]"},
        {Input(3, 0, 3, "1-0"),
         "小明(1500) 先胜 关羽(1850) - 云枰竞技场<br>\r\n"
         "中炮对屏风马(C00)<br>\r\n"
         "<iframe src=\"http://www.lumbrook.test/s/?m=HTukd1\" width=\"324\" "
         "height=\"396\"></iframe><br>\r\n"
         "<font color=\"#003333\"> 1. 炮二平五 马８进７<br>\r\n"
         " 2. 马二进三 1-0<br>\r\n"
         "</font>===============================================<br>\r\n"
         "# 本棋谱由云枰生成，欢迎访问 <a href=\"http://www.lumbrook.test\">www.lumbrook.test</a>"},
        {Input(3, 1, 2, "0-1"),
         "小明(1500) 先負 關羽(1850) - 雲枰競技場<br>\r\n"
         "中炮對屏風馬(C00)<br>\r\n"
         "<iframe src=\"http://www.lumbrook.test/s/?m=HTuk\" width=\"324\" "
         "height=\"396\"></iframe><br>\r\n"
         "<font color=\"#003333\"> 1. 炮二平五 馬８進７<br>\r\n"
         " 0-1<br>\r\n"
         "</font>===============================================<br>\r\n"
         "# 本棋譜由雲枰生成，歡迎訪問 <a href=\"http://www.lumbrook.test\">www.lumbrook.test</a>"},
        {Input(4, 0, 4, "1/2-1/2"),
         "小明(1500) 先和 关羽(1850) - 云枰竞技场<br>\r\n"
         "中炮对屏风马(C00)<br>\r\n"
         "<iframe src=\"http://www.lumbrook.test/s/?m=HTukd1LQ\" "
         "width=\"324\" height=\"396\"></iframe><br>\r\n"
         "<font color=\"#003333\"> 1. 炮二平五 马８进７<br>\r\n"
         " 2. 马二进三 车９平８<br>\r\n"
         " 1/2-1/2<br>\r\n"
         "</font>===============================================<br>\r\n"
         "# 本棋谱由云枰生成，欢迎访问 <a href=\"http://www.lumbrook.test\">www.lumbrook.test</a>"},
        {Input(4, 1, 0, "1-0"),
         "小明(1500) 先勝 關羽(1850) - 雲枰競技場<br>\r\n"
         "中炮對屏風馬(C00)<br>\r\n"
         "<iframe src=\"http://www.lumbrook.test/s/?m=\" width=\"324\" height=\"396\"></iframe>"
         "<br>\r\n"
         "<font color=\"#003333\"> 1-0<br>\r\n"
         "</font>===============================================<br>\r\n"
         "# 本棋譜由雲枰生成，歡迎訪問 <a href=\"http://www.lumbrook.test\">www.lumbrook.test</a>"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(records::PublishText(row.input), row.expected);
    }
    // A format number the lists never offer is read as plain text.
    EXPECT_EQ(records::PublishText(Input(9, 0, 0, "0-1")),
              records::PublishText(Input(0, 0, 0, "0-1")));
}

// Names, opening names and advert text come from outside: in HTML they stay text.
TEST(Publish, HtmlFormatsShowOutsideTextAsText) {
    PublishInput input = Input(3, 0, 1, "1-0");
    input.Title = "<h1>小明</h1>(1500) 先胜 \"A&B\"(1850)";
    input.OpeningText = "中炮<script>(C00)";
    input.AdvertText = "<b>免费</b>";
    input.AdvertLink = "www.lumbrook.test/?a=1&b=\"2\"";
    const char* expected =
        "&lt;h1&gt;小明&lt;/h1&gt;(1500) 先胜 &quot;A&amp;B&quot;(1850) - 云枰竞技场<br>\r\n"
        "中炮&lt;script&gt;(C00)<br>\r\n"
        "<iframe src=\"http://www.lumbrook.test/s/?m=HT\" width=\"324\" "
        "height=\"396\"></iframe><br>\r\n"
        "<font color=\"#003333\"> 1. 炮二平五 1-0<br>\r\n"
        "</font>===============================================<br>\r\n"
        "# &lt;b&gt;免费&lt;/b&gt; <a href=\"http://www.lumbrook.test/?a=1&amp;b=&quot;2&quot;\">"
        "www.lumbrook.test/?a=1&amp;b=&quot;2&quot;</a>";
    EXPECT_EQ(records::PublishText(input), expected);
    input.Format = records::kFormatHtmlContent;
    EXPECT_EQ(records::PublishText(input), expected);

    // Plain text, ANSI and UBB are no HTML: the same texts go out untouched.
    for (const int format : {0, 1, 2}) {
        input.Format = format;
        const std::string text = records::PublishText(input);
        EXPECT_TRUE(text.starts_with(input.Title + " - 云枰竞技场\r\n中炮<script>(C00)\r\n"));
        EXPECT_NE(text.find("# <b>免费</b> "), std::string::npos);
    }
}

TEST(Publish, AdvertLinkKeepsItsScheme) {
    struct Row {
        const char* link;
        const char* address;
    };
    const Row rows[] = {
        {"www.lumbrook.test", "http://www.lumbrook.test"},
        {"http://www.lumbrook.test/", "http://www.lumbrook.test/"},
        {"https://www.lumbrook.test/", "https://www.lumbrook.test/"},
        {"httpbin.test", "http://httpbin.test"},
    };
    for (const Row& row : rows) EXPECT_EQ(records::AdvertAddress(row.link), row.address);

    PublishInput input = Input(2, 0, 0, "1-0");
    input.AdvertLink = "https://www.lumbrook.test/";
    EXPECT_TRUE(records::PublishText(input).ends_with(
        " [url=https://www.lumbrook.test/]https://www.lumbrook.test/[/url]"));
    input.Format = records::kFormatHtmlText;
    EXPECT_TRUE(records::PublishText(input).ends_with(
        " <a href=\"https://www.lumbrook.test/\">https://www.lumbrook.test/</a>"));
}

TEST(Publish, ViewerAddressListsTheCoordinates) {
    EXPECT_EQ(records::GameViewerAddress("https://www.lumbrook.test/", kSimplified),
              "https://www.lumbrook.test/s/?m=HTukd1LQ");
    EXPECT_EQ(records::GameViewerAddress("http://127.0.0.1:8780", {}),
              "http://127.0.0.1:8780/s/?m=");
}

TEST(Publish, LocationPicksItsFormat) {
    struct Row {
        int location;
        int format;
        int picked;
    };
    const Row rows[] = {
        {0, 3, 0}, {1, 4, 0},  // question site and forum take plain text
        {2, 1, 4}, {3, 0, 4},  // blog and personal space take rendered HTML
        {4, 1, 1}, {4, 3, 3},  // "(其他)" keeps the format
    };
    for (const Row& row : rows)
        EXPECT_EQ(records::FormatForLocation(row.location, row.format), row.picked)
            << row.location << " " << row.format;
}

}  // namespace
