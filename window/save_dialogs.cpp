// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_dialogs.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "idle_priority.h"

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
    // Its helper thread reading the folders starts at a priority of its own.
    LowerNewThreadsToIdle();
  }

  void ShowError(QWidget* parent, const QString& title, const QString& message) override {
    if (!messageBox_) {
      messageBox_ = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, parent);
      QObject::connect(messageBox_, &QDialog::finished, &connections_, [this] { ShowNextError(); });
    }
    waiting_.push_back({title, message});
    if (!messageBox_->isVisible()) ShowNextError();
  }

  void WaitUntilErrorsAcknowledged() override {
    // Acknowledging one failure opens the box again for the next one.
    while (messageBox_ && messageBox_->isVisible()) messageBox_->exec();
  }

  void WaitWhileFinishing(QWidget* parent, const QString& title, std::function<QString()> text,
                          std::function<int()> percent, std::function<bool()> done) override {
    if (done()) return;
    // No cancel button: the frames would be lost. A box closed by the window manager comes back.
    QProgressDialog box(parent);
    box.setWindowTitle(title);
    box.setCancelButton(nullptr);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setWindowModality(Qt::ApplicationModal);
    // The label says the share already; a second figure in the bar would only repeat it.
    auto* bar = new QProgressBar(&box);
    bar->setTextVisible(false);
    box.setBar(bar);
    box.setRange(0, 100);
    // Wide enough for the window manager to show the whole title.
    box.setMinimumWidth(std::max(360, box.fontMetrics().horizontalAdvance(title) + 160));
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
      if (done()) {
        loop.quit();
        return;
      }
      box.setLabelText(text());
      box.setValue(percent());
      // A file that is finished within half a second needs no box.
      if (!box.isVisible() && waited.elapsed() >= 500) box.show();
    });
    tick.start(100);
    loop.exec();
  }

 private:
  struct Error {
    QString title, message;
  };

  void ShowNextError() {
    if (waiting_.empty()) return;
    const Error next = waiting_.front();
    waiting_.pop_front();
    messageBox_->setWindowTitle(next.title);
    messageBox_->setText(next.message);
    messageBox_->open();
  }

  // Children of the window, so they go with it.
  QPointer<QFileDialog> fileDialog_;
  QPointer<QMessageBox> messageBox_;
  // Failures not shown yet, oldest first.
  std::deque<Error> waiting_;
  // Ends the box's connection to these dialogs with them; the box may outlive them.
  QObject connections_;
};

}  // namespace

QString DialogTitleOf(const QAction* item) {
  QString title = item->text().remove(QLatin1Char('&'));
  if (title.endsWith(QChar(0x2026))) title.chop(1);
  return title;
}

std::unique_ptr<SaveDialogs> MakeWindowSaveDialogs() { return std::make_unique<WindowSaveDialogs>(); }

}  // namespace protarion
