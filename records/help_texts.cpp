#include "records/help_texts.h"

namespace records {

std::string AboutText(std::string_view version, int language) {
    const bool traditional = language == 1;
    std::string text = traditional ? "雲枰" : "云枰";
    text += " ";
    text += version;
    text += "\r\n\r\n";
    text += traditional ? "雲枰工作室 出品" : "云枰工作室 出品";
    text += "\r\n";
    text += traditional ? "版權所有 (C) 2009-2026 雲枰工作室，保留所有權利。"
                        : "版权所有 (C) 2009-2026 云枰工作室，保留所有权利。";
    return text;
}

std::string AppShareTitle(bool hashTags, int language) {
    const bool traditional = language == 1;
    const std::string name = traditional ? "雲枰" : "云枰";
    return (hashTags ? "#" + name + "#" : name) + " - " +
           (traditional ? "功能超強的中國象棋教學、電腦對弈和棋譜編輯軟件"
                        : "功能超强的中国象棋教学、电脑对弈和棋谱编辑软件");
}

std::string RecommendText(std::string_view title, std::string_view address) {
    return std::string(title) + " \r\n" + std::string(address);
}

}  // namespace records
