#include "arena.h"

#include <functional>

#include "charset.h"
#include "movelist.h"
#include "wire.h"

namespace server {
namespace {

const char* const kInvalid = "invalid";

std::string Join(std::initializer_list<std::string> fields) {
    std::string out;
    for (const auto& field : fields) {
        if (!out.empty()) out += '|';
        out += field;
    }
    return out;
}

std::string Field(const ArenaCommand& command, std::string_view name) {
    auto found = command.fields.find(name);
    return found == command.fields.end() ? std::string("\x01")
                                         : found->second;  // \x01 never parses
}

std::optional<int> Opponent(const ArenaCommand& command) {
    auto value = ParseInteger(Field(command, "opponent"), 0, kOpponentCount - 1);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// A checked command, ready to run for a signed-in user; nullopt when its fields are malformed.
using Action = std::function<std::string(Store&, std::int64_t userId, std::int64_t now)>;

std::optional<Action> Prepare(const ArenaCommand& command) {
    const std::string& name = command.name;
    if (name == "load") {
        return [](Store& store, std::int64_t user, std::int64_t now) {
            return "ok " + FormatStanding(store.Load(user, now));
        };
    }
    if (name == "rank") {
        return [](Store& store, std::int64_t user, std::int64_t now) {
            RankReply r = store.Rank(user, now);
            return "ok " + Join({std::to_string(r.rating), std::to_string(r.rank),
                                 std::to_string(r.previousRank)});
        };
    }
    if (name == "retract") {
        return [](Store& store, std::int64_t user, std::int64_t) -> std::string {
            RetractReply r = store.Retract(user);
            if (r.kind == RetractReply::Kind::kNoGame) return kInvalid;
            if (r.kind == RetractReply::Kind::kNoPoints)
                return "nopoints " + std::to_string(r.cost);
            return "ok " + Join({std::to_string(r.cost), std::to_string(r.freeLeft)});
        };
    }
    auto opponent = Opponent(command);
    if (!opponent) return std::nullopt;
    int index = *opponent;
    if (name == "newgame") {
        return [index](Store& store, std::int64_t user, std::int64_t now) {
            return "ok " + std::to_string(store.NewGame(user, index, now));
        };
    }
    if (name == "suspend") {
        std::string text = Field(command, "movelist");
        auto moves = ParseMoveList(text, kMaxMoves);
        if (!moves || !IsLegalMoveList(*moves)) return std::nullopt;
        return [index, text](Store& store, std::int64_t user, std::int64_t) -> std::string {
            return store.Suspend(user, index, text) ? "ok" : kInvalid;
        };
    }
    if (name == "gameover") {
        auto result = ParseInteger(Field(command, "result"), -1, 1);
        std::string black = Field(command, "black");
        if (!result || (black != "true" && black != "false")) return std::nullopt;
        auto outcome = static_cast<GameOutcome>(*result);
        bool isBlack = black == "true";
        return [index, outcome, isBlack](Store& store, std::int64_t user,
                                         std::int64_t now) -> std::string {
            auto r = store.GameOver(user, index, outcome, isBlack, now);
            if (!r) return kInvalid;
            return "ok " + Join({std::to_string(r->opponentsBeaten), std::to_string(r->netWins),
                                 std::to_string(r->rating), std::to_string(r->rank)});
        };
    }
    return std::nullopt;
}

}  // namespace

std::string FormatStanding(const Standing& s) {
    return Join({std::to_string(s.opponentsBeaten), std::to_string(s.netWins),
                 std::to_string(s.rating), std::to_string(s.rank), std::to_string(s.balance),
                 s.vip ? "2" : "1", std::to_string(s.freeRetracts),
                 std::to_string(s.unfinishedOpponent), s.moveList});
}

ArenaResponse ArenaService::Handle(const ArenaRequest& request, std::int64_t now) {
    ArenaResponse response{kInvalid, {}};
    for (const std::string* value :
         {&request.version, &request.userName, &request.password, &request.charset}) {
        if (value->size() > kMaxHeaderValue || HasControlByte(*value)) return response;
    }
    auto charset = ParseCharset(request.charset);
    if (!charset) return response;
    auto version = ParseVersion(request.version);
    if (!version || *version + 1e-9 < minVersion_) {
        response.result = "obsolete";
        return response;
    }
    auto name = DecodeText(request.userName, *charset);
    auto password = DecodeText(request.password, *charset);
    auto command = ParseArenaBody(request.body);
    if (!name || !password || !command) return response;
    auto action = Prepare(*command);
    if (!action) return response;
    if (name->empty() || password->empty()) {
        response.result = "error";
        return response;
    }

    AuthOutcome auth = store_.Authenticate(*name, *password, request.address, now, [&] {
        return passwordChecks_.Take(request.address, std::chrono::steady_clock::now());
    });
    if (auth.status == AuthStatus::kLocked) {
        response.result = "noretry";
        return response;
    }
    if (auth.status != AuthStatus::kOk) {
        response.result = "error";
        return response;
    }
    response.cookie = auth.cookie;
    response.result = (*action)(store_, auth.userId, now);
    return response;
}

}  // namespace server
