#pragma once
// Small rules for text that ends up in a web page or an address.
#include <string>
#include <string_view>

namespace records {

// The text with & < > " written as character references, so that names and adverts from outside
// show as text and never as markup.
std::string HtmlEscape(std::string_view text);

// The site address with exactly one "/" at its end (the site's home page).
std::string SiteRoot(std::string_view site);

// The address of a page on the site: the site without its trailing "/", then path, which starts
// with "/".
std::string SitePage(std::string_view site, std::string_view path);

}  // namespace records
