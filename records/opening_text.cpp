#include "records/opening_text.h"

namespace records {

std::string OpeningTextFor(std::string_view code, std::string_view opening,
                           std::string_view variation, int language) {
    if (opening.empty() && variation.empty()) {
        const std::string_view prefix = language == 1 ? "(ECCO開局編號：" : "(ECCO开局编号：";
        return std::string(prefix) + std::string(code) + ")";
    }
    std::string name(opening);
    if (!opening.empty() && !variation.empty()) name += "——";
    name += variation;
    return name + "(" + std::string(code) + ")";
}

}  // namespace records
