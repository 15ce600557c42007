#pragma once
// Classical sayings about play and strategy, shown one at a time from the Help menu.
#include <array>
#include <string>

namespace records {

inline constexpr int kQuotationCount = 12;

// The sayings in the script of language (1 Traditional, anything else Simplified). Each reads:
// the saying, two CR LF, 20 ideographic spaces, "——" and the source in 《》, so that the source
// stands right-aligned under the saying in a message box.
std::array<std::string, kQuotationCount> QuotationTable(int language);

}  // namespace records
