// The opening classifier: the deepest table line a game has played, directly or on the other
// wing; and the library entries over it.
#include "position/ecco.h"

#include <algorithm>
#include <map>

#include "position/notation.h"
#include "position/vocabulary.h"

namespace position {

namespace {

// The square seen from the other wing: files a..i become i..a.
int MirrorSquare(int sq) { return (14 - (sq & 15)) | (sq & ~15); }

Move MirrorMove(Move mv) {
    return MakeMoveCode(MirrorSquare(Source(mv)), MirrorSquare(Destination(mv)));
}

// True when the first line.moves.size() plies of game hold, for each side, every move of the
// line. The ply counts are equal, so each side's other moves fill exactly the line's open plies.
bool PlaysLine(const std::vector<Move>& game, const EccoLine& line) {
    const std::size_t plies = line.moves.size();
    if (plies > game.size()) return false;
    for (int side = 0; side < 2; ++side) {
        std::vector<Move> played, wanted;
        for (std::size_t i = side; i < plies; i += 2) {
            played.push_back(game[i]);
            if (line.moves[i] != 0) wanted.push_back(line.moves[i]);
        }
        std::sort(played.begin(), played.end());
        std::sort(wanted.begin(), wanted.end());
        if (!std::includes(played.begin(), played.end(), wanted.begin(), wanted.end()))
            return false;
    }
    return true;
}

int OpenPlies(const EccoLine& line) {
    return static_cast<int>(std::count(line.moves.begin(), line.moves.end(), Move{0}));
}

// Deeper lines win; at equal depth the one with fewer open plies says more about the game.
bool Better(const EccoLine& a, const EccoLine& b) {
    if (a.moves.size() != b.moves.size()) return a.moves.size() > b.moves.size();
    return OpenPlies(a) < OpenPlies(b);
}

const EccoLine* Classify(const std::vector<Move>& moves) {
    std::vector<Move> mirrored(moves.size());
    std::transform(moves.begin(), moves.end(), mirrored.begin(), MirrorMove);
    const EccoLine* best = nullptr;
    for (const EccoLine& line : EccoLines()) {
        if (best != nullptr && !Better(line, *best)) continue;
        if (PlaysLine(moves, line) || PlaysLine(mirrored, line)) best = &line;
    }
    return best;
}

// The legal prefix of moves.
std::vector<Move> LegalPrefix(const std::vector<Move>& moves) {
    Board board;
    SetFen(board, kStartFen);
    std::vector<Move> legal;
    for (Move mv : moves) {
        if (!IsLegal(board, mv)) break;
        MakeMove(board, mv);
        legal.push_back(mv);
    }
    return legal;
}

bool IsIccsMove(std::string_view text) {
    return text.size() == 4 && text[0] >= 'a' && text[0] <= 'i' && text[1] >= '0' &&
           text[1] <= '9' && text[2] >= 'a' && text[2] <= 'i' && text[3] >= '0' && text[3] <= '9';
}

}  // namespace

OpeningClass ClassifyOpening(const std::vector<Move>& moves) {
    OpeningClass result;
    const EccoLine* line = Classify(LegalPrefix(moves));
    if (line == nullptr) {
        result.code = "A00";
        return result;
    }
    result.code = line->code;
    for (int script = 0; script < 2; ++script) {
        result.opening[script] = line->opening[script];
        result.variation[script] = line->variation[script];
    }
    return result;
}

std::vector<Move> MovesFromCodes(std::string_view codes) {
    Board board;
    SetFen(board, kStartFen);
    std::vector<Move> moves;
    for (std::size_t at = 0; at + 4 <= codes.size(); at += 4) {
        const Move mv = MoveFromCode(board, codes.substr(at, 4));
        if (mv == 0) break;
        MakeMove(board, mv);
        moves.push_back(mv);
    }
    return moves;
}

std::optional<std::vector<Move>> MovesFromIccs(std::string_view text) {
    Board board;
    SetFen(board, kStartFen);
    std::vector<Move> moves;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\r') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r')
            ++end;
        const std::string_view word = text.substr(at, end - at);
        if (!IsIccsMove(word)) return std::nullopt;
        const Move mv = static_cast<Move>(IccsToMove(word));
        if (!IsLegal(board, mv)) return std::nullopt;
        MakeMove(board, mv);
        moves.push_back(mv);
        at = end;
    }
    return moves;
}

}  // namespace position

namespace {

// Names of each code in the script and code page chosen by EccoInitOpenVar.
struct EccoSettings {
    std::map<std::int32_t, std::pair<std::string, std::string>> names;  // handle -> names
};
EccoSettings settings;

std::int32_t HandleOf(std::string_view code) {
    return static_cast<std::uint8_t>(code[0]) | static_cast<std::uint8_t>(code[1]) << 8 |
           static_cast<std::uint8_t>(code[2]) << 16;
}

const std::pair<std::string, std::string>* NamesOf(std::int32_t handle) {
    if (settings.names.empty()) EccoInitOpenVar(0, 936);
    const auto it = settings.names.find(handle);
    return it == settings.names.end() ? nullptr : &it->second;
}

}  // namespace

void EccoInitOpenVar(std::int32_t language, std::int32_t codePage) {
    // Big5 has no Simplified-only characters, so it always takes the Traditional names.
    const int script = (language == 1 || codePage == 950) ? 1 : 0;
    settings.names.clear();
    for (const position::EccoLine& line : position::EccoLines()) {
        settings.names.try_emplace(HandleOf(line.code),
                                   position::Utf8ToAnsi(line.opening[script], codePage),
                                   position::Utf8ToAnsi(line.variation[script], codePage));
    }
}

std::int32_t EccoIndex(const char* codes) {
    const std::string_view text = codes == nullptr ? std::string_view() : codes;
    return HandleOf(position::ClassifyOpening(position::MovesFromCodes(text)).code);
}

const char* EccoOpening(std::int32_t handle) {
    const auto* names = NamesOf(handle);
    return names == nullptr ? "" : names->first.c_str();
}

const char* EccoVariation(std::int32_t handle) {
    const auto* names = NamesOf(handle);
    return names == nullptr ? "" : names->second.c_str();
}
