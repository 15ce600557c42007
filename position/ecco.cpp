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

// A side may slip this many moves of its own into a line before completing it: master games
// often insert a developing move (a pawn, the other horse) that the line's move order lacks.
constexpr int kMaxExtra = 1;

// How many extra moves side needs to have played every move of the line: the side's first
// moves of the game, as many as the line gives it plus the extras, hold each of the line's
// moves (an open ply takes any move). An extra never stands first: a side's first move
// decides the opening. -1 when the side does not play the line within kMaxExtra extras.
int ExtrasOfSide(const std::vector<Move>& game, const EccoLine& line, int side) {
    std::vector<Move> wanted;
    std::size_t count = 0;
    for (std::size_t i = side; i < line.moves.size(); i += 2, ++count)
        if (line.moves[i] != 0) wanted.push_back(line.moves[i]);
    std::sort(wanted.begin(), wanted.end());
    for (int extra = 0; extra <= kMaxExtra; ++extra) {
        const std::size_t own = count + extra;
        if (own > 0 && side + 2 * (own - 1) >= game.size()) return -1;
        std::vector<Move> played;
        for (std::size_t i = side, n = 0; n < own; i += 2, ++n) played.push_back(game[i]);
        if (extra > 0 && !std::binary_search(wanted.begin(), wanted.end(), played.front()) &&
            wanted.size() == count)
            continue;
        std::sort(played.begin(), played.end());
        if (std::includes(played.begin(), played.end(), wanted.begin(), wanted.end()))
            return extra;
    }
    return -1;
}

// The extra moves both sides need to play the line; -1 when they do not play it.
int Extras(const std::vector<Move>& game, const EccoLine& line) {
    const int red = ExtrasOfSide(game, line, 0);
    const int black = red < 0 ? -1 : ExtrasOfSide(game, line, 1);
    return black < 0 ? -1 : red + black;
}

int OpenPlies(const EccoLine& line) {
    return static_cast<int>(std::count(line.moves.begin(), line.moves.end(), Move{0}));
}

struct Match {
    const EccoLine* line = nullptr;
    int extras = 0;
};

// Deeper lines win; at equal depth the one played more directly, then the one with fewer open
// plies, says more about the game.
bool Better(const Match& a, const Match& b) {
    if (a.line->moves.size() != b.line->moves.size())
        return a.line->moves.size() > b.line->moves.size();
    if (a.extras != b.extras) return a.extras < b.extras;
    return OpenPlies(*a.line) < OpenPlies(*b.line);
}

const EccoLine* Classify(const std::vector<Move>& moves) {
    std::vector<Move> mirrored(moves.size());
    std::transform(moves.begin(), moves.end(), mirrored.begin(), MirrorMove);
    const std::vector<Move>* games[] = {&moves, &mirrored};
    Match best;
    for (const EccoLine& line : EccoLines()) {
        for (const std::vector<Move>* game : games) {
            const Match match{&line, Extras(*game, line)};
            if (match.extras >= 0 && (best.line == nullptr || Better(match, best))) best = match;
        }
    }
    return best.line;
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
