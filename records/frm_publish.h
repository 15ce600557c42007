#pragma once
// Publishing a finished game: the site and format are picked, the game goes to the clipboard in
// that format and the site's posting page opens.
#include <QDialog>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace records {

// The current game as published text in format 0..4.
std::string PublishedText(int format);

// The page opened after copying for location 0..3; "" for "(其他)" and any other value.
std::string LocationPage(int location);

// Puts published text on the clipboard: rendered HTML for the HTML content format (with its
// plain rendering for editors that take text only), plain text for the others.
void CopyPublishedText(const std::string& text, int format);

class frmPublish : public QDialog {
    Q_OBJECT
  public:
    explicit frmPublish(QWidget* owner);

    QGroupBox* fraPublish = nullptr;
    QLabel* lblLocation = nullptr;
    QComboBox* cmbLocation = nullptr;
    QLabel* lblFormat = nullptr;
    QComboBox* cmbFormat = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnPublish = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PickLocation(int index);
    void PickFormat(int index);
    void Publish();
};

// Shows frmPublish modally over the main window.
void ShowPublishDialog();

}  // namespace records
