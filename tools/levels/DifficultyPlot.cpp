/*
 * Draws one bar chart per series, stacked in a single image with one bar per validation row, and
 * saves it as a PNG. WriteDifficultyPlot sizes the image and steps down it by the same chart
 * pitch, so the two sums must change together. DrawChart scales each chart to its own largest
 * value, so bar heights can't be compared between charts.
 */
#include "tools/levels/DifficultyPlot.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "tools/levels/LevelValidator.h"
#include "tools/levels/Raster.h"

namespace tetherdash {

namespace {

constexpr int WIDTH = 1400;
constexpr int CHART_HEIGHT = 200;
constexpr int TOP = 70;
constexpr int LEFT = 80;
constexpr int RIGHT = 30;
constexpr int GAP = 50;

const engine::Vec4 INK(0.15f, 0.15f, 0.2f, 1.f);
const engine::Vec4 GRID(0.85f, 0.86f, 0.9f, 1.f);
const engine::Vec4 FAILED(0.86f, 0.16f, 0.2f, 1.f);

struct Series {
    const char* title;
    engine::Vec4 color;
    std::function<double(const ValidationRow&)> value;
};

// A round step for the y axis with about four lines up to `top`.
double NiceStep(double top) {
    // The step is 1, 2 or 5 times a power of ten and at least 1. A top of 37 gives raw 9.25 and
    // step 5; a top of 100 gives raw 25 and step 20.
    const double raw = std::max(top, 1.0) / 4.0;
    double step = 1.0;
    while (step * 10.0 <= raw) step *= 10.0;
    if (step * 5.0 <= raw) return step * 5.0;
    if (step * 2.0 <= raw) return step * 2.0;
    return step;
}

void DrawChart(Raster& r, const std::vector<ValidationRow>& rows, const Series& s, float y0) {
    const float x0 = LEFT, x1 = WIDTH - RIGHT, y1 = y0 + CHART_HEIGHT;
    double top = 0.0;
    for (const ValidationRow& row : rows) top = std::max(top, s.value(row));
    const double step = NiceStep(top);
    // Rounds the axis up to a whole number of steps, 37 becoming 40 with step 5. The lower bound
    // of one step keeps top above zero when every value is 0, since the lines and bars divide by
    // it.
    top = std::max(step, std::ceil(top / step) * step);
    r.Text(x0, y0 - 30, s.title, 20, s.color);
    char label[32];
    for (double v = 0; v <= top + 1e-9; v += step) {
        const float y = y1 - static_cast<float>(v / top) * CHART_HEIGHT;
        r.FillRect(x0, y, x1, y + 1, GRID);
        std::snprintf(label, sizeof label, "%g", v);
        r.Text(x0 - 10 - r.TextWidth(label, 14), y - 9, label, 14, INK);
    }
    // No rows still counts as one slot, which avoids dividing by zero.
    const size_t n = std::max<size_t>(rows.size(), 1);
    const float slot = (x1 - x0) / static_cast<float>(n);
    for (size_t i = 0; i < rows.size(); ++i) {
        const float cx = x0 + slot * (static_cast<float>(i) + 0.5f);
        const float h = static_cast<float>(s.value(rows[i]) / top) * CHART_HEIGHT;
        // A bar fills 70% of its slot but never gets thinner than two pixels, so crowded levels
        // stay visible.
        const float half = std::max(1.f, slot * 0.35f);
        r.FillRect(cx - half, y1 - h, cx + half, y1, rows[i].ok() ? s.color : FAILED);
    }
    r.FillRect(x0, y1, x1, y1 + 2, INK);
    // Level numbers along the bottom: every level when they fit, else every fifth or tenth.
    const size_t every = slot >= 24.f ? 1 : (slot >= 6.f ? 5 : 10);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first level is labelled whatever the interval: 100 rows give slots of 12.9 pixels,
        // so the labels run 1, 5, 10, 15.
        if ((i + 1) % every != 0 && i != 0) continue;
        std::snprintf(label, sizeof label, "%zu", i + 1);
        const float cx = x0 + slot * (static_cast<float>(i) + 0.5f);
        r.Text(cx - r.TextWidth(label, 12) * 0.5f, y1 + 6, label, 12, INK);
    }
}

}  // namespace

bool WriteDifficultyPlot(const std::vector<ValidationRow>& rows, const std::string& pngPath) {
    const std::vector<Series> series = {
        {"bot shots per level", engine::Vec4(0.22f, 0.45f, 0.85f, 1.f),
         [](const ValidationRow& r) { return static_cast<double>(r.shots); }},
        {"deaths per level", engine::Vec4(0.95f, 0.55f, 0.1f, 1.f),
         [](const ValidationRow& r) { return static_cast<double>(r.deaths); }},
        {"game seconds per level", engine::Vec4(0.2f, 0.65f, 0.4f, 1.f),
         [](const ValidationRow& r) { return r.botSeconds; }},
    };
    // The extra 30 per chart is the room for its title, drawn 30 above the plot area. Three series
    // give 70 + 3 * 280 + 10 = 920 pixels.
    const int height = TOP + static_cast<int>(series.size()) * (CHART_HEIGHT + GAP + 30) + 10;
    Raster r(WIDTH, height, engine::Vec4(1.f));
    int failed = 0;
    for (const ValidationRow& row : rows) failed += !row.ok();
    char title[128];
    std::snprintf(title, sizeof title, "Difficulty over %zu levels (%d failed, in red)", rows.size(), failed);
    r.Text(LEFT, 18, title, 24, INK);
    float y = TOP + 30;
    for (const Series& s : series) {
        DrawChart(r, rows, s, y);
        y += CHART_HEIGHT + GAP + 30;
    }
    return r.SavePng(pngPath);
}

}  // namespace tetherdash
