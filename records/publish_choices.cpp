#include "records/publish_choices.h"

namespace records {

int FormatForLocation(int location, int format) {
    if (location == 0 || location == 1) return kFormatPlain;
    if (location == 2 || location == 3) return kFormatHtmlContent;
    return format;
}

}  // namespace records
