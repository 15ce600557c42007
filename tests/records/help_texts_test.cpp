// Opening display text, the about box, the recommendation and the quotation table.
#include "records/help_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/opening_text.h"
#include "records/quotations.h"

namespace {

TEST(OpeningText, NamesOrCode) {
    struct Row {
        const char* code;
        const char* opening;
        const char* variation;
        int language;
        const char* expected;
    };
    const Row rows[] = {
        {"C02", "中炮对屏风马", "红进三路马", 0, "中炮对屏风马——红进三路马(C02)"},
        {"C02", "中炮對屏風馬", "紅進三路馬", 1, "中炮對屏風馬——紅進三路馬(C02)"},
        // one name alone takes no dash pair
        {"B00", "中炮", "", 0, "中炮(B00)"},
        {"B00", "", "巡河车", 0, "巡河车(B00)"},
        // an unclassified game shows the code after the localized prefix
        {"A00", "", "", 0, "(ECCO开局编号：A00)"},
        {"A00", "", "", 1, "(ECCO開局編號：A00)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(records::OpeningTextFor(row.code, row.opening, row.variation, row.language),
                  row.expected);
}

TEST(HelpTexts, AboutAndRecommendation) {
    EXPECT_EQ(
        records::AboutText("5.52", 0),
        "云枰 5.52\r\n\r\n云枰工作室 出品\r\n版权所有 (C) 2009-2026 云枰工作室，保留所有权利。");
    EXPECT_EQ(
        records::AboutText("5.52", 1),
        "雲枰 5.52\r\n\r\n雲枰工作室 出品\r\n版權所有 (C) 2009-2026 雲枰工作室，保留所有權利。");
    // Two lines, the first ending in a space.
    EXPECT_EQ(records::RecommendText("云枰 - 中国象棋", "http://www.lumbrook.test/lumbrook/"),
              "云枰 - 中国象棋 \r\nhttp://www.lumbrook.test/lumbrook/");
}

TEST(Quotations, TwelveSayingsWithTheirSourceBelow) {
    std::string indent;
    for (int i = 0; i < 20; ++i) indent += "\u3000";
    for (const int language : {0, 1}) {
        const auto table = records::QuotationTable(language);
        std::set<std::string> sayings;
        for (const std::string& entry : table) {
            SCOPED_TRACE(entry);
            const std::size_t gap = entry.find("\r\n\r\n");
            ASSERT_NE(gap, std::string::npos);
            const std::string saying = entry.substr(0, gap);
            const std::string source = entry.substr(gap + 4);
            EXPECT_FALSE(saying.empty());
            EXPECT_EQ(saying.find('\r'), std::string::npos);
            EXPECT_TRUE(source.starts_with(indent + "——《")) << source;
            EXPECT_TRUE(source.ends_with("》"));
            sayings.insert(saying);
        }
        EXPECT_EQ(sayings.size(), table.size());  // no saying twice
    }
    EXPECT_EQ(records::QuotationTable(0)[0],
              "知彼知己，百战不殆。\r\n\r\n" + indent + "——《孙子兵法·谋攻篇》");
    EXPECT_EQ(records::QuotationTable(1)[0],
              "知彼知己，百戰不殆。\r\n\r\n" + indent + "——《孫子兵法·謀攻篇》");
}

}  // namespace
