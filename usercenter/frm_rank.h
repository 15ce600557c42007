#pragma once
// The rank list: the user's own rank and the public list in a small scrolling dialog.
#include <QDialog>
#include <array>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QScrollBar;
class QPushButton;

namespace usercenter {

// The "rank" request, then frmRank over the main window.
void ShowRankList();

// The tooltip of the own row for current rank R and previous rank P; empty for none.
std::string RankTooltip(int currentRank, int previousRank);

// The entries of a rank list body: the pieces between CR LF, without the piece after the last.
std::vector<std::string> RankEntries(std::string_view body);

struct RankRow {
    std::string rank, userName, score;
    bool own = false;  // drawn in blue
};
// Row k (0-based) of the list: rank k + 1, the name after the first "|" (the user's own name
// on the user's own rank), and the leading rating.
RankRow RankRowOf(const std::vector<std::string>& entries, int k, int ownRank,
                  const std::string& ownName);

class FrmRank : public QDialog {
    Q_OBJECT
  public:
    // reply: the "rank" reply (rating|rank|previous rank); body: the rank list text.
    FrmRank(QWidget* owner, const std::string& reply, const std::string& body);

    QLabel* lblRankHeader = nullptr;
    QLabel* lblUserNameHeader = nullptr;
    QLabel* lblScoreHeader = nullptr;
    std::array<QLabel*, 10> lblRank{};
    std::array<QLabel*, 10> lblUserName{};
    std::array<QLabel*, 10> lblScore{};
    QLabel* lblRankSelf = nullptr;
    QLabel* lblUserNameSelf = nullptr;
    QLabel* lblScoreSelf = nullptr;
    QScrollBar* vs = nullptr;
    QWidget* pic = nullptr;
    QPushButton* btnConfirm = nullptr;

  private:
    void DrawRows();

    std::vector<std::string> entries_;
    int ownRank_ = 0;
};

// The rank list body from the user center ("" on any failure).
std::string FetchRankList();

}  // namespace usercenter
