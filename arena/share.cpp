#include "arena/share.h"

namespace arena {

namespace {

std::function<void()>& Sharer() {
    static std::function<void()> share;
    return share;
}

}  // namespace

void SetGameSharer(std::function<void()> share) { Sharer() = std::move(share); }

void ShareGameToWeibo() {
    if (Sharer()) Sharer()();
}

}  // namespace arena
