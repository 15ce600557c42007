#include "game_page.h"

#include <httplib.h>

#include "pages.h"
#include "position/ecco.h"
#include "position/notation.h"
#include "position/vocabulary.h"

namespace server {
namespace {

// Board drawing in SVG user units: grid pitch and the margin around the outer lines.
constexpr int kPitch = 40;
constexpr int kMargin = 28;
constexpr int kBoardWidth = 2 * kMargin + 8 * kPitch;
constexpr int kBoardHeight = 2 * kMargin + 9 * kPitch;
constexpr int kCells = 90;

// Page texts, Simplified and Traditional; the script follows the code page the sender used.
struct Texts {
    const char* defaultTitle;
    const char* red;
    const char* black;
    const char* result;
    const char* results[4];
    const char* opening;
    const char* eccoPrefix;
    const char* river;
    const char* buttons[4];
    const char* start;
    const char* footer;
    const char* pieces;  // KABNRCP for Red, then for Black
};

constexpr Texts kTexts[2] = {
    {"云枰棋谱",
     "红方",
     "黑方",
     "结果",
     {"未完", "红胜", "和棋", "黑胜"},
     "开局",
     "(ECCO开局编号：",
     "楚 河　　　　汉 界",
     {"开局", "上一着", "下一着", "终局"},
     "开局",
     "本棋谱由云枰生成",
     "帅仕相马车炮兵将士象马车炮卒"},
    {"雲枰棋譜",
     "紅方",
     "黑方",
     "結果",
     {"未完", "紅勝", "和棋", "黑勝"},
     "開局",
     "(ECCO開局編號：",
     "楚 河　　　　漢 界",
     {"開局", "上一着", "下一着", "終局"},
     "開局",
     "本棋譜由雲枰生成",
     "帥仕相傌俥炮兵將士象馬車砲卒"},
};

const char kPieceLetters[] = "KABNRCP";

int Cell(int sq) { return (position::SquareY(sq) - 3) * 9 + position::SquareX(sq) - 3; }

// The placement as 90 characters, Black's back row first: "KABNRCP" for Red, lower case for
// Black, "." for an empty point.
std::string Placement(const position::Board& board) {
    std::string cells(kCells, '.');
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = board.squares[sq];
        if (pc == 0 || !position::OnBoard(sq)) continue;
        const char letter = kPieceLetters[position::PieceTypeOf(pc)];
        cells[Cell(sq)] =
            position::SideOf(pc) == position::kRed ? letter : static_cast<char>(letter + 32);
    }
    return cells;
}

// The n-th character (0-based) of a UTF-8 text of three-byte characters.
std::string Glyph(const char* text, int n) { return std::string(text + 3 * n, 3); }

std::string PieceGlyph(const Texts& texts, char letter) {
    const bool black = letter >= 'a';
    const char upper = black ? static_cast<char>(letter - 32) : letter;
    const int type = static_cast<int>(std::string_view(kPieceLetters).find(upper));
    return Glyph(texts.pieces, type + (black ? 7 : 0));
}

std::string Point(int cell) {
    return std::to_string(kMargin + kPitch * (cell % 9)) + "," +
           std::to_string(kMargin + kPitch * (cell / 9));
}

std::string Line(int x1, int y1, int x2, int y2) {
    auto at = [](int v) { return std::to_string(kMargin + kPitch * v); };
    return "<line x1=\"" + at(x1) + "\" y1=\"" + at(y1) + "\" x2=\"" + at(x2) + "\" y2=\"" +
           at(y2) + "\"/>";
}

// The grid: ranks, files broken by the river, the two palaces, the frame and the river text.
std::string BoardGrid(const Texts& texts) {
    std::string grid = "<g class=\"grid\">";
    for (int row = 0; row < 10; ++row) grid += Line(0, row, 8, row);
    for (int file = 0; file < 9; ++file) {
        if (file == 0 || file == 8)
            grid += Line(file, 0, file, 9);
        else
            grid += Line(file, 0, file, 4) + Line(file, 5, file, 9);
    }
    grid += Line(3, 0, 5, 2) + Line(5, 0, 3, 2) + Line(3, 7, 5, 9) + Line(5, 7, 3, 9);
    grid += "<rect class=\"frame\" x=\"" + std::to_string(kMargin - 5) + "\" y=\"" +
            std::to_string(kMargin - 5) + "\" width=\"" + std::to_string(8 * kPitch + 10) +
            "\" height=\"" + std::to_string(9 * kPitch + 10) +
            "\"/></g><text class=\"river\" x=\"" + std::to_string(kBoardWidth / 2) + "\" y=\"" +
            std::to_string(kMargin + kPitch * 4 + kPitch / 2) + "\">" + texts.river + "</text>";
    return grid;
}

std::string PieceSvg(const Texts& texts, int cell, char letter) {
    return "<g class=\"pc " + std::string(letter >= 'a' ? "b" : "r") + "\" transform=\"translate(" +
           Point(cell) + ")\"><circle r=\"17\"/><text>" + PieceGlyph(texts, letter) + "</text></g>";
}

// The move list: one item per full move, each ply a link the script turns into a step.
struct MoveTexts {
    std::vector<std::string> notation;
    std::string finalPlacement;
    std::string script;  // [[from,to],...] as cells
    int lastFrom = -1;
    int lastTo = -1;
};

MoveTexts PlayMoves(const GameLink& game) {
    MoveTexts out;
    const auto script =
        game.traditional ? position::Script::kTraditional : position::Script::kSimplified;
    position::Board board;
    position::SetFen(board, position::kStartFen);
    out.script = "[";
    for (position::Move mv : game.moves) {
        out.notation.push_back(
            position::ChineseNotation(position::MoveCode(board, mv), board.side, script, false));
        if (out.script.size() > 1) out.script += ",";
        out.lastFrom = Cell(position::Source(mv));
        out.lastTo = Cell(position::Destination(mv));
        out.script += '[';
        out.script += std::to_string(out.lastFrom);
        out.script += ',';
        out.script += std::to_string(out.lastTo);
        out.script += ']';
        position::MakeMove(board, mv);
    }
    out.script += "]";
    out.finalPlacement = Placement(board);
    return out;
}

std::string MoveList(const Texts& texts, const MoveTexts& moves) {
    std::string list = "<ol id=\"moves\"><li class=\"start\"><a href=\"#\" data-ply=\"0\">" +
                       std::string(texts.start) + "</a></li>";
    for (size_t i = 0; i < moves.notation.size(); i += 2) {
        // The start entry is an item of the list too: the first move is numbered 1 again.
        list += i == 0 ? "<li value=\"1\">" : "<li>";
        for (size_t k = i; k < i + 2 && k < moves.notation.size(); ++k) {
            const bool current = k + 1 == moves.notation.size();
            list += "<a href=\"#\" data-ply=\"" + std::to_string(k + 1) + "\"" +
                    (current ? " class=\"cur\"" : "") + ">" + HtmlEscape(moves.notation[k]) +
                    "</a>";
        }
        list += "</li>";
    }
    return list + "</ol>";
}

std::string Marks(const MoveTexts& moves) {
    std::string marks;
    for (const char* id : {"from", "to"}) {
        const int cell = std::string_view(id) == "from" ? moves.lastFrom : moves.lastTo;
        marks += "<rect id=\"" + std::string(id) +
                 "\" class=\"mark\" x=\"-19\" y=\"-19\" width=\"38\" height=\"38\"" +
                 (cell < 0 ? std::string(" visibility=\"hidden\"")
                           : " transform=\"translate(" + Point(cell) + ")\"") +
                 "/>";
    }
    return marks;
}

const char* const kStyle =
    "body{font-family:sans-serif;margin:0;padding:.6em;color:#222;background:#fdfbf6}"
    "h1{font-size:1.25em;margin:0 0 .3em}p.info{margin:.1em 0;font-size:.95em}"
    ".game{display:flex;flex-wrap:wrap;gap:.8em;align-items:flex-start;margin-top:.5em}"
    "svg{width:100%;max-width:376px;height:auto;background:#f2d9a0;border-radius:4px;display:block}"
    ".grid line{stroke:#5a3a1a;stroke-width:1}.frame{fill:none;stroke:#5a3a1a;stroke-width:2}"
    ".river{font-size:22px;fill:#5a3a1a;text-anchor:middle;dominant-baseline:central}"
    ".pc circle{fill:#fff3d6;stroke-width:2}.pc text{font-size:22px;text-anchor:middle;"
    "dominant-baseline:central;font-family:'AR PL UKai CN','KaiTi','Noto Serif CJK "
    "SC',serif;font-weight:bold}"
    ".pc.r circle{stroke:#b22}.pc.r text{fill:#b22}.pc.b circle{stroke:#222}.pc.b text{fill:#222}"
    ".mark{fill:none;stroke:#1e7fd6;stroke-width:2;stroke-dasharray:10 18 10 0}"
    ".side{flex:1;min-width:12em;max-width:22em}.controls{margin:.4em 0}"
    ".controls button{font:inherit;padding:.2em .5em;margin-right:.2em}"
    "#moves{margin:0;padding-left:2.4em;max-height:320px;overflow-y:auto;line-height:1.7}"
    "#moves li.start{list-style:none;margin-left:-2.4em}"
    "#moves a{color:#222;text-decoration:none;padding:0 .25em;margin-right:.4em;border-radius:3px}"
    "#moves a.cur{background:#1e7fd6;color:#fff}#ply{color:#666;font-size:.9em}"
    "footer{margin-top:.8em;font-size:.8em;color:#777}footer a{color:#777}.framed "
    "footer{display:none}";

// Steps through the game by replaying the moves on the start placement; keys work once the page
// (or its frame) has the focus. The list scrolls itself, never the page around a frame.
const char* const kScript =
    "(function(){var d=document,ns='http://www.w3.org/2000/svg',n=M.length,ply=n,"
    "layer=d.getElementById('pieces'),list=d.getElementById('moves'),"
    "links=list.querySelectorAll('[data-ply]');"
    "if(window.top!==window.self)d.documentElement.className+=' framed';"
    "function xy(c){return (28+40*(c%9))+','+(28+40*Math.floor(c/9));}"
    "function mark(id,c){var r=d.getElementById(id);"
    "if(c<0){r.setAttribute('visibility','hidden');return;}"
    "r.setAttribute('visibility','visible');r.setAttribute('transform','translate('+xy(c)+')');}"
    "function show(k){ply=Math.max(0,Math.min(n,k));var b=S.split(''),i;"
    "for(i=0;i<ply;i++){b[M[i][1]]=b[M[i][0]];b[M[i][0]]='.';}"
    "while(layer.firstChild)layer.removeChild(layer.firstChild);"
    "for(i=0;i<90;i++){if(b[i]==='.')continue;var g=d.createElementNS(ns,'g'),"
    "c=d.createElementNS(ns,'circle'),t=d.createElementNS(ns,'text');"
    "g.setAttribute('class','pc "
    "'+(b[i]>='a'?'b':'r'));g.setAttribute('transform','translate('+xy(i)+')');"
    "c.setAttribute('r','17');t.textContent=G[b[i]];g.appendChild(c);g.appendChild(t);layer."
    "appendChild(g);}"
    "mark('from',ply?M[ply-1][0]:-1);mark('to',ply?M[ply-1][1]:-1);"
    "for(i=0;i<links.length;i++){var a=links[i],on=+a.getAttribute('data-ply')===ply;"
    "a.className=on?'cur':'';if(on){var top=a.offsetTop-list.offsetTop;"
    "if(top<list.scrollTop||top>list.scrollTop+list.clientHeight-a.offsetHeight)"
    "list.scrollTop=top-list.clientHeight/2;}}"
    "d.getElementById('ply').textContent=ply+' / '+n;}"
    "var go={first:function(){show(0);},prev:function(){show(ply-1);},"
    "next:function(){show(ply+1);},last:function(){show(n);}};"
    "for(var id in go)d.getElementById(id).onclick=go[id];"
    "list.onclick=function(e){var a=e.target.closest('[data-ply]');"
    "if(a){e.preventDefault();show(+a.getAttribute('data-ply'));}};"
    "d.addEventListener('keydown',function(e){var f={ArrowLeft:go.prev,ArrowUp:go.prev,"
    "ArrowRight:go.next,ArrowDown:go.next,Home:go.first,End:go.last,PageUp:go.first,PageDown:go."
    "last}[e.key];"
    "if(f){e.preventDefault();f();}});show(n);})();";

std::string GlyphTable(const Texts& texts) {
    std::string table = "{";
    for (int side = 0; side < 2; ++side)
        for (int type = 0; type < 7; ++type) {
            const char letter =
                side == 0 ? kPieceLetters[type] : static_cast<char>(kPieceLetters[type] + 32);
            if (table.size() > 1) table += ',';
            table += letter;
            table += ":'";
            table += Glyph(texts.pieces, type + 7 * side);
            table += '\'';
        }
    return table + "}";
}

}  // namespace

std::string GameOpeningText(const GameLink& game) {
    position::OpeningClass opening;
    if (!game.moves.empty()) {
        opening = position::ClassifyOpening(game.moves);
    } else if (!game.ecco.empty()) {
        opening.code = game.ecco;
        for (const position::EccoLine& line : position::EccoLines()) {
            if (line.code != game.ecco) continue;
            for (int s = 0; s < 2; ++s) {
                opening.opening[s] = line.opening[s];
                opening.variation[s] = line.variation[s];
            }
            break;
        }
    } else {
        return {};
    }
    const int script = game.traditional ? 1 : 0;
    const std::string& name = opening.opening[script];
    const std::string& variation = opening.variation[script];
    if (name.empty() && variation.empty()) return kTexts[script].eccoPrefix + opening.code + ")";
    return name + (!name.empty() && !variation.empty() ? "——" : "") + variation + "(" +
           opening.code + ")";
}

std::string GamePageHtml(const GameLink& game) {
    const Texts& texts = kTexts[game.traditional ? 1 : 0];
    const MoveTexts moves = PlayMoves(game);
    const std::string title = game.title.empty() ? texts.defaultTitle : game.title;
    const std::string opening = GameOpeningText(game);
    position::Board start;
    position::SetFen(start, position::kStartFen);

    std::string pieces;
    for (int cell = 0; cell < kCells; ++cell)
        if (moves.finalPlacement[cell] != '.')
            pieces += PieceSvg(texts, cell, moves.finalPlacement[cell]);

    std::string page =
        "<!DOCTYPE html>\n<html lang=\"" + std::string(game.traditional ? "zh-TW" : "zh-CN") +
        "\"><head><meta charset=\"UTF-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
        HtmlEscape(title) + "</title><style>" + kStyle + "</style></head><body>\n<h1>" +
        HtmlEscape(title) + "</h1>\n";
    page += "<p class=\"info\">" + std::string(texts.red) + "：" +
            HtmlEscape(game.red.empty() ? texts.red : game.red) + "　" + texts.black + "：" +
            HtmlEscape(game.black.empty() ? texts.black : game.black) + "　" + texts.result + "：" +
            texts.results[game.redResult] + "</p>\n";
    if (!opening.empty())
        page += "<p class=\"info\">" + std::string(texts.opening) + "：" + HtmlEscape(opening) +
                "</p>\n";
    page += "<div class=\"game\"><svg viewBox=\"0 0 " + std::to_string(kBoardWidth) + " " +
            std::to_string(kBoardHeight) + "\" role=\"img\" aria-label=\"" + HtmlEscape(title) +
            "\">" + BoardGrid(texts) + Marks(moves) + "<g id=\"pieces\">" + pieces +
            "</g></svg>\n<div class=\"side\">"
            "<div class=\"controls\">";
    const char* const ids[4] = {"first", "prev", "next", "last"};
    for (int i = 0; i < 4; ++i)
        page += "<button type=\"button\" id=\"" + std::string(ids[i]) + "\">" + texts.buttons[i] +
                "</button>";
    page += " <span id=\"ply\">" + std::to_string(game.moves.size()) + " / " +
            std::to_string(game.moves.size()) + "</span></div>\n" + MoveList(texts, moves) +
            "</div></div>\n";
    page += "<footer><a href=\"/lumbrook/lumbrook.htm\" target=\"_top\">" +
            std::string(texts.footer) + "</a></footer>\n<script>var S='" + Placement(start) +
            "',M=" + moves.script + ",G=" + GlyphTable(texts) + ";" + kScript +
            "</script>\n</body></html>\n";
    return page;
}

void ServeGamePage(const httplib::Request& req, httplib::Response& res) {
    GameLinkQuery query{req.get_param_value("m"), req.get_param_value("e"),
                        req.get_param_value("r"), req.get_param_value("t"),
                        req.get_param_value("w"), req.get_param_value("b"),
                        req.get_param_value("c")};
    GameLinkError error;
    auto game = ParseGameLink(query, error);
    if (!game) {
        res.status = 400;
        res.set_content(HtmlPage("棋谱链接有误", "<p>" + HtmlEscape(error.message) +
                                                     "</p><p>请检查链接是否完整。</p>"),
                        "text/html; charset=UTF-8");
        return;
    }
    // A link always shows the same game; only our own inline style and script run.
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                   "img-src 'self'");
    res.set_content(GamePageHtml(*game), "text/html; charset=UTF-8");
}

}  // namespace server
