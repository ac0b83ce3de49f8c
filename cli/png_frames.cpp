#include "png_frames.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "canvas.h"
#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "headless_gui.h"
#include "particle_store.h"

namespace protarion {
namespace {

// Passes every effect on and also draws the stars on the picture.
class StarsOnImage final : public ReactionEffects {
 public:
  StarsOnImage(ReactionEffects& inner, Canvas& image) : inner_(inner), image_(image) {}
  void PlayReactionSound(std::string_view name) override { inner_.PlayReactionSound(name); }
  void DrawReactionStar(double x, double y, int32_t size) override {
    inner_.DrawReactionStar(x, y, size);
    protarion::DrawReactionStar(image_, x, y, size);
  }
  void Delay(int64_t ms) override { inner_.Delay(ms); }
  void StopAllSounds() override { inner_.StopAllSounds(); }

 private:
  ReactionEffects& inner_;
  Canvas& image_;
};

}  // namespace

PngFrames::PngFrames(std::string folder, int64_t every) : folder_(std::move(folder)), every_(every) {}
PngFrames::~PngFrames() = default;

bool PngFrames::Prepare(std::string& error) {
  gui_ = std::make_unique<HeadlessGui>();
  const QString folder = QString::fromStdString(folder_);
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
    error = "cannot write into the folder '" + folder_ + "'";
    return false;
  }
  // The atom image is two pixels narrower and lower than the world, as in the window.
  image_ = std::make_unique<Canvas>(WorldWidth - 2, WorldHeight - 2);
  // A picture too large for the memory would only draw nothing, warning at every frame.
  if (image_->Bitmap().isNull()) {
    error = "cannot make a " + std::to_string(WorldWidth - 2) + " x " + std::to_string(WorldHeight - 2) +
            " picture: not enough memory";
    return false;
  }
  image_->SetBrushColor(Qt::black);
  image_->FillRect(0, 0, image_->Width(), image_->Height());
  SetUpFrameCanvas(*image_);
  return true;
}

void PngFrames::MakeFrame(ReactionEffects& effects) {
  StarsOnImage stars(effects, *image_);
  protarion::MakeFrame(*image_, stars, DrawSpecies);
}

bool PngFrames::SaveIfDue(int64_t frameNumber, std::string& error) {
  if (frameNumber % every_ != 0) return true;
  const QString path = QDir(QString::fromStdString(folder_))
                           .filePath(QStringLiteral("frame-%1.png").arg(frameNumber, 6, 10, QChar('0')));
  // Written whole or not at all.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && image_->Bitmap().save(&file, "PNG") && file.commit()) return true;
  error = "cannot write '" + path.toStdString() + "'";
  return false;
}

}  // namespace protarion
