/*
 * Turns mesh names into shared meshes and back. Get tries the cache, then the meshes registered
 * from code, then the procedural shapes, and last an OBJ file, which ParseObj converts to indexed
 * triangles. Cached meshes are held strongly and nothing here removes them, while code meshes are
 * held weakly and live only as long as their users keep them.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/render/ProceduralMesh.h"

namespace engine {

std::map<std::string, std::shared_ptr<Mesh>>& MeshLibrary::Cache() {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

std::map<std::string, std::weak_ptr<Mesh>>& MeshLibrary::CodeMeshes() {
    static std::map<std::string, std::weak_ptr<Mesh>> meshes;
    return meshes;
}

// Gives the same mesh the same name on each call: a mesh from Get returns its cached name, a
// registered one its earlier code name. A null mesh gives the empty name.
std::string MeshLibrary::Register(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return {};
    for (const auto& [name, cached] : Cache())
        if (cached == mesh) return name;
    auto& code = CodeMeshes();
    for (auto it = code.begin(); it != code.end();) {
        if (it->second.lock() == mesh) return it->first;
        // Entries of dead meshes are dropped during the search, so the table does not grow without
        // end. erase returns the next entry, which keeps the loop's iterator valid.
        it = it->second.expired() ? code.erase(it) : std::next(it);
    }
    // A prefix no content name can take, and a counter so equal names stay apart.
    static uint64_t next = 0;
    // The first mesh registered, if named "hill", becomes "code:hill#1".
    const std::string name = "code:" + mesh->name() + "#" + std::to_string(++next);
    code[name] = mesh;
    return name;
}

// Checks only the form of the name, not whether the file exists. The suffix is case-sensitive and
// needs something before it, so ".obj" alone is refused.
bool MeshLibrary::IsMeshName(const std::string& name) {
    const auto& shapes = ProceduralMesh::ShapeNames();
    if (std::find(shapes.begin(), shapes.end(), name) != shapes.end()) return true;
    if (name == "cube" || name == "rounded_box") return true;
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".obj") == 0;
}

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (auto it = CodeMeshes().find(name); it != CodeMeshes().end()) {
        if (auto live = it->second.lock()) return live;
        // The name was registered but its last owner has let go, and a mesh made in code cannot be
        // loaded again.
        throw ContentError(name, "", "a mesh made in code that still exists");
    }
    std::unique_ptr<Mesh> mesh = ProceduralMesh::Make(name);
    if (!mesh) {
        // Checked before any file access, so a misspelt shape gets the list of valid names rather
        // than a missing file error.
        if (!IsMeshName(name))
            throw ContentError(name, "",
                               "a built-in mesh (box, sphere, cylinder, capsule, cone, torus, plane, quad, "
                               "roundedBox) or an .obj path");
        const std::string file = Runtime::Get().assets().Resolve(name, ".obj");
        mesh = ParseObj(Assets::ReadText(file, name), name);
    }
    auto shared = std::shared_ptr<Mesh>(std::move(mesh));
    // Reached only on success: a name whose load threw is not cached and is tried again by the
    // next Get.
    cache[name] = shared;
    return shared;
}

namespace {
// An OBJ index (1-based, negative from the end) to 0-based; -1 when absent.
int ObjIndex(const std::string& s, size_t count, const std::string& file, int line) {
    if (s.empty()) return -1;
    int i = 0;
    try {
        i = std::stoi(s);
    } catch (...) {
        throw ContentError(file, "line " + std::to_string(line), "a vertex index, not '" + s + "'");
    }
    // With 8 items so far, "3" gives 2 and "-1" gives 7. Since count covers only what has been
    // read, a face cannot refer to items defined further down. 0 is refused because OBJ counts
    // from 1.
    const int resolved = i < 0 ? static_cast<int>(count) + i : i - 1;
    if (i == 0 || resolved < 0 || resolved >= static_cast<int>(count))
        throw ContentError(
            file, "line " + std::to_string(line),
            "an index within the " + std::to_string(count) + " items defined so far, not " + s);
    return resolved;
}
}  // namespace

std::unique_ptr<Mesh> MeshLibrary::ParseObj(const std::string& text, const std::string& file) {
    std::vector<Vec3> v, vn;
    std::vector<Vec2> vt;
    auto mesh = std::make_unique<Mesh>(file);
    // OBJ indexes position, uv and normal separately, but the GPU takes one index per vertex. Each
    // distinct triple therefore becomes one vertex, and equal triples share it: a cube with a flat
    // normal per side needs 24 vertices for its 8 positions.
    std::map<std::tuple<int, int, int>, uint32_t> corners;
    // Turns false at the first corner without a normal. All normals are then recalculated, those
    // given in the file included.
    bool anyNormals = true;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Counted before blank lines and remarks are skipped, so errors give the line number as an
        // editor shows it.
        ++line;
        std::istringstream ls(lineText);
        std::string tag;
        if (!(ls >> tag) || tag[0] == '#') continue;
        const auto readFloats = [&](int n) {
            float f[3] = {0, 0, 0};
            for (int k = 0; k < n; ++k)
                if (!(ls >> f[k]))
                    throw ContentError(file, "line " + std::to_string(line),
                                       std::to_string(n) + " numbers after '" + tag + "'");
            return Vec3(f[0], f[1], f[2]);
        };
        if (tag == "v") {
            v.push_back(readFloats(3));
        } else if (tag == "vn") {
            vn.push_back(readFloats(3));
        } else if (tag == "vt") {
            const Vec3 t = readFloats(2);
            vt.emplace_back(t.x, t.y);
        } else if (tag == "f") {
            std::vector<uint32_t> poly;
            std::string corner;
            while (ls >> corner) {
                // Position, uv and normal, split at the slashes: "5//2" gives "5", "" and "2", and
                // the empty uv resolves to -1.
                std::string parts[3];
                size_t k = 0;
                for (char ch : corner) {
                    if (ch == '/') {
                        if (++k > 2) break;
                    } else {
                        parts[k] += ch;
                    }
                }
                const int pi = ObjIndex(parts[0], v.size(), file, line);
                if (pi < 0)
                    throw ContentError(file, "line " + std::to_string(line),
                                       "a position index in every face corner");
                const int ti = ObjIndex(parts[1], vt.size(), file, line);
                const int ni = ObjIndex(parts[2], vn.size(), file, line);
                if (ni < 0) anyNormals = false;
                const auto key = std::make_tuple(pi, ti, ni);
                auto it = corners.find(key);
                if (it == corners.end()) {
                    mesh->positions.push_back(v[static_cast<size_t>(pi)]);
                    // OBJ puts v = 0 at the bottom of the image; images here start at the top row.
                    const Vec2 uv = ti >= 0 ? vt[static_cast<size_t>(ti)] : Vec2(0.f);
                    mesh->uvs.push_back(Vec2(uv.x, 1.f - uv.y));
                    mesh->normals.push_back(ni >= 0 ? vn[static_cast<size_t>(ni)] : Vec3(0.f));
                    it = corners.emplace(key, static_cast<uint32_t>(mesh->positions.size() - 1)).first;
                }
                poly.push_back(it->second);
            }
            if (poly.size() < 3)
                throw ContentError(file, "line " + std::to_string(line), "a face of at least 3 corners");
            // Cuts the polygon into a fan around its first corner, keeping the winding: a quad 0 1
            // 2 3 becomes 0 1 2 and 0 2 3. This suits convex polygons.
            for (size_t k = 1; k + 1 < poly.size(); ++k)
                mesh->indices.insert(mesh->indices.end(), {poly[0], poly[k], poly[k + 1]});
        }
        // Other statements (o, g, s, usemtl, mtllib) do not change the geometry.
    }
    if (mesh->indices.empty()) throw ContentError(file, "", "at least one face ('f' line)");
    if (!anyNormals) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
