#include "wire.h"

#include <charconv>

namespace server {

std::optional<ArenaCommand> ParseArenaBody(std::string_view body) {
    ArenaCommand command;
    bool first = true;
    size_t pos = 0;
    while (pos <= body.size()) {
        size_t end = body.find('&', pos);
        if (end == std::string_view::npos) end = body.size();
        std::string_view piece = body.substr(pos, end - pos);
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view key = piece.substr(0, eq);
        std::string_view value = piece.substr(eq + 1);
        if (first) {
            if (key != "cmd" || value.empty()) return std::nullopt;
            command.name = value;
            first = false;
        } else if (!command.fields.emplace(key, value).second) {
            return std::nullopt;
        }
        pos = end + 1;
    }
    if (first) return std::nullopt;
    return command;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low,
                                         std::int64_t high) {
    std::int64_t value = 0;
    if (text.empty() || text.size() > 19) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::vector<CoordMove>> ParseMoveList(std::string_view text, size_t maxMoves) {
    if (text.size() % 6 != 0 || text.size() / 6 > maxMoves) return std::nullopt;
    std::vector<CoordMove> moves;
    auto square = [](char file, char rank) {
        if (file < 'A' || file > 'I' || rank < '0' || rank > '9') return 0;
        return (file - 'A' + 3) + 16 * (12 - (rank - '0'));
    };
    for (size_t i = 0; i < text.size(); i += 6) {
        std::string_view item = text.substr(i, 6);
        if (item[2] != '-' || item[5] != ' ') return std::nullopt;
        CoordMove move{square(item[0], item[1]), square(item[3], item[4])};
        if (move.from == 0 || move.to == 0) return std::nullopt;
        moves.push_back(move);
    }
    return moves;
}

std::optional<double> ParseVersion(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    size_t dots = 0;
    for (char c : text) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (dots > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool HasControlByte(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace server
