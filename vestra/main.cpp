// The engine program: the protocol loop on standard input and output, or "vestra bench [depth]".
#include <charconv>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>

#include "vestra/bench.h"
#include "vestra/evaluate.h"
#include "vestra/protocol.h"
#include "vestra/search.h"
#include "vestra/searchboard.h"
#include "vestra/session.h"

#ifndef VESTRA_VERSION
#define VESTRA_VERSION "0"
#endif

namespace {

// Also the source of the manual page (help2man reads it), so it keeps help2man's layout:
// a "Usage:" line, then sections whose items start with blanks.
constexpr const char* kUsage = R"(Usage: vestra [COMMAND]
A Xiangqi (Chinese chess) engine speaking UCCI, and UCI with UCI_Variant xiangqi, on standard
input and output.

Commands:
  (none)         read protocol commands from standard input until "quit" or end of input
  bench [DEPTH]  search the bench positions to DEPTH plies (1 to 64, default 9) and print the
                 total nodes, the time and the nodes per second
  eval FEN...    print every evaluation term of the position for both sides
  tunables       print the search margins self-play tuning may set, one a line: name, value
                 in use, lowest and highest (set with "setoption tune_NAME VALUE")

Options:
  -h, --help     print this help and exit
  --version      print the version and exit

Protocol commands (standard input, one per line):
  ucci, uci             handshake; answers ucciok or uciok after the options
  isready               answers readyok
  setoption randomness none|small|medium|large|huge
                        how far from the best score a chosen move may be
  setoption hashsize N  transposition table in MB (default 32)
  setoption seed N      seed of the randomness
  setoption newgame     forget the previous game (UCI: ucinewgame)
  setoption tune_NAME N set a search margin (see tunables)
  position startpos|fen FEN [moves MOVE...]
                        the position to search
  go [draw] LIMIT       search; answers bestmove MOVE [draw|resign] or nobestmove.
                        LIMIT: nodes N, depth N, movetime MS, time MS [increment MS]
                        [movestogo N], wtime MS btime MS [winc MS binc MS], or infinite
  stop                  end the search and answer bestmove
  quit                  end the program

Exit status:
  0 on success, 2 on a wrong option or argument.
)";

constexpr int kUsageError = 2;

int UsageError(const std::string& message) {
    std::cerr << "vestra: " << message << "\nTry 'vestra --help' for more information.\n";
    return kUsageError;
}

// The depth word of "bench"; 0 when it is not a whole number from 1 to 64.
int BenchDepth(std::string_view word) {
    int depth = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), depth);
    if (error != std::errc() || end != word.data() + word.size() || depth < 1 || depth > 64)
        return 0;
    return depth;
}

int Bench(int depth) {
    const vestra::BenchResult r = vestra::RunBench(depth, std::cout);
    std::cout << "Total nodes: " << r.nodes << "\nTime (ms): " << r.timeMs
              << "\nNodes/second: " << (r.timeMs > 0 ? r.nodes * 1000 / r.timeMs : 0)
              << std::endl;
    return 0;
}

int EvalTrace(const std::string& fen) {
    vestra::SearchBoard board;
    if (!board.SetFen(vestra::NormalizeFen(fen))) return UsageError("not a position: '" + fen + "'");
    vestra::EvalTrace trace;
    const int score = vestra::Evaluate(board, &trace);
    std::printf("%-28s %14s %14s\n", "term (middlegame endgame)", "red", "black");
    for (int t = 0; t < vestra::kTermCount; ++t) {
        const auto& v = trace.terms[t];
        std::printf("%-28s %6d %7d %6d %7d\n", vestra::EvalTermName(t), v[0][0], v[0][1], v[1][0],
                    v[1][1]);
    }
    std::printf("phase %d of %d\nscore for red %d\nscore for the side to move %d\n", trace.phase,
                vestra::kMaxPhase, trace.redView, score);
    return 0;
}

int ProtocolLoop() {
    std::ios::sync_with_stdio(false);
    std::mutex outputLock;
    vestra::Session session([&outputLock](const std::string& line) {
        std::lock_guard<std::mutex> guard(outputLock);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    std::string line;
    while (std::getline(std::cin, line))
        if (!session.HandleLine(line)) return 0;
    // The other side closed the pipe: behave as after "quit".
    session.HandleLine("quit");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return ProtocolLoop();
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help") {
        if (argc > 2) return UsageError("too many arguments");
        std::cout << kUsage;
        return 0;
    }
    if (first == "--version") {
        if (argc > 2) return UsageError("too many arguments");
        std::cout << "vestra " VESTRA_VERSION "\n";
        return 0;
    }
    if (first == "bench") {
        if (argc > 3) return UsageError("too many arguments to bench");
        const int depth = argc == 3 ? BenchDepth(argv[2]) : 9;
        if (depth == 0)
            return UsageError("bench depth must be a whole number from 1 to 64, not '" +
                              std::string(argv[2]) + "'");
        return Bench(depth);
    }
    if (first == "tunables") {
        if (argc > 2) return UsageError("too many arguments to tunables");
        for (const vestra::SearchParamField& f : vestra::SearchParamFields())
            std::cout << f.name << ' ' << vestra::MutableSearchParams().*f.field << ' '
                      << f.min << ' ' << f.max << '\n';
        return 0;
    }
    if (first == "eval") {
        if (argc < 3) return UsageError("eval needs a FEN");
        std::string fen;
        for (int i = 2; i < argc; ++i) fen += (i > 2 ? " " : "") + std::string(argv[i]);
        return EvalTrace(fen);
    }
    if (first.starts_with('-')) return UsageError("unknown option '" + std::string(first) + "'");
    return UsageError("unknown command '" + std::string(first) + "'");
}
