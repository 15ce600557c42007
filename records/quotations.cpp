#include "records/quotations.h"

#include <string_view>

namespace records {

namespace {

struct Quotation {
    std::string_view saying[2];  // Simplified, Traditional
    std::string_view source[2];  // book and chapter
};

constexpr Quotation kQuotations[kQuotationCount] = {
    {{"知彼知己，百战不殆。", "知彼知己，百戰不殆。"}, {"孙子兵法·谋攻篇", "孫子兵法·謀攻篇"}},
    {{"不战而屈人之兵，善之善者也。", "不戰而屈人之兵，善之善者也。"},
     {"孙子兵法·谋攻篇", "孫子兵法·謀攻篇"}},
    {{"兵者，诡道也。", "兵者，詭道也。"}, {"孙子兵法·始计篇", "孫子兵法·始計篇"}},
    {{"攻其无备，出其不意。", "攻其無備，出其不意。"}, {"孙子兵法·始计篇", "孫子兵法·始計篇"}},
    {{"兵无常势，水无常形。", "兵無常勢，水無常形。"}, {"孙子兵法·虚实篇", "孫子兵法·虛實篇"}},
    {{"弈者举棋不定，不胜其耦。", "弈者舉棋不定，不勝其耦。"},
     {"左传·襄公二十五年", "左傳·襄公二十五年"}},
    {{"今夫弈之为数，小数也；不专心致志，则不得也。",
      "今夫弈之為數，小數也；不專心致志，則不得也。"},
     {"孟子·告子上", "孟子·告子上"}},
    {{"不有博弈者乎？为之，犹贤乎已。", "不有博弈者乎？為之，猶賢乎已。"},
     {"论语·阳货", "論語·陽貨"}},
    {{"工欲善其事，必先利其器。", "工欲善其事，必先利其器。"}, {"论语·卫灵公", "論語·衛靈公"}},
    {{"千里之行，始于足下。", "千里之行，始於足下。"}, {"老子·第六十四章", "老子·第六十四章"}},
    {{"千丈之堤，以蝼蚁之穴溃。", "千丈之堤，以螻蟻之穴潰。"}, {"韩非子·喻老", "韓非子·喻老"}},
    {{"运筹策帷帐之中，决胜于千里之外。", "運籌策帷帳之中，決勝於千里之外。"},
     {"史记·高祖本纪", "史記·高祖本紀"}},
};

constexpr int kIndentSpaces = 20;
constexpr std::string_view kIdeographicSpace = "\u3000";

}  // namespace

std::array<std::string, kQuotationCount> QuotationTable(int language) {
    const int script = language == 1 ? 1 : 0;
    std::string indent;
    for (int i = 0; i < kIndentSpaces; ++i) indent += kIdeographicSpace;
    std::array<std::string, kQuotationCount> table;
    for (int i = 0; i < kQuotationCount; ++i) {
        const Quotation& q = kQuotations[i];
        table[i] = std::string(q.saying[script]) + "\r\n\r\n" + indent + "——《" +
                   std::string(q.source[script]) + "》";
    }
    return table;
}

}  // namespace records
