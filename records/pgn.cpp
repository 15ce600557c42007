#include "records/pgn.h"

#include "app/encoding.h"
#include "records/result.h"
#include "records/web.h"

namespace records {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string TagLine(std::string_view name, std::string_view value) {
    std::string line = "[";
    line += name;
    line += " \"";
    line += PgnTagValue(value);
    line += "\"]";
    line += kCrLf;
    return line;
}

}  // namespace

std::string PgnTagValue(std::string_view value) {
    // The names come from users and the classifier; a bare quote would end the value early and
    // a line break would end the tag line.
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

std::string PgnText(const PgnGame& game) {
    const std::string token = ResultToken(game.RedResult);
    std::string text;
    text += TagLine("Game", "Chinese Chess");
    text += TagLine("Red", game.RedName);
    text += TagLine("RedElo", std::to_string(game.RedRating));
    text += TagLine("Black", game.BlackName);
    text += TagLine("BlackElo", std::to_string(game.BlackRating));
    text += TagLine("ECCO", game.EccoCode);
    text += TagLine("Opening", game.Opening);
    text += TagLine("Variation", game.Variation);
    text += TagLine("Result", token);

    // One line per full move; after Red's last move the result finishes that line.
    const auto& moves = game.ChineseMoves;
    for (std::size_t k = 1; k <= moves.size(); ++k) {
        text += " ";
        if (k % 2 == 1) {
            text += std::to_string((k + 1) / 2);
            text += ". ";
            text += moves[k - 1];
        } else {
            text += moves[k - 1];
            text += kCrLf;
        }
    }
    text += " ";
    text += token;
    text += kCrLf;

    text += "======================";
    text += kCrLf;
    text += game.Language == 1 ? "歡迎訪問枰譜網" : "欢迎访问枰谱网";
    text += kCrLf;
    text += game.Language == 1 ? "推荐用雲枰觀賞棋譜" : "推荐用云枰观赏棋谱";
    text += kCrLf;
    text += SiteRoot(game.WebSite);
    text += kCrLf;
    return text;
}

std::string PgnFileBytes(std::string_view text, int codePage) {
    return app::Utf8ToCodePage(text, codePage);
}

}  // namespace records
