// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The population chart as the desktop draws it: one cell over the whole image with fixed
// margins, an x axis with automatically spaced ticks, a y axis with ten divisions, and the H
// and He4 curves over every sample of the run.
'use strict';
const ProtarionChart = (() => {
  const margin = { left: 60, right: 30, top: 15, bottom: 36 };
  // "Arial Narrow", bold, 15 points at 96 dots an inch, as the desktop maps it.
  const labelFont = 'bold 20px "Liberation Sans Narrow", "Arial Narrow", sans-serif';
  const tickLength = 3;   // x ticks, downwards
  const yTickLength = 2;  // y ticks, to the left
  const yLabelGap = 4;    // between a y label's right edge and the axis
  const maxXMarks = 64;

  // A real as a pixel coordinate: nearest integer, ties to even.
  function pixelOf(value) {
    if (Number.isNaN(value)) return 0;
    const reach = 1073741824;
    let r = Math.round(value);
    if (r - value === 0.5 && r % 2 !== 0) r -= 1;
    return Math.min(reach, Math.max(-reach, r));
  }

  // Fixed-point text rounded half away from zero, "." as separator.
  function formatFixed(value, decimals) {
    const scale = 10 ** decimals;
    const magnitude = Math.round(Math.abs(value) * scale) / scale;
    const text = magnitude.toFixed(decimals);
    return value < 0 && magnitude !== 0 ? `-${text}` : text;
  }

  // The power of ten below the range, or a quarter of it while the range is less than four.
  function xTickSpacing(range) {
    const unit = 10 ** Math.trunc(Math.log10(range));
    return range / unit + 1 >= 5 ? unit : unit / 4;
  }

  function xAxisMarks(min, max, plotWidth) {
    const marks = [];
    if (!(max > min) || !Number.isFinite(min) || !Number.isFinite(max)) return marks;
    const range = max - min;
    const spacing = xTickSpacing(range);
    for (let i = 0; i < maxXMarks; ++i) {
      const v = spacing * Math.trunc((i * spacing + min) / spacing);
      marks.push({ value: v, offset: pixelOf((v - min) * plotWidth / range), tick: min <= v && v <= max,
        label: min + spacing / 2 < v && v < max - spacing / 2 });
      if (v >= max) break;
    }
    return marks;
  }

  function yAxisMarks(min, max, plotHeight) {
    const marks = [];
    for (let i = 1; i <= 10; ++i) marks.push({ value: (max - min) * i / 10 + min, offset: pixelOf(i / 10 * plotHeight) });
    return marks;
  }

  function line(ctx, points) {
    ctx.beginPath();
    ctx.moveTo(points[0][0], points[0][1]);
    for (const [x, y] of points.slice(1)) ctx.lineTo(x, y);
    ctx.stroke();
  }

  function label(ctx, text, place) {
    const metrics = ctx.measureText(text);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const size = { width: Math.round(metrics.width), height: ascent + Math.ceil(metrics.fontBoundingBoxDescent) };
    const [x, y] = place(size);
    ctx.fillText(text, x, y + ascent);
  }

  // history: { count, h(k), he4(k) }; yMax: the slider's position; colours: CSS colours of the
  // H and He4 curves.
  function draw(canvas, history, yMax, colours) {
    const ctx = canvas.getContext('2d');
    const cellWidth = canvas.width + 1;
    const cellHeight = canvas.height + 1;
    const plotWidth = cellWidth - margin.left - margin.right;
    const plotHeight = cellHeight - margin.top - margin.bottom;
    const ox = margin.left;
    const oy = cellHeight - margin.bottom;
    ctx.fillStyle = 'black';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    ctx.font = labelFont;
    ctx.fillStyle = 'white';
    ctx.strokeStyle = 'white';
    ctx.lineWidth = 2;

    const xMax = history.count;
    line(ctx, [[ox, oy], [ox + plotWidth, oy]]);
    const marks = xAxisMarks(0, xMax, plotWidth);
    if (marks.length > 0) {
      // The right end is always labelled with max, whether or not a tick falls there.
      line(ctx, [[ox + plotWidth, oy], [ox + plotWidth, oy + tickLength]]);
      label(ctx, formatFixed(xMax, 0), (size) => [ox + plotWidth - Math.trunc(size.width / 2), oy + tickLength]);
      for (const mark of marks) {
        const x = ox + mark.offset;
        if (mark.tick) line(ctx, [[x, oy], [x, oy + tickLength]]);
        if (mark.label) label(ctx, formatFixed(mark.value, 0), (size) => [x - Math.trunc(size.width / 2), oy + tickLength]);
      }
    }
    line(ctx, [[ox, oy - plotHeight], [ox, oy]]);
    for (const mark of yAxisMarks(0, yMax, plotHeight)) {
      const y = oy - mark.offset;
      line(ctx, [[ox, y], [ox - yTickLength, y]]);
      label(ctx, formatFixed(mark.value, 0),
        (size) => [ox - yLabelGap - size.width, y - Math.trunc(size.height / 2)]);
    }

    ctx.lineWidth = 4;
    for (const [count, colour] of [[history.h, colours[0]], [history.he4, colours[1]]]) {
      const points = [];
      for (let k = 1; k <= history.count; ++k) {
        points.push([ox + pixelOf(k / xMax * plotWidth), oy - pixelOf(count(k) / yMax * plotHeight)]);
      }
      if (points.length > 1) {
        ctx.strokeStyle = colour;
        line(ctx, points);
      }
    }
  }

  return { draw, formatFixed, xAxisMarks, pixelOf };
})();
