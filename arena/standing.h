#pragma once
// The player's standing as the user center keeps it: the account card and rank list commands.

namespace arena {

// The account card: the "load" request, the standing it reports taken into the game record,
// then the card. Does nothing while the engine thinks.
void ShowAccountCard();

// The rank list. Does nothing while the engine thinks.
void ShowRankList();

}  // namespace arena
