#include "records/help_extras.h"

#include <QApplication>
#include <QClipboard>
#include <array>
#include <cstdlib>

#include "app/common.h"
#include "app/hosts.h"
#include "app/settings.h"
#include "app/text.h"
#include "app/version.h"
#include "records/help_texts.h"
#include "records/quotations.h"

namespace records {

namespace {

std::array<std::string, kQuotationCount>& Quotations() {
    static std::array<std::string, kQuotationCount> table;
    return table;
}

}  // namespace

void FillQuotations() { Quotations() = QuotationTable(app::Settings().Language); }

void ShowQuotation() {
    if (Quotations()[0].empty()) FillQuotations();
    QApplication::beep();
    const std::string& quotation = Quotations()[std::rand() % kQuotationCount];
    app::MsgBoxIcon(app::ToQString(quotation), QMessageBox::Ok,
                    app::ToQString(app::PickText(kQuotationTitle)), 8);
}

void RecommendLink(const std::string& title, const std::string& address) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(app::ToQString(RecommendText(title, address)));
    app::ShowInformation(app::ToQString(app::PickText(kRecommendNotice)));
}

void ShowAbout() {
    QApplication::beep();
    app::MsgBoxIcon(app::ToQString(AboutText(app::kProgramVersion, app::Settings().Language)),
                    QMessageBox::Ok, app::ToQString(app::PickText(kAboutTitle)), 1);
}

std::string ProductPage() {
    return app::PlainUrl(app::Settings().WebSiteHost, "/lumbrook/lumbrook.htm");
}

}  // namespace records
