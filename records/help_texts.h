#pragma once
// The texts of the Help menu's extras: the about box and recommending the program.
#include <string>
#include <string_view>

#include "app/text.h"

namespace records {

inline constexpr app::TextPair kQuotationTitle = {"名言", "名言"};
inline constexpr app::TextPair kAboutTitle = {"关于云枰", "關於雲枰"};

// Shown after a recommendation has been put on the clipboard.
inline constexpr app::TextPair kRecommendNotice = {
    "推荐链接已复制到剪贴板，您可以将推荐链接粘贴到任何网站、论坛、社区上(按Ctrl-V键粘贴)。"
    "\r\n\r\n感谢您对云枰的支持。",
    "推薦鏈接已複製到剪貼板，您可以將推薦鏈接粘貼到任何網站、論壇、社區上(按Ctrl-V鍵粘貼)。"
    "\r\n\r\n感謝您對雲枰的支持。",
};

// The about box text: the product name, a space and version; an empty line; two notice lines.
// Lines are joined with CR LF. language 1 gives Traditional, anything else Simplified.
std::string AboutText(std::string_view version, int language);

// The product's title for recommending it: the name ("#" on both sides, which makes it a topic
// on the microblog, when hashTags is set), " - " and what the product does.
std::string AppShareTitle(bool hashTags, int language);

// The recommendation put on the clipboard: title, one space, CR LF, address.
std::string RecommendText(std::string_view title, std::string_view address);

}  // namespace records
