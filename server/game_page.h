// The web page of a shared game ("/s/"): title, players, result, opening, the move list in
// Chinese notation and a board that steps through the moves. Self-contained HTML with an inline
// script of our own, so it also works inside another site's iframe.
#pragma once

#include <string>

#include "game_link.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// The opening line as the client writes it: "opening——variation(code)", or
// "(ECCO开局编号：code)" when the table has no names. The moves decide; the link's own code is
// used only for a game without moves. Empty when neither gives a code.
std::string GameOpeningText(const GameLink& game);

// The whole UTF-8 page of a checked game.
std::string GamePageHtml(const GameLink& game);

// Answers GET "/s/": the page, or a 400 page naming what is wrong with the link.
void ServeGamePage(const httplib::Request& req, httplib::Response& res);

}  // namespace server
