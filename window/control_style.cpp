#include "control_style.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>

namespace protarion {
namespace {

// The focus frame lies this far inside the button's edge.
constexpr int FocusFrameInset = 4;

// A frame of alternate pixels in the button's text colour.
void DrawFocusFrame(const QStyleOption& option, QPainter& painter) {
  const QRect frame =
      option.rect.adjusted(FocusFrameInset, FocusFrameInset, -FocusFrameInset - 1, -FocusFrameInset - 1);
  if (frame.width() < 1 || frame.height() < 1) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(option.palette.color(QPalette::ButtonText), 0);
  pen.setDashPattern({1, 1});
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  painter.restore();
}

}  // namespace

ControlStyle::ControlStyle(QObject* owner) { setParent(owner); }

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element == CE_ProgressBarContents) {
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    if (bar != nullptr && bar->progress <= bar->minimum && bar->maximum > bar->minimum) return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element == CE_PushButton && (option->state & State_HasFocus)) DrawFocusFrame(*option, *painter);
}

}  // namespace protarion
