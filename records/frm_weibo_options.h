#pragma once
// The microblog options: whether and which board picture goes with a shared game, and when
// sharing is offered after a game. Every change takes effect at once.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace records {

class frmWeiboOptions : public QDialog {
    Q_OBJECT
  public:
    explicit frmWeiboOptions(QWidget* owner);

    QCheckBox* chkBoard = nullptr;
    QLabel* lblSize = nullptr;
    std::array<QRadioButton*, 5> optSize{};
    QLabel* lblBoard = nullptr;
    QComboBox* cmbBoard = nullptr;
    QLabel* lblPieces = nullptr;
    QComboBox* cmbPieces = nullptr;
    QLabel* lblBoardUrl = nullptr;
    QLineEdit* txtBoardUrl = nullptr;
    QLabel* lblViewBoard = nullptr;
    QLabel* lblPrompt = nullptr;
    QComboBox* cmbPrompt = nullptr;
    QPushButton* btnOK = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SwitchPicture(bool on);
    void ChooseType(int type);
    void PickBoard(int index);
    void PickPieces(int index);
    void RefreshAddress();
};

// Shows frmWeiboOptions modally over the main window.
void ShowWeiboOptions();

}  // namespace records
