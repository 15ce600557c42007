#include "records/frm_publish.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/text.h"
#include "arena/title.h"
#include "records/game_texts.h"
#include "records/publish_choices.h"
#include "records/publish_text.h"
#include "records/result.h"
#include "records/web.h"

namespace records {

namespace {

QString Pick(std::string_view simplified, std::string_view traditional) {
    return app::ToQString(app::PickText(simplified, traditional));
}

void OpenHelp(const char* fragment) {
    app::OpenUrl(app::ToQString(app::PlainUrl(
        app::Settings().WebSiteHost, std::string("/lumbrook/help_publish.htm") + fragment)));
}

}  // namespace

std::string PublishedText(int format) {
    const app::SettingsState& s = app::Settings();
    PublishInput input;
    input.Title = arena::GameTitle();
    input.AppTitle = app::Shell().AppTitle.toStdString();
    input.OpeningText = OpeningText(GameEccoIndex());
    input.Plies = GamePlies();
    input.ResultToken = ResultToken(GameRedResult());
    input.AdvertText = s.AdvertText;
    input.AdvertLink = s.AdvertLink;
    input.WebSite = s.WebSiteHost;
    input.Format = format;
    return records::PublishText(input);
}

std::string LocationPage(int location) {
    const auto& sites = app::Settings().PublishSiteHosts;
    switch (location) {
        case 0:
            return SiteRoot(sites[0]);
        case 1:
            return SitePage(sites[1], "/f?kw=%CF%F3%C6%E5#sub");  // the 象棋 bar, in GBK
        case 2:
            return SitePage(sites[2], "/admin/article/article_add.php?index");
        case 3:
            return SiteRoot(sites[3]);
        default:
            return {};
    }
}

void CopyPublishedText(const std::string& text, int format) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    const QString content = app::ToQString(text);
    if (format != kFormatHtmlContent) {
        clipboard->setText(content);
        return;
    }
    auto* data = new QMimeData;
    data->setHtml(content);
    data->setText(QTextDocumentFragment::fromHtml(content).toPlainText());
    clipboard->setMimeData(data);
}

frmPublish::frmPublish(QWidget* owner) : QDialog(owner) {
    setWindowTitle(Pick("分享棋谱", "分享棋譜"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    fraPublish = new QGroupBox(Pick("发布", "發布"), this);
    named(fraPublish, "fraPublish");
    lblLocation = new QLabel(Pick("发布站点", "發布站點"), fraPublish);
    cmbLocation = new QComboBox(fraPublish);
    lblFormat = new QLabel(Pick("发布格式", "發布格式"), fraPublish);
    cmbFormat = new QComboBox(fraPublish);
    named(lblLocation, "lblLocation");
    named(cmbLocation, "cmbLocation");
    named(lblFormat, "lblFormat");
    named(cmbFormat, "cmbFormat");
    auto* row = new QHBoxLayout(fraPublish);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblLocation, cmbLocation, lblFormat, cmbFormat}) {
        row->addWidget(w);
    }
    btnHelp = new QPushButton(Pick("帮助", "幫助"), this);
    btnPublish = new QPushButton(Pick("发布", "發布"), this);
    btnCancel = new QPushButton(Pick("关闭", "關閉"), this);
    named(btnHelp, "btnHelp");
    named(btnPublish, "btnPublish");
    named(btnCancel, "btnCancel");
    btnPublish->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnPublish);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPublish);
    layout->addLayout(buttons);

    const int script = app::Settings().Language == 1 ? 1 : 0;
    for (const app::TextPair& caption : kFormatCaptions)
        cmbFormat->addItem(app::ToQString(caption[script]));
    for (const app::TextPair& caption : kLocationCaptions) {
        cmbLocation->addItem(app::ToQString(caption[script]));
    }
    // Selecting an entry runs its pick action, by code as by the player: loading applies the
    // location's format unless the location is "(其他)".
    PickFormat(app::Settings().PublishFormat);
    PickLocation(app::Settings().PublishLocation);
    connect(cmbFormat, &QComboBox::activated, this, &frmPublish::PickFormat);
    connect(cmbLocation, &QComboBox::activated, this, &frmPublish::PickLocation);
    connect(btnHelp, &QPushButton::clicked, this, [] { OpenHelp(""); });
    connect(btnPublish, &QPushButton::clicked, this, &frmPublish::Publish);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    lblLocation->installEventFilter(this);
    lblFormat->installEventFilter(this);

    if (app::Settings().Language == 1) app::SetTraditionalFont(this);
    // After the Traditional font, which replaces every control's font, the links get their
    // underline again.
    app::ShowAsLink(lblLocation);
    app::ShowAsLink(lblFormat);
}

void frmPublish::PickFormat(int index) {
    if (index < 0 || index >= kFormatCount) index = kFormatPlain;
    app::Settings().PublishFormat = static_cast<int16_t>(index);
    cmbFormat->setCurrentIndex(index);
}

void frmPublish::PickLocation(int index) {
    if (index < 0 || index >= kLocationCount) index = 0;
    app::Settings().PublishLocation = static_cast<int16_t>(index);
    cmbLocation->setCurrentIndex(index);
    PickFormat(FormatForLocation(index, app::Settings().PublishFormat));
}

void frmPublish::Publish() {
    const int format = app::Settings().PublishFormat;
    CopyPublishedText(PublishedText(format), format);
    const std::string page = LocationPage(app::Settings().PublishLocation);
    if (!page.empty()) app::OpenUrl(app::ToQString(page));
    app::ShowInformation(app::ToQString(app::PickText(kPublishNotice)));
}

bool frmPublish::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lblLocation) {
            OpenHelp("#location");
            return true;
        }
        if (watched == lblFormat) {
            OpenHelp("#format");
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowPublishDialog() {
    frmPublish dialog(app::MainWidget());
    dialog.exec();
}

}  // namespace records
