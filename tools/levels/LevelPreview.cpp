/*
 * Draws a side view of each shipped level that builds and gathers the pictures on one HTML page.
 * Run sets up a hidden window, one runtime and one camera, then goes through ShippedLevels:
 * InspectLevel builds the level, ApplyWorldPalette and FrameTrack set colours and camera from the
 * result, and the frame is drawn, labelled and saved. A level that cannot be drawn still gets a
 * card with its faults. The bot's figures and the difficulty chart are picked up from the output
 * folder, so they have to be there before Run gets to them.
 */
#include "tools/levels/LevelPreview.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/EnumTraits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/levels/GameConfig.h"
#include "game/levels/HCLevelConfig.h"
#include "game/levels/Palette.h"
#include "game/levels/PaletteWorld.h"
#include "game/levels/PaletteSettings.h"
#include "game/levels/PaletteUtil.h"
#include "game/levels/RenderPaletteSink.h"
#include "tools/levels/LevelFacts.h"
#include "tools/levels/Raster.h"

namespace fs = std::filesystem;

namespace tetherdash {

namespace {

// Going character by character keeps the & of an entity just written from being escaped again.
// Single quotes pass through, so the result suits text and double-quoted attributes.
std::string HtmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// "levels/race/Race2.json" -> "race_Race2.png": a file name per level, unique per path.
std::string PngNameOf(const std::string& contentPath) {
    // Only the last extension goes, so levels/Gen_0.5.json becomes Gen_0.5.png. Slashes turn into
    // underscores because the pictures share one folder.
    std::string name = fs::path(contentPath).replace_extension().generic_string();
    if (name.rfind("levels/", 0) == 0) name = name.substr(7);
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name + ".png";
}

// The first palette of the level's world, applied to the shared materials; fog off so the whole
// track reads.
void ApplyWorldPalette(engine::Runtime& rt, const HCLevelConfig& level) {
    const std::string* world = engine::EnumName(level.PaletteWorld);
    const std::string palettePath = "palettes/" + (world ? *world : std::string("DefaultLevels")) + "_0";
    // The render settings are shared by all levels, so they start afresh here; a level without a
    // palette file would otherwise keep those of the level before.
    engine::RenderSettings::Reset();
    if (rt.assets().Exists(palettePath) && rt.assets().Exists("palettes/PaletteSettings")) {
        PaletteUtil::LabelMap labels;
        PaletteUtil::LoadDictiononaryFromSettings(*rt.assets().Load<PaletteSettings>("palettes/PaletteSettings"), labels);
        RenderPaletteSink sink;
        PaletteUtil::ApplyPalette(*rt.assets().Load<Palette>(palettePath), labels, sink);
    }
    // Has to come after the palette, so that nothing applied there can turn the fog back on.
    engine::RenderSettings::Current().fog = false;
}

void FrameTrack(engine::GameObject& cameraObject, const LevelFacts& facts, float aspect) {
    auto* camera = cameraObject.GetComponent<engine::Camera>();
    camera->fieldOfView = LevelPreview::FIELD_OF_VIEW;
    // The margin counts once for each end, and the fixed 8 units keep the span above zero for a
    // track with no extent along z.
    const float zSpan = (facts.trackMax.z - facts.trackMin.z) * (1.f + 2.f * LevelPreview::MARGIN_SHARE) + 8.f;
    const float ySpan = (facts.trackMax.y - facts.trackMin.y) + LevelPreview::ABOVE + LevelPreview::BELOW;
    const float halfTan = std::tan(glm::radians(LevelPreview::FIELD_OF_VIEW) * 0.5f);
    // The field of view is vertical, so the width seen at a distance is the height times the
    // aspect, and the larger distance fits both. With halfTan 0.5, aspect 2, zSpan 200 and ySpan
    // 60, the width needs 100 units and the height 60, so the camera stands 100 away.
    const float distance = std::max(zSpan / (2.f * halfTan * aspect), ySpan / (2.f * halfTan));
    // The room above and below can differ, so the vertical centre is that of the padded span, not
    // of the track.
    const engine::Vec3 centre((facts.trackMin.x + facts.trackMax.x) * 0.5f,
                              (facts.trackMin.y - LevelPreview::BELOW + facts.trackMax.y + LevelPreview::ABOVE) * 0.5f,
                              (facts.trackMin.z + facts.trackMax.z) * 0.5f);
    // From +x looking back along -x: +z runs to the right and +y up.
    cameraObject.transform()->SetPosition(centre + engine::Vec3(distance, 0.f, 0.f));
    cameraObject.transform()->SetRotation(engine::LookRotation(engine::Vec3(-1.f, 0.f, 0.f)));
    camera->farClipPlane = distance + 200.f;
    // The planes move with the camera: at distance 160 they lie at 60 and 360, keeping 100 units
    // in front of the track's centre and 200 behind it. Closer in, the 0.3 keeps the near plane
    // positive.
    camera->nearClipPlane = std::max(0.3f, distance - 100.f);
}

}  // namespace

int LevelPreview::Run() {
    std::error_code ec;
    fs::create_directories(m_options.dir, ec);
    if (ec) {
        engine::Log::Error("--preview: cannot make the folder ", m_options.dir, ": ", ec.message());
        return 1;
    }
    engine::WindowOptions wo;
    wo.width = m_options.width;
    wo.height = m_options.height;
    wo.vsync = false;
    wo.resizable = false;
    wo.hidden = true;
    // Declared ahead of the runtime so that it is destroyed after it; the renderer added below is
    // given a pointer to this window.
    engine::Window window(wo);

    engine::RuntimeOptions ro;
    if (!m_options.contentDir.empty()) ro.contentDir = m_options.contentDir;
    engine::Runtime rt(ro);
    rt.AddSubsystem(std::make_unique<engine::PhysicsWorld>());
    auto* renderer = rt.AddSubsystem(std::make_unique<engine::Renderer>(&window));
    std::shared_ptr<GameConfig> config = rt.assets().Load<GameConfig>("config/GameConfig");
    config->Init();

    engine::GameObject* cameraObject = engine::GameObject::Create("Preview Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    // Uses the size the window reports, which need not be the size asked for.
    const float aspect = static_cast<float>(window.width()) / static_cast<float>(window.height());

    // The validator's figures, when it wrote them here.
    std::map<std::string, nlohmann::json> figures;
    const fs::path validation = fs::path(m_options.dir) / "validation.json";
    if (fs::is_regular_file(validation, ec)) {
        std::ifstream in(validation);
        // Parses without exceptions, so a broken file yields no rows and the cards go without the
        // bot's figures.
        const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
        if (rows.is_array())
            for (const nlohmann::json& r : rows)
                if (r.is_object() && r.contains("file")) figures[r["file"].get<std::string>()] = r;
    }

    std::string cards;
    int index = 0, failed = 0;
    for (const ListedLevel& listed : ShippedLevels(rt)) {
        ++index;
        const LevelFacts facts = listed.fault.empty() ? InspectLevel(rt, *config, listed.path) : LevelFacts{};
        const std::string png = PngNameOf(listed.path);
        // Gaps in the chain do not stop the drawing: such a level has built set, shows its faults
        // on the card and does not count as failed.
        const bool drawn = listed.fault.empty() && facts.built;
        if (drawn) {
            ApplyWorldPalette(rt, *rt.assets().Load<HCLevelConfig>(facts.path));
            FrameTrack(*cameraObject, facts, aspect);
            renderer->DrawFrame();
            Raster picture(renderer->ReadPixels());
            char label[256];
            std::snprintf(label, sizeof label, "%d  %s  %s  %.0f units, %d pieces", index, facts.path.c_str(),
                          facts.kind.c_str(), facts.length, facts.pieces);
            picture.FillRect(0, 0, picture.TextWidth(label, 26) + 28, 44, engine::Vec4(1.f, 1.f, 1.f, 0.8f));
            picture.Text(14, 8, label, 26, engine::Vec4(0.1f, 0.1f, 0.15f, 1.f));
            if (!picture.SavePng((fs::path(m_options.dir) / png).string())) ++failed;
        } else {
            ++failed;
        }
        std::string info = HtmlEscape(facts.kind) + " &middot; " + std::to_string(static_cast<int>(facts.length)) +
                           " units &middot; " + std::to_string(facts.pieces) + " pieces";
        // Rows are looked up by normalised path, so a row whose file is spelt differently is
        // passed over.
        if (auto it = figures.find(facts.path); it != figures.end()) {
            const nlohmann::json& f = it->second;
            char line[160];
            std::snprintf(line, sizeof line, " &middot; bot %.0f s, %d shots, %d deaths", f.value("botSeconds", 0.0),
                          f.value("shots", 0), f.value("deaths", 0));
            info += line;
            if (!f.value("ok", true)) info += " &middot; <b class=\"fail\">FAILS VALIDATION</b>";
        }
        std::string faults;
        for (const std::string& why : facts.faults) faults += "<div class=\"fail\">" + HtmlEscape(why) + "</div>";
        if (!listed.fault.empty()) faults += "<div class=\"fail\">" + HtmlEscape(listed.fault) + "</div>";
        cards += "<figure><div class=\"n\">" + std::to_string(index) + "</div>" +
                 (drawn ? "<a href=\"" + png + "\"><img src=\"" + png + "\" loading=\"lazy\"></a>" : "") +
                 "<figcaption><b>" + HtmlEscape(listed.path) + "</b><br>" + info + faults + "</figcaption></figure>\n";
        std::printf("preview: %d %s%s\n", index, listed.path.c_str(), drawn ? "" : " (not drawn)");
    }
    const bool plot = fs::is_regular_file(fs::path(m_options.dir) / "difficulty.png", ec);
    std::ofstream html(fs::path(m_options.dir) / "index.html");
    html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Tetherdash levels</title>\n"
            "<style>body{font-family:sans-serif;margin:24px;background:#f4f4f8;color:#222}"
            "figure{display:inline-block;width:640px;margin:10px;background:#fff;padding:8px;border-radius:8px;"
            "vertical-align:top;position:relative}img{width:100%}.n{position:absolute;right:14px;top:12px;"
            "font-weight:bold}.fail{color:#c22}figcaption{font-size:13px}</style></head><body>\n"
         << "<h1>Tetherdash levels (" << index << ")</h1>\n"
         << (plot ? "<p><img src=\"difficulty.png\" style=\"max-width:1400px;width:100%\"></p>\n" : "") << cards
         << "</body></html>\n";
    std::printf("preview: %d levels into %s/index.html\n", index, m_options.dir.c_str());
    // An empty list of levels also returns 1, so a content folder without level lists does not
    // pass for success.
    return failed == 0 && index > 0 ? 0 : 1;
}

}  // namespace tetherdash
