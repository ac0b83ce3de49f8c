// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window asks where to save and tells of a failure. The window's own dialogs do not
// wait for the user, so the animation goes on behind them; tests put in dialogs that answer at once.
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace protarion {

class SaveDialogs {
 public:
  virtual ~SaveDialogs() = default;
  // Offers the suggested path; calls chosen with the path the user accepts, nothing on cancel.
  virtual void AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                           const QString& filter, std::function<void(const QString&)> chosen) = 0;
  // Tells of a failure without waiting for the user. One told while an earlier one is still shown
  // follows once that one is acknowledged, so that none is lost.
  virtual void ShowError(QWidget* parent, const QString& title, const QString& message) = 0;
  // Returns once the user has acknowledged every failure told so far (at once when none waits):
  // the way out waits here, so that no failure goes with the window unseen.
  virtual void WaitUntilErrorsAcknowledged() = 0;
  // Returns once done() holds, serving the window's messages meanwhile; if that takes a moment,
  // shows text and the share percent() of the work done. The way out waits here for videos still
  // being encoded.
  virtual void WaitWhileFinishing(QWidget* parent, const QString& title, std::function<QString()> text,
                                  std::function<int()> percent, std::function<bool()> done) = 0;
};

// A menu item's caption as the title of the dialogs it opens: no access key, no trailing ellipsis.
QString DialogTitleOf(const QAction* item);

// A file dialog and a warning box, both opened modal to the window without blocking; the box
// blocks only while the way out waits for it.
std::unique_ptr<SaveDialogs> MakeWindowSaveDialogs();

}  // namespace protarion
