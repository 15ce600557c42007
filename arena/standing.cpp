#include "arena/standing.h"

#include <optional>

#include "arena/game.h"
#include "usercenter/account_card.h"
#include "usercenter/frm_rank.h"

namespace arena {

void ShowAccountCard() {
    if (Game().EngineThinking) return;
    const std::optional<usercenter::LoadReply> reply = usercenter::RequestAccount();
    if (!reply) return;
    Game().PlayerRating = reply->rating;
    Game().IsVip = reply->vip;
    usercenter::ShowAccountCard(*reply);
}

void ShowRankList() {
    if (Game().EngineThinking) return;
    usercenter::ShowRankList();
}

}  // namespace arena
