#pragma once
// tetherdash --preview DIR: one PNG per level, drawn from the side over the whole track in the
// level's palette (world +z to the right, +y up, as the race is seen), labelled with its list
// position, file and kind, and an index.html of the thumbnails for a browser. When DIR holds the
// validator's validation.json, the index shows each level's figures and the difficulty plot.
#include <string>

namespace tetherdash {

struct PreviewOptions {
    std::string dir;
    std::string contentDir;  // empty: the built-in content folder
    int width = 1600;        // pixels of each preview
    int height = 400;
};

class LevelPreview {
public:
    // Camera field of view for the side view: narrow, so the far side of the track is drawn at
    // nearly the size of the near side.
    static constexpr float FIELD_OF_VIEW = 12.f;
    // Space left around the track, as a share of its length, and above and below it, world units.
    static constexpr float MARGIN_SHARE = 0.04f;
    static constexpr float ABOVE = 14.f;
    static constexpr float BELOW = 10.f;

    explicit LevelPreview(PreviewOptions options) : m_options(std::move(options)) {}
    // Draws every shipped level; returns the process exit code (0 when every level was drawn).
    int Run();

private:
    PreviewOptions m_options;
};

}  // namespace tetherdash
