#include "usercenter/account_card.h"

#include <QApplication>

#include "app/common.h"
#include "app/text.h"
#include "usercenter/messages.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace usercenter {

std::string AccountCardText(const LoadReply& reply) {
    std::string text = std::string(app::PickText("净胜 ", "淨胜 ")) + std::to_string(reply.netWins);
    if (reply.netWins == 48) text += "+";
    text += app::PickText(" 场，等级分：", " 場，等級分：");
    text += std::to_string(reply.rating);
    if (reply.rank != 0) text += "，排名第" + std::to_string(reply.rank) + "名";
    text += "；\r\n\r\n";
    if (reply.vip) {
        text += app::PickText("本选手是VIP选手，可无限次悔棋。", "本選手是VIP選手，可無限次悔棋。");
    } else {
        text += app::PickText("还有 ", "還有 ");
        text += std::to_string(reply.freeRetractions);
        text += app::PickText(" 次免费悔棋机会，账户余额是 ", " 次免費悔棋機會，賬戶餘額是 ");
        text += FormatYuan(reply.balance) + " 元。";
    }
    return text;
}

std::optional<LoadReply> RequestAccount() {
    if (SendUserCenterRequest("load") != StatusDone) return std::nullopt;
    std::optional<LoadReply> reply = ParseLoadReply(Session().LoginReply);
    if (!reply) ShowLoginFailure();
    return reply;
}

void ShowAccountCard(const LoadReply& reply) {
    QApplication::beep();
    app::MsgBoxIcon(app::ToQString(AccountCardText(reply)), QMessageBox::Ok,
                    app::ToQString(Session().LoginUserName +
                                   std::string(app::PickText("的参赛证", "的參賽證"))),
                    15);
}

}  // namespace usercenter
