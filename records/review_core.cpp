#include "records/review_core.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace records {

namespace {

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const std::size_t end = std::min(line.find(' '), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

std::optional<int> Number(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

int ClampScore(int score) { return std::clamp(score, -kReviewScoreLimit, kReviewScoreLimit); }

std::optional<InfoScore> ParseInfoScore(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0] != "info") return std::nullopt;
    std::optional<InfoScore> info;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "score" && i + 1 < words.size()) {
            std::string_view kind = words[i + 1];
            bool mate = false;
            if ((kind == "cp" || kind == "mate") && i + 2 < words.size()) {
                mate = kind == "mate";
                kind = words[++i + 1];
            }
            const std::optional<int> value = Number(kind);
            if (!value) return std::nullopt;
            ++i;
            info.emplace();
            info->mate = mate || std::abs(*value) >= kMateScoreBound;
            // "mate -N": the side to move is mated; "mate 0" does not occur.
            info->score = info->mate ? (*value > 0 ? kReviewScoreLimit : -kReviewScoreLimit)
                                     : ClampScore(*value);
        } else if (words[i] == "pv" && i + 1 < words.size() && info) {
            info->bestMove = std::string(words[i + 1]);
            break;
        }
    }
    return info;
}

MoveMark MarkMove(int redScoreBefore, int redScoreAfter, int mover) {
    const int before = ClampScore(redScoreBefore), after = ClampScore(redScoreAfter);
    const int loss = mover == 0 ? before - after : after - before;
    if (loss >= kBlunderLoss) return MoveMark::kBlunder;
    if (loss >= kMistakeLoss) return MoveMark::kMistake;
    return MoveMark::kNone;
}

std::vector<MoveMark> MarkMoves(const std::vector<std::optional<int>>& redScores) {
    std::vector<MoveMark> marks;
    for (std::size_t ply = 1; ply < redScores.size(); ++ply) {
        const std::optional<int>&before = redScores[ply - 1], &after = redScores[ply];
        marks.push_back(before && after ? MarkMove(*before, *after, (ply - 1) % 2)
                                        : MoveMark::kNone);
    }
    return marks;
}

std::vector<MoveRow> MoveRows(int plies) {
    std::vector<MoveRow> rows;
    for (int ply = 1; ply <= plies; ply += 2)
        rows.push_back({ply / 2 + 1, ply, ply + 1 <= plies ? ply + 1 : 0});
    return rows;
}

std::vector<std::string> FileLabels(int side) {
    static const char* const kRed[] = {"九", "八", "七", "六", "五", "四", "三", "二", "一"};
    static const char* const kBlack[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
    const char* const* labels = side == 0 ? kRed : kBlack;
    return {labels, labels + 9};
}

std::string_view MarkSuffix(MoveMark mark) {
    return mark == MoveMark::kBlunder ? "??" : mark == MoveMark::kMistake ? "?" : "";
}

}  // namespace records
