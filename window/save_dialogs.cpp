#include "save_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace protarion {
namespace {

class WindowSaveDialogs final : public SaveDialogs {
 public:
  void AskSavePath(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                   std::function<void(const QString&)> chosen) override {
    auto* dialog = new QFileDialog(parent, title, suggested, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog->selectFile(suggested);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
    dialog->open();
  }

  void ShowError(QWidget* parent, const QString& title, const QString& message) override {
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
};

}  // namespace

std::unique_ptr<SaveDialogs> MakeWindowSaveDialogs() { return std::make_unique<WindowSaveDialogs>(); }

}  // namespace protarion
