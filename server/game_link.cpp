#include "game_link.h"

#include "position/vocabulary.h"

namespace server {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kRowFirst = 1, kFileFirst = 10, kStepFirst = 20, kStepLast = 35;
// A step of dx or dy in -2, -1, +1, +2 is coded 0..3.
constexpr int kStepDelta[4] = {-2, -1, 1, 2};

int AlphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

int StepIndex(int delta) { return delta > 0 ? delta + 1 : delta + 2; }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<std::vector<position::Move>> CheckedMoves(std::string_view codes,
                                                        GameLinkError& error) {
    if (codes.size() % 2 != 0) {
        error.message = "着法代码的长度应为偶数。";
        return std::nullopt;
    }
    if (codes.size() / 2 > kMaxLinkPlies) {
        error.message = "着法太多（最多" + std::to_string(kMaxLinkPlies) + "着）。";
        return std::nullopt;
    }
    position::Board board;
    position::SetFen(board, position::kStartFen);
    std::vector<position::Move> moves;
    for (size_t at = 0; at < codes.size(); at += 2) {
        const position::Move mv = ShortCodeMove(codes[at], codes[at + 1]);
        if (mv == 0 || !position::IsLegal(board, mv)) {
            error.message = "第" + std::to_string(at / 2 + 1) + "着不是合法着法。";
            return std::nullopt;
        }
        position::MakeMove(board, mv);
        moves.push_back(mv);
    }
    return moves;
}

bool IsEccoCode(std::string_view code) {
    return code.size() == 3 && code[0] >= 'A' && code[0] <= 'E' && code[1] >= '0' &&
           code[1] <= '9' && code[2] >= '0' && code[2] <= '9';
}

}  // namespace

std::string MoveShortCode(position::Move mv) {
    using position::SquareX;
    using position::SquareY;
    const int src = position::Source(mv), dst = position::Destination(mv);
    if (mv == 0 || !position::OnBoard(src) || !position::OnBoard(dst) || src == dst) return {};
    const int x1 = SquareX(src), y1 = SquareY(src), x2 = SquareX(dst), y2 = SquareY(dst);
    const int dx = x2 - x1, dy = y2 - y1;
    int h = 0;
    if (dy == 0) {
        h = x2 - 2;
    } else if (dx == 0) {
        h = y2 + 7;
    } else if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2) {
        h = kStepFirst + 4 * StepIndex(dy) + StepIndex(dx);
    } else {
        return {};
    }
    const int n = 90 * h + 10 * (11 - x1) + (y1 - 3);
    return {kAlphabet[n / 64], kAlphabet[n % 64]};
}

position::Move ShortCodeMove(char first, char second) {
    const int high = AlphabetIndex(first), low = AlphabetIndex(second);
    if (high < 0 || low < 0) return 0;
    const int n = high * 64 + low;
    const int h = n / 90, x1 = 11 - n % 90 / 10, y1 = 3 + n % 10;
    int x2 = x1, y2 = y1;
    if (h >= kRowFirst && h < kFileFirst) {
        x2 = h + 2;
    } else if (h >= kFileFirst && h < kStepFirst) {
        y2 = h - 7;
    } else if (h >= kStepFirst && h <= kStepLast) {
        x2 = x1 + kStepDelta[(h - kStepFirst) % 4];
        y2 = y1 + kStepDelta[(h - kStepFirst) / 4];
    } else {
        return 0;
    }
    const int src = position::MakeSquare(x1, y1), dst = position::MakeSquare(x2, y2);
    if (!position::OnBoard(src) || !position::OnBoard(dst) || src == dst) return 0;
    return position::MakeMoveCode(src, dst);
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // One leftover character carries only six bits: no byte count encodes to that.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = AlphabetIndex(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

std::optional<LinkCodePage> ParseLinkCodePage(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower.empty()) return LinkCodePage::kGuess;
    if (lower == "gbk") return LinkCodePage::kGbk;
    if (lower == "big5") return LinkCodePage::kBig5;
    return std::nullopt;
}

std::optional<DecodedText> DecodeLinkText(std::string_view bytes, LinkCodePage page) {
    if (page != LinkCodePage::kBig5) {
        if (auto text = DecodeText(bytes, Charset::kGbk))
            return DecodedText{std::move(*text), Charset::kGbk};
        if (page == LinkCodePage::kGbk) return std::nullopt;
    }
    if (auto text = DecodeText(bytes, Charset::kBig5))
        return DecodedText{std::move(*text), Charset::kBig5};
    return std::nullopt;
}

std::optional<GameLink> ParseGameLink(const GameLinkQuery& query, GameLinkError& error) {
    GameLink game;
    auto moves = CheckedMoves(query.moves, error);
    if (!moves) return std::nullopt;
    game.moves = std::move(*moves);

    if (!query.ecco.empty() && !IsEccoCode(query.ecco)) {
        error.message = "开局编号应为A00至E99。";
        return std::nullopt;
    }
    game.ecco = query.ecco;

    if (query.result.empty() || query.result == "0")
        game.redResult = 0;
    else if (query.result.size() == 1 && query.result[0] >= '1' && query.result[0] <= '3')
        game.redResult = query.result[0] - '0';
    else {
        error.message = "结果代码应为0至3。";
        return std::nullopt;
    }

    auto page = ParseLinkCodePage(query.codePage);
    if (!page) {
        error.message = "不认识的编码（只接受gbk或big5）。";
        return std::nullopt;
    }
    // Each text field: its bytes, then its code page; a link without "c" may carry either.
    struct Field {
        const std::string& encoded;
        std::string& text;
        const char* name;
    };
    bool anyBig5 = false;
    for (Field field : {Field{query.title, game.title, "标题"}, Field{query.red, game.red, "红方"},
                        Field{query.black, game.black, "黑方"}}) {
        if (field.encoded.empty()) continue;
        auto bytes = field.encoded.size() > kMaxLinkTextChars ? std::nullopt
                                                              : Base64UrlDecode(field.encoded);
        auto text = bytes ? DecodeLinkText(*bytes, *page) : std::nullopt;
        if (!text) {
            error.message = std::string(field.name) + "的编码有误。";
            return std::nullopt;
        }
        field.text = std::move(text->utf8);
        anyBig5 = anyBig5 || text->charset == Charset::kBig5;
    }
    game.traditional = anyBig5;
    return game;
}

}  // namespace server
