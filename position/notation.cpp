// Move codes (WXF) and Chinese notation.
#include "position/notation.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <array>
#include <vector>

#include "position/board_internal.h"

namespace position {

using namespace internal;

namespace {

constexpr char kCodeLetters[] = "KAEHRCP";

// File number 1..9 from the side's right.
int FileNumber(int sq, int side) { return side == kRed ? 12 - (sq & 15) : (sq & 15) - 2; }

// Rows a piece of side has advanced from a to b (negative when it went back).
int RowsForward(int a, int b, int side) {
    return side == kRed ? (a >> 4) - (b >> 4) : (b >> 4) - (a >> 4);
}

// Squares of side's pieces of one type on file x, ordered from the front (the enemy's side).
std::vector<int> PiecesOnFile(const Board& board, int side, int type, int x) {
    std::vector<int> squares;
    for (int y = 3; y <= 12; ++y) {
        const int sq = x + 16 * y;
        const int pc = board.squares[sq];
        if (pc != 0 && SideOf(pc) == side && kTypeOfCode[pc] == type) squares.push_back(sq);
    }
    if (side == kBlack) std::reverse(squares.begin(), squares.end());
    return squares;
}

// Marker of the k-th of n tandem pieces counted from the front.
char TandemMarker(int k, int n) {
    if (n == 2) return k == 0 ? '+' : '-';
    if (n == 3) return k == 0 ? '+' : (k == 1 ? '=' : '-');
    return static_cast<char>('1' + k);
}

}  // namespace

std::string MoveCode(const Board& board, Move mv) {
    const int src = Source(mv), dst = Destination(mv);
    const int pc = board.squares[src];
    if (pc == 0 || SideOf(pc) != board.side) return {};
    const int side = board.side, type = kTypeOfCode[pc];
    std::string code(4, ' ');
    code[0] = kCodeLetters[type];
    code[1] = static_cast<char>('0' + FileNumber(src, side));

    const int forward = RowsForward(src, dst, side);
    code[2] = forward > 0 ? '+' : (forward < 0 ? '-' : '.');
    const bool straight = type == kKing || type == kRook || type == kCannon || type == kPawn;
    const int number =
        straight && forward != 0 ? (forward > 0 ? forward : -forward) : FileNumber(dst, side);
    code[3] = static_cast<char>('0' + number);

    if (type == kRook || type == kKnight || type == kCannon || type == kPawn) {
        const auto file = PiecesOnFile(board, side, type, src & 15);
        if (file.size() >= 2) {
            int k = 0;
            while (file[k] != src) ++k;
            const char marker = TandemMarker(k, static_cast<int>(file.size()));
            int tandemFiles = 0;
            if (type == kPawn)
                for (int x = 3; x <= 11; ++x)
                    tandemFiles += PiecesOnFile(board, side, kPawn, x).size() >= 2;
            if (tandemFiles >= 2) {
                code[0] = marker;  // the file digit stays in place of the letter
            } else {
                code[1] = code[0];
                code[0] = marker;
            }
        }
    }
    return code;
}

namespace {

struct ScriptTable {
    const char* names[2][7];  // side, type
    const char* actions[3];   // forward, back, along
    const char* places[3];    // front, middle, rear
};

constexpr ScriptTable kSimplified = {
    {{"帅", "仕", "相", "马", "车", "炮", "兵"}, {"将", "士", "象", "马", "车", "炮", "卒"}},
    {"进", "退", "平"},
    {"前", "中", "后"},
};
constexpr ScriptTable kTraditional = {
    {{"帥", "仕", "相", "傌", "俥", "炮", "兵"}, {"將", "士", "象", "馬", "車", "砲", "卒"}},
    {"進", "退", "平"},
    {"前", "中", "後"},
};
constexpr const char* kRedNumerals[10] = {"零", "一", "二", "三", "四",
                                          "五", "六", "七", "八", "九"};
constexpr const char* kBlackDigits[10] = {"０", "１", "２", "３", "４",
                                          "５", "６", "７", "８", "９"};

// Characters Big5 lacks, with the ones written instead.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kBig5Replacements = {{
    {"俥", "車"},
    {"傌", "馬"},
    {"帅", "帥"},
    {"将", "將"},
    {"马", "馬"},
    {"车", "車"},
    {"进", "進"},
    {"后", "後"},
}};

int LetterType(char c) {
    switch (c) {
        case 'K':
            return kKing;
        case 'A':
            return kAdvisor;
        case 'E':
        case 'B':
            return kBishop;
        case 'H':
        case 'N':
            return kKnight;
        case 'R':
            return kRook;
        case 'C':
            return kCannon;
        case 'P':
            return kPawn;
        default:
            return -1;
    }
}

bool IsDigit1To9(char c) { return c >= '1' && c <= '9'; }

}  // namespace

std::string ChineseNotation(std::string_view code, int side, Script script, bool big5) {
    if (code.size() != 4 || (side != kRed && side != kBlack)) return {};
    const ScriptTable& table = script == Script::kSimplified ? kSimplified : kTraditional;
    const auto number = [side](char c) {
        return std::string(side == kRed ? kRedNumerals[c - '0'] : kBlackDigits[c - '0']);
    };
    std::string text;
    const int type = LetterType(code[0]);
    if (type >= 0) {
        if (!IsDigit1To9(code[1])) return {};
        text = std::string(table.names[side][type]) + number(code[1]);
    } else {
        // A tandem marker, then the piece letter or (for pawns on two files) the file digit.
        if (code[0] == '+' || code[0] == '=' || code[0] == '-')
            text = table.places[code[0] == '+' ? 0 : (code[0] == '=' ? 1 : 2)];
        else if (code[0] >= '1' && code[0] <= '5')
            text = number(code[0]);
        else
            return {};
        const int tandemType = LetterType(code[1]);
        if (tandemType >= 0)
            text += table.names[side][tandemType];
        else if (IsDigit1To9(code[1]))
            text += number(code[1]);
        else
            return {};
    }
    const int action = code[2] == '+' ? 0 : (code[2] == '-' ? 1 : (code[2] == '.' ? 2 : -1));
    if (action < 0 || !IsDigit1To9(code[3])) return {};
    text += table.actions[action];
    text += number(code[3]);
    if (big5) {
        for (const auto& [from, to] : kBig5Replacements)
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from))
                text.replace(at, from.size(), to);
    }
    return text;
}

#ifdef _WIN32
// MinGW has no iconv: Windows converts between its own code pages, through UTF-16.
std::string Utf8ToAnsi(std::string_view utf8, int codePage) {
    if (utf8.empty()) return {};
    const int inSize = static_cast<int>(utf8.size());
    const int wideSize =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inSize, nullptr, 0);
    if (wideSize <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inSize, wide.data(), wideSize);
    const UINT page = codePage == 950 ? 950 : 936;
    // No best-fit: a character without a form in the code page must fail, as with iconv,
    // rather than turn into a look-alike or "?".
    BOOL lost = FALSE;
    const int outSize = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize,
                                            nullptr, 0, nullptr, &lost);
    if (outSize <= 0 || lost) return {};
    std::string out(static_cast<std::size_t>(outSize), '\0');
    WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, out.data(), outSize,
                        nullptr, &lost);
    return lost ? std::string() : out;
}
#else
std::string Utf8ToAnsi(std::string_view utf8, int codePage) {
    iconv_t cd = iconv_open(codePage == 950 ? "BIG5" : "GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return {};
    out.resize(out.size() - outLeft);
    return out;
}
#endif

}  // namespace position
