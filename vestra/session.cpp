#include "vestra/session.h"

#include <algorithm>

namespace vestra {

int RandomnessAmount(std::string_view word) {
    if (word == "small") return 10;
    if (word == "medium") return 30;
    if (word == "large") return 60;
    if (word == "huge") return 150;
    return 0;
}

Session::Session(std::function<void(const std::string&)> write)
    : write_(std::move(write)), rng_(std::random_device{}()) {
    baseFen_ = position::kStartFen;
}

Session::~Session() { StopSearch(); }

void Session::WaitForSearch() {
    if (worker_.joinable()) worker_.join();
}

void Session::StopSearch() {
    stop_ = true;
    WaitForSearch();
}

bool Session::HandleLine(std::string_view line) {
    const auto tokens = Tokenize(line);
    if (tokens.empty()) return true;
    const std::string_view command = tokens[0];
    // A finished search leaves a thread to join before anything else starts.
    if (!searching_ && worker_.joinable()) worker_.join();

    if (command == "quit") {
        StopSearch();
        return false;
    }
    if (command == "stop") {
        StopSearch();
    } else if (command == "isready") {
        write_("readyok");
    } else if (command == "ucci") {
        Identify(Dialect::kUcci);
    } else if (command == "uci") {
        Identify(Dialect::kUci);
    } else if (searching_) {
        // Position, options and new searches wait for the current search to end; a client
        // that sends them while one runs gets them ignored rather than a changed search.
        return true;
    } else if (command == "setoption") {
        if (auto option = ParseSetOption(tokens)) SetOption(*option);
    } else if (command == "position") {
        if (auto cmd = ParsePosition(tokens)) SetPosition(*cmd);
    } else if (command == "go") {
        if (auto go = ParseGo(tokens)) StartSearch(*go);
    } else if (command == "ucinewgame") {
        tt_.Clear();
        searcher_.ClearHistory();
        scores_.clear();
    }
    return true;
}

void Session::Identify(Dialect dialect) {
    dialect_ = dialect;
    write_(std::string("id name ") + kEngineName);
    write_(std::string("id author ") + kEngineAuthor);
    if (dialect == Dialect::kUci) {
        write_("option name UCI_Variant type combo default xiangqi var xiangqi");
        write_("option name Hash type spin default " + std::to_string(kDefaultHashMb) +
               " min 1 max 4096");
        write_("option name Randomness type combo default none var none var small var medium "
               "var large var huge");
        write_("option name Seed type spin default 0 min 0 max 2147483647");
        write_("uciok");
    } else {
        write_("option hashsize type spin min 1 max 4096 default " +
               std::to_string(kDefaultHashMb));
        write_("option randomness type combo var none var small var medium var large var huge "
               "default none");
        write_("option seed type spin min 0 max 2147483647 default 0");
        write_("ucciok");
    }
}

void Session::SetOption(const OptionCommand& option) {
    if (option.name == "randomness") {
        std::string word = option.value;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (word == "none" || RandomnessAmount(word) > 0) randomAmount_ = RandomnessAmount(word);
    } else if (option.name == "hashsize" || option.name == "hash") {
        if (auto mb = ParseCount(option.value, 4096); mb && *mb > 0) {
            const std::size_t got = tt_.Resize(static_cast<std::size_t>(*mb));
            if (got < static_cast<std::size_t>(*mb))
                write_("info string hashsize " + std::to_string(*mb) + " MB not available, using " +
                       std::to_string(got) + " MB");
        }
    } else if (option.name == "seed") {
        if (auto seed = ParseCount(option.value, std::int64_t{1} << 62))
            rng_.seed(static_cast<std::uint64_t>(*seed));
    } else if (option.name.rfind("tune_", 0) == 0) {
        // Self-play tuning's margins; an unknown name or a value that is no count is ignored.
        for (const SearchParamField& f : SearchParamFields())
            if (option.name.substr(5) == f.name)
                if (auto v = ParseCount(option.value, std::int64_t{1} << 30))
                    MutableSearchParams().*f.field = std::clamp(static_cast<int>(*v), f.min, f.max);
    } else if (option.name == "newgame") {
        tt_.Clear();
        scores_.clear();
    }
    // UCI_Variant: xiangqi is the only variant there is.
}

void Session::SetPosition(const PositionCommand& cmd) {
    SearchBoard next;
    const std::string fen = NormalizeFen(cmd.fen);
    if (!next.SetFen(fen)) return;  // a malformed FEN leaves the previous position
    std::vector<position::Move> applied;
    for (const std::string& text : cmd.moves) {
        const position::Move mv = ParseMoveText(text, dialect_);
        if (mv == 0 || !position::IsLegal(next.Board(), mv)) break;
        next.MakeLegal(mv);
        applied.push_back(mv);
    }
    // Scores of searches on positions this game still passes through stay valid.
    std::size_t common = 0;
    while (common < applied.size() && common < moves_.size() && applied[common] == moves_[common])
        ++common;
    if (fen != baseFen_) scores_.clear();
    else ForgetAfter(scores_, static_cast<int>(common));
    board_ = next;
    baseFen_ = fen;
    moves_ = std::move(applied);
}

Limits Session::LimitsOf(const GoCommand& go) const {
    Limits limits;
    if (go.infinite) {
        limits.untilStop = true;
        return limits;
    }
    if (go.nodes > 0) limits.nodes = go.nodes;
    if (go.depth > 0) limits.depth = static_cast<int>(std::min<std::int64_t>(go.depth, kMaxDepth));
    if (go.movetime > 0) limits.softMs = limits.hardMs = go.movetime;
    const bool red = board_.Side() == position::kRed;
    std::int64_t left = go.time >= 0 ? go.time : red ? go.wtime : go.btime;
    std::int64_t increment = go.time >= 0 ? go.increment : red ? go.winc : go.binc;
    if (left >= 0) {
        const std::int64_t movesToGo = go.movesToGo > 0 ? go.movesToGo : 30;
        const std::int64_t share = left / movesToGo + increment * 3 / 4;
        limits.hardMs = std::max<std::int64_t>(1, std::min(left / 3, share * 3));
        limits.softMs = std::max<std::int64_t>(1, std::min(share / 2, limits.hardMs));
    }
    // "go nodes 0" still answers with a move: the first one ordered.
    if (go.nodes == 0 && go.depth == 0 && go.movetime == 0 && left < 0 && !go.infinite)
        limits.nodes = 1;
    return limits;
}

void Session::StartSearch(const GoCommand& go) {
    const Limits limits = LimitsOf(go);
    const std::uint64_t draw = rng_();
    const int amount = randomAmount_;
    const int ply = static_cast<int>(moves_.size());
    stop_ = false;
    searching_ = true;
    // The dialect is copied: a handshake line may change it while the search runs.
    worker_ = std::thread([this, limits, draw, amount, ply, offered = go.draw, board = board_,
                           dialect = dialect_]() mutable {
        auto report = [this, dialect](const Progress& p) {
            write_(InfoLine({p.depth, p.score, p.timeMs, p.nodes, p.pv}, dialect));
        };
        SearchResult result = searcher_.Run(board, limits, amount, draw, stop_, report);
        // An infinite search answers only when told to stop, even if it has nothing left.
        while (limits.untilStop && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Offer offer = Offer::kNone;
        if (result.best != 0) {
            scores_[ply] = result.score;
            offer = DecideOffer(scores_, ply, offered);
        }
        write_(InfoLine({result.depth, result.score, result.timeMs, result.nodes, result.pv},
                        dialect));
        // Cleared first: a client may send its next command as soon as it reads the answer.
        searching_ = false;
        write_(BestMoveLine(result.best, offer, dialect));
    });
}

}  // namespace vestra
