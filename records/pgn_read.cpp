#include "records/pgn_read.h"

#include <algorithm>
#include <memory>

#include "app/encoding.h"
#include "position/cchess.h"

namespace records {

namespace {

std::vector<std::string> SplitLines(std::string_view text, std::string& error) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) {
            error = "a line without CR LF";
            break;
        }
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

// "[Name "value"]" with \" and \\ escapes.
bool ReadTag(std::string_view line, std::pair<std::string, std::string>& tag) {
    const std::size_t space = line.find(' ');
    if (!line.starts_with('[') || !line.ends_with("\"]") || space == std::string_view::npos ||
        space + 1 >= line.size() || line[space + 1] != '"')
        return false;
    tag.first = std::string(line.substr(1, space - 1));
    tag.second.clear();
    const std::string_view body = line.substr(space + 2, line.size() - space - 4);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\') {
            if (++i == body.size()) return false;
        } else if (body[i] == '"') {
            return false;  // an unescaped quote inside the value
        }
        tag.second += body[i];
    }
    return true;
}

bool IsMoveNumber(std::string_view token) {
    if (token.size() < 2 || !token.ends_with('.')) return false;
    for (std::size_t i = 0; i + 1 < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    return true;
}

bool IsResultToken(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// The one legal move whose notation is text; 0 when none or more than one has it.
std::uint16_t MatchMove(const PositionRecord& record, std::string_view text,
                        position::Script script, bool big5) {
    const position::Board board = BoardOf(record);
    position::Move moves[position::kMaxMoves];
    const int count = position::GenerateMoves(board, moves);
    std::uint16_t found = 0;
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        if (!position::IsLegal(board, moves[i])) continue;
        const std::string code = position::MoveCode(board, moves[i]);
        if (position::ChineseNotation(code, board.side, script, big5) == text) {
            found = moves[i];
            ++matches;
        }
    }
    return matches == 1 ? found : 0;
}

}  // namespace

ReadGame ReadPgn(std::string_view text, position::Script script, bool big5) {
    ReadGame game;
    const std::vector<std::string> lines = SplitLines(text, game.Error);
    std::size_t at = 0;
    for (; at < lines.size() && lines[at].starts_with('['); ++at) {
        std::pair<std::string, std::string> tag;
        if (!ReadTag(lines[at], tag)) {
            game.Error = "bad tag line: " + lines[at];
            return game;
        }
        game.Tags.push_back(std::move(tag));
    }
    auto scratch = std::make_unique<PositionRecord>();
    for (; at < lines.size() && game.Result.empty(); ++at) {
        std::string_view line = lines[at];
        if (!line.starts_with(' ')) {
            game.Error = "move line without its leading space: " + lines[at];
            return game;
        }
        while (!line.empty()) {
            line.remove_prefix(1);  // every token is preceded by one space
            const std::size_t end = std::min(line.find(' '), line.size());
            const std::string_view token = line.substr(0, end);
            line.remove_prefix(end);
            if (IsMoveNumber(token)) {
                // Only Red's moves are numbered, with the full-move count.
                const std::size_t ply = game.Moves.size();
                if (ply % 2 != 0 || token != std::to_string(ply / 2 + 1) + ".") {
                    game.Error = "move number " + std::string(token) + " out of place";
                    return game;
                }
                continue;
            }
            if (IsResultToken(token)) {
                game.Result = std::string(token);
                if (!line.empty()) game.Error = "text after the result";
                break;
            }
            const std::uint16_t move = MatchMove(*scratch, token, script, big5);
            std::int32_t status = 0;
            if (move == 0 || CchessTryMove(*scratch, status, move) == 0) {
                game.Error = "no single legal move reads " + std::string(token);
                return game;
            }
            game.Moves.push_back(move);
        }
    }
    if (game.Result.empty() && game.Error.empty()) game.Error = "no result token";
    game.Footer.assign(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end());
    return game;
}

ReadGame ReadPgnFileBytes(std::string_view bytes) {
    struct Reading {
        int codePage;
        position::Script script;
        bool big5;
    };
    // A Traditional game may be written in GBK too: the code page follows the locale, the
    // script the language.
    constexpr Reading kReadings[] = {
        {app::kCodePageGbk, position::Script::kSimplified, false},
        {app::kCodePageGbk, position::Script::kTraditional, false},
        {app::kCodePageBig5, position::Script::kTraditional, true},
    };
    ReadGame first;
    for (const Reading& r : kReadings) {
        ReadGame game = ReadPgn(app::CodePageToUtf8(bytes, r.codePage), r.script, r.big5);
        if (game.Error.empty()) return game;
        if (&r == kReadings) first = std::move(game);
    }
    return first;
}

std::string TagValue(const ReadGame& game, std::string_view name) {
    for (const auto& [tag, value] : game.Tags)
        if (tag == name) return value;
    return {};
}

}  // namespace records
