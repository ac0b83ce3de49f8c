#include "reaction_sounds.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace protarion {

QStringList SoundSearchFolders() {
  QStringList folders{QDir::currentPath()};
  if (QCoreApplication::instance()) {
    const QString exeDir = QCoreApplication::applicationDirPath();
    folders << exeDir << QDir::cleanPath(exeDir + QStringLiteral("/" PROTARION_DATA_FROM_BIN));
  }
  // The desktop's data folders (XDG_DATA_HOME, XDG_DATA_DIRS): a program copied away from its
  // installation still finds the installed sounds.
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString folder = QDir::cleanPath(data + QStringLiteral("/protarion"));
    if (!folders.contains(folder)) folders << folder;
  }
  return folders;
}

QString ResolveSoundFile(const QString& bareName) {
  for (const QString& folder : SoundSearchFolders()) {
    const QFileInfo file(QDir(folder), bareName);
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

void ReactionSounds::Play(std::string_view bareName) {
  const QString path =
      ResolveSoundFile(QString::fromUtf8(bareName.data(), static_cast<qsizetype>(bareName.size())));
  if (path.isEmpty()) {
    output_->Stop();
    output_->Beep();
    return;
  }
  output_->Play(path);
}

QtSoundOutput::QtSoundOutput(std::function<void()> beep) : beep_(std::move(beep)) {
  if (!beep_)
    beep_ = [] {
      if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    };
}

QtSoundOutput::~QtSoundOutput() { delete owner_.data(); }

QSoundEffect* QtSoundOutput::NewEffect(const QString& path) {
  if (!owner_) {
    effects_.clear();
    unplayable_.clear();
    owner_ = new QObject(QCoreApplication::instance());
  }
  auto* effect = new QSoundEffect(owner_);
  // Loading finishes later; a file that turns out unplayable sounds the alert instead. Qt keeps a
  // failed file in its sample cache and never reports it again, so the failure is remembered here.
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect, path] {
    if (effect->status() != QSoundEffect::Error) return;
    unplayable_.insert(path);
    if (current_ == effect) beep_();
  });
  effects_.insert(path, effect);
  return effect;
}

void QtSoundOutput::Play(const QString& path) {
  Stop();
  if (unplayable_.contains(path)) {
    beep_();
    return;
  }
  QSoundEffect* effect = effects_.value(path);
  const bool fresh = effect == nullptr;
  if (fresh) effect = NewEffect(path);
  current_ = effect;
  if (fresh) effect->setSource(QUrl::fromLocalFile(path));
  // Plays at once when loaded, or as soon as loading has finished.
  effect->play();
}

void QtSoundOutput::Stop() {
  if (current_) current_->stop();
}

ReactionSounds& WindowSounds() {
  static ReactionSounds sounds(std::make_unique<QtSoundOutput>());
  return sounds;
}

}  // namespace protarion
