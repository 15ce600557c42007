#pragma once
// The Help menu's extras: a classical saying, recommending the program, the about box.
#include <string>

namespace records {

// Fills the table of sayings in the script of the Language setting. Once at start-up.
void FillQuotations();

// One of the sayings, picked at random with equal chances, with the information sound.
void ShowQuotation();

// Puts the recommendation (title, one space, CR LF, address) on the clipboard as plain text and
// tells the user so.
void RecommendLink(const std::string& title, const std::string& address);

// The program's name, version and maker, with the information sound.
void ShowAbout();

// The product page that recommendations point to.
std::string ProductPage();

}  // namespace records
