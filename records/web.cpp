#include "records/web.h"

namespace records {

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string SitePage(std::string_view site, std::string_view path) {
    while (site.ends_with('/')) site.remove_suffix(1);
    return std::string(site) + std::string(path);
}

std::string SiteRoot(std::string_view site) { return SitePage(site, "/"); }

}  // namespace records
