#include "records/publish_text.h"

#include <string_view>

#include "app/encoding.h"
#include "app/urlencode.h"
#include "records/web.h"
#include "records/weibo_share.h"

namespace records {

namespace {

enum class LinkStyle { kPlain, kUbb, kHtml };

struct FormatStyle {
    std::string_view lineEnd;
    std::string_view colourOn;
    std::string_view colourOff;
    LinkStyle link;
};

// One row per format, in format-number order.
constexpr FormatStyle kStyles[kFormatCount] = {
    {"\r\n", "", "", LinkStyle::kPlain},
    {"\r\n", "\x1b[1;33m", "\x1b[1;0m", LinkStyle::kPlain},
    {"\r\n", "[color=#003333]", "[/color]", LinkStyle::kUbb},
    {"<br>\r\n", "<font color=\"#003333\">", "</font>", LinkStyle::kHtml},
    {"<br>\r\n", "<font color=\"#003333\">", "</font>", LinkStyle::kHtml},
};

constexpr std::string_view kRule = "===============================================";

// The viewer keeps the size the old embedded board had, so pasted posts keep their layout.
constexpr int kViewerWidth = 324;
constexpr int kViewerHeight = 396;

}  // namespace

std::string AdvertAddress(const std::string& link) {
    // A link that names its scheme is kept: putting "http://" before "https://" breaks it.
    if (link.starts_with("http://") || link.starts_with("https://")) return link;
    return "http://" + link;
}

std::string GameViewerAddress(const std::string& webSite, const std::vector<ReplayedPly>& plies) {
    // The same move codes as the shared short link: the site's game page reads one form.
    std::string moves;
    for (const ReplayedPly& ply : plies) moves += MoveShortCode(ply.Move);
    return SitePage(webSite, "/s/?m=") + moves;
}

std::string PublishText(const PublishInput& input) {
    const int format =
        input.Format >= 0 && input.Format < kFormatCount ? input.Format : kFormatPlain;
    const FormatStyle& style = kStyles[format];
    const bool html = style.link == LinkStyle::kHtml;
    const std::string nl(style.lineEnd);
    // Names, opening and advert come from users and servers: in HTML they stay text.
    const auto shown = [html](const std::string& text) { return html ? HtmlEscape(text) : text; };

    std::string text = shown(input.Title + " - " + input.AppTitle) + nl;
    text += shown(input.OpeningText) + nl;
    if (html) {
        // A page of the service's own in place of the old plug-in viewer, which no browser
        // plays any more.
        text += "<iframe src=\"" + HtmlEscape(GameViewerAddress(input.WebSite, input.Plies)) +
                "\" width=\"" + std::to_string(kViewerWidth) + "\" height=\"" +
                std::to_string(kViewerHeight) + "\"></iframe>" + nl;
    }

    text += style.colourOn;
    for (std::size_t k = 1; k <= input.Plies.size(); ++k) {
        text += " ";
        if (k % 2 == 1) {
            text += std::to_string((k + 1) / 2);
            text += ". ";
            text += input.Plies[k - 1].Chinese;
        } else {
            text += input.Plies[k - 1].Chinese;
            text += nl;
        }
    }
    text += " ";
    text += input.ResultToken;
    text += nl;
    text += style.colourOff;
    text += kRule;
    text += nl;

    const std::string address = AdvertAddress(input.AdvertLink);
    text += "# ";
    text += shown(input.AdvertText);
    text += " ";
    switch (style.link) {
        case LinkStyle::kPlain:
            text += input.AdvertLink;
            break;
        case LinkStyle::kUbb:
            text += "[url=" + address + "]" + input.AdvertLink + "[/url]";
            break;
        case LinkStyle::kHtml:
            text +=
                "<a href=\"" + HtmlEscape(address) + "\">" + HtmlEscape(input.AdvertLink) + "</a>";
            break;
    }
    return text;
}

}  // namespace records
