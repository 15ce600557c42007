#pragma once
// The display text of a game's opening, from the classifier's code and names.
#include <string>
#include <string_view>

namespace records {

// The opening as shown in published text: "opening——variation(code)" with the dash pair only
// when both names are there, "name(code)" with one name, and "(ECCO开局编号：code)" (Traditional
// "(ECCO開局編號：code)" for language 1) when the classifier gave no name.
std::string OpeningTextFor(std::string_view code, std::string_view opening,
                           std::string_view variation, int language);

}  // namespace records
