#include "usercenter/frm_rank.h"

#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdlib>

#include "app/common.h"
#include "app/encoding.h"
#include "app/hosts.h"
#include "app/numbers.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/text.h"
#include "usercenter/messages.h"
#include "usercenter/protocol.h"
#include "usercenter/request.h"
#include "usercenter/session.h"

namespace usercenter {

namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

}  // namespace

std::string RankTooltip(int currentRank, int previousRank) {
    if (currentRank == 0) {
        return std::string(app::PickText("您在近一个月内没有排名", "您在近一個月內沒有排名"));
    }
    if (previousRank <= 0) return {};
    if (previousRank == currentRank) {
        return std::string(app::PickText("排名没有变化", "排名沒有變化"));
    }
    return std::string("排名") + (currentRank < previousRank ? "上升" : "下降") +
           std::to_string(std::abs(currentRank - previousRank)) + "位";
}

std::vector<std::string> RankEntries(std::string_view body) {
    std::vector<std::string> entries;
    size_t begin = 0;
    for (size_t at = body.find("\r\n"); at != std::string_view::npos;
         at = body.find("\r\n", begin)) {
        entries.emplace_back(body.substr(begin, at - begin));
        begin = at + 2;
    }
    return entries;
}

RankRow RankRowOf(const std::vector<std::string>& entries, int k, int ownRank,
                  const std::string& ownName) {
    RankRow row;
    if (k < 0 || k >= static_cast<int>(entries.size())) return row;
    const std::string& entry = entries[k];
    const size_t bar = entry.find('|');
    row.rank = std::to_string(k + 1);
    row.own = k + 1 == ownRank;
    row.userName = row.own ? ownName : (bar == std::string::npos ? entry : entry.substr(bar + 1));
    row.score = std::to_string(app::ParseInt16(entry, -32767, 32767));
    return row;
}

std::string FetchRankList() {
    const bool traditional = app::Settings().Language == 1;
    const QString url = app::ToQString(app::SecureUrl(
        app::Settings().UserCenterHost,
        std::string("/pavorel/?cmd=ranklist&encoding=") + (traditional ? "BIG5" : "GBK")));
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(15000);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::string body;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray bytes = reply->readAll();
        body = app::CodePageToUtf8(std::string_view(bytes.constData(), bytes.size()),
                                   traditional ? app::kCodePageBig5 : app::kCodePageGbk);
    }
    reply->deleteLater();
    return body;
}

FrmRank::FrmRank(QWidget* owner, const std::string& reply, const std::string& body)
    : QDialog(owner) {
    setWindowTitle(Pick("成绩榜", "成績榜"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(280, 340);
    auto label = [this](const QString& name, int x, int y, int w, Qt::Alignment align) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);  // user names are the service's data, not markup
        l->setGeometry(x, y, w, 20);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    constexpr int kRankX = 8, kNameX = 64, kScoreX = 184, kTop = 8, kPitch = 22;
    pic = new QWidget(this);
    pic->setObjectName("pic");
    pic->setGeometry(4, kTop + kPitch - 2, 252, 10 * kPitch + 4);
    lblRankHeader = label("lblRankHeader", kRankX, kTop, 50, Qt::AlignCenter);
    lblUserNameHeader = label("lblUserNameHeader", kNameX, kTop, 116, Qt::AlignLeft);
    lblScoreHeader = label("lblScoreHeader", kScoreX, kTop, 60, Qt::AlignRight);
    lblRankHeader->setText(Pick("排名", "排名"));
    lblUserNameHeader->setText(Pick("选手", "選手"));
    lblScoreHeader->setText(Pick("成绩", "成績"));
    for (int i = 0; i < 10; ++i) {
        const int y = kTop + kPitch * (i + 1);
        lblRank[i] = label(QString("lblRank_%1").arg(i), kRankX, y, 50, Qt::AlignCenter);
        lblUserName[i] = label(QString("lblUserName_%1").arg(i), kNameX, y, 116, Qt::AlignLeft);
        lblScore[i] = label(QString("lblScore_%1").arg(i), kScoreX, y, 60, Qt::AlignRight);
    }
    const int selfY = kTop + kPitch * 11 + 10;
    lblRankSelf = label("lblRankSelf", kRankX, selfY, 50, Qt::AlignCenter);
    lblUserNameSelf = label("lblUserNameSelf", kNameX, selfY, 116, Qt::AlignLeft);
    lblScoreSelf = label("lblScoreSelf", kScoreX, selfY, 60, Qt::AlignRight);
    vs = new QScrollBar(Qt::Vertical, this);
    vs->setObjectName("vs");
    vs->setGeometry(256, kTop + kPitch, 17, 10 * kPitch);
    btnConfirm = new QPushButton(Pick("确定", "確定"), this);
    btnConfirm->setObjectName("btnConfirm");
    btnConfirm->setGeometry(95, 300, 89, 28);
    btnConfirm->setDefault(true);
    connect(btnConfirm, &QPushButton::clicked, this, &QDialog::accept);

    // Own row.
    const std::vector<std::string> fields = SplitFields(reply);
    const int16_t rating = app::ParseInt16(fields.size() > 0 ? fields[0] : "", -32767, 32767);
    ownRank_ = app::ParseInt32(fields.size() > 1 ? fields[1] : "", -2147483647, 2147483647);
    const int32_t previous =
        app::ParseInt32(fields.size() > 2 ? fields[2] : "", -2147483647, 2147483647);
    lblRankSelf->setText(ownRank_ == 0 ? QString("-") : QString::number(ownRank_));
    const QString tip = app::ToQString(RankTooltip(ownRank_, previous));
    for (QLabel* l : {lblRankSelf, lblUserNameSelf, lblScoreSelf}) l->setToolTip(tip);
    lblUserNameSelf->setText(app::ToQString(Session().LoginUserName));
    lblScoreSelf->setText(QString::number(rating));

    // The list.
    entries_ = RankEntries(body);
    const int n = static_cast<int>(entries_.size());
    vs->setRange(0, n > 10 ? n - 10 : 0);
    vs->setPageStep(10);
    connect(vs, &QScrollBar::valueChanged, this, &FrmRank::DrawRows);
    DrawRows();
    if (app::Settings().Language == 1) app::SetTraditionalFont(this);
}

void FrmRank::DrawRows() {
    for (int i = 0; i < 10; ++i) {
        const RankRow row = RankRowOf(entries_, vs->value() + i, ownRank_, Session().LoginUserName);
        lblRank[i]->setText(app::ToQString(row.rank));
        lblUserName[i]->setText(app::ToQString(row.userName));
        lblScore[i]->setText(app::ToQString(row.score));
        const QColor color = row.own ? QColor(0, 0, 255) : palette().color(QPalette::ButtonText);
        for (QLabel* l : {lblRank[i], lblUserName[i], lblScore[i]}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color);
            l->setPalette(p);
        }
    }
}

void ShowRankList() {
    if (SendUserCenterRequest("rank") != StatusDone) return;
    const std::string reply = Session().LoginReply;
    if (SplitFields(reply).size() != 3) {
        ShowLoginFailure();
        return;
    }
    FrmRank dialog(app::MainWidget(), reply, FetchRankList());
    dialog.exec();
}

}  // namespace usercenter
