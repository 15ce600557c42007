#pragma once
// The main window in one of three sizes: board, portraits, labels, five game buttons, the
// advertisement strip and the menu bar. Controls carry their names as objectName; control arrays
// are named name_i (imgSquares_0 .. imgSquares_89, mnOptionsWindow_0 .. _2).
#include <QMainWindow>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace board {

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // windowSize: 0 small, 1 large, anything else extra large.
    explicit MainWindow(int windowSize, QWidget* parent = nullptr);

    int windowSize() const { return windowSize_; }
    // The load event: the stored board and piece styles of this size, the animation tick and
    // the Traditional style captions.
    void FormLoad();
    // The close decision: returns false to keep the window open.
    void setCloseHandler(std::function<bool()> handler) { closeHandler_ = std::move(handler); }
    // Traditional captions of the Options and Help menus (Language 1 only).
    void SetTraditionalMenuCaptions();

    // Controls.
    QLabel* imgBoard = nullptr;
    QLabel* imgComputer = nullptr;
    QLabel* lblComputer = nullptr;
    QLabel* lblThinking = nullptr;
    QLabel* lblRank = nullptr;
    QLabel* lblPlayer = nullptr;
    QLabel* imgPlayer = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* web = nullptr;  // the advertisement strip: a picture link
    QToolButton* btnRetract = nullptr;
    QToolButton* btnDraw = nullptr;
    QToolButton* btnResign = nullptr;
    QToolButton* btnWeibo = nullptr;
    QToolButton* btnNext = nullptr;
    QPushButton* btnBlur = nullptr;
    std::array<QLabel*, 90> imgSquares{};

    // Menus and items.
    QMenu* mnArena = nullptr;
    QAction* mnArenaNext = nullptr;
    QAction* mnArenaSelect = nullptr;
    QAction* mnArenaAvatar = nullptr;
    QAction* mnArenaAccount = nullptr;
    QAction* mnArenaRank = nullptr;
    QAction* mnArenaCenter = nullptr;
    QAction* mnArenaExit = nullptr;
    QMenu* mnGame = nullptr;
    QAction* mnGameRetract = nullptr;
    QAction* mnGameDraw = nullptr;
    QAction* mnGameResign = nullptr;
    QAction* mnGameSave = nullptr;
    QAction* mnGamePublish = nullptr;
    QAction* mnGameReview = nullptr;
    QAction* mnGameWeibo = nullptr;
    QMenu* mnOptions = nullptr;
    QAction* mnOptionsWeibo = nullptr;
    QMenu* mnOptionsWindow_ = nullptr;
    std::array<QAction*, 3> mnOptionsWindow{};
    QMenu* mnOptionsBoard_ = nullptr;
    std::vector<QAction*> mnOptionsBoard;
    QMenu* mnOptionsPieces_ = nullptr;
    std::vector<QAction*> mnOptionsPieces;
    QAction* mnOptionsAnimation = nullptr;
    QAction* mnOptionsSounds = nullptr;
    QMenu* mnOptionsLanguage_ = nullptr;
    std::array<QAction*, 2> mnOptionsLanguage{};
    QMenu* mnHelp = nullptr;
    QAction* mnHelpQuote = nullptr;
    QMenu* mnHelpShare = nullptr;
    QAction* mnHelpWeibo = nullptr;
    QAction* mnHelpOther = nullptr;
    QAction* mnHelpSuggest = nullptr;
    QAction* mnHelpHome = nullptr;
    QAction* mnHelpHome2 = nullptr;
    QAction* mnHelpIphone = nullptr;
    QAction* mnHelpAndroid = nullptr;
    QAction* mnHelpUpdate = nullptr;
    QAction* mnHelpAbout = nullptr;

  signals:
    // A press (any mouse button) on board cell 0..89.
    void cellPressed(int cell);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void ConnectOptions();
    // Ticks item index alone; false (and the tick restored) when it was ticked already.
    static bool TickAlone(QAction* const* items, int count, int index);
    void PressGameButton(QToolButton* button);

    int windowSize_;
    std::function<bool()> closeHandler_;
};

// Creates the window of the size, makes it the live one and runs its load event.
MainWindow* CreateMainForm(int windowSize);

// The live main window, or null before start-up created it.
MainWindow* MainForm();
void SetMainForm(MainWindow* window);

}  // namespace board
