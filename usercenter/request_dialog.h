#pragma once
// A dialog that sends one request at a time: while a request is outstanding it shows the
// waiting caption, disables its inputs and cannot be closed; a first activation runs once per
// show. The sign-in and registration dialogs are both of this kind.
#include <QDialog>
#include <initializer_list>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace usercenter {

class RequestDialog : public QDialog {
    Q_OBJECT
  public:
    bool busy() const { return busy_; }

  public slots:
    void reject() override;

  protected:
    // caption: the dialog's caption while idle.
    RequestDialog(QWidget* owner, const QString& caption);
    // Makers of the controls both dialogs share, each named (objectName) so that tests and
    // callers can find it. Controls enter the tab order as they are made.
    QLabel* MakeLabel(const char* name, const QString& caption);
    QLineEdit* MakeBox(const char* name, bool masked);
    // The OK button (the default) and the Cancel button at the foot of the form.
    void MakeConfirmCancel(QPushButton*& confirm, QPushButton*& cancel);
    // The controls disabled while busy.
    void SetWaitingControls(std::initializer_list<QWidget*> controls) {
        waitingControls_ = controls;
    }
    void BeginWaiting();
    void EndWaiting();
    // Runs once, after the dialog is first shown.
    virtual void FormActivate() = 0;

    // Sizes the dialog to its contents and places it over its owner, at its first show.
    void FitAndCentre();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QString caption_;
    std::vector<QWidget*> waitingControls_;
    bool activated_ = false;
    bool busy_ = false;
};

}  // namespace usercenter
