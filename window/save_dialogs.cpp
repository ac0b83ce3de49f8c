#include "save_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace protarion {
namespace {

// One file dialog and one message box for the window's whole life, reused at every request:
// they are never deleted while a key or a click may still be on its way to them.
class WindowSaveDialogs final : public SaveDialogs {
 public:
  void AskSavePath(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                   std::function<void(const QString&)> chosen) override {
    if (!fileDialog_) {
      fileDialog_ = new QFileDialog(parent);
      fileDialog_->setAcceptMode(QFileDialog::AcceptSave);
    }
    // Only the newest request gets the path.
    QObject::disconnect(fileDialog_, &QFileDialog::fileSelected, nullptr, nullptr);
    fileDialog_->setWindowTitle(title);
    fileDialog_->setNameFilter(filter);
    fileDialog_->setDefaultSuffix(QFileInfo(suggested).suffix());
    fileDialog_->setDirectory(QFileInfo(suggested).absolutePath());
    fileDialog_->selectFile(suggested);
    QObject::connect(fileDialog_, &QFileDialog::fileSelected, fileDialog_, std::move(chosen));
    fileDialog_->open();
  }

  void ShowError(QWidget* parent, const QString& title, const QString& message) override {
    if (!messageBox_)
      messageBox_ = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, parent);
    messageBox_->setWindowTitle(title);
    messageBox_->setText(message);
    messageBox_->open();
  }

 private:
  // Children of the window, so they go with it.
  QPointer<QFileDialog> fileDialog_;
  QPointer<QMessageBox> messageBox_;
};

}  // namespace

std::unique_ptr<SaveDialogs> MakeWindowSaveDialogs() { return std::make_unique<WindowSaveDialogs>(); }

}  // namespace protarion
