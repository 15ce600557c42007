// Reading the built-in ECCO table (ecco_table.tsv, embedded at build time) into lines of moves.
#include "position/ecco.h"
#include "position/notation.h"

namespace position {

namespace {

constexpr std::string_view kTableText =
#include "ecco_table.inc"
    ;

constexpr std::string_view kOpenPly = "----";

struct Table {
    std::vector<EccoLine> lines;
    std::vector<std::string> errors;
};

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool WellFormedCode(std::string_view code) {
    return code.size() == 3 && code[0] >= 'A' && code[0] <= 'E' && code[1] >= '0' &&
           code[1] <= '9' && code[2] >= '0' && code[2] <= '9';
}

// Plays the row's move text from the start position; an open ply only passes the turn.
std::optional<std::string> ReadMoves(std::string_view text, std::vector<Move>& moves) {
    Board board;
    SetFen(board, kStartFen);
    for (std::string_view code : Split(text, ' ')) {
        if (code.empty()) continue;
        Move mv = 0;
        if (code != kOpenPly) {
            mv = MoveFromCode(board, code);
            if (mv == 0) return "no legal move " + std::string(code);
            MakeMove(board, mv);
        } else {
            board.side ^= 1;
        }
        moves.push_back(mv);
    }
    return std::nullopt;
}

std::optional<std::string> ReadRow(std::string_view row, EccoLine& line) {
    const std::vector<std::string_view> f = Split(row, '\t');
    if (f.size() != 7) return "expected 7 columns";
    if (!WellFormedCode(f[0])) return "malformed code " + std::string(f[0]);
    line.code = f[0];
    line.source = f[1];
    line.opening[0] = f[2];
    line.variation[0] = f[3];
    line.opening[1] = f[4];
    line.variation[1] = f[5];
    return ReadMoves(f[6], line.moves);
}

Table LoadTable() {
    Table table;
    int number = 0;
    for (std::string_view row : Split(kTableText, '\n')) {
        ++number;
        if (row.empty() || row.front() == '#' || row.starts_with("code\t")) continue;
        EccoLine line;
        if (auto error = ReadRow(row, line)) {
            table.errors.push_back("line " + std::to_string(number) + ": " + *error);
            continue;
        }
        table.lines.push_back(std::move(line));
    }
    return table;
}

const Table& TheTable() {
    static const Table table = LoadTable();
    return table;
}

}  // namespace

const std::vector<EccoLine>& EccoLines() { return TheTable().lines; }

const std::vector<std::string>& EccoTableErrors() { return TheTable().errors; }

Move MoveFromCode(const Board& board, std::string_view code) {
    Move moves[kMaxMoves];
    const int count = GenerateLegalMoves(board, moves);
    for (int i = 0; i < count; ++i)
        if (MoveCode(board, moves[i]) == code) return moves[i];
    return 0;
}

}  // namespace position
