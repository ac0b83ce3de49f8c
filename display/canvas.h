// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bitmap with a drawing surface that keeps its pen, brush and font between calls, the way the
// animation and the chart expect of an image: set a colour once, then draw with it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace protarion {

enum class BrushStyle { Solid, Clear };

class Canvas {
 public:
  Canvas(int width, int height);

  // The bitmap itself; its pixels are what the image control shows.
  QImage& Bitmap() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_; }
  int Width() const { return bitmap_.width(); }
  int Height() const { return bitmap_.height(); }

  // Changes the bitmap's size, keeping its picture in the top-left corner; the area it gains
  // takes the brush colour last set. Sizes below 1 become 1.
  void SetSize(int width, int height);

  // Pen: width 0 and 1 both draw the thinnest (1-pixel) line.
  void SetPenColor(QColor color) { penColor_ = color; }
  void SetPenWidth(int width) { penWidth_ = width; }
  QColor PenColor() const { return penColor_; }
  int PenWidth() const { return penWidth_; }

  // Setting the brush colour always makes the brush solid again.
  void SetBrushColor(QColor color);
  void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
  QColor BrushColor() const { return brushColor_; }
  BrushStyle GetBrushStyle() const { return brushStyle_; }

  // Font by Windows face name; size in points (converted at 96 dots per inch).
  void SetFontName(const QString& windowsFace);
  void SetFontBold(bool bold);
  void SetFontSize(int points);
  void SetFontColor(QColor color) { fontColor_ = color; }
  QString FontName() const { return fontName_; }
  bool FontBold() const { return fontBold_; }
  int FontSize() const { return fontSize_; }
  QColor FontColor() const { return fontColor_; }
  QFont Font() const;

  // Outline in the pen colour, filled with the brush unless it is clear. Covers columns
  // left..right-1 and rows top..bottom-1.
  void Ellipse(int left, int top, int right, int bottom);
  // Fills columns left..right-1 and rows top..bottom-1 with the brush colour.
  void FillRect(int left, int top, int right, int bottom);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Text with its cell's top-left corner at (x, y); a solid brush paints the cell's background.
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;

 private:
  QImage bitmap_;
  QColor penColor_{Qt::black};
  int penWidth_ = 1;
  QColor brushColor_{Qt::white};
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QString fontName_ = QStringLiteral("MS Sans Serif");
  bool fontBold_ = false;
  int fontSize_ = 8;
  QColor fontColor_{Qt::black};
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace protarion
