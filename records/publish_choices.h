#pragma once
// The sites and formats offered when publishing, and the format each site takes.
#include <array>

#include "app/text.h"
#include "records/publish_text.h"

namespace records {

inline constexpr int kLocationCount = 5;
inline constexpr int kLocationOther = 4;  // "(其他)": no page is opened, the format is kept

// Captions of the locations, in list order.
inline constexpr std::array<app::TextPair, kLocationCount> kLocationCaptions = {{
    {"百度知道", "百度知道"},
    {"百度贴吧象棋吧", "百度貼吧象棋吧"},
    {"新浪博客", "新浪博客"},
    {"QQ空间", "QQ空間"},
    {"(其他)", "(其他)"},
}};

// Captions of the formats, in the order of the format numbers.
inline constexpr std::array<app::TextPair, kFormatCount> kFormatCaptions = {{
    {"纯文本", "純文本"},
    {"ANSI文本", "ANSI文本"},
    {"UBB文本", "UBB文本"},
    {"HTML文本", "HTML文本"},
    {"HTML内容", "HTML內容"},
}};

// Shown after the text has been copied.
inline constexpr app::TextPair kPublishNotice = {
    "棋谱已复制到剪贴板，请找到发表帖子的内容框，按Ctrl-V键粘贴。",
    "棋譜已複製到剪貼板，請找到發表帖子的內容框，按Ctrl-V鍵粘貼。",
};

// The format that goes with a picked location: the question-and-answer site and the forum take
// plain text (0, 1), the blog and the personal space rendered HTML (2, 3); "(其他)" and any
// other value keep format.
int FormatForLocation(int location, int format);

}  // namespace records
